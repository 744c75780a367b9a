#pragma once
#include <QObject>
#include <QString>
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

// The line grid of a settlement document: a code typed into CodeField is handed to Take
// (which looks it up and fills the line) before it stands; any other cell first gives a fresh
// line its defaults (Fresh).
class TqoSettleLinesModel : public TqoMemDataSetModel {
    Q_OBJECT
public:
    TqoSettleLinesModel(TqoMemDataSet* Lines, QObject* Parent, QString CodeField);

    const QString CodeField;
    std::function<bool(const QString& Code)> Take;
    std::function<void()> Fresh;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};

// What both line controllers share: the window, its lines and their grid, the calling code
// of the document ("RBP", "RDP") and the document's and customer's ids as the window holds
// them now.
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
    std::function<int()> CustomerId;
    // Set while the window saves (lines post unchecked) or clears its lines (no questions).
    const bool* Saving = nullptr;
    const bool* Clearing = nullptr;

    // RoundCurr to two decimals of the sum of Jml.
    Currency Total() const;
    // The sum of Jml over the lines other than the current one whose Kind and Ref fields
    // hold these values: what else this document takes of one item or means.
    Currency OthersOf(const QString& KindField, const QString& Kind, const QString& RefField, int Ref) const;
    // A fresh line (IsNew still unset) gets the defaults of a new line.
    void Fresh();

protected:
    QWidget* window() const;
    // The new line's own defaults beyond IsNew, the ids and Jml.
    virtual void NewLineDefaults() = 0;
    // The current line's field.
    QVariant value(const char* Field) const;
    void set(const char* Field, const QVariant& Value);
    static QString amountText(const Currency& Amount);
};

// The settled open items of a receipt: a number typed or picked names one of the customer's
// open items ("IsAvailable = 1 AND IdMCust = " the customer); the line takes the item's kind,
// id, amount (NominalTRef) and, as proposed amount, its balance (Jml). Lines of one item are
// added up before they are weighed against the item's balance; more than it is refused.
class TqoOpenItemLines : public TqoSettleLineBase {
    Q_OBJECT
public:
    TqoOpenItemLines(QWidget* Window, TqoGlobal* Global, TqoMemDataSet* Lines, TqoEntryGrid* Grid,
                     qoAR::TDBTRef* Refs, QString Code, QString IdField, QString HeaderIdField);

    qoAR::TDBTRef* const Refs;

    static const QString BalanceText;  // "Saldo piutang saat ini %1. Jumlah bayar melebihi saldo piutang."

    bool Take(const QString& Bukti);
    // Before a line is posted: a number, and the item's lines within its balance.
    bool Check(QString& Message);
    // The multi-select picker: each picked item not yet on a line is appended and filled.
    void BrowseDetail();

protected:
    void NewLineDefaults() override;

private:
    QString condition() const;
};

// The means of payment of a settlement document: a code typed or picked names a cash or bank
// account, or one of the customer's giros and down payments still open; the line takes its
// kind, id and names, and with ProposeSaldo its balance as the amount. With WeighBalance the
// lines of one giro or down payment are added up and refused past its balance; with
// NonNegative a negative amount is refused.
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

    static const QString BalanceText;  // "Saldo saat ini %1. Jumlah melebihi saldo."

    bool Take(const QString& Kode);
    bool Check(QString& Message);
    // The means picker; a pick goes through Take with its kind.
    void Browse();

protected:
    void NewLineDefaults() override;

private:
    QString condition() const;
};
