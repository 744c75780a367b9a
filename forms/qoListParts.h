#pragma once
#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "foundation/qoRowSource.h"
#include "foundation/query/qoQuery.h"

class QAction;
class QComboBox;
class QKeySequence;
class QLabel;
class TqoDataGrid;
class QDateEdit;
class QLineEdit;
class QWidget;
class ReportMemoryDataset;
class TqoDataGridModel;
class TqoFilterRow;

// What the lookup and list windows share: the filter rows with their condition texts, the
// query behind a data grid, and the small rules both windows follow.

// The kind of a filter row, chosen by the field type code of its column.
enum class TqoFilterKind { YesNo, Number, Date, Text };

namespace qoFilter {
// The list window: 2 and 5 yes/no; 3, 6, 7, 8 and 25 number; 9 and 11 date; else text.
TqoFilterKind ListKind(int DataType);
// The lookup window: the same, except that 25 is text.
TqoFilterKind BrowseKind(int DataType);
QStringList Operators(TqoFilterKind Kind);
QString DefaultOperator(TqoFilterKind Kind);

// The typed number of a number row as a "."-decimal text: read in the locale's convention,
// else with "," and "." exchanged. False when it reads as neither. The server compares the
// quoted text as a number, so "12,5" must reach it as '12.5', never as '12,5' (read as 12).
bool NumberLiteral(const QString& Typed, QString& Literal, const QLocale& Locale = QLocale());

// Whether a row's condition would hold for every row: a text that begins with or contains
// the empty text.
bool MatchesAll(TqoFilterKind Kind, const QString& Op, const QString& Text);
// The condition of one filter row on the column expression Field, empty where it would match
// every row. Op "=" when empty; Number is the "."-decimal text; Yes the True/False choice.
// A text is found as typed ('%' and '_' no wildcards) ignoring case: the column as it stands
// where its collation ignores case, else the column as text in the sessions' collation.
QString Condition(TqoFilterKind Kind, const QString& Field, const QString& Op,
                  const QString& Text, const QString& Number, const QDate& Day, bool Yes,
                  bool IgnoresCase = false);

// The row-limit text as a whole number; 50 when it is not one.
int RowLimit(const QString& Text);
bool IsWholeNumber(const QString& Text, int* Value = nullptr);
// "Found : n Record" for one row, "Found : n Records" otherwise.
QString FoundText(int Count);
// The window's own name: Name, or Name + "_" + the first free number when a window of that
// name already exists.
QString UniqueWindowName(const QString& Name, const QWidget* Self);
// The colours of a list or lookup window: window and panels light, grid cells in the field
// colour, the rounded caption shapes dark with light text.
void ApplyListColors(QWidget* Window, const QList<QWidget*>& Panels, QWidget* Grid,
                     const QList<QLabel*>& Shapes, qint32 LightColor, qint32 DarkColor, qint32 FieldColor);
// The stored column widths over the grid's own (hidden columns included).
void ApplyColumnWidths(TqoDataGrid* Grid, const QMap<int, int>& Widths);
// An action of the window, its shortcuts active while the window is.
QAction* NewAction(QWidget* Window, const char* Name, const QString& Text, const QList<QKeySequence>& Keys);
// An edit that refuses the letters A to Z and a to z.
void RefuseLetters(QLineEdit* Edit);
// The columns of the rows that filter a text, each once.
QStringList TextFields(const QList<TqoFilterRow*>& Rows);
// Alt+F7: the statement in a read-only box; nothing the user does there reaches the server.
void ShowDebug(const QString& Title, const QString& Prompt, const QString& Statement);
}  // namespace qoFilter

// One filter row: the column and operator boxes and the four editors, of which the one of
// the column's kind is shown. The column box holds captions; each item carries the column's
// field name (Qt::UserRole) and field type code (Qt::UserRole + 1).
class TqoFilterRow : public QObject {
    Q_OBJECT
public:
    // The controls are named with Suffix ("ComboBoxField1", "EditTextKey3", ...) and laid out
    // at Top in Parent.
    TqoFilterRow(QWidget* Parent, const QString& Suffix, bool LargeIntIsNumber, int Top);
    ~TqoFilterRow() override;

    QComboBox* ComboBoxField;
    QComboBox* ComboBoxOperator;
    QLineEdit* EditTextKey;
    QLineEdit* EditNumKey;
    QDateEdit* DateTimePickerKey;
    QComboBox* ComboBoxKey;
    TqoFilterKind Kind = TqoFilterKind::Text;

    struct Column {
        QString Caption;
        QString FieldName;
        int DataType = 1;
    };
    // Fills the column box and selects Index (0 when not below the count).
    void SetColumns(const QList<Column>& Columns, int Index);
    void SelectColumn(int Index);
    QString FieldName() const;
    // The chosen column's field type code (1 without a column).
    int DataType() const;
    TqoFilterKind ColumnKind() const;
    // Shows the editor of the column's kind and offers its operators, the default chosen.
    void BuildEditor();
    // Empty text, number "0", today, "True".
    void ResetValues();
    QWidget* Editor() const;
    // The row's condition on Field, or empty without a column or where it would match every
    // row. A number that reads as none puts "0" into its editor (a typed change) and uses "0".
    QString Condition(const QString& Field, bool IgnoresCase = false);
    // A column is chosen and its condition holds for every row (an empty text to look for).
    bool MatchesAll() const;
    void SetVisible(bool Visible);

signals:
    void ValueTyped();      // text, number or date changed
    void OperatorChosen();
    void KeyChosen();       // True/False
    void ColumnChosen();

private:
    bool largeIntIsNumber_;
    QList<QWidget*> widgets_;
};

// Which filter columns of a list's rows have a collation that ignores case, as the server
// tells for the list's FROM text (asked again only when that text or the columns change).
// A question that fails leaves every column comparing in the sessions' collation, as a
// case-sensitive column must.
class TqoFilterCase {
public:
    void Learn(const QSqlDatabase& Handle, const QString& From, const QStringList& Fields);
    bool IgnoresCase(const QString& Field) const { return ignores_.contains(Field); }

private:
    QString asked_;
    QSet<QString> ignores_;
};

// The query behind a data grid: the table-class query base, able to stand on any row of its
// result and to hand its result to the grid and the report data sets.
class TqoGridQuery : public TqoQuery {
    Q_OBJECT
public:
    using TqoQuery::TqoQuery;
    // Stands on the row (0-based); false when there is none.
    bool Seek(int Row);
    // Every row into the grid's model (empty when the query is not open).
    void FillGrid(TqoDataGridModel& Model);
    void FillDataset(ReportMemoryDataset& Dataset);
    // The rows of a SELECT into the data set, PartRows at a time: the server keeps the result
    // in its order and hands it over in parts, so the client holds one part's result at a
    // time, not the whole. A statement the server cannot keep that way (or PartRows 0) is
    // read whole. False (error shown) when the statement fails.
    bool FillDatasetInParts(const QString& Text, ReportMemoryDataset& Dataset, int PartRows);
};

// The rows of a report data set as the Excel slip filler reads them.
class TqoReportRows : public TqoRowSource {
public:
    explicit TqoReportRows(const ReportMemoryDataset& Data) : data_(Data) {}
    int FieldCount() const override;
    QString FieldName(int Field) const override;
    int FieldType(int Field) const override;
    int RecordCount() const override;
    QVariant Value(int Record, int Field) const override;

private:
    const ReportMemoryDataset& data_;
};
