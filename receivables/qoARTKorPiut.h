#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;
class TqoQuery;
namespace qoAR {
struct TRefSide;
}

// One side of the correction of open items: the receivables' ("AR", "KorPiut": qoARTKorPiut
// with its lines qoARTKorPiutD, keys IdTKorPiut and IdTKorPiutD, columns BuktiTKorPiut and
// TglTKorPiut) or the payables' ("AP", "KorHut"). Its party, corrected items and the
// settlements that pay a correction are Refs'.
struct TqoCorrectionSide {
    QString Module;
    QString Object;
    QString Code;
    const qoAR::TRefSide* Refs = nullptr;
    // JenisTRefStr of the detail statement: the CASE branches by kind.
    QString KindLabels;
    // "CN/DN piutang No. ... sudah pernah digunakan ..." (%1 the number, %2 the settlement's).
    QString UsedText;
    QString Missing;
    // The grid's "Debit" column holds JmlKredit (the amount that lowers the balance).
    bool DebitLowers = false;

    QString Alias() const { return QStringLiteral("T") + Object; }
    QString Table() const { return QStringLiteral("qo") + Module + Alias(); }
    QString Id() const { return QStringLiteral("Id") + Alias(); }

    static const TqoCorrectionSide& Receivable();
    static const TqoCorrectionSide& Payable();
};

// The statements of a side (see TDBTKorPiut, TDBTKorPiutD) and the save's check of its lines.
QString CorrectionListSql(const TqoCorrectionSide& Side, bool LeaveOutVoid, bool Joined);
QString CorrectionDetailSql(const TqoCorrectionSide& Side);
QString CorrectionSelectSql(const TqoCorrectionSide& Side);
void DefineCorrectionFields(const TqoCorrectionSide& Side, TqoMemDataSet& Lines);
// Inside the saving transaction, after the lines of IdDoc are written: locks each corrected
// document (in key order) and refuses (Message = Side.Missing) one that no longer is a live
// open item of the party. False with an empty Message when a read failed.
bool CheckCorrectionOf(TqoQuery& Query, TqoGlobal* Global, const TqoCorrectionSide& Side, int IdDoc, int IdParty,
                       QString& Message);

// The corrected items of a side's correction.
class TqoCorrectionLinesOf : public TqoDocLines {
    Q_OBJECT
public:
    TqoCorrectionLinesOf(QObject* Owner, TqoGlobal* Global, const TqoCorrectionSide& Side);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};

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
class TDBTKorPiutD : public TqoCorrectionLinesOf {
    Q_OBJECT
public:
    TDBTKorPiutD(QObject* Owner, TqoGlobal* Global);

    // The lines with JmlDebit and JmlKredit (the two halves of Jml), the account's code and
    // name, and the corrected item's number, amount and due date; no WHERE clause.
    static QString BuildSelectSql();
    // The line data set's fields: IsNew, the columns, BuktiTRef, NominalTRef, JmlDebit,
    // JmlKredit, KdMPrk, NmMPrk.
    static void DefineFields(TqoMemDataSet& Lines);
};
