#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/spreadsheet/XmlTree.h"
#include "platform/spreadsheet/ZipPackage.h"

// An existing .xlsx file opened for editing its first worksheet: cells are read and
// written in the sheet's XML, so the workbook's styles, widths, merges and page set-up
// stay as the template made them. Rows and columns count from 1.
class XlsxTemplate {
public:
    bool open(const QString& path, QString& error);

    // The used range: the highest row and column holding a cell.
    int rowCount() const;
    int columnCount() const;

    // The cell's text: a string as stored, a number or formula result as its value text.
    QString cellText(int row, int col) const;
    // Stores text as text (never as a formula); the cell keeps its style. An empty text
    // empties the cell.
    void setCellText(int row, int col, const QString& text);
    void setCellNumber(int row, int col, double value);
    // A date cell: the day number of the workbook's date system, shown by the cell's format.
    void setCellDate(int row, int col, const QDateTime& value);
    // Removes the row and moves the rows below it up one, with the references that
    // point below it (formulas, merges, defined names).
    void deleteRow(int row);

    // Writes the edited workbook to a new file; the template file is not touched.
    bool saveAs(const QString& path, QString& error) const;

private:
    XmlNode* sheetData();
    const XmlNode* sheetData() const;
    const XmlNode* findCell(int row, int col) const;
    XmlNode& cellFor(int row, int col);

    ZipPackage m_package;
    QString m_sheetPath;
    QString m_sheetName;
    XmlTree m_sheet;
    XmlTree m_workbook;
    QStringList m_sharedStrings;
};

// Helpers on "A1" references, shared with code that reads sheets back.
namespace XlsxRef {
// "BC12" -> row 12, column 55; false when the text is no cell reference.
bool parse(const QString& ref, int& row, int& col);
// Moves every reference to a row below `deletedRow` up one row. References qualified
// with a sheet name move only when that name is `sheetName`; unqualified ones move
// when `moveUnqualified` is set (a formula on the sheet itself).
QString shiftRowsUp(const QString& formula, int deletedRow, const QString& sheetName, bool moveUnqualified);
}  // namespace XlsxRef
