#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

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

// The journal headers, and the saves of a journal as a whole: each runs in one transaction
// of its own with its transaction-log row ("GTJ").
class TDBTJurnal : public TqoQuery {
    Q_OBJECT
public:
    TDBTJurnal(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    // The number a new journal shows until the save draws its own.
    static const QString AutoBukti;  // "<AUTO GENERATE>"

    // The record's id becomes the new row's id.
    bool InsertRow(TTJurnal& Jurnal);
    bool UpdateRow(const TTJurnal& Jurnal);
    bool IncCountPrint(int IdTJurnal, int Increment);
    bool SetVoid(int IdTJurnal, int IdMUser);
    bool SetHapus(int IdTJurnal, int IdMUser);
    // Live journals, void ones included.
    bool GetById(int IdTJurnal, TTJurnal& Jurnal);
    bool BuktiExists(const QString& Bukti);
    int GetIdByBukti(const QString& Bukti);
    // JR/yy/mm/NNNN: the highest counter of the journal month among live journals + 1.
    // Inside the saving transaction only: it locks the table until the transaction ends.
    // Empty when nothing could be drawn; with Message when the month's counter is past 9999.
    QString NextBukti(const QDateTime& TglTJurnal, QString& Message);
    // Whether the stored journal lies before the lock date; Message then reads
    // "Transaksi Jurnal Umum No. <number> sudah diposting.". A journal that cannot be read
    // (failed query) or a lock date that cannot be read counts as posted.
    bool CheckPosted(int IdTJurnal, const QString& Bukti, QString& Message);
    static void BuildListSql(bool VoidFilter, bool WithCurrency, QString& SQL);
    void ReadRecord(TTJurnal& Jurnal);

    // The checks of the entry window, each false with its message.
    // Blank number; in mode 1 a number a live journal already carries.
    bool CheckBukti(const QString& Bukti, int Mode, QString& Message);
    // A date before the lock date: "Periode <month year> sudah diposting.".
    bool CheckTgl(const QDateTime& TglTJurnal, QString& Message);
    // "Total Debit harus sama dengan Total Kredit." (totals of TDBTJurnalD::SumDetail).
    static bool CheckBalance(Currency TotalD, Currency TotalK, QString& Message);

    // Saves header, lines and log row ("Create" in mode 1, "Edit" in mode 2) in one
    // transaction. Stamps the audit columns with the server's clock and IdMUser, sets Total
    // to the debit total of the lines, raises CountEdit in mode 2 and, in mode 1, draws the
    // number when it reads AutoBukti (any case). On success the record holds what was
    // stored, with its new id; on failure it is left as it was. Lines whose total goes
    // beyond the range of money are refused before anything is written.
    bool Save(TTJurnal& Jurnal, const TqoMemDataSet& Lines, int Mode, int IdMUser);
    // Void and soft delete with their log rows; refused for a posted journal (Message set,
    // nothing written).
    bool VoidJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message);
    bool DeleteJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message);
    // One print of the journal: CountPrint + 1 and the log row "Print".
    bool PrintedJurnal(int IdTJurnal, int IdMUser);

private:
    bool closeAction(const TTJurnal& Jurnal, int IdMUser, QString& Message, bool Delete);
};

// The journal lines, written from the entry window's line data set.
class TDBTJurnalD : public TqoQuery {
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

    // New lines (IsNew 1) get fresh ids, loaded ones keep theirs; true for no lines.
    bool InsertLines(int IdTJurnal, const TqoMemDataSet& Lines);
    bool DeleteLines(int IdTJurnal);
};
