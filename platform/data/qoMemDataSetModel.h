#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/data/qoMemDataSet.h"

// One column of an entry window's line grid, bound to a field of the data set by name.
struct TqoGridColumn {
    QString FieldName;
    QString Caption;
    int Width = 64;
    bool ReadOnly = false;
    int Decimals = -1;  // places shown and typed for float and money; -1 = two
};

// The editable grid model over the lines of an entry window. Writing a cell makes that
// row the data set's current one (settling the row that was pending) and edits it.
class TqoMemDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TqoMemDataSetModel(TqoMemDataSet* dataSet, QObject* parent = nullptr);

    TqoMemDataSet* DataSet() const { return ds_; }
    void SetColumns(const QList<TqoGridColumn>& columns);
    const QList<TqoGridColumn>& Columns() const { return columns_; }
    int FieldOf(int column) const;
    void SetColumnWidth(int column, int width);

    // A grid in view mode edits nothing.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsColumnEditable(int column) const;
    // A provisional id for a new line, above every id the lines hold (unique only in the
    // window; the save gives new lines ids of their own).
    qint64 NextLineId(const QString& IdField) const;
    // A column whose typed code the window looks up before it stands (an item, a giro, an
    // account): Take gets the typed text on the current line and answers whether the line
    // took it, having warned when not. A grid may have several (debit and credit accounts).
    // A code not taken is refused (Refused, empty where Take said nothing itself, as after a
    // failed look-up), so that the grid keeps it in the cell's editor.
    void SetCodeColumn(const QString& FieldName, std::function<bool(const QString& Kode)> Take);
    // A field of one-letter kinds shown with the word of each ("K" as "K - Kas"), so the
    // grid needs no legend; the field keeps the letter.
    void SetKindWords(const QString& FieldName, const QHash<QString, QString>& Words);
    // The values of a new line, set when the user first writes into it (a code or any other
    // cell), so that an untouched new line stays one that leaving the grid drops. Leaving an
    // empty cell empty writes nothing, on any line.
    std::function<void(TqoMemDataSet&)> NewLine;
    // The window's own bound on a number typed into a cell of the current line (one whose
    // arithmetic would leave the range of money): the words that refuse Typed (the field's
    // value as it would be written), empty when it stands. A refused number stays in the cell.
    std::function<QString(const QString& FieldName, const QVariant& Typed)> CheckTyped;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A typed value that does not fit its field, or a row change the data set refused.
    void Refused(const QString& message);
    // A typed value (not a code) stands in the current line's field: the window's rules that
    // follow an amount.
    void Written(const QString& fieldName);

private:
    QPointer<TqoMemDataSet> ds_;  // lines may go before the grid does
    QList<TqoGridColumn> columns_;
    QVector<int> fieldOf_;
    bool readOnly_ = false;
    QHash<QString, std::function<bool(const QString&)>> takeCode_;  // by lower-case field name
    QHash<QString, QHash<QString, QString>> kindWords_;              // likewise
};
