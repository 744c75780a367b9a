#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/qoCurrency.h"
#include "platform/data/qoMemDataSetModel.h"

class QWidget;
class TDBMRef;
class TqoEntryGrid;
class TqoGlobal;
namespace qoAR {
class TDBTRef;
}

// What both line controllers share: the window, its lines and their grid, the calling code
// of the document ("RBP", "RDP", "PBH", "PDP") and the document's and party's (customer's or
// supplier's) ids as the window holds them now.
class TqoSettleLineBase : public QObject {
    Q_OBJECT
public:
    TqoSettleLineBase(QWidget* Window, TqoGlobal* Global, TqoMemDataSet* Lines, TqoEntryGrid* Grid, QString Code,
                      QString IdField, QString HeaderIdField);

    TqoGlobal* const Global;
    TqoMemDataSet* const Lines;
    TqoEntryGrid* const Grid;
    const QString Code;
    const QString IdField, HeaderIdField;
    std::function<int()> DocumentId;
    // The party the lines belong to; CustomerId names the same on the customer side.
    std::function<int()> PartyId;
    std::function<int()>& CustomerId = PartyId;
    // Set while the window saves (lines post unchecked) or clears its lines (no questions).
    const bool* Saving = nullptr;
    const bool* Clearing = nullptr;
    // The window's own defaults of a new line, after the controller's.
    std::function<void()> LineDefaults;

    // RoundCurr to two decimals of the sum of Jml.
    Currency Total() const;
    // The sum of Jml over the lines other than the current one whose Kind and Ref fields
    // hold these values: what else this document takes of one item or means.
    Currency OthersOf(const QString& KindField, const QString& Kind, const QString& RefField, int Ref) const;
    // A fresh line (IsNew still unset) gets the defaults of a new line.
    void Fresh();
    // How the refusals of a typed code, and its look-up that could not run, name it.
    QString Subject = QStringLiteral("Kode");
    // A code typed or picked into the current line; false, having warned, when refused.
    virtual bool Take(const QString& Kode) = 0;
    // The line grid Model of these lines: a code typed into CodeField goes to Take before it
    // stands; the first value written into a new line gives it its defaults (Fresh).
    void Serve(TqoMemDataSetModel* Model, const QString& CodeField);

protected:
    QWidget* window() const;
    // The new line's own defaults beyond IsNew, the ids and Jml.
    virtual void NewLineDefaults() = 0;
    // The current line's field.
    QVariant value(const char* Field) const;
    void set(const char* Field, const QVariant& Value);
    static QString amountText(const Currency& Amount);
};

// The open items a document's lines name (a receipt or payment settles them, a correction
// corrects them): a number typed or picked names one of the party's open items ("IsAvailable
// = 1 AND IdMCust = " the customer, or IdMSup on the supplier side, as Refs is made); the
// line takes the item's kind, id, amount (NominalTRef)
// and, with ProposeSaldo, its balance as the amount (Jml); without, another item empties the
// ResetFields. Lines of one item are added up before they are weighed against the item's
// balance (Check); more than it is refused.
class TqoOpenItemLines : public TqoSettleLineBase {
    Q_OBJECT
public:
    TqoOpenItemLines(QWidget* Window, TqoGlobal* Global, TqoMemDataSet* Lines, TqoEntryGrid* Grid,
                     qoAR::TDBTRef* Refs, QString Code, QString IdField, QString HeaderIdField);

    qoAR::TDBTRef* const Refs;
    bool ProposeSaldo = true;
    QStringList ResetFields;
    // The line field that takes the item's own rate ("KursTRef"); empty: none.
    QString RateField;

    static const QString BalanceText;  // "Saldo piutang saat ini %1. Jumlah bayar melebihi saldo piutang."
    static const QString PayableBalanceText;  // "Saldo hutang saat ini %1. Jumlah bayar melebihi saldo hutang."
    // The refusal of Check: BalanceText, or PayableBalanceText on the supplier side.
    QString Balance = BalanceText;

    bool Take(const QString& Bukti) override;
    // Before a line is posted: a number, and the item's lines within its balance.
    bool Check(QString& Message);
    // The current line's item is one of the customer's live items (whatever its balance);
    // Message says so when not. False with an empty Message when it could not be read.
    bool CheckCustomer(const QString& Missing, QString& Message);
    // The multi-select picker: each picked item not yet on a line is appended and filled.
    void BrowseDetail();

protected:
    void NewLineDefaults() override;

private:
    QString condition() const;
};

// The means of payment of a settlement document: a code typed or picked names a cash or bank
// account, or one of the party's giros and down payments still open (IdMCust or IdMSup, by
// the side Means is made for); the line takes its kind, id and names, and with ProposeSaldo
// its balance as the amount. With WeighBalance the lines of one giro or down payment are
// added up and refused past its balance; with NonNegative a negative amount is refused. A
// giro's balance is held in the default currency: with Rate (the document's rate) it is
// weighed and proposed in the document's currency, Saldo / Rate (a rate of 0 counting as 1).
class TqoMeansLines : public TqoSettleLineBase {
    Q_OBJECT
public:
    TqoMeansLines(QWidget* Window, TqoGlobal* Global, TqoMemDataSet* Lines, TqoEntryGrid* Grid, TDBMRef* Means,
                  QString Code, QString IdField, QString HeaderIdField);

    TDBMRef* const Means;
    bool ProposeSaldo = false;
    bool WeighBalance = false;
    bool NonNegative = false;
    // The line field that takes the means' description ("Keterangan"); empty: none.
    QString DescriptionField;
    std::function<double()> Rate;

    static const QString BalanceText;  // "Saldo saat ini %1. Jumlah melebihi saldo."

    bool Take(const QString& Kode) override;
    bool Check(QString& Message);
    // The means picker; a pick goes through Take with its kind.
    void Browse();

protected:
    void NewLineDefaults() override;

private:
    QString condition() const;
    // What is left of a means in the document's currency.
    Currency inDocument(const QString& Jenis, const Currency& Saldo) const;
};

class TDBMCust;
class TqoLookupField;

// An amount as a settlement document's entry window shows its totals
// ("#,##0.00#####;(#,##0.00#####)" in the locale's separators).
QString SettleAmountText(const Currency& Amount);
// The save's check of a settlement document's customer: "Field Customer harus diisi." when
// blank (the focus on it), else the field's own recheck.
bool CheckCustomerField(TqoGlobal* Global, TqoLookupField* Customer);
// The same for a party field named Caption ("Supplier").
bool CheckPartyField(TqoGlobal* Global, TqoLookupField* Party, const QString& Caption);

class TqoTable;
class TFormqoBrowse;

// The party field of a settlement document whose lines all belong to its party: another party
// while lines stand asks Question (Yes/No); Yes empties Lines (Clearing set meanwhile,
// Cleared called after), No keeps the party shown, its code in the edit too. Changed follows
// every accepted change of party (its id), lines or none, before the field shows it.
class TqoLinesParty : public QObject {
    Q_OBJECT
public:
    // Stem "MSup", Subject "Kode Supplier"; Browse the party's picker.
    TqoLinesParty(QWidget* Window, TqoGlobal* Global, TqoTable* Parties, const QString& Stem,
                  const QString& Subject, std::function<TFormqoBrowse*()> Browse, QString Question,
                  QList<TqoMemDataSet*> Lines, bool* Clearing);

    TqoLookupField* const Field;
    std::function<void()> Cleared;
    std::function<void(int IdParty)> Changed;

    // Shows the document's party (no question).
    void Show(int IdParty);

private:
    bool accept(int IdParty);
    TqoGlobal* const Global;
    const QString Question;
    const QList<TqoMemDataSet*> Lines;
    bool* const Clearing;
    int shown_ = 0;
    bool answeredNo_ = false;
};

// The customer side of it ("MCust", "Kode Customer").
class TqoLinesCustomer : public TqoLinesParty {
    Q_OBJECT
public:
    TqoLinesCustomer(QWidget* Window, TqoGlobal* Global, TDBMCust* Customers, QString Question,
                     QList<TqoMemDataSet*> Lines, bool* Clearing);
};
