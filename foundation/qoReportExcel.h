#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/qoExcelOutput.h"
#include "foundation/qoRowSource.h"

class TqoDialogService;
class XlsxSheet;

// One column of an Excel report section. FieldName is a result column, or an
// expression in which every "<Field>" stands for that field's value ("= -1 * <QtySJ>").
struct TExcelCol {
    QString Caption;
    QString FieldName;
    int DataType = 0;
    int Width = 0;
    bool Total = false;
    bool HideRepeats = false;
};

// The columns of a section, in the order of adding.
class TExcelColList {
public:
    void Clear() { m_cols.clear(); }
    void Add(const QString& Caption, const QString& FieldName, int DataType, int Width);
    void AddWithTotal(const QString& Caption, const QString& FieldName, int DataType, int Width, bool Total);
    void AddWithTotalGroup(const QString& Caption, const QString& FieldName, int DataType, int Width, bool Total,
                           bool HideRepeats);
    int Count() const { return static_cast<int>(m_cols.size()); }
    const TExcelCol& operator[](int i) const { return m_cols[i]; }
    // The column with this caption (compared without regard to case), or null.
    const TExcelCol* Find(const QString& Caption) const;

private:
    QList<TExcelCol> m_cols;
};

// Writes report data into a new workbook: per section a title block, a header row,
// one row per record, sum formulas under the totalled columns; up to two sections
// side by side on one sheet, each from its own SQL text.
class TqoReportExcel : public QObject {
public:
    TqoReportExcel(QObject* Report, TqoDialogService& Dialogs, std::unique_ptr<TqoSqlRowSource> Query);

    // The save dialog, the export and the closing message.
    bool Run();
    // Writes the workbook to FileName (replacing it only when complete).
    bool Export(const QString& FileName);

    TqoExcelOutput Output;
    QString FileName;
    QString Title, SubTitle;
    // A line under the headings of section 1 when not empty: what its figures rest on.
    QString Note;
    QStringList SQL;
    TExcelColList Columns;
    QString Title2, SubTitle2;
    QStringList SQL2;
    TExcelColList Columns2;

private:
    void WriteTitleBlock(const QString& Title, const QString& SubTitle, const QString& Note = QString());
    bool WriteSection(const TExcelColList& Columns, const QStringList& SQL);
    bool WriteRecord(const TExcelColList& Columns, int Record, QString& PrevFirst, QString& Error);

    TqoDialogService& Dialogs;
    std::unique_ptr<TqoSqlRowSource> Query;
    XlsxSheet* Sheet = nullptr;
    int Row = 1, Col = 1;
    int HeaderRow = 0, FirstDataRow = 0;
    // Per column of the section, the sum of the numbers written (stored with its total's
    // formula), or none when a cell's value is left to the reader.
    std::vector<std::optional<double>> Totals;
    // Per column of the section, the characters of its widest number or date.
    std::vector<double> Widest;
};
