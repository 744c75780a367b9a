#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One row of qoAPMSup. KdMCurrencyDefault and NmMCurrencyDefault come from the joined list.
struct TMSup {
    int IdMSup = 0;
    QString KdMSup;
    QString NmMSup;
    QString Alamat;
    QString Kel;
    QString Kec;
    QString Kota;
    QString KodePos;
    QString Phone1;
    QString Phone2;
    QString Email;
    QString AlamatSurat;
    bool AutoRefreshAlamatSurat = true;
    QString CP1, CP1Phone, CP1Email;
    QString CP2, CP2Phone, CP2Email;
    int CaraBayar = 0;  // 0 Tunai, 1 DP, 2 Hutang
    int CaraBayarDPP = 50;
    int CaraBayarTempo = 30;
    int IdMCurrencyDefault = 0;
    int IdMPrkHut = 0;
    int IdMPrkDP = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;
    QString KdMCurrencyDefault;
    QString NmMCurrencyDefault;

    void Clear() { *this = TMSup(); }
};

// The suppliers. Reads go through the joined list, so a loaded record carries its currency's
// code and name; deleted rows are invisible, inactive ones are found but not offered by the
// picker.
class TDBMSup : public TqoTableOf<TMSup> {
    Q_OBJECT
public:
    TDBMSup(QObject* Owner, TqoGlobal* Global);

    // The list SELECT of the live rows; ActiveOnly adds the Aktif line, Joined the payment
    // terms in words (CaraBayarStr) and the codes and names of the currency and the two
    // accounts. No ORDER BY.
    static void BuildListSql(bool ActiveOnly, bool Joined, QString& SQL);

    // The picker of the active suppliers, made on the first call and kept.
    TFormqoBrowse* Browse();

    // The balances, computed from the documents as the customers' are (parties/qoPartyBalance.h),
    // each amount also in the default currency (the Def columns): a document that makes an
    // item at its own rate, a settlement and the use of a down payment at the rate of the item
    // or advance it settles, so what is settled in full leaves nothing in either currency.
    // Opening notes count by their note date.
    //
    // Position as of Tgl: IdMSup, JmlDP, JmlDPDef, JmlHut, JmlHutDef; IdMSup -1 for all.
    static void BuildPosisiSql(int IdMSup, const QDate& Tgl, QString& SQL);
    // The card: IdMSup, IdTrans, IdTransD, BuktiTrans, TglTrans, TglUpdate, TglNota, TglJT,
    // Jml, JmlDef, IdMCurrency, Kurs, Keterangan. No ORDER BY.
    static void BuildKartuSql(int IdMSup, bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL);
    // The summary: JmlSaldoAwalDP, JmlBayarDP, JmlPakaiDP, JmlSaldoAwalHut, JmlBeli, JmlRBeli,
    // JmlKorHut, JmlBHut, JmlSaldoAkhirDP, JmlSaldoAkhirHut, each followed by its Def column.
    static void BuildRekapSql(bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL);

    // The same three as a window reads them: from the closing figures of the last posted
    // month before their date (the position's date, the day before the card's and summary's
    // first) and the documents after it; the ones above read every document.
    static void BuildPosisiSql(TqoDBMySQL* Connection, int IdMSup, const QDate& Tgl, QString& SQL);
    static void BuildKartuSql(TqoDBMySQL* Connection, int IdMSup, bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL);
    static void BuildRekapSql(TqoDBMySQL* Connection, bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL);

    // The closing figures a posting of the month Periode, ending on End, writes through Query
    // (a row per supplier with documents), kept under ClosingName.
    static QString ClosingName();
    static QString ClosingTable();
    static bool WriteClosing(TqoQuery& Query, int Periode, const QDate& End);

    QString SelectSql() const override;

protected:
    QList<TqoColumn<TMSup>> Columns() const override;
    // The opening balances first, then the documents and the outgoing giros that name the
    // supplier; void documents count.
    QList<TqoInUse> InUse() const override;

private:
    TqoMasterLookup FBrowse;
};
