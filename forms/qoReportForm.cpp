/*
 * Builds a report window in code (filter, setting and period panels, the buttons and their
 * actions) and runs the report chosen in it. Run takes four statements from the Get...SQL
 * builders, reads their rows into four data sets bound to one report object, calls BeforeShow and
 * then previews the report or writes it as a workbook. During a run, Reader_ gives the steps
 * access to rows not yet read, and TemplateFailed_ and ReadFailed_ let a step stop the output. The
 * remaining methods adapt the panels, compose lines of SQL, fill texts of the template and tie
 * editors to lookup windows. RunReportExcel is a separate way out, with its own source of rows on
 * the same connection.
 */
#include "forms/qoReportForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QButtonGroup>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "forms/qoBrowseForm.h"
#include "forms/qoBusyScope.h"
#include "forms/qoFormParts.h"
#include "forms/qoListParts.h"
#include "forms/qoReportReader.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLLike.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoReportExcel.h"
#include "foundation/qoReportWords.h"
#include "foundation/qoSYGlobalInfo.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportXlsxExport.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoFunction.h"

namespace {

// The rows of a statement on the program's connection, for the Excel report writer.
class TqoConnectionRows : public TqoSqlRowSource {
public:
    explicit TqoConnectionRows(TqoGlobal* Global) : global_(Global) {}

    // Copies the whole result into data_, so the query can end with this call; the accessors below
    // read that copy through rows_. On failure the caller gets false and the server's text in
    // error.
    bool Open(const QString& sql, QString& error) override
    {
        QSqlQuery q(global_->Connection->Handle());
        // High precision has the driver hand numbers over as text, so decimals are not rounded
        // through a double.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // Emptied before the statement runs: a failed one leaves no rows of the statement before
        // it.
        data_.clear();
        if (!q.exec(sql)) {
            error = q.lastError().text();
            // A lost connection is opened again for the next statement; this one is not repeated
            // and still counts as failed.
            if (TqoDBMySQL::IsConnectionLost(q.lastError())) global_->Connection->Reconnect();
            return false;
        }
        data_.loadFromQuery(q);
        return true;
    }
    void Close() override { data_.clear(); }
    int FieldCount() const override { return rows_.FieldCount(); }
    QString FieldName(int field) const override { return rows_.FieldName(field); }
    int FieldType(int field) const override { return rows_.FieldType(field); }
    int RecordCount() const override { return rows_.RecordCount(); }
    QVariant Value(int record, int field) const override { return rows_.Value(record, field); }

private:
    TqoGlobal* global_;
    ReportMemoryDataset data_;
    // Built over data_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    TqoReportRows rows_{data_};
};

TqoEdit* filterEdit(QWidget* parent, const char* name)
{
    auto* e = new TqoEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetUpperCase(true);
    return e;
}

QPushButton* browseButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QStringLiteral("Browse"));
    // A focused button with autoDefault takes Enter as a click itself, before keyPressEvent of the
    // window could swallow the key.
    b->setAutoDefault(false);
    b->setFixedWidth(24);
    return b;
}

// The cells are relied on elsewhere: row 0 is the code, row 1 the name, with caption, editor and
// button in columns 0 to 2. AsNumberGroup renames the caption at (0, 0) and hides the whole of row
// 1.
QGroupBox* filterGroup(QWidget* parent, const char* name, TqoEdit* kode, QPushButton* browseKode,
                       TqoEdit* nama, QPushButton* browseNama)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(g);
    grid->addWidget(new QLabel(QStringLiteral("Kode :"), g), 0, 0);
    grid->addWidget(kode, 0, 1);
    grid->addWidget(browseKode, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nama :"), g), 1, 0);
    grid->addWidget(nama, 1, 1);
    grid->addWidget(browseNama, 1, 2);
    return g;
}

// The display formats the workbook cannot take as they stand: their zero section "-".
// Dates keep their day-first format: the workbook carries it as written.
const std::pair<const char*, const char*> ExcelFormats[] = {
    {"#,##0.##;(#,##0.##);-", "#,##0.##;(#,##0.##)"},
    {"#,##0;(#,##0);-", "#,##0;(#,##0)"},
};

}  // namespace

TFormqoReport::TFormqoReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqo(Owner), User(User), Global(Global), MenuId(MenuId)
{
    // The writer takes over the row source, which reads on the program's connection, as the four
    // queries below do.
    ReportExcel = new TqoReportExcel(this, Dialogs(), std::make_unique<TqoConnectionRows>(Global));
    Query = new TqoGridQuery(this, Global->Connection);
    QueryD1 = new TqoGridQuery(this, Global->Connection);
    QueryD2 = new TqoGridQuery(this, Global->Connection);
    QuerySetting = new TqoGridQuery(this, Global->Connection);

    ActionShow = qoNewAction(this, "ActionShow", QStringLiteral("&Show"), Qt::Key_F2,
                             QStringLiteral("Tampilkan Laporan"));
    ActionSaveToExcel = qoNewAction(this, "ActionSaveToExcel", QStringLiteral("Sa&ve"), Qt::Key_F5,
                                    QStringLiteral("Simpan Laporan"));
    ActionClose = qoNewAction(this, "ActionClose", QStringLiteral("&Close"), Qt::ALT | Qt::Key_F4,
                              QStringLiteral("Keluar"));
    ActionBrowse = qoNewAction(this, "ActionBrowse", QString(), Qt::Key_F4, QStringLiteral("Browse"));
    ActionDebug = qoNewAction(this, "ActionDebug", QString(), Qt::ALT | Qt::Key_F7);
    ActionDesignReport = qoNewAction(this, "ActionDesignReport", QStringLiteral("Design Report"),
                                     Qt::CTRL | Qt::SHIFT | Qt::Key_F7);
    // The argument chooses the output: 0 the preview, anything else the workbook.
    connect(ActionShow, &QAction::triggered, this, [this] { Run(0); });
    connect(ActionSaveToExcel, &QAction::triggered, this, [this] { Run(1); });
    // The qualified call goes straight to the base's reject, past any override of it.
    connect(ActionClose, &QAction::triggered, this, [this] { TFormqo::reject(); });
    connect(ActionBrowse, &QAction::triggered, this, [this] { BrowseField(ActionBrowse); });
    connect(ActionDebug, &QAction::triggered, this, [this] {
        DebugMode = !DebugMode;
        DebugChanged();
    });
    // The right is asked again when the action fires, besides the visibility FormShow gives it.
    connect(ActionDesignReport, &QAction::triggered, this, [this] {
        if (!MayDesign()) return;
        ReportDesigner designer(frxReportDefault, this);
        designer.exec();
    });

    PanelButton = new QWidget(this);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    ButtonShow = qoNewToolButton(PanelButton, "ButtonShow", ActionShow);
    ButtonSaveToExcel = qoNewToolButton(PanelButton, "ButtonSaveToExcel", ActionSaveToExcel);
    ButtonClose = qoNewToolButton(PanelButton, "ButtonClose", ActionClose);
    auto* bar = new QHBoxLayout(PanelButton);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(ButtonShow);
    bar->addWidget(ButtonSaveToExcel);
    bar->addStretch();
    bar->addWidget(ButtonClose);

    EditKode1 = filterEdit(this, "EditKode1");
    EditNama1 = filterEdit(this, "EditNama1");
    EditKode2 = filterEdit(this, "EditKode2");
    EditNama2 = filterEdit(this, "EditNama2");
    ButtonBrowseKode1 = browseButton(this, "ButtonBrowseKode1");
    ButtonBrowseNama1 = browseButton(this, "ButtonBrowseNama1");
    ButtonBrowseKode2 = browseButton(this, "ButtonBrowseKode2");
    ButtonBrowseNama2 = browseButton(this, "ButtonBrowseNama2");
    GroupBox1 = filterGroup(this, "GroupBox1", EditKode1, ButtonBrowseKode1, EditNama1, ButtonBrowseNama1);
    GroupBox2 = filterGroup(this, "GroupBox2", EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    auto* filters = new QVBoxLayout;
    // FilterBox finds the layout by this name; NewKindChoice and NewOptionGroup insert their
    // controls through it.
    filters->setObjectName(QStringLiteral("LayoutFilter"));
    filters->addWidget(GroupBox1);
    filters->addWidget(GroupBox2);
    ShapeFilter = qoNewGroup(this, "ShapeFilter", "LabelFilter", "ShapeLineFilter",
                             QStringLiteral("Filter"), LabelFilter, ShapeLineFilter, filters);

    ComboBoxGroup = new QComboBox(this);
    ComboBoxGroup->setObjectName(QStringLiteral("ComboBoxGroup"));
    ComboBoxOrder = new QComboBox(this);
    ComboBoxOrder->setObjectName(QStringLiteral("ComboBoxOrder"));
    // Captions stand in column 0 and choices in column 1. HideGroupChoice counts on "Group by"
    // being row 0, and NewSettingCombo adds its rows below these two.
    auto* setting = new QGridLayout;
    setting->addWidget(new QLabel(QStringLiteral("Group by :"), this), 0, 0);
    setting->addWidget(ComboBoxGroup, 0, 1);
    setting->addWidget(new QLabel(QStringLiteral("Order by :"), this), 1, 0);
    setting->addWidget(ComboBoxOrder, 1, 1);
    ShapeSetting = qoNewGroup(this, "ShapeSetting", "LabelSetting", "ShapeLineSetting",
                              QStringLiteral("Setting"), LabelSetting, ShapeLineSetting, setting);

    EditTglAwal = new TqoDateTimePicker(this);
    EditTglAwal->setObjectName(QStringLiteral("EditTglAwal"));
    EditTglAwal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditTglAkhir = new TqoDateTimePicker(this);
    EditTglAkhir->setObjectName(QStringLiteral("EditTglAkhir"));
    EditTglAkhir->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Row 0 is the start and row 1 the end of the period: periodCaption finds the captions by
    // these positions.
    auto* periode = new QGridLayout;
    periode->addWidget(new QLabel(QStringLiteral("Mulai Tgl :"), this), 0, 0);
    periode->addWidget(EditTglAwal, 0, 1);
    periode->addWidget(new QLabel(QStringLiteral("s/d Tgl :"), this), 1, 0);
    periode->addWidget(EditTglAkhir, 1, 1);
    ShapePeriode = qoNewGroup(this, "ShapePeriode", "LabelPeriode", "ShapeLinePeriode",
                              QStringLiteral("Periode"), LabelPeriode, ShapeLinePeriode, periode);

    PanelStatus = new QWidget(this);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    LabelUser = new QLabel(PanelStatus);
    LabelUser->setObjectName(QStringLiteral("LabelUser"));
    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(LabelUser);
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(ShapeFilter);
    body->addWidget(ShapeSetting);
    body->addWidget(ShapePeriode);
    body->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelButton);
    layout->addLayout(body, 1);
    layout->addWidget(ShapeLineBottom);
    layout->addWidget(PanelStatus);

    // Bound once, by name and address. Run clears and refills these same four objects and never
    // replaces them, so the bindings hold for the life of the window.
    frxReportDefault.setDataset(QStringLiteral("frxDBDataset"), &frxDBDataset);
    frxReportDefault.setDataset(QStringLiteral("frxDBDatasetD1"), &frxDBDatasetD1);
    frxReportDefault.setDataset(QStringLiteral("frxDBDatasetD2"), &frxDBDatasetD2);
    frxReportDefault.setDataset(QStringLiteral("frxDBDatasetSetting"), &frxDBDatasetSetting);
    frxReportDefault.setEnvironment(SystemReportEnvironment());
}

TFormqoReport::~TFormqoReport() = default;

void TFormqoReport::initialize()
{
    ApplyColors();
}

void TFormqoReport::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintForm(this, c.FormLightColor, {ShapeLineBottom}, c.FormDarkColor);
    qoPaintPanel(PanelButton, c.FormLightColor);
    qoPaintPanel(PanelStatus, c.FormLightColor);
    qoPaintGroup(c, ShapeFilter, ShapeLineFilter, LabelFilter);
    qoPaintGroup(c, ShapeSetting, ShapeLineSetting, LabelSetting);
    qoPaintGroup(c, ShapePeriode, ShapeLinePeriode, LabelPeriode);
}

// Only the developer's user id may open the designer; without a user the answer is no.
bool TFormqoReport::MayDesign() const
{
    return User && User->IdMUser == TDBMUser::DeveloperId;
}

// Called by showEvent each time the program shows the window, so the two built-in choices and the
// period go back to their defaults on every opening. The filter editors are not touched here.
void TFormqoReport::FormShow()
{
    // Taken on the first show only: after that the title already carries the company's caption,
    // which would otherwise be built into itself again.
    if (BaseCaption.isNull()) BaseCaption = windowTitle();
    setWindowTitle(CompanyCaption(Global->Setting->Company.Name, BaseCaption));
    LabelUser->setText(QStringLiteral("User : ") + User->KdMUser);
    // Hiding Show leaves Save in its place.
    ActionShow->setVisible(AllowShow);
    ActionSaveToExcel->setVisible(AllowSaveToExcel);
    ActionDesignReport->setVisible(MayDesign());
    for (QComboBox* c : {ComboBoxGroup, ComboBoxOrder})
        if (c->count() > 0) c->setCurrentIndex(0);
    // The period starts as the whole current month, both ends at midnight: opened on 15 February
    // 2024 it runs from 01/02/2024 to 29/02/2024.
    const QDate today = QDate::currentDate();
    EditTglAwal->setDateTime(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
    EditTglAkhir->setDateTime(
        QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), QTime(0, 0)));
    Busy = false;
}

// One run from the filters to the output: order the dates, collect the statements, read the rows,
// let BeforeShow prepare the template, then preview or export. Each way out after the reader
// exists goes through dropAll, so no rows stay in memory between runs.
void TFormqoReport::Run(int Tag)
{
    // A trigger that arrives while a run is still under way is ignored; the run uses members (SQL,
    // the data sets, Reader_) that two runs cannot share.
    if (Busy) return;
    TqoBusyScope busy(Busy);
    // Dates entered the wrong way round are swapped, before the builders and PeriodText read them:
    // 31/03 to 01/03 becomes 01/03 to 31/03. Only when both are shown: with the start hidden by
    // HideStartDate, an end before that unseen start would otherwise be replaced by a date the
    // user never chose.
    if (EditTglAwal->isVisibleTo(this) && EditTglAkhir->isVisibleTo(this) &&
        EditTglAkhir->dateTime() < EditTglAwal->dateTime()) {
        const QDateTime start = EditTglAwal->dateTime();
        EditTglAwal->setDateTime(EditTglAkhir->dateTime());
        EditTglAkhir->setDateTime(start);
    }
    using Builder = void (TFormqoReport::*)(QStringList&);
    // The order is fixed: index 0 is the master, 1 and 2 the details, 3 the setting. The texts,
    // prompts, queries and data sets below are matched by the same index.
    const Builder builders[] = {&TFormqoReport::GetMasterSQL, &TFormqoReport::GetDetail1SQL,
                                &TFormqoReport::GetDetail2SQL, &TFormqoReport::GetSettingSQL};
    QString texts[4];
    for (int i = 0; i < 4; ++i) {
        // The builders share this one list, so it is emptied before each; a builder that adds
        // nothing leaves an empty text, and its statement is skipped further down.
        SQL.clear();
        (this->*builders[i])(SQL);
        texts[i] = SQL.join(QLatin1Char('\n'));
    }
    if (DebugMode) {
        // Shown only, never run: nothing typed there reaches the server.
        const char* prompts[] = {"Master", "Detail 1", "Detail 2", "Setting"};
        // The master is shown even when empty, the others only where they have a text.
        for (int i = 0; i < 4; ++i)
            if (i == 0 || !texts[i].trimmed().isEmpty())
                qoFilter::ShowDebug(QStringLiteral("Debug"), QLatin1String(prompts[i]), texts[i]);
        return;
    }
    TqoGridQuery* queries[] = {Query, QueryD1, QueryD2, QuerySetting};
    ReportMemoryDataset* sets[] = {&frxDBDataset, &frxDBDatasetD1, &frxDBDatasetD2, &frxDBDatasetSetting};
    for (ReportMemoryDataset* s : sets) s->clear();
    auto closeAll = [&] {
        for (int i = 3; i >= 0; --i) queries[i]->Close();
    };
    // Set after the debug branch, so a run that only shows its statements leaves the text of the
    // last real run in place.
    MasterSQLText = texts[0];
    // An empty statement: its builder could not prepare it and has shown why.
    if (texts[0].trimmed().isEmpty()) return;
    // The client keeps each result whole: read in parts, one part's result is held at a time
    // beside the data sets. Here only the first part of each: the preview reads the rest as
    // it lays the pages out. The rows go when the preview closes.
    TqoReportReader reader(Global->Connection, PartRows);
    // The reader goes first, as it still works on the queries and data sets; then the queries
    // close, the last one first, and the rows are dropped. It returns nothing, so a failing step
    // can write "return dropAll()".
    auto dropAll = [&] {
        reader.Close();
        closeAll();
        for (ReportMemoryDataset* s : sets) s->clear();
        reportReleaseFreedMemory();
    };
    if (!reader.Open(Query, texts[0], frxDBDataset)) return dropAll();  // error shown
    // Checked before the details are opened: without master rows their statements are not sent at
    // all.
    if (frxDBDataset.rowCount() == 0) {
        dropAll();
        Global->ShowInfo(QStringLiteral("Data tidak ada."));
        return;
    }
    // An empty text leaves its data set empty and is no error; a statement that fails ends the
    // whole run.
    for (int i = 1; i < 4; ++i)
        if (!texts[i].trimmed().isEmpty() && !reader.Open(queries[i], texts[i], *sets[i])) return dropAll();
    // A workbook is written from the whole: read first, with the progress of a long run.
    if (Tag != 0 && !reader.ReadAll(this)) return dropAll();
    // Reset before BeforeShow, since LoadTemplateOrBuiltIn and ReadAllRows, which raise these
    // flags, are meant to be called from there.
    TemplateFailed_ = false;
    ReadFailed_ = false;
    Reader_ = &reader;
    BeforeShow();
    // An unreadable template has been shown as an error (and rows that could not be read):
    // nothing is shown or written then.
    if (!TemplateFailed_ && !ReadFailed_) {
        if (Tag == 0)
            ShowReport();
        else
            ExportToExcel();
    }
    // It points at a local of this call, so it must be null before Run returns. Between setting it
    // and here there is no return; keep it so, or ReadAllRows could later follow a dangling
    // pointer.
    Reader_ = nullptr;
    dropAll();
}

void TFormqoReport::ShowReport()
{
    // The preview lays the report out itself and keeps its pages packed; rows still to come
    // it reads as it goes.
    frxReportDefault.clearPages();
    TqoReportReader* rest = Reader_;
    // The reader is passed on only while rows are still to come. After BeforeShow has called
    // ReadAllRows it is done, and the preview gets null and works from the data sets alone.
    ReportPreview preview(frxReportDefault, rest && !rest->Done() ? rest : nullptr, this);
    if (!preview.ready()) {
        Global->ShowError(preview.errorString());
        return;
    }
    preview.showError = [this](const QString& m) { Global->ShowError(m); };
    preview.proposeFileName = [this] { return ExcelFileName(QDateTime::currentDateTime()); };
    // The folder is read when the user saves, not when the preview opens, so the dialog starts in
    // the Excel folder as it is set at that moment.
    preview.askSaveFile = [this](const QString& title, const QString& filter, const QString& name) {
        TqoFileDialogOptions o;
        o.Title = title;
        o.Folder = Global->Setting->Path.Excel;
        o.FileName = name;
        o.Filter = filter;
        return Dialogs().SaveFileName(o);
    };
    // Returns when the preview is closed. Until then the reader and the data sets must live, which
    // is why Run drops them only after this method.
    preview.exec();
}

QString TFormqoReport::ExcelFileName(const QDateTime& Now) const
{
    return ExportFileName(BaseCaption, Now);
}

// Needs every row in the data sets, as the writer gets no reader: Run reads them all before it
// comes here. The template's formats are changed for the time of the writing and put back on
// success, failure and cancelling alike.
void TFormqoReport::ExportToExcel()
{
    TqoFileDialogOptions o;
    o.Title = CompanyCaption(Global->Setting->Company.Name, QStringLiteral("Save To Excel"));
    o.Folder = Global->Setting->Path.Excel;
    o.FileName = ExcelFileName(QDateTime::currentDateTime());
    o.Filter = QStringLiteral("Excel file|*.xlsx");
    o.DefaultExt = QStringLiteral("xlsx");
    QString fileName = Dialogs().SaveFileName(o);
    // No name means the dialog was cancelled: nothing is written and nothing said.
    if (fileName.isEmpty()) return;
    // "Rekap" becomes "Rekap.xlsx"; a name that already has a suffix stays as typed.
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".xlsx");

    // The workbook's formats for this export only; the preview keeps its own.
    QList<std::pair<ReportObject*, QString>> changed;
    // Only a format equal to a listed one is exchanged. A 0 under "#,##0;(#,##0);-" prints "-" in
    // the preview; the workbook's two sections leave zero to the first one, so it reads "0" there.
    // The replacements match no entry of the list themselves, so an object is changed at most
    // once.
    for (ReportObject* obj : frxReportDefault.textObjects())
        for (const auto& [from, to] : ExcelFormats)
            if (obj->displayFormat == QLatin1String(from)) {
                changed.append({obj, obj->displayFormat});
                obj->displayFormat = QLatin1String(to);
            }
    QString error;
    TqoProgress progress(this, QStringLiteral("Menyimpan Excel..."));
    const bool ok = ReportXlsxExport::write(frxReportDefault, fileName, &error,
                                            [&progress](int) { return progress.Step(-1); });
    progress.Close();
    // Put back before the result is looked at, so the early return below cannot leave the
    // workbook's formats in the template.
    for (const auto& [obj, format] : changed) obj->displayFormat = format;
    if (!ok) {
        // A cancelled export ends without a message; only a real failure shows the writer's error.
        if (!progress.Cancelled()) Global->ShowError(error);
        return;
    }
    // Remembered only after a successful export, with a closing slash, and saved at once for the
    // next dialog.
    Global->Setting->Path.Excel = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
    Global->Setting->SavePaths();
    Global->ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Save To Excel")));
}

// For a BeforeShow that needs all the rows, such as one that computes over them: reads what the
// run has not read yet. Outside a run there is no reader and the answer is true. After false the
// caller should just return, as Run then produces no output.
bool TFormqoReport::ReadAllRows()
{
    if (Reader_ && !Reader_->ReadAll(this)) {
        ReadFailed_ = true;  // the run shows nothing now
        return false;
    }
    return true;
}

// False has two meanings: a missing file is passed over silently, so a caller can try another
// template, while one that cannot be read has already been shown as an error.
bool TFormqoReport::LoadTemplate(const QString& Name)
{
    const QString path = Global->Setting->Path.Report + Name + QStringLiteral(".fr3");
    if (!QFileInfo::exists(path)) return false;
    if (frxReportDefault.load(path)) return true;
    Global->ShowError(frxReportDefault.errorString());
    return false;
}

// Gives load two places: the file in the report folder and the template of the same name in the
// program's resources (":/report/"). When neither can be used, TemplateFailed_ makes Run end
// without output.
bool TFormqoReport::LoadTemplateOrBuiltIn(const QString& Name)
{
    const QString file = Global->Setting->Path.Report + Name + QStringLiteral(".fr3");
    if (frxReportDefault.load(file, QStringLiteral(":/report/") + Name + QStringLiteral(".fr3")))
        return true;
    TemplateFailed_ = true;
    Global->ShowError(frxReportDefault.errorString());
    return false;
}

void TFormqoReport::AddLikeFilter(QStringList& Sql, const QString& Prefix, const QString& Text)
{
    if (const QString line = SqlLikeLine(Prefix, Text); !line.isEmpty())
        Sql << line;
}

// One text sought in several columns, a hit in any of them being enough. Blank text or no columns
// add no condition. For " ABC " in columns X and Y the text is trimmed and the line reads AND (X
// like p OR Y like p), p being the pattern with % on both sides.
void TFormqoReport::AddLikeAnyFilter(QStringList& Sql, const QStringList& Columns, const QString& Text)
{
    const QString text = Text.trimmed();
    if (text.isEmpty() || Columns.isEmpty())
        return;
    const QString pattern = SqlLikeText(QStringLiteral("%"), text, QStringLiteral("%"));
    QStringList any;
    for (const QString& column : Columns)
        any << column + QStringLiteral(" like ") + pattern;
    // The brackets keep the ORs together: AND binds tighter, and without them a hit in the second
    // column would pass regardless of the other conditions. The line begins with AND, so the
    // statement needs a condition before it.
    Sql << QStringLiteral("  AND (") + any.join(QStringLiteral(" OR ")) + u')';
}

// Also begins with AND and so must follow a first condition. SqlDayRange decides how the days
// Start and End bound the column.
QString TFormqoReport::DateRangeLine(const QString& Column, const QDate& Start, const QDate& End)
{
    return QStringLiteral("  AND ") + SqlDayRange(Column, Start, End) + u' ';
}

// Hides the choice together with its caption. The combo goes on existing, and FormShow keeps it at
// its first entry (or at none when empty), which OrderLine takes as ungrouped.
void TFormqoReport::HideGroupChoice()
{
    ComboBoxGroup->hide();
    if (auto* setting = ShapeSetting->findChild<QGridLayout*>())
        if (QLayoutItem* label = setting->itemAtPosition(0, 0); label && label->widget())
            label->widget()->hide();
}

// Each call takes the next free row: the first new combo lands in row 2, the next in row 3.
// FormShow resets only the two built-in combos, so a choice made here survives closing and
// reopening the window.
QComboBox* TFormqoReport::NewSettingCombo(const char* Name, const QString& Caption)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(Name));
    if (auto* setting = ShapeSetting->findChild<QGridLayout*>()) {
        const int row = setting->rowCount();
        setting->addWidget(new QLabel(Caption, this), row, 0);
        setting->addWidget(combo, row, 1);
    }
    return combo;
}

namespace {
// Null when the grid has no such row or its first cell holds no label, so callers test the result.
QLabel* periodCaption(QFrame* Periode, int Row)
{
    if (auto* grid = Periode->findChild<QGridLayout*>())
        if (QLayoutItem* caption = grid->itemAtPosition(Row, 0))
            return qobject_cast<QLabel*>(caption->widget());
    return nullptr;
}
}  // namespace

void TFormqoReport::SetPeriodCaptions(const QString& Start, const QString& End)
{
    if (QLabel* l = periodCaption(ShapePeriode, 0))
        l->setText(Start);
    if (QLabel* l = periodCaption(ShapePeriode, 1))
        l->setText(End);
}

// The hidden picker keeps the date FormShow gives it, so a builder can still read a start that the
// user does not see. Run never swaps the dates while it is hidden.
void TFormqoReport::HideStartDate()
{
    EditTglAwal->hide();
    if (QLabel* l = periodCaption(ShapePeriode, 0))
        l->hide();
}

// The first added row is row 2, under the start and end dates, so the positions periodCaption uses
// do not move.
void TFormqoReport::AddPeriodRow(const QString& Caption, QWidget* Editor)
{
    if (auto* grid = ShapePeriode->findChild<QGridLayout*>()) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(Caption, this), row, 0);
        grid->addWidget(Editor, row, 1);
    }
}

// Turns a code and name group into one for a document number: the code's editor stays with a new
// caption, and the name's caption, editor and button are hidden.
void TFormqoReport::AsNumberGroup(QGroupBox* Group, const QString& Title)
{
    Group->setTitle(Title);
    auto* grid = qobject_cast<QGridLayout*>(Group->layout());
    if (!grid)
        return;
    if (QLayoutItem* label = grid->itemAtPosition(0, 0))
        if (auto* l = qobject_cast<QLabel*>(label->widget()))
            l->setText(QStringLiteral("No. Bukti :"));
    for (int col = 0; col < 3; ++col)
        if (QLayoutItem* item = grid->itemAtPosition(1, col); item && item->widget())
            item->widget()->hide();
}

// The first entry of "Group by" means ungrouped, so entry n stands for GroupColumns[n - 1]: with
// {X, Y}, entry 2 sorts by Y first. The group's column has to lead, so that the rows of one group
// arrive together. Within it, the second entry of "Order by" puts Tgl before Bukti and the others
// the reverse.
QString TFormqoReport::OrderLine(const QStringList& GroupColumns, const QString& Bukti,
                                       const QString& Tgl) const
{
    const int group = ComboBoxGroup->currentIndex();
    // Catches an empty combo too (index -1) and an entry without a column; the rows then go by Tgl
    // and Bukti, whatever "Order by" says.
    if (group <= 0 || group > GroupColumns.size())
        return QStringLiteral("  ORDER BY ") + Tgl + QStringLiteral(", ") + Bukti;
    const QString key = GroupColumns[group - 1];
    return ComboBoxOrder->currentIndex() == 1
               ? QStringLiteral("  ORDER BY %1, %2, %3").arg(key, Tgl, Bukti)
               : QStringLiteral("  ORDER BY %1, %2, %3").arg(key, Bukti, Tgl);
}

TqoEdit* TFormqoReport::NewFilterEdit(const char* Name)
{
    return filterEdit(this, Name);
}

QPushButton* TFormqoReport::NewBrowseButton(const char* Name)
{
    return browseButton(this, Name);
}

// Code and name of a group share one lookup: the code's editor opens it on filter field 0 and
// takes the code back, the name's on field 1 and takes the name.
void TFormqoReport::AddGroupPickers(TLookupOf Group1, TLookupOf Group2)
{
    AddPicker(EditKode1, ButtonBrowseKode1, Group1, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, Group1, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, Group2, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, Group2, 1, true);
}

QComboBox* TFormqoReport::NewKindChoice()
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("ComboBoxJenis"));
    auto* jenis = new QGridLayout;
    jenis->addWidget(new QLabel(QStringLiteral("Tampilkan :"), this), 0, 0);
    jenis->addWidget(combo, 0, 1);
    jenis->setColumnStretch(1, 1);
    // Put at the top of the filters. NewOptionGroup inserts there too, so of the two the one
    // created later stands above.
    FilterBox()->insertLayout(0, jenis);
    return combo;
}

QBoxLayout* TFormqoReport::FilterBox() const
{
    return ShapeFilter->findChild<QBoxLayout*>(QStringLiteral("LayoutFilter"));
}

// Each button's id is its position in Items, and Buttons is refilled in the same order, so
// Buttons[i] has id i. An item "Per Barang" gets the object name "RadioButtonPerBarang". No button
// is checked here; that is left to the caller.
QGroupBox* TFormqoReport::NewOptionGroup(const QString& Title, const QStringList& Items,
                                         QList<QRadioButton*>& Buttons, std::function<void()> Changed)
{
    auto* group = new QGroupBox(Title, this);
    group->setObjectName(QStringLiteral("RadioGroupFilter"));
    auto* row = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    Buttons.clear();
    for (const QString& item : Items) {
        auto* b = new QRadioButton(item, group);
        b->setObjectName(QStringLiteral("RadioButton") + QString(item).remove(u' '));
        buttons->addButton(b, int(Buttons.size()));
        row->addWidget(b);
        Buttons << b;
    }
    row->addStretch();
    FilterBox()->insertWidget(0, group);
    // A switch toggles two buttons, the old one off and the new one on; only the second calls
    // Changed, so it runs once. Checking a button from code counts as well, as this is the toggle
    // and not the click.
    connect(buttons, &QButtonGroup::idToggled, this, [Changed = std::move(Changed)](int, bool On) {
        if (On && Changed)
            Changed();
    });
    return group;
}

// Suffix completes the object names: "3" gives EditKode3, ButtonBrowseNama3 and GroupBox3. The
// group is returned without a place in any layout, and its editors open nothing until AddPicker
// registers them.
QGroupBox* TFormqoReport::NewCodeNameGroup(const QString& Title, const char* Suffix,
                                           TqoEdit*& Kode, TqoEdit*& Nama,
                                           QPushButton*& BrowseKode, QPushButton*& BrowseNama)
{
    const QByteArray s(Suffix);
    // The joined name lives until the end of the statement, long enough because filterEdit copies
    // it into the object name.
    Kode = filterEdit(this, ("EditKode" + s).constData());
    Nama = filterEdit(this, ("EditNama" + s).constData());
    BrowseKode = browseButton(this, ("ButtonBrowseKode" + s).constData());
    BrowseNama = browseButton(this, ("ButtonBrowseNama" + s).constData());
    QGroupBox* g = filterGroup(this, ("GroupBox" + s).constData(), Kode, BrowseKode, Nama, BrowseNama);
    g->setTitle(Title);
    return g;
}

// Ties an editor to its lookup. The button's click and F4 both end in RunPicker, which finds the
// entry by the editor; with no Button, F4 alone opens the lookup. ByName decides whether the
// chosen row's name or its code is written back.
void TFormqoReport::AddPicker(TqoEdit* Edit, QPushButton* Button, TLookupOf Lookup,
                              int FilterIdx, bool ByName, const QString& Where2Text)
{
    Pickers_.insert(Edit, {std::move(Lookup), FilterIdx, ByName, Where2Text});
    if (Button)
        connect(Button, &QPushButton::clicked, this, [this, Edit] { RunPicker(Edit); });
}

// Opens the editor's lookup, filtered by what is already typed, and writes the chosen row back.
// Nothing happens for an editor that was not registered or when Lookup gives no window.
void TFormqoReport::RunPicker(TqoEdit* Edit)
{
    const auto it = Pickers_.constFind(Edit);
    if (it == Pickers_.constEnd())
        return;
    TFormqoBrowse* lookup = it->Lookup();
    if (!lookup)
        return;
    lookup->DefaultFilterFieldIdx = it->FilterIdx;
    lookup->FilterText = Edit->text();
    lookup->Where2Text = it->Where2Text;
    lookup->exec();
    // Closing the lookup without a choice leaves the text as it was; a read-only editor can be
    // browsed from but is not changed.
    if (lookup->Selected && !Edit->ReadOnly())
        Edit->setText(it->ByName ? lookup->SelectedNama : lookup->SelectedKode);
}

// Works on the editor that has the focus: with the focus on a combo, date or button the cast gives
// null and F4 does nothing.
void TFormqoReport::BrowseField(QObject* Sender)
{
    (void)Sender;
    if (auto* edit = qobject_cast<TqoEdit*>(focusWidget()))
        RunPicker(edit);
}

// A template without this object is passed over, so the same call serves templates that differ in
// their texts.
void TFormqoReport::SetText(const QString& ObjectName, const QString& Text)
{
    if (ReportObject* o = frxReportDefault.FindObject(ObjectName)) o->setText(Text);
}

// The printed name comes from GlobalInfo, not from the setting used for window titles; without
// GlobalInfo both texts are emptied, so a name stored in the template is not printed.
void TFormqoReport::SetCompanyTexts()
{
    const QString name = Global->GlobalInfo ? Global->GlobalInfo->NmComp : QString();
    SetText(QStringLiteral("MemoCompanyNameHeader"), name);
    SetText(QStringLiteral("MemoCompanyNameTitle"), name);
}

void TFormqoReport::SetPeriodText(bool AsOfEndDate)
{
    SetText(QStringLiteral("MemoPeriode"), PeriodText(AsOfEndDate));
}

// Compares days without their times, so a period of one day is written with a single date.
// AsOfEndDate ignores the start, which suits a window that has hidden it.
QString TFormqoReport::PeriodText(bool AsOfEndDate) const
{
    const QString format = QStringLiteral("d MMMM yyyy");
    const QDate start = EditTglAwal->date(), end = EditTglAkhir->date();
    QString text;
    if (AsOfEndDate)
        text = QStringLiteral("Per Tanggal ") + DateText(end, format);
    else if (start == end)
        text = QStringLiteral("Periode ") + DateText(start, format);
    else
        text = QStringLiteral("Periode ") + DateText(start, format) + QStringLiteral(" s/d ") +
               DateText(end, format);
    return text;
}

// Settings are copied in before every run, so a company name or folder changed since the last one
// is used. A folder the user picks comes back through the callback and is saved at once.
bool TFormqoReport::RunReportExcel()
{
    ReportExcel->Output.CompanyName = Global->Setting->Company.Name;
    ReportExcel->Output.ExcelFolder = Global->Setting->Path.Excel;
    ReportExcel->Output.ExcelFolderChosen = [this](const QString& Folder) {
        Global->Setting->Path.Excel = Folder;
        Global->Setting->SavePaths();
    };
    return ReportExcel->Run();
}

void TFormqoReport::showEvent(QShowEvent* event)
{
    TFormqo::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window;
    // resetting then would throw away the period and choices the user has set.
    if (!event->spontaneous()) FormShow();
}

void TFormqoReport::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter neither close the window nor press a button.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        TFormqo::keyPressEvent(event);
    }
}
