/*
 * Presents an in-memory data set as an editable Qt table. Columns are matched to fields by name in
 * SetColumns, and the other methods reach a field through that stored mapping. The data set's
 * before and after signals are turned into Qt's begin and end calls, so views follow its rows
 * without the model holding a copy. A write in setData first makes the cell's row current, then
 * either hands the text to a code look-up or parses and checks it, fills a new line's defaults and
 * stores the value. Refused carries failures to the window, Written a value that was stored.
 */
#include "platform/data/qoMemDataSetModel.h"

#include <QDateTime>
#include <QLocale>
#include <utility>

#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoNewLineReads.h"
#include "platform/ui/qoTextLimit.h"

namespace {

// The read-only grid's type code for a field kind, so both grids show values alike.
int typeCodeOf(TqoFieldKind kind)
{
    switch (kind) {
    case TqoFieldKind::Integer: return 25;
    case TqoFieldKind::Boolean: return 5;
    case TqoFieldKind::Float: return 6;
    case TqoFieldKind::Currency: return 7;
    case TqoFieldKind::DateTime: return 9;
    default: return 1;
    }
}

}  // namespace

TqoMemDataSetModel::TqoMemDataSetModel(TqoMemDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), ds_(dataSet)
{
    // QPointer is cleared before destroyed is emitted, so rowCount already answers 0 here and the
    // reset empties the attached views.
    connect(ds_, &QObject::destroyed, this, [this] { beginResetModel(); endResetModel(); });
    // Qt wants the begin call before the rows change and the matching end call after, hence a pair
    // of signals for reset, insert and remove alike.
    connect(ds_, &TqoMemDataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(ds_, &TqoMemDataSet::reset, this, [this] { endResetModel(); });
    connect(ds_, &TqoMemDataSet::aboutToInsertRow, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(ds_, &TqoMemDataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(ds_, &TqoMemDataSet::aboutToRemoveRow, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(ds_, &TqoMemDataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(ds_, &TqoMemDataSet::rowChanged, this, [this](int row) {
        // A negative row or an empty column list would give an invalid index, so nothing is
        // announced then.
        if (row >= 0 && !columns_.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    });
    // The marker leaves one row and appears on another, and the former row is not known here, so
    // the whole vertical header is refreshed. With no records the last section would be -1, hence
    // the test.
    auto indicator = [this] {
        if (ds_->RecordCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, ds_->RecordCount() - 1);
    };
    connect(ds_, &TqoMemDataSet::currentChanged, this, indicator);
    connect(ds_, &TqoMemDataSet::stateChanged, this, indicator);
}

void TqoMemDataSetModel::SetColumns(const QList<TqoGridColumn>& columns)
{
    // fieldOf_ runs parallel to columns_ and is filled once here, so the data set's fields must be
    // defined before this call. A caption given for a column is also passed on to the data set; an
    // empty one leaves the data set's own in place.
    beginResetModel();
    columns_ = columns;
    fieldOf_.clear();
    for (const TqoGridColumn& c : columns_) {
        fieldOf_.append(ds_->FieldIndex(c.FieldName));
        if (!c.Caption.isEmpty()) ds_->SetCaption(c.FieldName, c.Caption);
    }
    endResetModel();
}

// Answers -1 for a column out of range, which includes the column of an invalid index, so callers
// may ask before they test the index.
int TqoMemDataSetModel::FieldOf(int column) const
{
    return column >= 0 && column < fieldOf_.size() ? fieldOf_[column] : -1;
}

void TqoMemDataSetModel::SetColumnWidth(int column, int width)
{
    // Only the stored width changes; no signal is emitted to the views.
    if (column >= 0 && column < columns_.size())
        columns_[column].Width = width;
}

bool TqoMemDataSetModel::IsColumnEditable(int column) const
{
    const int f = FieldOf(column);
    // The order matters: ds_ is tested before its fields are read, and f >= 0 proves that the
    // column lies inside columns_ as well.
    return ds_ && !readOnly_ && f >= 0 && !columns_[column].ReadOnly && !ds_->Fields()[f].Calculated;
}

int TqoMemDataSetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() || !ds_ ? 0 : ds_->RecordCount();
}

int TqoMemDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

void TqoMemDataSetModel::SetKindWords(const QString& FieldName, const QHash<QString, QString>& Words)
{
    // Keys are lower case because data() looks them up by the lower-case field name. A second call
    // for the same field replaces its words.
    kindWords_.insert(FieldName.toLower(), Words);
}

QVariant TqoMemDataSetModel::data(const QModelIndex& index, int role) const
{
    const int f = FieldOf(index.column());
    if (!index.isValid() || f < 0 || !ds_)
        return {};
    const TqoFieldDef& def = ds_->Fields()[f];
    const QVariant v = ds_->Value(index.row(), f);
    const int decimals = columns_[index.column()].Decimals;
    // Money is held as a scaled integer, so it is turned into decimal text before either the
    // display or the edit role uses it; an empty value stays empty.
    const QVariant shown = def.Kind == TqoFieldKind::Currency && v.isValid()
        ? QVariant(qoDecimalText::MoneyToText(v.toLongLong())) : v;
    switch (role) {
    case Qt::DisplayRole:
        // No text for a Boolean: its value shows as the check box that CheckStateRole supplies.
        if (def.Kind == TqoFieldKind::Boolean)
            return {};
        // A letter without a word is shown alone: with only "K" listed as "Kas", "K" reads "K -
        // Kas" and "B" stays "B".
        if (const auto words = kindWords_.constFind(def.Name.toLower()); words != kindWords_.cend()) {
            const QString kind = v.toString();
            const QString word = words->value(kind);
            return word.isEmpty() ? kind : kind + QStringLiteral(" - ") + word;
        }
        return TqoDataGridModel::FormatValue(shown, typeCodeOf(def.Kind), decimals);
    case Qt::EditRole:
        switch (def.Kind) {
        case TqoFieldKind::Boolean:
            return v.toBool();
        case TqoFieldKind::DateTime:
            // An empty date opens its editor on today at midnight, which is what Qt makes of a
            // valid date with an invalid time.
            return v.isValid() ? v : QVariant(QDateTime(QDate::currentDate(), QTime()));
        case TqoFieldKind::Currency:
            // All four places, the locale's decimal sign, no grouping: what the user edits.
            return v.isValid() ? QString(shown.toString()).replace(u'.', QLocale().decimalPoint())
                               : QString();
        case TqoFieldKind::Float:
            // Group separators are taken out so that the editor holds plain digits: where the
            // comma is the decimal sign, 1234.5 becomes "1234,5", not "1.234,5".
            return v.isValid() ? QLocale().toString(v.toDouble(), 'g', 15).remove(QLocale().groupSeparator())
                               : QString();
        default:
            return v.isValid() ? v.toString() : QString();
        }
    case Qt::CheckStateRole:
        if (def.Kind == TqoFieldKind::Boolean)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return int(TqoDataGridModel::AlignmentFor(typeCodeOf(def.Kind)));
    default:
        return {};
    }
}

void TqoMemDataSetModel::SetCodeColumn(const QString& FieldName, std::function<bool(const QString& Kode)> Take)
{
    // Stored under the lower-case name that setData looks up; setting a field again replaces its
    // callback.
    takeCode_.insert(FieldName.toLower(), std::move(Take));
}

namespace {
// The model whose new line's first value is being written through its TqoNewLineReads.
thread_local const TqoMemDataSetModel* t_newLineStep = nullptr;
}  // namespace

bool TqoMemDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The first value of a new line reads the line's defaults, then perhaps the typed code's
    // row: one step, as the window names it.
    if (const TqoNewLineReads* reads = TqoNewLineReads::Of(this);
        reads && t_newLineStep != this && NewLine && ds_ && ds_->state() == TqoMemDataSet::dsInsert &&
        !ds_->RecordModified()) {
        // Run calls setData again through the lambda, and the mark makes that inner call skip this
        // block instead of recursing without end. The former mark is put back afterwards, so a
        // write in one model nested inside another's leaves the outer step marked. If Run does not
        // call the lambda, written stays false and the cell counts as not written.
        const TqoMemDataSetModel* former = std::exchange(t_newLineStep, this);
        bool written = false;
        reads->Run([&] { written = setData(index, value, role); });
        t_newLineStep = former;
        return written;
    }
    const int f = FieldOf(index.column());
    if (!index.isValid() || !IsColumnEditable(index.column()))
        return false;
    // Values are written to the current row, so the cell's row must become current first. SetRecNo
    // counts from 1: model row 2 is record 3. The move can fail, and then nothing has been
    // written.
    if (ds_->CurrentRow() != index.row() && !ds_->SetRecNo(index.row() + 1)) {
        emit Refused(ds_->LastError());
        return false;
    }
    const TqoFieldDef& def = ds_->Fields()[f];
    // Leaving an empty cell empty is no change (a new line stays untouched).
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
        && !ds_->Value(index.row(), f).isValid())
        return true;
    // Acts only while the current line is inserted and unmodified. It is called late, after the
    // parsing and length checks below, so a number refused there does not fill the line with
    // defaults.
    const auto newLine = [this] {
        if (NewLine && ds_->state() == TqoMemDataSet::dsInsert && !ds_->RecordModified())
            NewLine(*ds_);
    };
    const auto take = takeCode_.constFind(def.Name.toLower());
    if (take != takeCode_.cend() && role == Qt::EditRole) {
        newLine();
        bool refused = false;
        // Listens for a Refused sent while Take runs, so that a refusal already explained is not
        // followed by an empty one. The connection is direct, so the flag is set before Take
        // returns, and it must be cut before the local flag goes out of scope.
        const QMetaObject::Connection watch =
            connect(this, &TqoMemDataSetModel::Refused, this, [&refused] { refused = true; });
        const bool taken = (*take)(value.toString());
        disconnect(watch);
        // A code not taken stays in the cell being typed, to be mended or written again: also
        // one whose look-up failed (its error shown, or cut off by a lost connection), which
        // is refused without a word of its own, not dropped for the line's former code.
        if (!taken && !refused)
            emit Refused(QString());
        // The look-up itself fills the line, so the code path ends here: neither SetValue nor
        // Written follows.
        return taken;
    }
    QVariant typed = value;
    if (role == Qt::CheckStateRole && def.Kind == TqoFieldKind::Boolean) {
        // Only a full check counts as true; unchecked and partially checked both store false.
        typed = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
               && def.Kind != TqoFieldKind::String) {
        // Blank text clears a field of another kind to null, while a string field keeps the blanks
        // as typed. A cleared value skips the parsing and CheckTyped.
        typed = QVariant();
    } else if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        const QString caption = columns_[index.column()].Caption;
        QString refusal;
        if (def.Kind == TqoFieldKind::Currency || def.Kind == TqoFieldKind::Float) {
            // The text is read by the locale into plain form, then into the scaled money integer.
            // Float goes the same way, so it is held to the range of money too. An overflow is
            // dropped to nullopt and gets the range message below.
            const auto plain = qoDecimalText::PlainFromTyped(text, QLocale());
            auto raw = plain ? qoDecimalText::ParseMoney(*plain) : std::nullopt;
            if (raw && qoDecimalText::IsOverflow(*raw))
                raw.reset();
            // More decimals than the column keeps would be rounded away on the way in; the
            // value the cell holds already (one worked out by the window) is taken back.
            const int places = columns_[index.column()].Decimals < 0 ? 2 : columns_[index.column()].Decimals;
            const QVariant held = ds_->Value(index.row(), f);
            const bool unchanged = held.isValid() && raw &&
                (def.Kind == TqoFieldKind::Currency ? held.toLongLong() == *raw : held.toDouble() == plain->toDouble());
            // The order keeps the dereferences valid: plain is known to exist before raw is
            // tested, and both before places are counted or a value is taken.
            if (!plain)
                refusal = qoDecimalText::NotANumberText(text);
            else if (!raw)
                refusal = qoDecimalText::MoneyRangeText(QLocale());
            else if (qoDecimalText::PlacesOf(*plain) > places && !unchanged)
                refusal = qoDecimalText::PlacesText(places);
            else if (def.Kind == TqoFieldKind::Currency)
                typed = qoDecimalText::MoneyToText(*raw);
            else
                typed = plain->toDouble();
        } else if (def.Kind == TqoFieldKind::Integer) {
            // The typed quantities are the server's 32-bit columns.
            const auto n = qoDecimalText::ParseTypedInteger(text, QLocale(), &refusal);
            if (n)
                typed = qlonglong(*n);
        }
        // The window's bound is asked only for money and integers that parsed, and sees the
        // converted value rather than the typed text. Float is not put to it.
        if (refusal.isEmpty() && CheckTyped && (def.Kind == TqoFieldKind::Currency || def.Kind == TqoFieldKind::Integer))
            refusal = CheckTyped(def.Name, typed);
        if (!refusal.isEmpty()) {
            emit Refused(qoDecimalText::FieldRefusal(caption, refusal));
            return false;
        }
    }
    // A Size of 0 means no limit. With Size 10, ten characters pass and eleven are refused; blanks
    // at either end count, as the text is not trimmed.
    if (def.Kind == TqoFieldKind::String && def.Size > 0 && qoCharCount(typed.toString()) > def.Size) {
        emit Refused(QStringLiteral("%1 paling banyak %2 karakter.")
                         .arg(columns_[index.column()].Caption).arg(def.Size));
        return false;
    }
    // Defaults go in before the typed value, so that a default for this same field does not
    // overwrite what the user typed.
    newLine();
    if (!ds_->SetValue(f, typed)) {
        emit Refused(QStringLiteral("'%1' bukan nilai yang sah untuk %2.")
                         .arg(value.toString(), columns_[index.column()].Caption));
        return false;
    }
    // Sent after the value is stored, so a listener that reads the line finds the new amount.
    emit Written(def.Name);
    return true;
}

QVariant TqoMemDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections here are columns; roles other than text and alignment get an empty answer and do
    // not reach the base class.
    if (orientation == Qt::Horizontal && section >= 0 && section < columns_.size()) {
        if (role == Qt::DisplayRole)
            return columns_[section].Caption;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // The row indicator: the current row, and whether it is being inserted or edited.
        if (!ds_ || section != ds_->CurrentRow())
            return QString();
        switch (ds_->state()) {
        case TqoMemDataSet::dsInsert: return QStringLiteral("*");
        case TqoMemDataSet::dsEdit: return QStringLiteral("I");
        default: return QStringLiteral("\u25B6");
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TqoMemDataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An editable column has a live data set and a bound field, so Fields()[f] needs no further
    // test.
    if (IsColumnEditable(index.column())) {
        fl |= Qt::ItemIsEditable;
        const int f = FieldOf(index.column());
        if (ds_->Fields()[f].Kind == TqoFieldKind::Boolean)
            fl |= Qt::ItemIsUserCheckable;
    }
    return fl;
}

qint64 TqoMemDataSetModel::NextLineId(const QString& IdField) const
{
    const int f = ds_->FieldIndex(IdField);
    qint64 id = 0;
    for (int row = 0; row < ds_->RecordCount(); ++row)
        id = qMax(id, ds_->Value(row, f).toLongLong());
    return id + 1;
}
