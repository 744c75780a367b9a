#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One row of qoARMCust. KdMCurrencyDefault and NmMCurrencyDefault come from the joined list.
struct TMCust {
    int IdMCust = 0;
    QString KdMCust;
    QString NmMCust;
    QString Alamat;
    QString Kel;
    QString Kec;
    QString Kota;
    QString KodePos;
    QString Phone1;
    QString Phone2;
    QString Email;
    QString AlamatKirim;
    QString KelKirim;
    QString KecKirim;
    QString KotaKirim;
    QString KodePosKirim;
    QString AlamatSurat;
    bool AutoRefreshAlamatSurat = true;
    QString AlamatGudang;
    bool AutoRefreshAlamatGudang = true;
    QString CP1, CP1Phone, CP1Email;
    QString CP2, CP2Phone, CP2Email;
    QString CP3, CP3Phone, CP3Email;
    QString CP4, CP4Phone, CP4Email;
    QString CP5, CP5Phone, CP5Email;
    QString CP6, CP6Phone, CP6Email;
    QString CP7, CP7Phone, CP7Email;
    QString CP8, CP8Phone, CP8Email;
    QString CP9, CP9Phone, CP9Email;
    QString CP10, CP10Phone, CP10Email;
    int CaraBayar = 0;  // 0 Tunai, 1 DP, 2 Piutang
    int CaraBayarDPP = 50;
    int CaraBayarTempo = 30;
    QString CaraBayarKeterangan;
    int IdMCurrencyDefault = 0;
    int IdMPrkPiut = 0;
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

    void Clear() { *this = TMCust(); }

    // The ten contact persons: name, telephone and e-mail of each, "CP<n>", "CP<n>Phone",
    // "CP<n>Email" in the table.
    struct Contact {
        QString TMCust::*Nama;
        QString TMCust::*Phone;
        QString TMCust::*Email;
    };
    static const std::array<Contact, 10> Contacts;
};

// The customers. Reads go through the joined list, so a loaded record carries its currency's
// code and name; deleted rows are invisible, inactive ones are found but not offered by the
// picker.
class TDBMCust : public TqoTableOf<TMCust> {
    Q_OBJECT
public:
    TDBMCust(QObject* Owner, TqoGlobal* Global);

    // The list SELECT of the live rows; ActiveOnly adds the Aktif line, Joined the payment
    // terms in words (CaraBayarStr) and the codes and names of the currency and the two
    // accounts. No ORDER BY.
    static void BuildListSql(bool ActiveOnly, bool Joined, QString& SQL);

    // The picker of the active customers, made on the first call and kept.
    TFormqoBrowse* Browse();

    // The balances are computed from the documents, never stored. Two sides: the receivable
    // (Piutang: owed by the customer) and the down payments held for him (DP). Every
    // document counts in its own currency; deleted and void ones count nowhere. The three
    // statements read one list of document kinds, so the summary's closing equals the
    // position and the card adds up to it (the position reads receipt and correction
    // totals where the others read their lines).
    //
    // Position as of Tgl: IdMCust, JmlDP (held), JmlPiut (owed), one row per customer
    // (every live one, also at zero); IdMCust -1 for all customers.
    static void BuildPosisiSql(int IdMCust, const QDate& Tgl, QString& SQL);
    // The ledger card of the period: per customer an opening row (IdTrans 0, the position
    // of the day before TglAwal) and a row per movement of the chosen sides, the DP side
    // counted negative: IdMCust, IdTrans, IdTransD, BuktiTrans, TglTrans, TglUpdate,
    // TglNota, TglJT, Jml, IdMCurrency, Kurs, Keterangan. No ORDER BY.
    static void BuildKartuSql(int IdMCust, bool DP, const QDate& TglAwal, const QDate& TglAkhir, bool Piut,
                              QString& SQL);
    // The summary of the period, one row per customer: JmlSaldoAwalDP, JmlBayarDP,
    // JmlPakaiDP, JmlSaldoAwalPiut, JmlJual, JmlRJual, JmlKorPiut, JmlBPiut,
    // JmlSaldoAkhirDP, JmlSaldoAkhirPiut (DP figures negative). Opening rows dated in the
    // period are opening figures here, movements on the card.
    static void BuildRekapSql(bool DP, bool Piut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL);

    // The same three as a window reads them: from the closing figures of the last posted
    // month before their date (the position's date, the day before the card's and summary's
    // first) and the documents after it; the ones above read every document.
    static void BuildPosisiSql(TqoDBMySQL* Connection, int IdMCust, const QDate& Tgl, QString& SQL);
    static void BuildKartuSql(TqoDBMySQL* Connection, int IdMCust, bool DP, const QDate& TglAwal, const QDate& TglAkhir, bool Piut, QString& SQL);
    static void BuildRekapSql(TqoDBMySQL* Connection, bool DP, bool Piut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL);

    // The closing figures a posting of the month Periode, ending on End, writes through Query
    // (a row per customer with documents), kept under ClosingName.
    static QString ClosingName();
    static QString ClosingTable();
    static bool WriteClosing(TqoQuery& Query, int Periode, const QDate& End);

    QString SelectSql() const override;

protected:
    QList<TqoColumn<TMCust>> Columns() const override;
    // Opening balances first, then the documents and the incoming giros that name the
    // customer; void documents count.
    QList<TqoInUse> InUse() const override;

private:
    TqoMasterLookup FBrowse;
};
