#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// How a written cell looks. Number formats are xlsx format codes, which are always
// written with the en-US separators ("#,##0.00"); the viewer shows its own.
struct XlsxCellFormat {
    enum class Align { None, Left, Center, Right };
    enum class Border { None, Thin, Medium, Thick };

    bool bold = false;
    double fontSize = 0;  // 0 keeps the default size
    Align align = Align::None;
    QString numberFormat;
    Border top = Border::None;
    Border bottom = Border::None;

    bool operator==(const XlsxCellFormat&) const = default;
};

class XlsxWorkbook;

// One worksheet. Rows and columns count from 1, as the sheet shows them.
// Text is always stored as text; only writeFormula writes a formula.
class XlsxSheet {
public:
    void writeText(int row, int col, const QString& text, const XlsxCellFormat& fmt = {});
    void writeNumber(int row, int col, double value, const XlsxCellFormat& fmt = {});
    void writeDate(int row, int col, const QDate& date, const XlsxCellFormat& fmt = {});
    void writeDateTime(int row, int col, const QDateTime& value, const XlsxCellFormat& fmt = {});
    // The formula with or without its leading "=". Without a result none is stored and the
    // reader works the value out (a stored 0 would be shown as it stands by readers that take
    // stored results); with one, readers show it until they calculate.
    void writeFormula(int row, int col, const QString& formula, const XlsxCellFormat& fmt = {});
    void writeFormula(int row, int col, const QString& formula, double result, const XlsxCellFormat& fmt = {});
    void writeBlank(int row, int col, const XlsxCellFormat& fmt);
    void setColumnWidth(int col, double width);

    // "A1" names: 1 -> "A", 27 -> "AA", 52 -> "AZ", 53 -> "BA".
    static QString columnName(int col);
    static QString cellName(int row, int col);
    // "SUM(B5:B9)" over the rows of one column.
    static QString sumFormula(int firstRow, int lastRow, int col);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook* book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) {}
    void check(int code);

    XlsxWorkbook* m_book;
    lxw_worksheet* m_sheet;
};

// A new workbook written to a file on close(). Until then nothing exists on disk; the
// file appears whole or not at all.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Null when the workbook could not be created (see error()).
    XlsxSheet* addSheet(const QString& name);
    bool close();
    // The first failure met while building or writing, empty when none.
    QString error() const { return m_error; }

private:
    friend class XlsxSheet;
    lxw_format* format(const XlsxCellFormat& fmt);
    void fail(const QString& text);

    QString m_path;
    QString m_tempPath;
    lxw_workbook* m_book = nullptr;
    QList<std::shared_ptr<XlsxSheet>> m_sheets;
    QList<QPair<XlsxCellFormat, lxw_format*>> m_formats;
    QString m_error;
};
