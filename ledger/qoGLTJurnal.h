#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoGLTJurnal, the header of a memorial journal.
struct TTJurnal {
    int IdTJurnal = 0;
    QString BuktiTJurnal;
    QDateTime TglTJurnal;
    Currency Total;
    int IdMCurrency = 0;
    Currency Kurs;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    TTJurnal() { Clear(); }
    // Ids and counters 0, texts empty, TglTJurnal today (no time), TglCreate and TglUpdate
    // 0, Total 0, Kurs 1, both flags false.
    void Clear();
};

// One line of qoGLTJurnalD; a cleared record gives the values of a new grid line.
struct TTJurnalD {
    int IdTJurnalD = 0;
    int IdTJurnal = 0;
    int IdMPrkD = 0;
    int IdMPrkK = 0;
    Currency JmlD;
    Currency JmlK;
    QString Keterangan;
    int IsNew = 1;

    TTJurnalD() { Clear(); }
    void Clear();
};

// The journal headers, and the void, delete and print of a journal as a whole: each runs in
// one transaction of its own with its transaction-log row ("GTJ"); a journal is saved by its
// entry window (the document base's save). The number is the code of a journal
// (GetIdByKode, KodeExists: among live journals, void ones included).
class TDBTJurnal : public TqoDocTableOf<TTJurnal> {
    Q_OBJECT
public:
    // Numbers JR/yy/mm/NNNN; posted: "Transaksi Jurnal Umum No. <number> sudah diposting.".
    TDBTJurnal(QObject* Owner, TqoGlobal* Global);

    // The number a new journal shows until the save draws its own.
    static const QString AutoBukti;  // "<AUTO GENERATE>"

    static void BuildListSql(bool VoidFilter, bool WithCurrency, QString& SQL);
    QString SelectSql() const override;

    // The checks of the entry window, each false with its message.
    // Blank number; in mode 1 a number a live journal already carries.
    bool CheckBukti(const QString& Bukti, int Mode, QString& Message);
    // A date before the lock date: "Periode <month year> sudah diposting.".
    bool CheckTgl(const QDateTime& TglTJurnal, QString& Message);
    // "Total Debit harus sama dengan Total Kredit." (totals of TDBTJurnalD::SumDetail).
    static bool CheckBalance(Currency TotalD, Currency TotalK, QString& Message);

    // Void and soft delete with their log rows; refused for a posted journal (Message set,
    // nothing written).
    bool VoidJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message);
    bool DeleteJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message);
    // One print of the journal: CountPrint + 1 and the log row "Print".
    bool PrintedJurnal(int IdTJurnal, int IdMUser);

protected:
    // The print count is the printing's: an edit never writes it back.
    QList<TqoColumn<TTJurnal>> Columns() const override;

private:
    bool closeAction(const TTJurnal& Jurnal, int IdMUser, QString& Message, bool Delete);
};

// The journal lines, written from the entry window's line data set.
class TDBTJurnalD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTJurnalD(QObject* Owner, TqoGlobal* Global);

    // The lines with their accounts' codes and names from the live chart; no WHERE clause.
    static void BuildSelectSql(QString& SQL);
    // Declares the fields of the line data set: IsNew, IdTJurnalD, IdTJurnal, IdMPrkD,
    // IdMPrkK, JmlD, JmlK, Keterangan, KdMPrkD, NmMPrkD, KdMPrkK, NmMPrkK.
    static void DefineFields(TqoMemDataSet& Lines);
    // Debit and credit totals as stored: each amount rounded to two decimals first. False
    // when a total goes beyond the range of money (Currency::RangeText says why).
    static bool SumDetail(const TqoMemDataSet& Lines, Currency& TotalD, Currency& TotalK);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
