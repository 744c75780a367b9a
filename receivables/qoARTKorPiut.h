#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One receivable correction ("RKP", a credit or debit note): changes what a customer owes
// without moving money. It is itself an open item of kind "K" with TotalKoreksi as its
// amount, which receipts settle like any other item.
struct TTKorPiut {
    int IdTKorPiut = 0;
    QString BuktiTKorPiut;
    QDateTime TglTKorPiut = QDate::currentDate().startOfDay();
    int IdMCust = 0;
    Currency TotalKoreksi;
    int IdMCurrency = 0;
    double Kurs = 1;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TTKorPiut(); }
};

// One corrected open item ("T" invoice, "R" return, "S" opening note) booked against a ledger
// account; Jml positive for a debit (raises the receivable), negative for a credit.
struct TTKorPiutD {
    int IdTKorPiutD = 0;
    int IdTKorPiut = 0;
    int IdMPrk = 0;
    QString JenisTRef = QStringLiteral("T");
    int IdTRef = 0;
    Currency Jml;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTKorPiutD(); }
};

// The correction headers; numbers KP/yy/mm/NNNN. A receipt that settles a correction locks it.
class TDBTKorPiut : public TqoDocTableOf<TTKorPiut> {
    Q_OBJECT
public:
    TDBTKorPiut(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;   // "RKP"
    static const QString MissingText;  // "Nota yang dikoreksi tidak ada atau bukan milik customer ini."

    // Plain: the live headers; Joined adds the customer's and currency's code and name,
    // JmlBayar (what live receipts settled of it) and Saldo (TotalKoreksi - JmlBayar).
    static QString BuildListSql(bool LeaveOutVoid, bool Joined);
    // Every line of the live headers with the header's number, date and Void, the customer,
    // currency and account, the kind's text (JenisTRefStr) and the corrected number.
    static QString BuildDetailSql();
    QString SelectSql() const override;
    // Read from the joined list, void rows included.
    bool GetById(int Id, TTKorPiut& Record) override;
    void SetupBrowse(TFormqoBrowse& Browse) const override;

    // Inside the saving transaction, after the lines are written: locks each corrected
    // document (in key order) and refuses (Message) one that no longer is a live open item
    // of the correction's customer. False with an empty Message when a read failed.
    bool CheckLines(const TTKorPiut& Correction, QString& Message);

protected:
    QList<TqoColumn<TTKorPiut>> Columns() const override;
    QList<TqoInUse> InUse() const override;
};

// The corrected items of a correction.
class TDBTKorPiutD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTKorPiutD(QObject* Owner, TqoGlobal* Global);

    // The lines with JmlDebit and JmlKredit (the two halves of Jml), the account's code and
    // name, and the corrected item's number, amount and due date; no WHERE clause.
    static QString BuildSelectSql();
    // The line data set's fields: IsNew, the columns, BuktiTRef, NominalTRef, JmlDebit,
    // JmlKredit, KdMPrk, NmMPrk.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
