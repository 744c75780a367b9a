#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "forms/qoForm.h"
#include "forms/qoListParts.h"
#include "platform/report/Report.h"
#include "platform/report/ReportMemoryDataset.h"

class QAction;
class QBoxLayout;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TqoDateTimePicker;
class TqoEdit;
class TqoReportReader;
class TqoGlobal;
class TqoReportExcel;
class TFormqoBrowse;
struct TMUser;

// The parameter window of a report: period, two filter groups, grouping and order; Show (F2)
// previews the report, Save (F5) writes it to an Excel file. Constructor (Owner, Global,
// User, MenuId); built in two steps through CreateForm.
//
// A module window derives from it and
//   - fills ComboBoxGroup and ComboBoxOrder (and sets AllowShow, AllowSaveToExcel, the group
//     boxes' captions) in FormShow before calling the base's FormShow;
//   - GetMasterSQL (and GetDetail1SQL, GetDetail2SQL, GetSettingSQL when it has such data)
//     appends its SELECT built from the controls, values through the SQL formatters;
//   - BeforeShow: LoadTemplate(name), then SetCompanyTexts and SetPeriodText;
//   - AddPicker for each filter editor with a picker (its button and F4);
//   - ShowReport / ExportToExcel only where it writes its own sheet through ReportExcel.
class TFormqoReport : public TFormqo {
    Q_OBJECT
public:
    TFormqoReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    ~TFormqoReport() override;
    void initialize() override;

    TMUser* User;  // not owned
    bool Busy = false;
    TqoGlobal* Global;
    int MenuId;
    QStringList SQL;
    // The main statement of the run under way (for a sheet written from it).
    QString MasterSQLText;
    TqoReportExcel* ReportExcel;
    QString BaseCaption;
    bool DebugMode = false;
    bool AllowSaveToExcel = true;
    bool AllowShow = true;

    QFrame *ShapeFilter, *ShapeLineFilter, *ShapeSetting, *ShapeLineSetting, *ShapePeriode,
        *ShapeLinePeriode, *ShapeLineBottom;
    QLabel *LabelFilter, *LabelSetting, *LabelPeriode;
    QGroupBox *GroupBox1, *GroupBox2;
    TqoEdit *EditKode1, *EditNama1, *EditKode2, *EditNama2;
    QPushButton *ButtonBrowseKode1, *ButtonBrowseNama1, *ButtonBrowseKode2, *ButtonBrowseNama2;
    QComboBox *ComboBoxGroup, *ComboBoxOrder;
    TqoDateTimePicker *EditTglAwal, *EditTglAkhir;
    QWidget* PanelButton;
    QPushButton *ButtonShow, *ButtonSaveToExcel, *ButtonClose;
    QWidget* PanelStatus;
    QLabel* LabelUser;
    QAction *ActionShow, *ActionSaveToExcel, *ActionClose, *ActionBrowse, *ActionDebug,
        *ActionDesignReport;

    // The data of one run: the queries (open from the statements up to BeforeShow) and the data
    // sets the templates name "frxDBDataset", "frxDBDatasetD1", "frxDBDatasetD2",
    // "frxDBDatasetSetting" (filled until the preview closes or the export ends).
    TqoGridQuery *Query, *QueryD1, *QueryD2, *QuerySetting;
    ReportMemoryDataset frxDBDataset, frxDBDatasetD1, frxDBDatasetD2, frxDBDatasetSetting;
    Report frxReportDefault;
    // Rows read a statement at a time (0: each result read whole); the preview shows the
    // first pages while it reads the rest.
    int PartRows = 20000;

    // Virtual operations.
    virtual void GetMasterSQL(QStringList& Sql) { (void)Sql; }
    virtual void GetDetail1SQL(QStringList& Sql) { (void)Sql; }
    virtual void GetDetail2SQL(QStringList& Sql) { (void)Sql; }
    virtual void GetSettingSQL(QStringList& Sql) { (void)Sql; }
    virtual void BeforeShow() {}
    // The preview, from which the user prints.
    virtual void ShowReport();
    // The save dialog and the report written as an xlsx workbook.
    virtual void ExportToExcel();
    // F4: the picker of the focused filter editor, when AddPicker gave it one.
    virtual void BrowseField(QObject* Sender);
    virtual void DebugChanged() {}
    virtual void ApplyColors();

    virtual void FormShow();
    // Show (Tag 0) and Save (Tag 1): the four statements, the empty-result check, BeforeShow,
    // then the preview or the export.
    void Run(int Tag);

    // BeforeShow sees the first part of the rows: the rest is read while the preview shows
    // the first pages. A window that needs every row before it shows reads them here (with
    // the progress of a long read); false when that failed or was cancelled, and the run then
    // shows nothing.
    bool ReadAllRows();
    // Helpers of BeforeShow. The template is Path.Report + Name + ".fr3", loaded only when
    // the file exists.
    bool LoadTemplate(const QString& Name);
    // Path.Report + Name + ".fr3" when it exists, else the built-in ":/report/" + Name +
    // ".fr3". A template that cannot be read is shown as an error, and this run then neither
    // shows nor exports anything.
    bool LoadTemplateOrBuiltIn(const QString& Name);
    // "MemoCompanyNameHeader" and "MemoCompanyNameTitle": the company record's name.
    void SetCompanyTexts();
    // "MemoPeriode": "Periode d MMMM yyyy[ s/d d MMMM yyyy]", or "Per Tanggal " + the end.
    void SetPeriodText(bool AsOfEndDate = false);
    QString PeriodText(bool AsOfEndDate = false) const;
    // ReportExcel, filled by the window, run in the company's Excel folder (kept when the
    // user picks another).
    bool RunReportExcel();
    // The text of a named text object, when the template has it.
    void SetText(const QString& ObjectName, const QString& Text);
    // The proposed file name of an export: the caption without "/", " - ", yyyymmdd_hhnn.
    QString ExcelFileName(const QDateTime& Now) const;
    // Whether the acting user may open the template designer (the Developer account only).
    bool MayDesign() const;

    // "  AND Column like '%text%'" (Prefix the line up to the pattern) when the trimmed text
    // is not empty; an empty filter adds no line, so a NULL column never hides a row.
    static void AddLikeFilter(QStringList& Sql, const QString& Prefix, const QString& Text);
    // "  AND (A like '%text%' OR B like '%text%')": one text sought in any of Columns, taken
    // as typed as AddLikeFilter takes it; nothing when the trimmed text is empty.
    static void AddLikeAnyFilter(QStringList& Sql, const QStringList& Columns, const QString& Text);
    // "  AND (Column >= start AND Column < the day after end) ": the documents dated from the
    // start day to the end day whatever their time of day.
    static QString DateRangeLine(const QString& Column, const QDate& Start, const QDate& End);

    // The picker of a filter editor, run by its button and by F4 while the editor has focus:
    // Lookup's picker filtered on column FilterIdx with the editor's text and Where2Text; the
    // picked code (ByName: name) goes into the editor unless it is read-only.
    using TLookupOf = std::function<TFormqoBrowse*()>;
    void AddPicker(TqoEdit* Edit, QPushButton* Button, TLookupOf Lookup, int FilterIdx = 0,
                   bool ByName = false, const QString& Where2Text = QString());
    void RunPicker(TqoEdit* Edit);

protected:
    // For a report of one grouping: the group choice and its caption left out.
    void HideGroupChoice();
    // A choice of the setting section under "Group by" and "Order by": Caption, then the
    // combo box named Name.
    QComboBox* NewSettingCombo(const char* Name, const QString& Caption);
    // The period's captions, "Mulai Tgl :" and "s/d Tgl :" at first.
    void SetPeriodCaptions(const QString& Start, const QString& End);
    // For a report as of one day: the start date and its caption left out (the start keeps
    // the base's default, for the period text).
    void HideStartDate();
    // A further row of the period section: Caption beside Editor.
    void AddPeriodRow(const QString& Caption, QWidget* Editor);
    // The base's group turned into a number group: its name row left out.
    void AsNumberGroup(QGroupBox* Group, const QString& Title);
    // "  ORDER BY ..." of a register by the group (the first choice: by date; the others by
    // their key column) and the order choice (number or date first).
    QString OrderLine(const QStringList& GroupColumns, const QString& Bukti, const QString& Tgl) const;
    // The pickers of the base's two groups: code and name of each.
    void AddGroupPickers(TLookupOf Group1, TLookupOf Group2);
    // The list "Tampilkan :" (ComboBoxJenis) at the top of the filter section.
    QComboBox* NewKindChoice();
    // A filter editor (upper case) and its browse button, as the base's own groups have them.
    TqoEdit* NewFilterEdit(const char* Name);
    QPushButton* NewBrowseButton(const char* Name);
    // The rows of the filter section under its caption: the two groups, then what a window
    // adds (an option group goes first).
    QBoxLayout* FilterBox() const;
    // An option group "Title" (RadioGroupFilter) at the top of the filter section, its items
    // in a row as option buttons (RadioButton + the item without spaces), in Buttons in the
    // order of Items; Changed runs whenever another is chosen. None is chosen at first.
    QGroupBox* NewOptionGroup(const QString& Title, const QStringList& Items, QList<QRadioButton*>& Buttons,
                              std::function<void()> Changed);
    // A group like the base's two: "Kode :" and "Nama :" with their browse buttons, named
    // GroupBox<Suffix>, EditKode<Suffix>, EditNama<Suffix>, ButtonBrowseKode<Suffix> ...
    QGroupBox* NewCodeNameGroup(const QString& Title, const char* Suffix, TqoEdit*& Kode,
                                TqoEdit*& Nama, QPushButton*& BrowseKode,
                                QPushButton*& BrowseNama);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TPicker {
        TLookupOf Lookup;
        int FilterIdx = 0;
        bool ByName = false;
        QString Where2Text;
    };
    QHash<TqoEdit*, TPicker> Pickers_;
    bool TemplateFailed_ = false;
    // The rows of the run under way still to be read (none outside a run), and whether
    // BeforeShow failed to read them all.
    TqoReportReader* Reader_ = nullptr;
    bool ReadFailed_ = false;
};
