#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "receivables/qoARTKorPiut.h"

// One payable correction ("PKH", a credit or debit note): changes what the company owes a
// supplier without moving money. It is itself an open item of kind "K" with TotalKoreksi as
// its amount, which payments settle like any other item.
struct TTKorHut {
    int IdTKorHut = 0;
    QString BuktiTKorHut;
    QDateTime TglTKorHut = QDate::currentDate().startOfDay();
    int IdMSup = 0;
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

    void Clear() { *this = TTKorHut(); }
};

// One corrected open item ("T" purchase, "R" purchase return, "S" opening payable) booked
// against a ledger account; Jml positive raises the payable, negative lowers it.
struct TTKorHutD {
    int IdTKorHutD = 0;
    int IdTKorHut = 0;
    int IdMPrk = 0;
    QString JenisTRef = QStringLiteral("T");
    int IdTRef = 0;
    Currency Jml;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTKorHutD(); }
};

// The correction headers; numbers KH/yy/mm/NNNN. A payment that settles a correction locks it.
class TDBTKorHut : public TqoDocTableOf<TTKorHut> {
    Q_OBJECT
public:
    TDBTKorHut(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;   // "PKH"
    static const QString MissingText;  // "Nota yang dikoreksi tidak ada atau bukan milik supplier ini."

    // Plain: the live headers; Joined adds the supplier's and currency's code and name,
    // JmlBayar (what live payments settled of it) and Saldo (TotalKoreksi - JmlBayar).
    static QString BuildListSql(bool LeaveOutVoid, bool Joined = true);
    // Every line of the live headers with the header's number, date and Void, the supplier,
    // currency and account, the kind's text (JenisTRefStr) and the corrected number.
    static QString BuildDetailSql();
    QString SelectSql() const override;
    bool GetById(int Id, TTKorHut& Record) override;
    void SetupBrowse(TFormqoBrowse& Browse) const override;
    // Inside the saving transaction: each corrected document still a live open item of the
    // correction's supplier (locked meanwhile).
    bool CheckLines(const TTKorHut& Correction, QString& Message);

protected:
    QList<TqoColumn<TTKorHut>> Columns() const override;
    QList<TqoInUse> InUse() const override;
};

// The corrected items of a payable correction.
class TDBTKorHutD : public TqoCorrectionLinesOf {
    Q_OBJECT
public:
    TDBTKorHutD(QObject* Owner, TqoGlobal* Global);

    // The lines with JmlDebit and JmlKredit (the two halves of Jml), the account's code and
    // name, and the corrected item's number, amount as stored and due date; no WHERE clause.
    static QString BuildSelectSql();
    static void DefineFields(TqoMemDataSet& Lines);
};
