/*
 * Fills a spreadsheet template with the data of one slip and saves one workbook per page. Run asks
 * for the file name; Export reads the page size from the template, works out the pages and fills a
 * new copy for each. In every cell that has text, tags are replaced one at a time until none gives
 * a value. The tags gd, sd and md read the first row of their source, and dd reads the detail line
 * that belongs to the page. FillError carries a failure from deep inside the filling back to
 * Export, which checks it before saving.
 */
#include "foundation/qoSlipExcel.h"
#include "foundation/qoReportWords.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include "platform/spreadsheet/XlsxTemplate.h"
#include "platform/ui/qoDialogService.h"

struct TqoSlipExcel::Cell {
    // Holds the written form even when the cell is a number or a date, because Expand looks for
    // further tags here.
    QString text;
    bool isNumber = false;
    double number = 0;
    QDateTime date;  // valid: the cell is this date, shown by the template's format

    void setWhole(const QString& value)
    {
        text = value;
        isNumber = false;
        date = QDateTime();
    }
    // A tag inside the text took its value: the cell is text again.
    void replace(const QString& tag, const QString& value)
    {
        // Replaces every occurrence of the tag text in the cell, in any letter case.
        setWhole(text.replace(tag, value, Qt::CaseInsensitive));
    }
    void setWholeNumber(double value)
    {
        number = value;
        // Seventeen significant digits are enough to give back exactly the same double.
        text = QString::number(value, 'g', 17);
        isNumber = true;
        date = QDateTime();
    }
    void setWholeDate(const QDateTime& value)
    {
        date = value;
        text = value.toString(Qt::ISODate);
        isNumber = false;
    }
};

namespace {
// A value whose own text holds tags could otherwise be expanded without end.
constexpr int kMaxExpansions = 100;

bool IsDateValue(const TqoRowSource& data, int field, const QVariant& v)
{
    // Either sign is enough: a date column may deliver its value as text, and a real date may sit
    // in a column of another type.
    const int type = data.FieldType(field);
    return type == TqoFieldType::Date || type == TqoFieldType::DateTime || v.typeId() == QMetaType::QDate ||
           v.typeId() == QMetaType::QDateTime;
}

bool IsNumericField(const TqoRowSource& data, int field)
{
    switch (data.FieldType(field)) {
    case TqoFieldType::SmallInt:
    case TqoFieldType::Integer:
    case TqoFieldType::Float:
    case TqoFieldType::Currency:
    case TqoFieldType::BCD:
    case TqoFieldType::LargeInt: return true;
    default: return false;
    }
}

QDateTime DateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    // Text that is not a full ISO date and time still counts by its first ten characters, at
    // midnight. If those are no date either, the result is invalid, and callers test for that.
    return dt.isValid() ? dt : QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
}

QDate DateOf(const QVariant& v)
{
    return DateTimeOf(v).date();
}

// The date a value that fills a whole cell stands for; invalid when it is no date.
QDateTime WholeDate(const TqoRowSource& data, int field, const QVariant& v)
{
    if (!v.isValid() || v.isNull() || !IsDateValue(data, field, v))
        return {};
    return DateTimeOf(v);
}

// The plain text of a value; exact decimals lose their trailing zeros ("1500.0000" -> "1500").
QString PlainText(const TqoRowSource& data, int field, const QVariant& v, const QString& dateFormat)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (IsDateValue(data, field, v)) {
        const QDate d = DateOf(v);
        // A value in a date column that cannot be read as a date is shown as it is.
        return d.isValid() ? d.toString(dateFormat) : v.toString();
    }
    // Fifteen digits hide the binary remainder of a double: 0.1 + 0.2 gives "0.3".
    QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    // The point is required because "1500" would otherwise shrink to "15", and exponents are left
    // alone because "1.5e+20" would become "1.5e+2".
    if (IsNumericField(data, field) && text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The first "<tag>...</tag>" in text: start of the opening tag and of the closing tag.
bool FindTag(const QString& text, const QString& tag, qsizetype& open, qsizetype& close)
{
    const QString o = QLatin1Char('<') + tag + QLatin1Char('>');
    open = text.indexOf(o, 0, Qt::CaseInsensitive);
    if (open < 0)
        return false;
    // The search starts behind the opening tag, so a closing tag standing earlier in the text is
    // not taken for its partner.
    close = text.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), open + o.size(), Qt::CaseInsensitive);
    return close >= 0;
}

bool HasTagPair(const QString& text, const QString& tag)
{
    // Tests only that both tags occur; FindTag is what insists on their order.
    return text.contains(QLatin1Char('<') + tag + QLatin1Char('>'), Qt::CaseInsensitive) &&
           text.contains(QStringLiteral("</") + tag + QLatin1Char('>'), Qt::CaseInsensitive);
}

QString Capitalised(const QString& words)
{
    const QString lower = words.trimmed().toLower();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}
}  // namespace

TqoSlipExcel::TqoSlipExcel(QObject* ListWindow, TqoDialogService& Dialogs) : QObject(ListWindow), Dialogs(Dialogs)
{
    // A default that can be replaced. Without a converter, ExpandData leaves <terbilang> tags as
    // they are.
    AmountInWords = AmountInWordsText;
}

bool TqoSlipExcel::Run(bool ShowDone)
{
    // Checked before the file dialog, so nobody picks a name for a slip that has no template.
    if (!QFileInfo::exists(TemplateFile)) {
        Dialogs.ShowInfo(QStringLiteral("File %1 tidak dapat ditemukan.").arg(QStringLiteral("Template")));
        return false;
    }
    const QString chosen = Output.AskFileName(Dialogs, FileName.isEmpty() ? QStringLiteral("Slip") : FileName);
    if (chosen.isEmpty())
        return false;
    const bool ok = Export(chosen);
    if (ok) {
        Output.Saved(chosen);
        if (ShowDone)
            Dialogs.ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Save To Excel")));
    }
    return ok;
}

bool TqoSlipExcel::Export(const QString& FileName)
{
    XlsxTemplate base;
    QString error;
    if (!base.open(TemplateFile, error)) {
        Dialogs.ShowInfo(error);
        return false;
    }
    if (ShowWait)
        Dialogs.ShowInfo(QStringLiteral("Wait..."));
    // Counted before the <format> row is removed, so rows can be one more than the sheet has
    // afterwards.
    const int rows = base.rowCount();
    const int cols = base.columnCount();

    int N = 0;
    const QString header = base.cellText(1, 1);
    if (header.contains(QStringLiteral("<format>"), Qt::CaseInsensitive)) {
        qsizetype open = 0, close = 0;
        if (FindTag(header, QStringLiteral("maxdetail"), open, close))
            N = std::max(0, header.mid(open + 11, close - open - 11).trimmed().toInt());
        // The row goes even when it states no page size, so the instructions never show on a slip.
        base.deleteRow(1);
    }

    const int lines = DetailQuery ? DetailQuery->RecordCount() : 0;
    int pages = 1;
    if (lines > 0) {
        // Detail lines need a page size; without this stop the division below would be by zero.
        if (N <= 0) {
            Dialogs.ShowWarning(QStringLiteral(
                "Template slip tidak menyebutkan jumlah baris per halaman (<maxdetail> pada <format>), "
                "slip tidak dapat dibuat."));
            return false;
        }
        // Rounds up: 25 lines at 10 per page give 2 full pages and 1 for the rest, so 3.
        pages = lines / N + (lines % N ? 1 : 0);
    }

    QStringList names;
    if (pages == 1) {
        names << FileName;
    } else {
        const QFileInfo fi(FileName);
        const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
        QStringList existing;
        for (int p = 1; p <= pages; ++p) {
            // A choice of slip.xlsx with three pages becomes slip(1).xlsx to slip(3).xlsx. Only
            // the last suffix is split off, so slip.v2.xlsx becomes slip.v2(1).xlsx.
            names << fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral("(%1)").arg(p) + suffix;
            if (QFileInfo::exists(names.last()))
                existing << QFileInfo(names.last()).fileName();
        }
        // The numbered names differ from the one the user chose, so replacing them is asked here,
        // once for all and before the first page is written.
        if (!existing.isEmpty() &&
            Dialogs.Confirm(QStringLiteral("File %1 sudah ada. Apakah file tersebut akan diganti ?")
                                .arg(existing.join(QStringLiteral(", ")))) != TqoDialogAnswer::Yes)
            return false;
    }

    for (int p = 1; p <= pages; ++p) {
        // Filling overwrites the tags, so each page has to start from the untouched template.
        XlsxTemplate page = base;
        FillError.clear();
        FillPage(page, rows, cols, N, p);
        // A page with an error is not saved, but the pages before it stay on disk and in Written.
        if (!FillError.isEmpty()) {
            Dialogs.ShowError(FillError);
            return false;
        }
        if (!page.saveAs(names[p - 1], error)) {
            Dialogs.ShowError(error);
            return false;
        }
        Written << names[p - 1];
    }
    return true;
}

void TqoSlipExcel::FillPage(XlsxTemplate& Sheet, int Rows, int Cols, int N, int Page) const
{
    // Starts again at 1 on each page and counts the <line> tags row by row, from left to right.
    int lineNo = 1;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c) {
            Cell cell;
            cell.text = Sheet.cellText(r, c);
            if (cell.text.trimmed().isEmpty())
                continue;
            // A cell in which nothing was expanded is not written back and keeps what the template
            // put there.
            if (!Expand(cell, N, Page, lineNo))
                continue;
            if (cell.date.isValid())
                Sheet.setCellDate(r, c, cell.date);
            else if (cell.isNumber)
                Sheet.setCellNumber(r, c, cell.number);
            else
                Sheet.setCellText(r, c, cell.text);
        }
}

bool TqoSlipExcel::Expand(Cell& cell, int N, int Page, int& LineNo) const
{
    bool changed = false;
    // One tag is resolved per round, so "<gd>A</gd> <md>B</md>" takes two rounds, and a third
    // finds nothing and ends the loop. A value that contains tags itself is expanded in later
    // rounds.
    for (int round = 0; round < kMaxExpansions; ++round) {
        bool yielded = false;
        if (cell.text.contains(QStringLiteral("<line>"), Qt::CaseInsensitive)) {
            // The number takes over the whole cell; other text around the tag is lost.
            cell.setWholeNumber(LineNo++);
            yielded = true;
        } else if (HasTagPair(cell.text, QStringLiteral("gd"))) {
            yielded = ExpandData(cell, QStringLiteral("gd"), GlobalInfoData);
        } else if (HasTagPair(cell.text, QStringLiteral("sd"))) {
            yielded = ExpandData(cell, QStringLiteral("sd"), SettingData);
        } else if (HasTagPair(cell.text, QStringLiteral("md"))) {
            yielded = ExpandData(cell, QStringLiteral("md"), MasterData);
        } else if (HasTagPair(cell.text, QStringLiteral("dd"))) {
            yielded = ExpandDetail(cell, N, Page);
        }
        // A tag that cannot be resolved stays in the cell. Trying again would meet the same text
        // with the same result.
        if (!yielded)
            break;
        changed = true;
    }
    return changed;
}

bool TqoSlipExcel::ExpandData(Cell& cell, const QString& tag, const TqoRowSource* data) const
{
    if (!data || data->RecordCount() == 0)
        return false;
    qsizetype open = 0, close = 0;
    if (!FindTag(cell.text, tag, open, close))
        return false;
    // The lengths include the brackets: "<gd>" has 4 characters and "</gd>" has 5.
    const qsizetype openLen = tag.size() + 2, closeLen = tag.size() + 3;
    QString content = cell.text.mid(open + openLen, close - open - openLen);
    const QString terbilang = QStringLiteral("<terbilang>");
    const bool inWords = tag == QLatin1String("md") && content.trimmed().startsWith(terbilang, Qt::CaseInsensitive);
    if (inWords)
        content = content.trimmed().mid(terbilang.size());
    const int field = data->FieldIndex(content);
    // Decided before the text is touched, so a tag with an unknown field stays complete in the
    // cell.
    if (field < 0 || (inWords && !AmountInWords))
        return false;
    if (inWords) {
        // Taking out the marker turns "<md><terbilang>Total</md>" into "<md>Total</md>" and shifts
        // the positions, so the tag has to be found again.
        cell.text.remove(terbilang, Qt::CaseInsensitive);
        FindTag(cell.text, tag, open, close);
    }
    const QString wholeTag = cell.text.mid(open, close + closeLen - open);
    // Only a cell that holds nothing but the tag can become a real number or date. With other text
    // around it the value is inserted as text.
    const bool whole = cell.text.trimmed().compare(wholeTag, Qt::CaseInsensitive) == 0;
    const QVariant v = data->Value(0, field);

    if (inWords) {
        QString amount;
        QString error;
        // A value that gives no number is spelled out as zero. The first error is the one kept for
        // Export to show.
        cell.replace(wholeTag, Capitalised(AmountInWords(ExcelNumberText(v, amount) ? amount : QStringLiteral("0"), &error)));
        if (!error.isEmpty() && FillError.isEmpty())
            FillError = error;
        return true;
    }
    QString number;
    if (whole && IsNumericField(*data, field) && ExcelNumberText(v, number)) {
        cell.setWholeNumber(number.toDouble());
        return true;
    }
    if (const QDateTime date = WholeDate(*data, field, v); whole && date.isValid()) {
        cell.setWholeDate(date);
        return true;
    }
    cell.replace(wholeTag, PlainText(*data, field, v, QStringLiteral("dd-MM-yyyy")));
    return true;
}

bool TqoSlipExcel::ExpandDetail(Cell& cell, int N, int Page) const
{
    if (!DetailQuery || DetailQuery->RecordCount() == 0)
        return false;
    qsizetype open = 0, close = 0;
    if (!FindTag(cell.text, QStringLiteral("dd"), open, close))
        return false;
    const QString content = cell.text.mid(open + 4, close - open - 4);
    for (int n = 1; n <= N; ++n) {
        const QString marker = QStringLiteral("<%1>").arg(n);
        // The marker includes its brackets, so <1> is not found inside <12>.
        if (!content.contains(marker))
            continue;
        const QString fieldName = QString(content).remove(marker).trimmed();
        const int line = n + N * (Page - 1);
        const bool present = line <= DetailQuery->RecordCount();
        // A marker without a field name prints the line's number, which runs on across pages,
        // unlike <line>.
        if (fieldName.isEmpty()) {
            if (present)
                cell.setWholeNumber(line);
            else
                cell.setWhole(QString());
            return true;
        }
        const int field = DetailQuery->FieldIndex(fieldName);
        // Tested before the check for a missing line, so a wrong field name remains visible on
        // empty lines too.
        if (field < 0)
            return false;
        if (!present) {
            cell.setWhole(QString());
            return true;
        }
        // Lines count from 1 and rows from 0. Whatever the value's type, it replaces the whole
        // cell, including text outside the tag.
        const QVariant v = DetailQuery->Value(line - 1, field);
        QString number;
        if (IsNumericField(*DetailQuery, field) && ExcelNumberText(v, number))
            cell.setWholeNumber(number.toDouble());
        else if (const QDateTime date = WholeDate(*DetailQuery, field, v); date.isValid())
            cell.setWholeDate(date);
        else
            cell.setWhole(PlainText(*DetailQuery, field, v, QStringLiteral("dd-MM-yyyy")));
        return true;
    }
    // No marker from 1 to N was found, so the tag stays as it is and Expand stops.
    return false;
}
