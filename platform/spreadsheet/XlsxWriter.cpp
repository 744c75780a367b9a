/*
 * Builds an .xlsx workbook through libxlsxwriter in a temporary file and renames it to the
 * requested path on close(). Sheets come from addSheet() and pass their writes on with row and
 * column lowered by one, since the library counts from 0. Failures are collected in the workbook
 * rather than returned by the writes: the first message is kept, and its presence makes close()
 * discard the result. Writes must come before close(), because closing frees the library's
 * workbook and the worksheets and formats that the sheets still point to.
 */
#include "platform/spreadsheet/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace {
uint8_t borderStyle(XlsxCellFormat::Border b)
{
    switch (b) {
    case XlsxCellFormat::Border::Thin: return LXW_BORDER_THIN;
    case XlsxCellFormat::Border::Medium: return LXW_BORDER_MEDIUM;
    case XlsxCellFormat::Border::Thick: return LXW_BORDER_THICK;
    case XlsxCellFormat::Border::None: break;
    }
    return LXW_BORDER_NONE;
}

lxw_datetime toLxw(const QDateTime& dt)
{
    lxw_datetime out;
    out.year = dt.date().year();
    out.month = dt.date().month();
    out.day = dt.date().day();
    out.hour = dt.time().hour();
    out.min = dt.time().minute();
    // The library takes seconds as a double, so milliseconds go in as a fraction: 30 s and 250 ms
    // become 30.25.
    out.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return out;
}
}  // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path) : m_path(path)
{
    // libxlsxwriter writes the named file itself: give it a fresh name beside the
    // target and move the finished file into place.
    QTemporaryFile reserve(QFileInfo(path).absolutePath() + QStringLiteral("/.xlsx-XXXXXX"));
    // Without this the file would be deleted when `reserve` goes out of scope; from here on
    // close() or the destructor has to remove it.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        fail(QStringLiteral("%1: %2").arg(path, reserve.errorString()));
        return;
    }
    m_tempPath = reserve.fileName();
    reserve.close();
    m_book = workbook_new(QFile::encodeName(m_tempPath).constData());
    if (!m_book)
        fail(QStringLiteral("%1: workbook could not be created").arg(path));
}

XlsxWorkbook::~XlsxWorkbook()
{
    // The library has no call to drop a workbook unwritten, so closing it is the way to free its
    // memory; the file this writes is deleted just below.
    if (m_book) {
        // Never closed: throw the unfinished workbook away.
        workbook_close(m_book);
        m_book = nullptr;
    }
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
}

void XlsxWorkbook::fail(const QString& text)
{
    // Later failures are often consequences of the first, so the first message stays.
    if (m_error.isEmpty())
        m_error = text;
}

XlsxSheet* XlsxWorkbook::addSheet(const QString& name)
{
    if (!m_book)
        return nullptr;
    // A null name lets the library pick one (Sheet1, Sheet2 and so on). A name it rejects, such as
    // a duplicate, gives a null sheet.
    lxw_worksheet* ws = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : name.toUtf8().constData());
    if (!ws) {
        fail(QStringLiteral("worksheet %1 could not be added").arg(name));
        return nullptr;
    }
    // The list holds pointers, so the address handed to the caller stays valid as more sheets are
    // added, until the workbook object is destroyed.
    m_sheets.append(std::shared_ptr<XlsxSheet>(new XlsxSheet(this, ws)));
    return m_sheets.last().get();
}

lxw_format* XlsxWorkbook::format(const XlsxCellFormat& fmt)
{
    // A null format means the workbook's default look, so plain cells need no format of their own.
    if (fmt == XlsxCellFormat())
        return nullptr;
    // Equal looks share one library format; otherwise each styled cell would add another to the
    // workbook.
    for (const auto& f : m_formats)
        if (f.first == fmt)
            return f.second;
    lxw_format* f = workbook_add_format(m_book);
    if (fmt.bold)
        format_set_bold(f);
    if (fmt.fontSize > 0)
        format_set_font_size(f, fmt.fontSize);
    switch (fmt.align) {
    case XlsxCellFormat::Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case XlsxCellFormat::Align::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
    case XlsxCellFormat::Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case XlsxCellFormat::Align::None: break;
    }
    if (!fmt.numberFormat.isEmpty())
        format_set_num_format(f, fmt.numberFormat.toUtf8().constData());
    if (fmt.top != XlsxCellFormat::Border::None)
        format_set_top(f, borderStyle(fmt.top));
    if (fmt.bottom != XlsxCellFormat::Border::None)
        format_set_bottom(f, borderStyle(fmt.bottom));
    m_formats.append({fmt, f});
    return f;
}

bool XlsxWorkbook::close()
{
    if (!m_book)
        return false;
    const lxw_error rc = workbook_close(m_book);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before rc is
    // looked at; the destructor would otherwise close it again.
    m_book = nullptr;
    if (rc != LXW_NO_ERROR)
        fail(QStringLiteral("%1: %2").arg(m_path, QString::fromUtf8(lxw_strerror(rc))));
    // Also catches failures recorded earlier by addSheet() or a cell write: one rejected cell
    // means no file at the target.
    if (!m_error.isEmpty()) {
        QFile::remove(m_tempPath);
        m_tempPath.clear();
        return false;
    }
    // rename(2) replaces an existing target in one step.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        fail(QStringLiteral("%1: the file could not be written").arg(m_path));
        QFile::remove(m_tempPath);
        m_tempPath.clear();
        return false;
    }
    // QTemporaryFile creates its file for the owner alone and the rename keeps that mode, so read
    // access for group and others is granted here.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    m_tempPath.clear();
    return true;
}

void XlsxSheet::check(int code)
{
    if (code != LXW_NO_ERROR)
        m_book->fail(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(code))));
}

void XlsxSheet::writeText(int row, int col, const QString& text, const XlsxCellFormat& fmt)
{
    // An empty text with a default format leaves no cell; with any other format it becomes a blank
    // styled cell.
    check(worksheet_write_string(m_sheet, row - 1, col - 1, text.toUtf8().constData(), m_book->format(fmt)));
}

void XlsxSheet::writeNumber(int row, int col, double value, const XlsxCellFormat& fmt)
{
    check(worksheet_write_number(m_sheet, row - 1, col - 1, value, m_book->format(fmt)));
}

void XlsxSheet::writeDate(int row, int col, const QDate& date, const XlsxCellFormat& fmt)
{
    // Midnight gives a whole day number, without a time fraction.
    writeDateTime(row, col, QDateTime(date, QTime(0, 0)), fmt);
}

void XlsxSheet::writeDateTime(int row, int col, const QDateTime& value, const XlsxCellFormat& fmt)
{
    lxw_datetime dt = toLxw(value);
    check(worksheet_write_datetime(m_sheet, row - 1, col - 1, &dt, m_book->format(fmt)));
}

void XlsxSheet::writeFormula(int row, int col, const QString& formula, const XlsxCellFormat& fmt)
{
    // An empty stored result: every reader calculates the cell.
    check(worksheet_write_formula_str(m_sheet, row - 1, col - 1, formula.toUtf8().constData(), m_book->format(fmt), ""));
}

void XlsxSheet::writeFormula(int row, int col, const QString& formula, double result, const XlsxCellFormat& fmt)
{
    check(worksheet_write_formula_num(m_sheet, row - 1, col - 1, formula.toUtf8().constData(), m_book->format(fmt),
                                      result));
}

void XlsxSheet::writeBlank(int row, int col, const XlsxCellFormat& fmt)
{
    // The library ignores a blank cell without a format, so a default `fmt` stores nothing.
    check(worksheet_write_blank(m_sheet, row - 1, col - 1, m_book->format(fmt)));
}

void XlsxSheet::setColumnWidth(int col, double width)
{
    check(worksheet_set_column(m_sheet, col - 1, col - 1, width, nullptr));
}

QString XlsxSheet::columnName(int col)
{
    // Letters are digits from 1 to 26 with no zero, hence the n - 1 in both steps. For 55: 54 % 26
    // = 2 gives C, then n = 54 / 26 = 2 gives B, then n = 0 ends it: "BC". A column below 1 gives
    // an empty name.
    QString name;
    for (int n = col; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString XlsxSheet::cellName(int row, int col)
{
    return columnName(col) + QString::number(row);
}

QString XlsxSheet::sumFormula(int firstRow, int lastRow, int col)
{
    return QStringLiteral("SUM(%1:%2)").arg(cellName(firstRow, col), cellName(lastRow, col));
}
