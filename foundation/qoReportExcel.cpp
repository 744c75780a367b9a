/*
 * Runs a report's SQL and lays the rows out as a formatted worksheet. Run asks for the file name
 * and hands it to Export, which writes one or two sections through WriteTitleBlock, WriteSection
 * and WriteRecord. These share the cursor Row and Col, the borrowed Sheet, and the per-column
 * Totals and Widest, which WriteSection resets before the records and reads after them for the sum
 * row and the column widths. A section that fails shows its own dialog and stops the export before
 * the workbook is closed.
 */
#include "foundation/qoReportExcel.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "platform/report/ReportEnvironment.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportValue.h"
#include "platform/spreadsheet/XlsxWriter.h"
#include "platform/ui/qoDialogService.h"

namespace {
using Align = XlsxCellFormat::Align;
using Border = XlsxCellFormat::Border;

// Right alignment doubles as the test for a numeric type in IsNumeric, so moving a type into or
// out of that group also changes whether its values are written as numbers.
Align AlignOf(int dataType)
{
    switch (dataType) {
    case TqoFieldType::String:
    case TqoFieldType::WideString: return Align::Left;
    case TqoFieldType::SmallInt:
    case TqoFieldType::Integer:
    case TqoFieldType::Float:
    case TqoFieldType::Currency:
    case TqoFieldType::BCD: return Align::Right;
    case TqoFieldType::Boolean:
    case TqoFieldType::Date:
    case TqoFieldType::DateTime: return Align::Center;
    default: return Align::None;
    }
}

// The part after the semicolon shows negatives in parentheses: -1234.5 in a Currency column
// appears as (1,234.50). ShownChars counts characters for these same patterns, so the two must
// change together.
QString NumberFormatOf(int dataType)
{
    switch (dataType) {
    case TqoFieldType::SmallInt:
    case TqoFieldType::Integer: return QStringLiteral("#,##0;(#,##0)");
    case TqoFieldType::Float:
    case TqoFieldType::Currency:
    case TqoFieldType::BCD: return QStringLiteral("#,##0.00;(#,##0.00)");
    case TqoFieldType::Date: return QStringLiteral("dd-mmm-yyyy");
    // The brackets are quoted because a bare [hh] in a spreadsheet format means elapsed hours, not
    // the hour of the day.
    case TqoFieldType::DateTime: return QStringLiteral("dd-mmm-yyyy \"[\"hh:mm\"]\"");
    default: return {};
    }
}

bool IsNumeric(int dataType)
{
    return AlignOf(dataType) == Align::Right;
}

// Real date values are taken directly; anything else is parsed as text, each form tried only when
// the one before it failed. The result is invalid when none fits, and WriteTyped then writes the
// value as text.
QDateTime DateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    return dt;
}

// A value set into a formula the layout defines: a number as its digits, anything else
// as a quoted text, so that no value can change the formula itself.
QString FormulaOperand(const QVariant& v)
{
    QString number;
    if (ExcelNumberText(v, number))
        return number;
    // Quotes inside the value are doubled, the formula syntax for a literal quote: 5" pipe becomes
    // "5"" pipe" and stays one operand.
    return QLatin1Char('"') + v.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A formula's value when it is plain arithmetic over numbers (the row's values set in), so
// that the cell holds its number for every reader, not only one that recalculates; none
// for anything else (a text operand, a function).
std::optional<double> FormulaValue(const QString& formula)
{
    // Evaluation needs a context, but the tree check below admits constants and operators only, so
    // these empty lookups have nothing to answer.
    struct NoNames : ReportEvalContext {
        ReportEnvironment env = ReportEnvironment::fromLocale(QLocale::c());
        QVariant field(const ReportExpr&) override { return {}; }
        QVariant variable(const ReportExpr&) override { return {}; }
        QVariant aggregate(const ReportExpr&) override { return {}; }
        const ReportEnvironment& environment() const override { return env; }
    };
    QString error;
    const auto expr = ReportExpression::parse(formula, &error);
    if (!expr)
        return std::nullopt;
    // One node outside the permitted kinds rejects the whole formula. A tree for -1 * 5 holds only
    // numbers, minus and times and passes; a lone quoted text is a Constant too, but fails the
    // number test.
    bool plain = true;
    ReportExpression::forEach(*expr, [&](ReportExpr& n) {
        const bool arithmetic = n.kind == ReportExpr::Constant ||
                                (n.kind == ReportExpr::Unary && n.name == QLatin1String("-")) ||
                                (n.kind == ReportExpr::Binary &&
                                 QStringList{"+", "-", "*", "/"}.contains(n.name));
        if (!arithmetic || (n.kind == ReportExpr::Constant && !ReportValue::isNumber(n.value)))
            plain = false;
    });
    if (!plain)
        return std::nullopt;
    NoNames context;
    const QVariant v = ReportExpression::evaluate(*expr, context);
    if (!ReportValue::isNumber(v))
        return std::nullopt;
    return ReportValue::toDouble(v);
}

QString NoField(const QString& name)
{
    return QStringLiteral("Field '%1' tidak ditemukan.").arg(name);
}

// The value as the cell text of its data type (used for repeat detection and for
// expressions that are no formula).
QString PlainText(const QVariant& v, int dataType)
{
    // Only 1 gives a mark. Other values, null included, give an empty text, for which WriteTyped
    // writes no cell.
    if (dataType == TqoFieldType::Boolean)
        return v.toInt() == 1 ? QStringLiteral("v") : QString();
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString();
}

// The characters a reader shows for a number in its column's format: digits, separators and
// the parentheses of a negative. A column narrower than that shows "###".
double ShownChars(double value, int dataType)
{
    // The sign is dropped first because the format shows parentheses instead. For -1234.5 as
    // Currency the digits are "1,234.50", 8 characters, plus 2 makes 10; 1234 as Integer gives
    // "1,234", 5.
    const bool whole = dataType == TqoFieldType::SmallInt || dataType == TqoFieldType::Integer;
    const QString digits = QLocale(QLocale::English, QLocale::UnitedStates).toString(std::fabs(value), 'f', whole ? 0 : 2);
    return double(digits.size()) + (value < 0 ? 2 : 0);
}

// Writes the value as its type's cell; a total over the column then counts what it wrote:
// a number adds itself, text nothing, and a date (a day number to the reader) makes the total
// unknown here. Returns the characters a number or date shows (text may run on: 0).
double WriteTyped(XlsxSheet& sheet, int row, int col, const QVariant& v, int dataType, const XlsxCellFormat& fmt,
                  std::optional<double>& total)
{
    if (!v.isValid() || v.isNull())
        return 0;
    QString number;
    // A value in a numeric column that is no number is not lost: it falls through to the text cell
    // at the end.
    if (IsNumeric(dataType) && ExcelNumberText(v, number)) {
        sheet.writeNumber(row, col, number.toDouble(), fmt);
        if (total)
            *total += number.toDouble();
        return ShownChars(number.toDouble(), dataType);
    }
    if (dataType == TqoFieldType::Date || dataType == TqoFieldType::DateTime) {
        const QDateTime dt = DateTimeOf(v);
        if (dt.isValid()) {
            // A Date column drops the time of day, so its cell holds a whole day even when the
            // field carries a time.
            sheet.writeDateTime(row, col, dataType == TqoFieldType::Date ? QDateTime(dt.date(), QTime(0, 0)) : dt, fmt);
            total.reset();
            return dataType == TqoFieldType::Date ? 11 : 19;  // "dd-mmm-yyyy", and " [hh:mm]"
        }
    }
    // Text leaves the total as it is, which agrees with the SUM formula, since SUM skips text
    // cells.
    const QString text = PlainText(v, dataType);
    if (!text.isEmpty())
        sheet.writeText(row, col, text, fmt);
    return 0;
}
}  // namespace

void TExcelColList::Add(const QString& Caption, const QString& FieldName, int DataType, int Width)
{
    AddWithTotalGroup(Caption, FieldName, DataType, Width, false, false);
}

void TExcelColList::AddWithTotal(const QString& Caption, const QString& FieldName, int DataType, int Width, bool Total)
{
    AddWithTotalGroup(Caption, FieldName, DataType, Width, Total, false);
}

void TExcelColList::AddWithTotalGroup(const QString& Caption, const QString& FieldName, int DataType, int Width,
                                      bool Total, bool HideRepeats)
{
    m_cols.append({Caption, FieldName, DataType, Width, Total, HideRepeats});
}

// The first match wins. The pointer leads into the list itself, so it must not be kept across a
// later Add or Clear.
const TExcelCol* TExcelColList::Find(const QString& Caption) const
{
    for (const TExcelCol& c : m_cols)
        if (c.Caption.compare(Caption, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TqoReportExcel::TqoReportExcel(QObject* Report, TqoDialogService& Dialogs, std::unique_ptr<TqoSqlRowSource> Query)
    : QObject(Report), Dialogs(Dialogs), Query(std::move(Query))
{
}

bool TqoReportExcel::Run()
{
    const QString chosen = Output.AskFileName(Dialogs, FileName.isEmpty() ? QStringLiteral("Report") : FileName);
    // A cancelled dialog returns false just as a failed export does. Failures have already been
    // shown by Export, so no message is added here.
    if (chosen.isEmpty())
        return false;
    const bool ok = Export(chosen);
    if (ok) {
        Output.Saved(chosen);
        Dialogs.ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Save To Excel")));
    }
    return ok;
}

bool TqoReportExcel::Export(const QString& FileName)
{
    XlsxWorkbook book(FileName);
    // Sheet is borrowed from the workbook and set only for the duration of this call; the private
    // writers use it without a check, so they must not run outside Export.
    Sheet = book.addSheet(QStringLiteral("Sheet1"));
    if (!Sheet) {
        Dialogs.ShowInfo(book.error());
        return false;
    }
    Row = 1;
    Col = 1;
    WriteTitleBlock(Title, SubTitle, Note);
    bool ok = WriteSection(Columns, SQL);
    // A blank SQL2 simply means there is no second section, whereas a blank SQL for the first is
    // refused in WriteSection.
    if (ok && !SQL2.join(QLatin1Char('\n')).trimmed().isEmpty()) {
        Row = 1;
        // Two empty columns separate the sections: with 4 columns the first fills 1 to 4 and the
        // second starts at 7.
        Col = Columns.Count() + 3;
        WriteTitleBlock(Title2, SubTitle2);
        ok = WriteSection(Columns2, SQL2);
    }
    Sheet = nullptr;
    if (!ok)
        return false;  // the unfinished workbook is discarded, no file is written
    // Completing the file can still fail, so success is known only after this call.
    if (!book.close()) {
        Dialogs.ShowError(book.error());
        return false;
    }
    return true;
}

// Leaves Row where the header row belongs, one empty row below the block. Starting at 1, a title
// alone puts the header in row 3; with subtitle and note it goes to row 5. The two sections can
// therefore have their headers in different rows.
void TqoReportExcel::WriteTitleBlock(const QString& Title, const QString& SubTitle, const QString& Note)
{
    XlsxCellFormat title;
    title.bold = true;
    title.fontSize = 18;
    Sheet->writeText(Row++, Col, Title.isEmpty() ? QStringLiteral("Report") : Title, title);
    if (!SubTitle.isEmpty())
        Sheet->writeText(Row++, Col, SubTitle);
    if (!Note.isEmpty())
        Sheet->writeText(Row++, Col, Note);
    ++Row;
}

// The parameters hide the members Columns and SQL, so that the same code serves both sections;
// reading the members here would give the second section the first one's layout.
bool TqoReportExcel::WriteSection(const TExcelColList& Columns, const QStringList& SQL)
{
    if (Columns.Count() == 0) {
        Dialogs.ShowWarning(QStringLiteral("Kolom tidak ada"));
        return false;
    }
    const QString sql = SQL.join(QLatin1Char('\n'));
    if (sql.trimmed().isEmpty()) {
        Dialogs.ShowWarning(QStringLiteral("SQL Query tidak ada"));
        return false;
    }
    QString error;
    if (!Query->Open(sql, error)) {
        Dialogs.ShowError(error);
        return false;
    }
    const int n = Columns.Count();

    HeaderRow = Row;
    for (int i = 0; i < n; ++i) {
        XlsxCellFormat f;
        f.bold = true;
        f.align = AlignOf(Columns[i].DataType);
        f.top = f.bottom = Border::Thin;
        Sheet->writeText(Row, Col + i, Columns[i].Caption, f);
    }
    ++Row;
    // An empty result counts as success and ends with the header row. A sum formula would have no
    // rows to cover.
    if (Query->RecordCount() == 0) {
        Query->Close();
        return true;
    }

    FirstDataRow = Row;
    // Each total starts as a known 0, not as none. Once a cell makes it none, it stays so for the
    // rest of the section.
    Totals.assign(n, 0.0);
    Widest.assign(n, 0.0);
    QString prevFirst;
    for (int rec = 0; rec < Query->RecordCount(); ++rec) {
        if (!WriteRecord(Columns, rec, prevFirst, error)) {
            // The query is closed before the message, so it is not held open while the user reads
            // it.
            Query->Close();
            Dialogs.ShowError(error);
            return false;
        }
        ++Row;
    }

    for (int i = 0; i < n; ++i) {
        const TExcelCol& c = Columns[i];
        XlsxCellFormat f;
        f.align = AlignOf(c.DataType);
        f.numberFormat = NumberFormatOf(c.DataType);
        f.top = f.bottom = Border::Thin;
        if (c.Total) {
            f.bold = true;
            // Row already stands one past the last record: with the first record in row 3 and 10
            // records it is 13, and the sum covers rows 3 to 12.
            const QString sum = XlsxSheet::sumFormula(FirstDataRow, Row - 1, Col + i);
            // A known total is stored beside its formula, so the number is there without
            // recalculation; otherwise the formula goes in without a value.
            if (Totals[i]) {
                Sheet->writeFormula(Row, Col + i, sum, *Totals[i], f);
                Widest[i] = std::max(Widest[i], ShownChars(*Totals[i], c.DataType) * 1.1);  // bold
            } else {
                Sheet->writeFormula(Row, Col + i, sum, f);
            }
        } else {
            // An empty cell still carries the borders, so the closing line runs unbroken under the
            // columns without a total.
            Sheet->writeBlank(Row, Col + i, f);
        }
        // The layout's width, or more where a number or date needs it.
        Sheet->setColumnWidth(Col + i, std::max(double(c.Width), Widest[i] > 0 ? Widest[i] + 2 : 0.0));
    }
    ++Row;
    // Both sections use the same Query, so it is released here before the next one opens its SQL.
    Query->Close();
    return true;
}

// Writes one record into the current Row without advancing it; the caller does that. A column
// whose FieldName contains "<" is built from its tags, any other is a plain field lookup. An
// unknown field fills Error and stops at that column, leaving the dialog to WriteSection.
bool TqoReportExcel::WriteRecord(const TExcelColList& Columns, int Record, QString& PrevFirst, QString& Error)
{
    QString first;
    for (int i = 0; i < Columns.Count(); ++i) {
        const TExcelCol& c = Columns[i];
        XlsxCellFormat f;
        f.align = AlignOf(c.DataType);
        f.numberFormat = NumberFormatOf(c.DataType);

        if (c.FieldName.contains(QLatin1Char('<'))) {
            // Field tags: "<" up to the next ">" names a field; an unclosed tag drops the rest.
            const bool formula = c.FieldName.trimmed().startsWith(QLatin1Char('='));
            QString text;
            // The scan moves over FieldName, not over the text being built, so a "<" inside a
            // field's value is never taken for a tag.
            for (qsizetype p = 0; p < c.FieldName.size();) {
                const qsizetype open = c.FieldName.indexOf(QLatin1Char('<'), p);
                if (open < 0) {
                    text += c.FieldName.mid(p);
                    break;
                }
                text += c.FieldName.mid(p, open - p);
                const qsizetype close = c.FieldName.indexOf(QLatin1Char('>'), open + 1);
                if (close < 0)
                    break;
                const QString name = c.FieldName.mid(open + 1, close - open - 1);
                const int field = Query->FieldIndex(name);
                if (field < 0) {
                    Error = NoField(name);
                    return false;
                }
                const QVariant v = Query->Value(Record, field);
                text += formula ? FormulaOperand(v) : v.toString();
                p = close + 1;
            }
            if (formula) {
                // For "= -1 * <QtySJ>" and a quantity of 5 the text is "= -1 * 5"; the equals sign
                // is cut off here, and -5 is stored with the formula "-1 * 5".
                const QString expression = text.trimmed().mid(1).trimmed();
                if (const std::optional<double> value = FormulaValue(expression)) {
                    Sheet->writeFormula(Row, Col + i, expression, *value, f);
                    // ShownChars assumes a numeric format, so other types are not measured.
                    if (IsNumeric(c.DataType))
                        Widest[i] = std::max(Widest[i], ShownChars(*value, c.DataType));
                    if (Totals[i])
                        *Totals[i] += *value;
                } else {
                    Sheet->writeFormula(Row, Col + i, expression, f);
                    Totals[i].reset();  // the reader works its value out
                }
            } else {
                // The assembled text still follows the column's type: in a numeric column it
                // becomes a number cell when it reads as one.
                Widest[i] = std::max(Widest[i], WriteTyped(*Sheet, Row, Col + i, text, c.DataType, f, Totals[i]));
            }
            // For a formula this is its text with the values set in, not its result, that repeat
            // detection compares.
            if (i == 0)
                first = text;
            continue;
        }

        const int field = Query->FieldIndex(c.FieldName);
        if (field < 0) {
            Error = NoField(c.FieldName);
            return false;
        }
        const QVariant v = Query->Value(Record, field);
        if (i == 0)
            first = v.isNull() ? QString() : v.toString();
        // Repeats are judged by the first column, not by this one. A skipped cell adds nothing to
        // the total: an amount of 100 on two successive rows with the same first value is written,
        // and counted, once.
        if (c.HideRepeats && first == PrevFirst)
            continue;
        Widest[i] = std::max(Widest[i], WriteTyped(*Sheet, Row, Col + i, v, c.DataType, f, Totals[i]));
    }
    // Updated only after the last column, so that every column of this record is compared with the
    // previous record.
    PrevFirst = first;
    return true;
}
