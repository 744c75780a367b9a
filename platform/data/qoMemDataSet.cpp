/*
 * Keeps typed records in memory and takes one current record through browse, edit and insert
 * states. A caller's field write goes through SetValue, which converts it to the stored form,
 * opens an edit if needed, recomputes calculated fields and then signals the change. Moves, Append
 * and Insert first settle a pending record through CheckBrowseMode. Resets, insertions and
 * removals of rows are signalled both before and after rows_ changes, so a model on top can mirror
 * them. While OnCalcFields runs, calcRow_ points field access at the row being computed instead of
 * the current one.
 */
#include "platform/data/qoMemDataSet.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "platform/data/qoDecimalText.h"
#include "platform/ui/qoTextLimit.h"

namespace {

// One shared default definition, so that Def can return a reference even for a field that was not
// found. Its kind is String, so reading such a field takes the text path and yields an empty
// value.
const TqoFieldDef& invalidDef()
{
    static const TqoFieldDef def;
    return def;
}

// Text of spaces alone counts as blank, but 0 and false do not: a required number holding 0 is
// enough to make a new line more than half-typed.
bool isBlank(const QVariant& v)
{
    return !v.isValid() || v.isNull()
        || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// MySQL's type number of a DECIMAL column, as the driver reports it.
constexpr int kMysqlNewDecimal = 246;

TqoFieldDef defFromColumn(const QSqlField& f)
{
    TqoFieldDef def;
    def.Name = f.name();
    switch (f.metaType().id()) {
    case QMetaType::Bool:
        def.Kind = TqoFieldKind::Boolean;
        break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
        def.Kind = TqoFieldKind::Integer;
        break;
    case QMetaType::Double: case QMetaType::Float:
        // Exact decimals stay exact: four places fit money, wider ones stay text.
        if (f.typeID() == kMysqlNewDecimal || f.typeID() == 0)
            def.Kind = f.precision() <= 4 ? TqoFieldKind::Currency : TqoFieldKind::String;
        else
            def.Kind = TqoFieldKind::Float;
        break;
    case QMetaType::QDate: case QMetaType::QDateTime:
        def.Kind = TqoFieldKind::DateTime;
        break;
    default:
        def.Kind = TqoFieldKind::String;
    }
    return def;
}

}  // namespace

// ---------------------------------------------------------------- TqoMemField

const TqoFieldDef& TqoMemField::Def() const
{
    return index_ >= 0 ? ds_->fields_[index_] : invalidDef();
}

QVariant TqoMemField::Value() const
{
    // The active row is the one being computed while OnCalcFields runs and the current one
    // otherwise, so the same field object works inside and outside the hook.
    const int row = ds_->activeRow();
    return index_ >= 0 && row >= 0 ? ds_->rows_[row][index_] : QVariant();
}

bool TqoMemField::IsNull() const { return !Value().isValid(); }

QString TqoMemField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return {};
    switch (Def().Kind) {
    case TqoFieldKind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TqoFieldKind::Float: return QString::number(v.toDouble(), 'g', 15);
    case TqoFieldKind::Currency: return qoDecimalText::MoneyToText(v.toLongLong());
    case TqoFieldKind::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return v.toString();
    }
}

qint64 TqoMemField::AsInteger() const
{
    const QVariant v = Value();
    // A float is rounded, while money loses its fraction: 2.9999 as a float gives 3, but as money
    // it is stored as 29999 and the division gives 2.
    switch (Def().Kind) {
    case TqoFieldKind::Float: return std::llround(v.toDouble());
    case TqoFieldKind::Currency: return v.toLongLong() / qoDecimalText::MoneyScale;
    case TqoFieldKind::Boolean: return v.toBool() ? 1 : 0;
    case TqoFieldKind::String: return v.toString().trimmed().toLongLong();
    default: return v.toLongLong();
    }
}

bool TqoMemField::AsBoolean() const
{
    const QVariant v = Value();
    // Text goes through Convert, so "true" in any case and "1" are true. Text that does not
    // convert comes back null and reads as false.
    if (Def().Kind == TqoFieldKind::String)
        return TqoMemDataSet::Convert(v, TqoFieldKind::Boolean, 0, nullptr).toBool();
    return Def().Kind == TqoFieldKind::Boolean ? v.toBool() : v.toLongLong() != 0;
}

double TqoMemField::AsFloat() const
{
    const QVariant v = Value();
    if (Def().Kind == TqoFieldKind::Currency)
        return double(v.toLongLong()) / qoDecimalText::MoneyScale;
    return v.toDouble();
}

qint64 TqoMemField::AsCurrency() const
{
    const QVariant v = Value();
    if (Def().Kind == TqoFieldKind::Currency)
        return v.toLongLong();
    // An integer field counts whole units here: 12 becomes 120000 ten-thousandths. A null or a
    // value that does not convert gives 0.
    return TqoMemDataSet::Convert(v, TqoFieldKind::Currency, 0, nullptr).toLongLong();
}

QDateTime TqoMemField::AsDateTime() const { return Value().toDateTime(); }

bool TqoMemField::SetValue(const QVariant& value) { return index_ >= 0 && ds_->SetValue(index_, value); }
bool TqoMemField::SetAsString(const QString& value) { return SetValue(value); }
bool TqoMemField::SetAsInteger(qint64 value) { return SetValue(QVariant(qlonglong(value))); }
bool TqoMemField::SetAsBoolean(bool value) { return SetValue(value); }
bool TqoMemField::SetAsFloat(double value) { return SetValue(value); }
bool TqoMemField::SetAsDateTime(const QDateTime& value) { return SetValue(value); }
bool TqoMemField::Clear() { return SetValue(QVariant()); }

bool TqoMemField::SetAsCurrency(qint64 raw)
{
    // Written as exact text so the conversion cannot mistake the raw count for whole units.
    return SetValue(qoDecimalText::MoneyToText(raw));
}

// ---------------------------------------------------------------- TqoMemDataSet

TqoMemDataSet::TqoMemDataSet(QObject* parent) : QObject(parent) {}

int TqoMemDataSet::AddField(const QString& name, TqoFieldKind kind, int size, bool required)
{
    fields_.append({name, kind, size, required, false});
    // Each existing row gains an empty cell, because rows_ is indexed by field position and every
    // row must be as long as fields_. New fields go at the end, so indexes handed out earlier stay
    // valid.
    for (auto& row : rows_)
        row.append(QVariant());
    return int(fields_.size()) - 1;
}

int TqoMemDataSet::AddCalcField(const QString& name, TqoFieldKind kind)
{
    fields_.append({name, kind, 0, false, true});
    for (auto& row : rows_)
        row.append(QVariant());
    return int(fields_.size()) - 1;
}

int TqoMemDataSet::FieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TqoMemField TqoMemDataSet::FieldByName(const QString& name)
{
    const int i = FieldIndex(name);
    if (i < 0)
        qWarning("TqoMemDataSet: no field %s", qPrintable(name));
    // An unknown name still gives a usable object with index -1: its reads return empty values and
    // its writes return false.
    return TqoMemField(this, i);
}

QVariant TqoMemDataSet::Convert(const QVariant& value, TqoFieldKind kind, int size, bool* ok)
{
    bool good = true;
    QVariant out;
    // Null passes for every kind, which is what lets Clear empty a field of any type.
    if (!value.isValid() || value.isNull()) {
        if (ok)
            *ok = true;
        return {};
    }
    const int type = value.typeId();
    const bool isText = type == QMetaType::QString || type == QMetaType::QByteArray;
    switch (kind) {
    case TqoFieldKind::String:
        // Longer text is refused, never cut: what was typed or read stays whole.
        out = value.toString();
        good = size <= 0 || qoCharCount(out.toString()) <= size;
        break;
    case TqoFieldKind::Integer:
        // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
        if (type == QMetaType::Double || type == QMetaType::Float) {
            out = qlonglong(std::llround(value.toDouble()));
        } else {
            const qlonglong n = isText ? value.toString().trimmed().toLongLong(&good)
                                       : value.toLongLong(&good);
            out = n;
        }
        break;
    case TqoFieldKind::Boolean:
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == u"1")
                out = true;
            else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == u"0")
                out = false;
            else
                good = false;
        } else {
            out = value.toLongLong() != 0 || (type == QMetaType::Bool && value.toBool());
        }
        break;
    case TqoFieldKind::Float:
        out = isText ? value.toString().trimmed().toDouble(&good) : value.toDouble(&good);
        break;
    case TqoFieldKind::Currency:
        if (isText) {
            const auto raw = qoDecimalText::ParseMoney(value.toString());
            good = raw.has_value();
            out = qlonglong(raw.value_or(0));
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            // Rounding matters because a binary product can fall just short of the whole count,
            // and plain truncation would then lose a ten-thousandth. 12.34 is stored as 123400.
            out = qlonglong(std::llround(value.toDouble() * qoDecimalText::MoneyScale));
        } else {
            // Whole numbers from integer columns count units.
            out = qlonglong(value.toLongLong(&good) * qoDecimalText::MoneyScale);
        }
        break;
    case TqoFieldKind::DateTime:
        if (type == QMetaType::QDate) {
            out = value.toDate().startOfDay();
        } else if (isText) {
            QDateTime dt = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
            if (!dt.isValid())
                dt = QDateTime::fromString(value.toString().trimmed(),
                                           QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            good = dt.isValid();
            out = dt;
        } else {
            out = value.toDateTime();
            good = out.toDateTime().isValid();
        }
        break;
    }
    if (ok)
        *ok = good;
    return good ? out : QVariant();
}

bool TqoMemDataSet::LoadFromQuery(QSqlQuery& query)
{
    // Checked before anything is touched, so a query that cannot be read leaves the present
    // records in place.
    if (!query.isActive() || !query.isSelect())
        return false;
    const QSqlRecord rec = query.record();
    if (fields_.isEmpty())
        for (int c = 0; c < rec.count(); ++c)
            fields_.append(defFromColumn(rec.field(c)));
    // Maps each field to its query column. Calculated fields, and fields the query does not
    // return, keep -1 and their cells stay null.
    QVector<int> column(fields_.size(), -1);
    for (int f = 0; f < fields_.size(); ++f)
        if (!fields_[f].Calculated)
            column[f] = rec.indexOf(fields_[f].Name);

    emit aboutToReset();
    rows_.clear();
    // A forward-only query cannot go back to its start, so when it already stands on a row,
    // loading begins with that row. Other queries are rewound first.
    bool onRow = query.isForwardOnly() ? (query.at() >= 0 || query.next()) : query.first();
    while (onRow) {
        QVector<QVariant> row(fields_.size());
        for (int f = 0; f < fields_.size(); ++f)
            if (column[f] >= 0 && !query.isNull(column[f]))
                row[f] = Convert(query.value(column[f]), fields_[f].Kind, fields_[f].Size, nullptr);
        rows_.append(row);
        onRow = query.next();
    }
    state_ = dsBrowse;
    current_ = rows_.isEmpty() ? -1 : 0;
    eof_ = bof_ = rows_.isEmpty();
    recordModified_ = modified_ = false;
    // Runs once all rows are in and before reset is emitted, so views that read the records on
    // that signal find the calculated fields filled. The hook's writes do not set modified_, so a
    // fresh load stays unmodified.
    for (int r = 0; r < rows_.size(); ++r)
        calculate(r);
    emit reset();
    emit currentChanged(current_);
    emit stateChanged(state_);
    emit changed();
    return true;
}

void TqoMemDataSet::EmptyDataSet()
{
    emit aboutToReset();
    rows_.clear();
    state_ = dsBrowse;
    current_ = -1;
    eof_ = bof_ = true;
    recordModified_ = false;
    // Emptying counts as a change to the data, unlike a load, which clears this flag.
    modified_ = true;
    emit reset();
    emit currentChanged(current_);
    emit stateChanged(state_);
    emit changed();
}

void TqoMemDataSet::setState(State s)
{
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void TqoMemDataSet::setCurrent(int row)
{
    // Staying on the same index emits nothing. Code that puts a different record at the current
    // index therefore sets current_ to -1 first, so that the change is still announced.
    if (current_ == row)
        return;
    current_ = row;
    emit currentChanged(row);
}

bool TqoMemDataSet::CheckBrowseMode()
{
    if (state_ == dsBrowse)
        return true;
    if (!recordModified_) {
        Cancel();
        return true;
    }
    return Post();
}

bool TqoMemDataSet::moveTo(int row)
{
    if (!CheckBrowseMode())
        return false;
    if (rows_.isEmpty()) {
        eof_ = bof_ = true;
        return true;
    }
    // The target is bounded only after settling, because dropping an untouched new record shortens
    // the list. With 5 rows, the last one pending and untouched, Last asks for row 4, the cancel
    // leaves 4 rows and the move ends on row 3.
    setCurrent(qBound(0, row, int(rows_.size()) - 1));
    return true;
}

bool TqoMemDataSet::First()
{
    if (!moveTo(0))
        return false;
    bof_ = true;
    eof_ = rows_.isEmpty();
    return true;
}

bool TqoMemDataSet::Last()
{
    if (!moveTo(int(rows_.size()) - 1))
        return false;
    eof_ = true;
    bof_ = rows_.isEmpty();
    return true;
}

// A step past the last record stays there and only sets eof_. A loop that calls First and then
// Next until Eof therefore visits the last record too. Prior does the same with bof_ at the other
// end.
bool TqoMemDataSet::Next()
{
    if (!CheckBrowseMode())
        return false;
    if (current_ + 1 < rows_.size()) {
        setCurrent(current_ + 1);
        eof_ = bof_ = false;
    } else {
        eof_ = true;
    }
    return true;
}

bool TqoMemDataSet::Prior()
{
    if (!CheckBrowseMode())
        return false;
    if (current_ > 0) {
        setCurrent(current_ - 1);
        eof_ = bof_ = false;
    } else {
        bof_ = true;
    }
    return true;
}

bool TqoMemDataSet::SetRecNo(int recNo)
{
    // Asking for the record already current leaves eof_ and bof_ as they are. With an edit or
    // insert pending the call goes on, so that the record is settled first.
    if (recNo - 1 == current_ && state_ == dsBrowse)
        return true;
    if (!moveTo(recNo - 1))
        return false;
    eof_ = bof_ = rows_.isEmpty();
    return true;
}

bool TqoMemDataSet::addRecord(int row)
{
    // Cancel goes back to this row if the new record is dropped.
    insertedFrom_ = current_;
    emit aboutToInsertRow(row);
    rows_.insert(row, QVector<QVariant>(fields_.size()));
    current_ = -1;  // the row now at this index is new
    emit rowInserted(row);
    setCurrent(row);
    eof_ = bof_ = false;
    recordModified_ = false;
    // The state changes only after the row is in place and current, so listeners to rowInserted
    // and currentChanged still see browse state and have nothing pending to settle.
    setState(dsInsert);
    // Calculated values written here leave recordModified_ false, so a new line that shows them
    // still counts as untouched and CheckBrowseMode drops it.
    calculate(row);
    return true;
}

// The place of the new record is known only once a pending one is posted or dropped: an
// untouched new record goes away and the rows after it move up.
bool TqoMemDataSet::Append() { return CheckBrowseMode() && addRecord(int(rows_.size())); }

// The position is read after CheckBrowseMode, since settling can change the current row. In an
// empty set the record goes to row 0.
bool TqoMemDataSet::Insert() { return CheckBrowseMode() && addRecord(current_ < 0 ? 0 : current_); }

bool TqoMemDataSet::Edit()
{
    if (state_ != dsBrowse)
        return true;
    if (rows_.isEmpty())
        return Append();
    // The whole row is saved once, on leaving browse state. Later calls return above, so the copy
    // keeps the values from before the first write and Cancel can restore them.
    backup_ = rows_[current_];
    recordModified_ = false;
    setState(dsEdit);
    return true;
}

void TqoMemDataSet::SetCaption(const QString& name, const QString& caption)
{
    if (const int f = FieldIndex(name); f >= 0) fields_[f].Caption = caption;
}

QString TqoMemDataSet::CaptionOf(const QString& name) const
{
    const int f = FieldIndex(name);
    return f >= 0 && !fields_[f].Caption.isEmpty() ? fields_[f].Caption : name;
}

bool TqoMemDataSet::Post()
{
    if (state_ == dsBrowse)
        return true;
    // Calculated fields are refreshed first, so the range check and BeforePost judge the amounts
    // that belong to the values now in the line.
    calculate(current_);
    lastError_.clear();
    // An amount whose arithmetic went beyond the range of money never stands in a line.
    for (int f = 0; f < fields_.size(); ++f)
        if (fields_[f].Kind == TqoFieldKind::Currency && qoDecimalText::IsOverflow(Value(current_, f).toLongLong())
            && Value(current_, f).isValid()) {
            // A refusal returns before the state or the backup changes, so the record stays
            // pending and can be corrected or cancelled.
            lastError_ = qoDecimalText::MoneyRangeText(QLocale(), CaptionOf(fields_[f].Name));
            return false;
        }
    if (BeforePost) {
        QString message;
        if (!BeforePost(*this, message)) {
            lastError_ = message;
            return false;
        }
    }
    // Posting a new record counts as a change even when nothing was typed in it. Posting an
    // untouched edit does not.
    if (state_ == dsInsert || recordModified_)
        modified_ = true;
    recordModified_ = false;
    backup_.clear();
    // Back in browse state before AfterPost and the signals run, so they can move or start another
    // edit without posting this record again.
    setState(dsBrowse);
    emit rowChanged(current_);
    emit changed();
    if (AfterPost)
        AfterPost(*this);
    emit posted();
    return true;
}

void TqoMemDataSet::Cancel()
{
    if (state_ == dsInsert) {
        // Browse before the row goes, so a view reacting to the removal finds nothing pending.
        state_ = dsBrowse;
        recordModified_ = false;
        const int row = current_;
        emit aboutToRemoveRow(row);
        rows_.removeAt(row);
        // Forgetting the index makes setCurrent announce the record gone back to. After an Insert
        // at row 1, the dropped and the returned record both have index 1, and without this views
        // would hear of no change.
        current_ = -1;
        emit rowRemoved(row);
        // Emitted by hand because state_ was assigned directly above, without setState.
        emit stateChanged(state_);
        // Back to the record that was current before the insert.
        const int back = rows_.isEmpty() ? -1 : qBound(0, insertedFrom_, int(rows_.size()) - 1);
        setCurrent(back);
        eof_ = bof_ = rows_.isEmpty();
        emit changed();
    } else if (state_ == dsEdit) {
        const bool touched = recordModified_;
        rows_[current_] = backup_;
        backup_.clear();
        recordModified_ = false;
        setState(dsBrowse);
        emit rowChanged(current_);
        // An edit without writes ends with no changed signal, as the data is the same as before.
        if (touched)
            emit changed();
    } else {
        return;
    }
    emit cancelled();
}

bool TqoMemDataSet::Delete()
{
    if (rows_.isEmpty())
        return false;
    // A pending insert leaves through Cancel, so listeners get cancelled rather than deleted, and
    // the record current before the insert becomes current again.
    if (state_ == dsInsert) {
        Cancel();
        return true;
    }
    backup_.clear();
    recordModified_ = false;
    setState(dsBrowse);
    const int row = current_;
    emit aboutToRemoveRow(row);
    rows_.removeAt(row);
    current_ = -1;
    emit rowRemoved(row);
    modified_ = true;
    // The record that moved up takes over: deleting row 2 of 5 leaves row 2 current, formerly row
    // 3. Deleting the last one, row 4, steps back to row 3.
    setCurrent(rows_.isEmpty() ? -1 : qMin(row, int(rows_.size()) - 1));
    eof_ = bof_ = rows_.isEmpty();
    emit changed();
    emit deleted();
    return true;
}

bool TqoMemDataSet::Locate(const QStringList& fieldNames, const QVariantList& values,
                           bool caseInsensitive)
{
    if (fieldNames.isEmpty() || fieldNames.size() != values.size())
        return false;
    QVector<int> index;
    QVariantList wanted;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const int f = FieldIndex(fieldNames[i]);
        if (f < 0)
            return false;
        bool ok = false;
        // Names and values are resolved before the pending record is settled, so an unknown field
        // or a value of the wrong kind returns false without posting or cancelling anything. Size
        // 0 lifts the length limit for the search text.
        const QVariant v = Convert(values[i], fields_[f].Kind, 0, &ok);
        if (!ok)
            return false;
        index.append(f);
        wanted.append(v);
    }
    if (!CheckBrowseMode())
        return false;
    for (int r = 0; r < rows_.size(); ++r) {
        bool match = true;
        for (int i = 0; i < index.size() && match; ++i) {
            const QVariant& have = rows_[r][index[i]];
            // Null matches only null: searching for an empty value finds an empty cell, not one
            // holding 0.
            if (!have.isValid() || !wanted[i].isValid())
                match = have.isValid() == wanted[i].isValid();
            else if (fields_[index[i]].Kind == TqoFieldKind::String)
                match = have.toString().compare(wanted[i].toString(), caseInsensitive
                                                ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
            else
                match = have == wanted[i];
        }
        if (match) {
            setCurrent(r);
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

QVariant TqoMemDataSet::Value(int row, int field) const
{
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size())
        return {};
    return rows_[row][field];
}

bool TqoMemDataSet::SetValue(int field, const QVariant& value)
{
    if (field < 0 || field >= fields_.size())
        return false;
    const TqoFieldDef& def = fields_[field];
    bool ok = false;
    const QVariant stored = Convert(value, def.Kind, def.Size, &ok);
    if (!ok)
        return false;
    // Inside OnCalcFields only calculated fields accept a value. It is stored without signals,
    // modified flags or another calculation, so the hook cannot set itself off again.
    if (calcRow_ >= 0) {
        if (!def.Calculated)
            return false;
        rows_[calcRow_][field] = stored;
        return true;
    }
    // Edit can add a record when the set is empty, so the row to write is looked up only after it.
    if (def.Calculated || !Edit())
        return false;
    QVariant& cell = rows_[current_][field];
    // Writing the value already there is no change. The record may now be in edit state, but
    // recordModified_ is left alone, so CheckBrowseMode cancels an otherwise untouched edit
    // instead of posting it.
    if (cell.isValid() == stored.isValid() && cell == stored)
        return true;
    cell = stored;
    recordModified_ = modified_ = true;
    // Calculated fields follow before the signals go out, so a listener reads the new value and
    // its results together.
    calculate(current_);
    emit rowChanged(current_);
    emit changed();
    emit fieldChanged(field);
    return true;
}

bool TqoMemDataSet::IsHalfTyped() const
{
    if (state_ != dsInsert || current_ < 0)
        return false;
    bool anyRequired = false;
    for (int f = 0; f < fields_.size(); ++f) {
        if (!fields_[f].Required)
            continue;
        anyRequired = true;
        if (!isBlank(rows_[current_][f]))
            return false;
    }
    // With required fields, one filled value is enough to keep the line, and a line where only
    // optional fields were typed is still half-typed. With none required, the line is half-typed
    // only while nothing was written to it.
    return anyRequired || !recordModified_;
}

void TqoMemDataSet::calculate(int row)
{
    // The calcRow_ test stops a second calculation from starting inside the hook.
    if (!OnCalcFields || calcRow_ >= 0 || row < 0 || row >= rows_.size())
        return;
    bool any = false;
    for (int f = 0; f < fields_.size(); ++f)
        if (fields_[f].Calculated) {
            // Cleared first, so a field the hook leaves out shows empty rather than an outdated
            // result.
            rows_[row][f] = QVariant();
            any = true;
        }
    if (!any)
        return;
    // While this is set, field reads and writes go to the given row, which lets a load compute
    // every row without moving the current one. It must return to -1, or ordinary fields would go
    // on refusing writes.
    calcRow_ = row;
    OnCalcFields(*this);
    calcRow_ = -1;
}
