/*
 * Turns what the clerk picks and types in a filter row into an SQL condition, and holds helpers
 * that name, colour and fill the windows using such rows. A column's data type is mapped to a
 * TqoFilterKind, and that kind decides the operators offered, the editor shown and the shape of
 * the condition. Each TqoFilterRow keeps its kind in Kind, set by BuildEditor and read afterwards
 * by SetVisible, Editor, Condition and MatchesAll, so BuildEditor has to run after the column
 * changes. An empty condition means the row restricts nothing. TqoFilterCase asks the server which
 * columns ignore case, the question a text condition's IgnoresCase turns on. The last part hands
 * query results to grids, report datasets and workbook writers.
 */
#include "forms/qoListParts.h"

#include "forms/qoReportReader.h"

#include "platform/ui/qoFormPaint.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpressionValidator>
#include <QWidget>
#include <cmath>

#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLLike.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportValue.h"
#include "platform/ui/qoDialogService.h"
#include "platform/ui/qoTypedDate.h"

namespace qoFilter {

// SmallInt is treated as a flag next to Boolean, so such a column gets the True/False box and not
// the number edit. A type not named here is filtered as text.
TqoFilterKind ListKind(int DataType)
{
    switch (DataType) {
    case TqoFieldType::SmallInt:
    case TqoFieldType::Boolean:
        return TqoFilterKind::YesNo;
    case TqoFieldType::Integer:
    case TqoFieldType::Float:
    case TqoFieldType::Currency:
    case TqoFieldType::BCD:
    case TqoFieldType::LargeInt:
        return TqoFilterKind::Number;
    case TqoFieldType::Date:
    case TqoFieldType::DateTime:
        return TqoFilterKind::Date;
    default:
        return TqoFilterKind::Text;
    }
}

// Differs from ListKind for LargeInt alone, which is filtered as text here: with "Mengandung",
// typing 12 also finds 5123. TqoFilterRow chooses between the two by largeIntIsNumber_.
TqoFilterKind BrowseKind(int DataType)
{
    return DataType == TqoFieldType::LargeInt ? TqoFilterKind::Text : ListKind(DataType);
}

// The texts are both what the operator box shows and what Condition compares against, so a changed
// wording must be changed in MatchesAll, DefaultOperator and Condition too.
QStringList Operators(TqoFilterKind Kind)
{
    static const QStringList compare = {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                        QStringLiteral(">="), QStringLiteral(">"), QStringLiteral("<>")};
    switch (Kind) {
    case TqoFilterKind::YesNo:
        return {QStringLiteral("=")};
    case TqoFilterKind::Number:
    case TqoFilterKind::Date:
        return compare;
    case TqoFilterKind::Text:
        break;
    }
    return compare + QStringList{QStringLiteral("Diawali dengan"), QStringLiteral("Mengandung")};
}

// Must be one of Operators(Kind): BuildEditor selects it by its text, and a text the box does not
// hold would leave the first entry chosen.
QString DefaultOperator(TqoFilterKind Kind)
{
    return Kind == TqoFilterKind::Text ? QStringLiteral("Mengandung") : QStringLiteral("=");
}

namespace {

// Digits with at most one separator, which must be the locale's decimal point: what the
// platform's float reading accepts (no group separators).
bool readsInLocale(const QString& text, const QLocale& locale)
{
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text, &ok);
    // QLocale also reads words such as "inf" and "nan" as doubles; the finite check keeps them out
    // of a statement.
    return ok && std::isfinite(value);
}

// Exchanges comma and point in one pass. Two replacements one after the other would turn the
// characters just changed back again.
QString swapped(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    return out;
}

// Works on the typed text and not on the double that was read, so the digits reach the statement
// unrounded: "0,10" in a comma locale becomes "0.10".
QString pointDecimal(const QString& text, const QLocale& locale)
{
    QString out = text;
    const QString point = locale.decimalPoint();
    if (point != QLatin1String("."))
        out.replace(point, QStringLiteral("."));
    return out;
}

}  // namespace

// Tries the text in the locale first, then with comma and point exchanged, so either sign serves
// as the decimal point. In a comma locale "1,5" reads at once and "1.5" on the second try, both
// giving "1.5". A lone separator is never a thousands mark: "1.500" is one and a half. "1.234,5"
// fails both ways. On false, Literal is left as it was.
bool NumberLiteral(const QString& Typed, QString& Literal, const QLocale& Locale)
{
    const QString t = Typed.trimmed();
    if (readsInLocale(t, Locale)) {
        Literal = pointDecimal(t, Locale);
        return true;
    }
    const QString s = swapped(t);
    if (readsInLocale(s, Locale)) {
        Literal = pointDecimal(s, Locale);
        return true;
    }
    return false;
}

// "Starts with" or "contains" an empty text would match whatever text the column holds, so it
// counts as no filter. "=" with an empty text is still a real comparison and does not count.
bool MatchesAll(TqoFilterKind Kind, const QString& Op, const QString& Text)
{
    return Kind == TqoFilterKind::Text && Text.isEmpty() &&
           (Op.compare(QLatin1String("Diawali dengan"), Qt::CaseInsensitive) == 0 ||
            Op.compare(QLatin1String("Mengandung"), Qt::CaseInsensitive) == 0);
}

// Only the argument that belongs to Kind is used: Text, Number, Day or Yes. Number must already be
// a literal with a decimal point, as NumberLiteral gives it. The result is empty when nothing is
// to be restricted, and a caller must then leave the condition out.
QString Condition(TqoFilterKind Kind, const QString& Field, const QString& Op, const QString& Text,
                  const QString& Number, const QDate& Day, bool Yes, bool IgnoresCase)
{
    const QString op = Op.isEmpty() ? QStringLiteral("=") : Op;
    switch (Kind) {
    case TqoFilterKind::Text: {
        if (MatchesAll(Kind, op, Text))
            return QString();
        // The text as typed, '%' and '_' too.
        QString compare = op, value = SqlStr(Text);
        if (op.compare(QLatin1String("Diawali dengan"), Qt::CaseInsensitive) == 0) {
            compare = QStringLiteral("LIKE");
            value = SqlLikeText(QString(), Text, QStringLiteral("%"));
        } else if (op.compare(QLatin1String("Mengandung"), Qt::CaseInsensitive) == 0) {
            compare = QStringLiteral("LIKE");
            value = SqlLikeText(QStringLiteral("%"), Text, QStringLiteral("%"));
        }
        // A column whose collation ignores case compares as it stands, which keeps its index
        // usable; any other (case-sensitive, or not text) as text in the session's collation,
        // which ignores case for every letter (Upper() on both sides misses ß and İ).
        if (IgnoresCase)
            return Field + u' ' + compare + u' ' + value;
        return QStringLiteral("CONVERT(") + Field + QStringLiteral(" USING utf8mb4) COLLATE utf8mb4_uca1400_ai_ci ") +
               compare + u' ' + value;
    }
    case TqoFilterKind::Number:
        return Field + u' ' + op + u' ' + SqlStr(Number);
    case TqoFilterKind::Date: {
        // A day is compared as the half-open range from its midnight to the next, so a column with
        // a time of day is matched by its date and stays bare for an index. For 31/01, "<="
        // becomes "before 01/02 00:00", which takes in 31/01 14:30, and ">" becomes "from 01/02
        // 00:00".
        const QString d = SqlDateTime(QDateTime(Day, QTime(0, 0)));
        const QString next = SqlDateTime(QDateTime(Day.addDays(1), QTime(0, 0)));
        if (op == QLatin1String(">="))
            return Field + QStringLiteral(" >= ") + d;
        if (op == QLatin1String(">"))
            return Field + QStringLiteral(" >= ") + next;
        if (op == QLatin1String("<"))
            return Field + QStringLiteral(" < ") + d;
        if (op == QLatin1String("<="))
            return Field + QStringLiteral(" < ") + next;
        // This is the one form holding an OR, and it comes without brackets, so a caller joining
        // it to other conditions with AND has to bracket it.
        if (op == QLatin1String("<>"))
            return Field + QStringLiteral(" < ") + d + QStringLiteral(" OR ") + Field +
                   QStringLiteral(" >= ") + next;
        // Reached by "=" and by any operator not handled above.
        return Field + QStringLiteral(" >= ") + d + QStringLiteral(" AND ") + Field + QStringLiteral(" < ") +
               next;
    }
    case TqoFilterKind::YesNo:
        // A column holding NULL, or a number other than 0 and 1, is found by neither choice.
        return Field + (Yes ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    }
    return QString();
}

// The pattern settles the form and toInt the range: "99999999999" matches the pattern but
// overflows, so the answer is false. Value may be null, and is written only on success.
bool IsWholeNumber(const QString& Text, int* Value)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!whole.match(Text).hasMatch())
        return false;
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    if (ok && Value)
        *Value = n;
    return ok;
}

// Blank, non-numeric and overflowing texts give 50. Zero and negative numbers come back as typed;
// a TqoListPage given one as its Limit answers KeysFirstSQL with an empty statement.
int RowLimit(const QString& Text)
{
    int n = 50;
    return IsWholeNumber(Text, &n) ? n : 50;
}

QString FoundText(int Count)
{
    return QStringLiteral("Found : ") + QString::number(Count) +
           (Count == 1 ? QStringLiteral(" Record") : QStringLiteral(" Records"));
}

// Gives Name if it is free, else the first free one of Name_1, Name_2 and so on. Self is left out
// of the search, so a window that already bears the name can keep it. Only top-level widgets are
// looked at.
QString UniqueWindowName(const QString& Name, const QWidget* Self)
{
    const auto taken = [Self](const QString& name) {
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != Self && w->objectName() == name)
                return true;
        return false;
    };
    if (!taken(Name))
        return Name;
    for (int i = 1;; ++i)
        if (!taken(Name + u'_' + QString::number(i)))
            return Name + u'_' + QString::number(i);
}

// The panels receive the window's whole palette, not just its background colour, so any palette of
// their own is replaced. The grid and the shapes keep theirs but for the roles set here. The
// shapes show the light colour as text on the dark one.
void ApplyListColors(QWidget* Window, const QList<QWidget*>& Panels, QWidget* Grid,
                     const QList<QLabel*>& Shapes, qint32 LightColor, qint32 DarkColor, qint32 FieldColor)
{
    QPalette p = Window->palette();
    p.setColor(QPalette::Window, qoWindowsColor(LightColor));
    Window->setPalette(p);
    for (QWidget* panel : Panels)
        panel->setPalette(p);
    QPalette grid = Grid->palette();
    grid.setColor(QPalette::Base, qoWindowsColor(FieldColor));
    grid.setColor(QPalette::Button, qoWindowsColor(LightColor));
    Grid->setPalette(grid);
    for (QLabel* shape : Shapes) {
        QPalette lp = shape->palette();
        lp.setColor(QPalette::Window, qoWindowsColor(DarkColor));
        lp.setColor(QPalette::WindowText, qoWindowsColor(LightColor));
        shape->setPalette(lp);
    }
}

// Widths maps column index to width. The current widths are read first and written back whole, so
// columns not named keep theirs, and an index the grid does not have is skipped.
void ApplyColumnWidths(TqoDataGrid* Grid, const QMap<int, int>& Widths)
{
    QList<int> widths = Grid->ColumnWidths();
    for (auto it = Widths.cbegin(); it != Widths.cend(); ++it)
        if (it.key() >= 0 && it.key() < widths.size())
            widths[it.key()] = it.value();
    Grid->SetColumnWidths(widths);
}

QAction* NewAction(QWidget* Window, const char* Name, const QString& Text, const QList<QKeySequence>& Keys)
{
    auto* a = new QAction(Text, Window);
    a->setObjectName(QString::fromLatin1(Name));
    a->setShortcuts(Keys);
    a->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action is added to a widget; being the window's child gives
    // the action an owner but no key.
    Window->addAction(a);
    return a;
}

// Keeps out the letters A to Z while digits, signs and both separators can be typed, so a text
// that passes need not be a number; NumberLiteral decides that. The validator does not hold back a
// setText from code.
void RefuseLetters(QLineEdit* Edit)
{
    Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^A-Za-z]*")), Edit));
}

// The distinct fields of the text rows, in row order. It reads each row's Kind, so the rows'
// editors must have been built for their present columns.
QStringList TextFields(const QList<TqoFilterRow*>& Rows)
{
    QStringList fields;
    for (const TqoFilterRow* row : Rows)
        if (row->Kind == TqoFilterKind::Text && !row->FieldName().isEmpty() && !fields.contains(row->FieldName()))
            fields << row->FieldName();
    return fields;
}

void ShowDebug(const QString& Title, const QString& Prompt, const QString& Statement)
{
    Dialogs().Message(TqoDialogService::Information, Title, Prompt + QStringLiteral("\n\n") + Statement,
                      TqoDialogService::Ok);
}

}  // namespace qoFilter

// ---- TqoFilterRow -----------------------------------------------------------------------

TqoFilterRow::TqoFilterRow(QWidget* Parent, const QString& Suffix, bool LargeIntIsNumber, int Top)
    : QObject(Parent), largeIntIsNumber_(LargeIntIsNumber)
{
    ComboBoxField = new QComboBox(Parent);
    ComboBoxOperator = new QComboBox(Parent);
    EditTextKey = new QLineEdit(Parent);
    EditNumKey = new QLineEdit(Parent);
    DateTimePickerKey = new QDateEdit(Parent);
    // The widgets are children of Parent, not of this row, and Suffix keeps their object names
    // apart between rows.
    qoTypeDatesWhole(DateTimePickerKey);
    ComboBoxKey = new QComboBox(Parent);
    ComboBoxField->setObjectName(QStringLiteral("ComboBoxField") + Suffix);
    ComboBoxOperator->setObjectName(QStringLiteral("ComboBoxOperator") + Suffix);
    EditTextKey->setObjectName(QStringLiteral("EditTextKey") + Suffix);
    EditNumKey->setObjectName(QStringLiteral("EditNumKey") + Suffix);
    DateTimePickerKey->setObjectName(QStringLiteral("DateTimePickerKey") + Suffix);
    ComboBoxKey->setObjectName(QStringLiteral("ComboBoxKey") + Suffix);
    widgets_ = {ComboBoxField, ComboBoxOperator, EditTextKey, EditNumKey, DateTimePickerKey, ComboBoxKey};

    ComboBoxField->setGeometry(8, Top, 150, 22);
    ComboBoxOperator->setGeometry(162, Top, 110, 22);
    // The four editors lie on the same spot; SetVisible shows the one that fits Kind.
    for (QWidget* editor : {static_cast<QWidget*>(EditTextKey), static_cast<QWidget*>(EditNumKey),
                            static_cast<QWidget*>(DateTimePickerKey), static_cast<QWidget*>(ComboBoxKey)})
        editor->setGeometry(276, Top, 200, 22);

    qoFilter::RefuseLetters(EditNumKey);
    DateTimePickerKey->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePickerKey->setCalendarPopup(true);
    // The order matters: Condition takes index 0 as yes, and ResetValues goes back to index 0.
    ComboBoxKey->addItems({QStringLiteral("True"), QStringLiteral("False")});

    // These signals also fire when code changes the value, so ResetValues and the correction in
    // Condition reach ValueTyped as well. The combo boxes' activated signal below answers to the
    // user's choice alone.
    connect(EditTextKey, &QLineEdit::textChanged, this, &TqoFilterRow::ValueTyped);
    connect(EditNumKey, &QLineEdit::textChanged, this, &TqoFilterRow::ValueTyped);
    connect(DateTimePickerKey, &QDateEdit::dateChanged, this, &TqoFilterRow::ValueTyped);
    connect(ComboBoxOperator, &QComboBox::activated, this, &TqoFilterRow::OperatorChosen);
    connect(ComboBoxKey, &QComboBox::activated, this, &TqoFilterRow::KeyChosen);
    connect(ComboBoxField, &QComboBox::activated, this, [this] {
        BuildEditor();
        emit ColumnChosen();
    });
    BuildEditor();
}

// Parent owns the widgets, so a row deleted on its own has to take them along. deleteLater lets an
// event still running in one of them finish first.
TqoFilterRow::~TqoFilterRow()
{
    for (QWidget* w : widgets_)
        w->deleteLater();
}

void TqoFilterRow::SetColumns(const QList<Column>& Columns, int Index)
{
    ComboBoxField->clear();
    for (const Column& c : Columns) {
        ComboBoxField->addItem(c.Caption, c.FieldName);
        // The field name lies under Qt::UserRole, where addItem puts it and FieldName reads it;
        // the data type goes one role further, for DataType.
        ComboBoxField->setItemData(ComboBoxField->count() - 1, c.DataType, Qt::UserRole + 1);
    }
    ComboBoxField->setMaxVisibleItems(qMax(1, Columns.size()));
    SelectColumn(Index);
}

// An index out of range selects the first column. Selecting by code does not emit activated, so
// Kind, the operators and the visible editor stay as they were until BuildEditor runs.
void TqoFilterRow::SelectColumn(int Index)
{
    if (ComboBoxField->count() == 0)
        return;
    ComboBoxField->setCurrentIndex(Index >= 0 && Index < ComboBoxField->count() ? Index : 0);
}

QString TqoFilterRow::FieldName() const
{
    return ComboBoxField->currentIndex() < 0 ? QString() : ComboBoxField->currentData().toString();
}

TqoFilterKind TqoFilterRow::ColumnKind() const
{
    return largeIntIsNumber_ ? qoFilter::ListKind(DataType()) : qoFilter::BrowseKind(DataType());
}

void TqoFilterRow::BuildEditor()
{
    Kind = ColumnKind();
    ComboBoxOperator->clear();
    ComboBoxOperator->addItems(qoFilter::Operators(Kind));
    ComboBoxOperator->setCurrentText(qoFilter::DefaultOperator(Kind));
    // isVisibleTo asks whether the row would show once its parent does, so building the editor
    // while the window is still closed does not hide the row, and a row hidden on purpose stays
    // hidden.
    SetVisible(ComboBoxField->isVisibleTo(ComboBoxField->parentWidget()));
}

void TqoFilterRow::SetVisible(bool Visible)
{
    ComboBoxField->setVisible(Visible);
    ComboBoxOperator->setVisible(Visible);
    EditTextKey->setVisible(Visible && Kind == TqoFilterKind::Text);
    EditNumKey->setVisible(Visible && Kind == TqoFilterKind::Number);
    DateTimePickerKey->setVisible(Visible && Kind == TqoFilterKind::Date);
    ComboBoxKey->setVisible(Visible && Kind == TqoFilterKind::YesNo);
}

void TqoFilterRow::ResetValues()
{
    EditTextKey->setText(QString());
    EditNumKey->setText(QStringLiteral("0"));
    DateTimePickerKey->setDate(QDate::currentDate());
    ComboBoxKey->setCurrentIndex(0);
}

QWidget* TqoFilterRow::Editor() const
{
    switch (Kind) {
    case TqoFilterKind::YesNo:
        return ComboBoxKey;
    case TqoFilterKind::Number:
        return EditNumKey;
    case TqoFilterKind::Date:
        return DateTimePickerKey;
    case TqoFilterKind::Text:
        break;
    }
    return EditTextKey;
}

// Field is the column as the statement must name it, which may differ from FieldName(). Not a pure
// read: a number that cannot be read is replaced by 0 in the edit too, so the clerk sees the value
// that is searched for.
QString TqoFilterRow::Condition(const QString& Field, bool IgnoresCase)
{
    if (ComboBoxField->currentIndex() < 0 || Field.isEmpty())
        return QString();
    QString number = QStringLiteral("0");
    if (Kind == TqoFilterKind::Number && !qoFilter::NumberLiteral(EditNumKey->text(), number)) {
        number = QStringLiteral("0");
        EditNumKey->setText(number);
    }
    return qoFilter::Condition(Kind, Field, ComboBoxOperator->currentText(), EditTextKey->text().trimmed(),
                               number, DateTimePickerKey->date(), ComboBoxKey->currentIndex() == 0,
                               IgnoresCase);
}

bool TqoFilterRow::MatchesAll() const
{
    return ComboBoxField->currentIndex() >= 0 &&
           qoFilter::MatchesAll(Kind, ComboBoxOperator->currentText(), EditTextKey->text().trimmed());
}

int TqoFilterRow::DataType() const
{
    return ComboBoxField->currentIndex() < 0 ? 1 : ComboBoxField->currentData(Qt::UserRole + 1).toInt();
}

// ---- TqoFilterCase ----------------------------------------------------------------------

void TqoFilterCase::Learn(const QSqlDatabase& Handle, const QString& From, const QStringList& Fields)
{
    const QString question = From + u'\n' + Fields.join(u'\n');
    if (question == asked_)
        return;
    ignores_.clear();
    QStringList collations;
    // MIN makes the statement an aggregate, which returns one row even when no row qualifies, so
    // there is a collation to read although the condition is false.
    for (const QString& f : Fields)
        collations << QStringLiteral("COLLATION(MIN(") + f + QStringLiteral("))");
    // No row is read: the condition is known false before any table is opened.
    QSqlQuery q(Handle);
    if (Fields.isEmpty() ||
        !q.exec(QStringLiteral("SELECT ") + collations.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                From + QStringLiteral(" WHERE 1 = 0")) ||
        !q.next())
        return;
    // A collation name ending in _ci ignores case, as utf8mb4_general_ci does. A number or date
    // column reports "binary" and so stays out.
    for (int i = 0; i < Fields.size(); ++i)
        if (q.value(i).toString().endsWith(QLatin1String("_ci")))
            ignores_.insert(Fields[i]);
    // Set only after an answer, so a question that failed is not remembered as answered.
    asked_ = question;
}

// ---- TqoGridQuery -----------------------------------------------------------------------

bool TqoGridQuery::Seek(int Row)
{
    // A negative row is refused here because QSqlQuery counts some negative positions as its own
    // markers for before the first and after the last row.
    return Active() && Row >= 0 && Query_.seek(Row);
}

void TqoGridQuery::FillGrid(TqoDataGridModel& Model)
{
    if (Active())
        Model.LoadFromQuery(Query_);
    else
        Model.Clear();
}

// Cleared before the check, so a query that is not active leaves an empty dataset and not the rows
// of an earlier report.
void TqoGridQuery::FillDataset(ReportMemoryDataset& Dataset)
{
    Dataset.clear();
    if (Active())
        Dataset.loadFromQuery(Query_);
}

// Unlike FillDataset this takes its own statement and reads it through a TqoReportReader, PartRows
// being handed to the reader, until it is done. False as soon as opening or one part fails; the
// dataset is not emptied here, so a caller must not take its rows as complete.
bool TqoGridQuery::FillDatasetInParts(const QString& Text, ReportMemoryDataset& Dataset, int PartRows)
{
    TqoReportReader reader(Connection, PartRows);
    if (!reader.Open(this, Text, Dataset)) return false;
    while (!reader.Done())
        if (!reader.readPart()) return false;
    return true;
}

// ---- TqoReportRows ----------------------------------------------------------------------

int TqoReportRows::FieldCount() const
{
    return data_.fieldCount();
}

QString TqoReportRows::FieldName(int Field) const
{
    return data_.fieldName(Field);
}

// Maps the dataset's Qt types to TqoFieldType. A ReportDecimal column is none of the types listed
// and so counts as String, which agrees with the decimal text Value returns for it.
int TqoReportRows::FieldType(int Field) const
{
    switch (data_.fieldType(Field).id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return TqoFieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TqoFieldType::LargeInt;
    case QMetaType::Double:
        return TqoFieldType::Float;
    case QMetaType::QDate:
        return TqoFieldType::Date;
    case QMetaType::QDateTime:
        return TqoFieldType::DateTime;
    case QMetaType::Bool:
        return TqoFieldType::Boolean;
    default:
        return TqoFieldType::String;
    }
}

int TqoReportRows::RecordCount() const
{
    return data_.rowCount();
}

QVariant TqoReportRows::Value(int Record, int Field) const
{
    const QVariant v = data_.value(Record, Field);
    // A money column's exact decimal reaches the workbook writers as its decimal text, which
    // they read as a number.
    if (v.metaType() == QMetaType::fromType<ReportDecimal>())
        return ReportValue::toDecimalText(v);
    return v;
}
