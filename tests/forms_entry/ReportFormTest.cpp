// The report window base: the run of its four statements over qoINMStn, the empty result,
// the diagnostic mode, the Excel export and the preview with the template's named texts.
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QGroupBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "forms/qoReportForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYGlobalInfo.h"
#include "platform/report/ReportPreview.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

// A report of units; the detail statement only when asked for.
class TFormStnReport : public TFormqoReport {
public:
    using TFormqoReport::TFormqoReport;

    QString detailSql;
    int beforeShows = 0;
    QStringList seenStatements;  // the SQL the master query ran
    bool detailsClosed = false;
    int detailRows = -1;
    QStringList periodTexts;
    using TFormqoReport::NewOptionGroup;

    void GetMasterSQL(QStringList& Sql) override
    {
        Sql << "SELECT KdMStn, NmMStn FROM qoINMStn"
            << "WHERE Hapus = 0 AND TglCreate >= " + SqlDate(EditTglAwal->date()) +
                   " AND TglCreate < " + SqlDate(EditTglAkhir->date().addDays(1))
            << "ORDER BY KdMStn";
    }
    void GetDetail1SQL(QStringList& Sql) override
    {
        if (!detailSql.isEmpty()) Sql << detailSql;
    }
    void BeforeShow() override
    {
        ++beforeShows;
        seenStatements << Query->SQL();
        detailsClosed = !QueryD1->Active() && !QueryD2->Active() && !QuerySetting->Active();
        detailRows = frxDBDatasetD1.rowCount() + frxDBDatasetD2.rowCount() + frxDBDatasetSetting.rowCount();
        LoadTemplate("qoINLStnTest");
        SetCompanyTexts();
        SetPeriodText();
        if (ReportObject* o = frxReportDefault.FindObject("MemoPeriode")) periodTexts << o->text;
    }
};

const char* Template = R"(<?xml version="1.0" encoding="UTF-8"?>
<report><page paper="A4">
  <band type="reportTitle" height="20">
    <text name="MemoCompanyNameTitle" width="100" height="6">x</text>
    <text name="MemoPeriode" top="8" width="100" height="6">x</text></band>
  <band type="masterData" dataset="frxDBDataset" height="6">
    <text width="30" height="6">[frxDBDataset."KdMStn"]</text>
    <text left="30" width="60" height="6">[frxDBDataset."NmMStn"]</text></band>
</page></report>)";

class ReportForm : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser dev, ksr;
    QTemporaryDir dir;
    std::unique_ptr<TFormStnReport> w;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Developer = {"dev", "devpass"};
        g.Setting->Company.Name = "PT Uji";
        g.Setting->Path.Report = dir.path() + "/";
        g.Setting->Path.Excel = dir.path() + "/";
        g.GlobalInfo->NmComp = "PT Uji Sejahtera";
        TDBMUser users(nullptr, &g);
        users.GetById(TDBMUser::DeveloperId, dev);
        users.GetById(addUser(g, "ksr", "rahasia", addLevel(g, "GUDANG", 5)), ksr);
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
        const QString today = SqlDate(QDate::currentDate());
        ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoINMStn (KdMStn, NmMStn, TglCreate, Aktif) VALUES "
                                     "('PCS', 'Pieces', " + today + ", 1), ('KG', 'Kilo/gram', " + today + ", 1)"));
        QFile f(dir.filePath("qoINLStnTest.fr3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Template);
    }
    void open(TMUser& user, bool allowShow = true)
    {
        w.reset(CreateForm<TFormStnReport>(nullptr, &g, &user, 931));
        w->setWindowTitle("Laporan Satuan / Bulan");
        w->AllowShow = allowShow;
        showActive(w.get());
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { ombrit::test::press(w.get(), key, mods); }
};

TEST_F(ReportForm, ShowsTheCurrentMonthAndTheUser)
{
    open(ksr);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->windowTitle(), "PT Uji - Laporan Satuan / Bulan");
    EXPECT_EQ(w->LabelUser->text(), "User : ksr");
    EXPECT_EQ(w->EditTglAwal->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->EditTglAkhir->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_TRUE(w->ButtonShow->isVisible());
    EXPECT_TRUE(w->ButtonSaveToExcel->isVisible());
    EXPECT_EQ(w->ExcelFileName(QDateTime(QDate(2024, 2, 3), QTime(4, 5))),
              "Laporan Satuan  Bulan - 20240203_0405");
}

// Show: dates given the wrong way round are swapped first; with only the master statement
// the other queries stay closed and their data sets empty; the preview shows the template's
// named texts; an empty result says so and shows nothing.
TEST_F(ReportForm, ShowRunsTheStatementsAndPreviewsTheTemplate)
{
    open(ksr);
    const QDate today = QDate::currentDate();
    w->EditTglAwal->setDate(today);
    w->EditTglAkhir->setDate(today.addDays(-1));
    QStringList previewTexts;
    whenModal([&](QWidget* m) {
        auto* preview = qobject_cast<ReportPreview*>(m);
        ASSERT_NE(preview, nullptr);
        for (int i = 0; i < preview->pageCount(); ++i)
            for (const ReportItem& item : preview->page(i).items) previewTexts << item.text;
    });
    press(Qt::Key_F2);
    EXPECT_EQ(w->EditTglAwal->date(), today.addDays(-1));
    EXPECT_EQ(w->EditTglAkhir->date(), today);
    ASSERT_EQ(w->beforeShows, 1);
    EXPECT_TRUE(w->seenStatements.first().contains(SqlDate(today.addDays(-1))));
    EXPECT_TRUE(w->detailsClosed);
    EXPECT_EQ(w->detailRows, 0);
    const QLocale loc;
    const QString period = "Periode " + loc.toString(today.addDays(-1), "d MMMM yyyy") + " s/d " +
                           loc.toString(today, "d MMMM yyyy");
    EXPECT_EQ(w->periodTexts, QStringList{period});
    EXPECT_TRUE(previewTexts.contains("PT Uji Sejahtera"));
    EXPECT_TRUE(previewTexts.contains(period));
    EXPECT_TRUE(previewTexts.contains("Kilo/gram"));
    EXPECT_FALSE(w->Query->Active());
    EXPECT_FALSE(w->Busy);

    // A month without units: the information and nothing else.
    w->EditTglAwal->setDate(QDate(2001, 1, 1));
    w->EditTglAkhir->setDate(QDate(2001, 1, 31));
    press(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
    EXPECT_EQ(w->beforeShows, 1);
}

// A period date typed and F2 pressed with the cursor still in it: the report is of the date
// typed; one that is no date is refused naming the field and quoting it, nothing is run, and
// the typed text stays in the field with the former date kept.
TEST_F(ReportForm, APeriodTypedAndShownInItsFieldIsTheOneRun)
{
    open(ksr);
    const QDate today = QDate::currentDate();
    whenModal([](QWidget* m) { ASSERT_NE(qobject_cast<ReportPreview*>(m), nullptr); });
    w->EditTglAwal->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->EditTglAwal, today.toString("yyyy-MM-dd"));
    press(Qt::Key_F2);
    ASSERT_EQ(w->beforeShows, 1);
    EXPECT_TRUE(w->seenStatements.first().contains("TglCreate >= " + SqlDate(today))) << w->seenStatements.first().toStdString();
    EXPECT_EQ(w->EditTglAwal->date(), today);

    w->EditTglAwal->findChild<QLineEdit*>()->selectAll();  // the focus stayed in it
    QTest::keyClicks(w->EditTglAwal, "31/04/2026");
    fx.dialogs.clear();
    press(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{"Mulai Tgl: Tanggal '31/04/2026' tidak ada."});
    EXPECT_EQ(w->beforeShows, 1);
    EXPECT_EQ(w->EditTglAwal->date(), today);
    EXPECT_EQ(w->EditTglAwal->findChild<QLineEdit*>()->text(), "31/04/2026");
    EXPECT_TRUE(w->EditTglAwal->hasFocus());
}

TEST_F(ReportForm, DebugModeShowsTheGivenStatementsAndRunsNothing)
{
    open(ksr);
    w->detailSql = "SELECT 1 AS Satu";
    press(Qt::Key_F7, Qt::AltModifier);
    ASSERT_TRUE(w->DebugMode);
    press(Qt::Key_F2);
    EXPECT_EQ(w->beforeShows, 0);
    ASSERT_EQ(fx.dialogs.shown.size(), 2);  // Master and Detail 1; the blank ones are not shown
    EXPECT_EQ(fx.dialogs.shown[0].caption, "Debug");
    EXPECT_TRUE(fx.dialogs.shown[0].text.startsWith("Master"));
    EXPECT_TRUE(fx.dialogs.shown[0].text.contains("SELECT KdMStn, NmMStn FROM qoINMStn"));
    EXPECT_TRUE(fx.dialogs.shown[1].text.startsWith("Detail 1"));
    EXPECT_TRUE(fx.dialogs.shown[1].text.contains("SELECT 1 AS Satu"));
    EXPECT_EQ(fx.dialogs.shown[1].kind, TqoDialogService::Information);  // shown, not edited
    press(Qt::Key_F7, Qt::AltModifier);
    EXPECT_FALSE(w->DebugMode);
}

// A report that only exports: Save alone, in Show's place; the workbook is written under the
// proposed name and the folder remembered.
// The preview's saves propose the report's export name with the file's type, in the Excel
// folder; a name given without extension is saved with it.
TEST_F(ReportForm, PreviewSavesProposeTheReportNameAndType)
{
    open(ksr);
    QTemporaryDir out;
    fx.dialogs.fileNames = {out.filePath("satuan"), out.filePath("satuan")};
    QStringList exported;
    whenModal([&](QWidget* m) {
        auto* preview = qobject_cast<ReportPreview*>(m);
        ASSERT_NE(preview, nullptr);
        QObject::connect(preview, &ReportPreview::reportExported, [&](const QString& p) { exported << p; });
        QSignalSpy loaded(preview, &ReportPreview::loaded);
        preview->findChild<QPushButton*>("ButtonSavePdf")->click();
        preview->findChild<QPushButton*>("ButtonSaveExcel")->click();
        if (preview->loading()) EXPECT_TRUE(loaded.wait());
        preview->reject();
    });
    press(Qt::Key_F2);
    const struct {
        const char* filter;
        const char* extension;
    } cases[] = {{"PDF (*.pdf)", "pdf"}, {"Excel file (*.xlsx)", "xlsx"}};
    ASSERT_EQ(fx.dialogs.files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const TqoFileDialogOptions& f = fx.dialogs.files[i];
        EXPECT_EQ(TqoDialogService::QtFilter(f.Filter), cases[i].filter);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Laporan Satuan  Bulan - \\d{8}_\\d{4}\\.%1$").arg(cases[i].extension))
                        .match(f.FileName).hasMatch()) << f.FileName.toStdString();
        EXPECT_EQ(f.Folder, dir.path() + "/");
    }
    EXPECT_EQ(exported, QStringList({out.filePath("satuan.pdf"), out.filePath("satuan.xlsx")}));
    EXPECT_TRUE(QFile::exists(out.filePath("satuan.pdf")));
    EXPECT_TRUE(QFile::exists(out.filePath("satuan.xlsx")));
}

TEST_F(ReportForm, SaveToExcelWritesTheWorkbook)
{
    open(ksr, /*allowShow=*/false);
    EXPECT_FALSE(w->ButtonShow->isVisible());
    EXPECT_TRUE(w->ButtonSaveToExcel->isVisible());
    press(Qt::Key_F2);  // Show is hidden: nothing runs
    EXPECT_EQ(w->beforeShows, 0);

    QTemporaryDir out;
    const QString file = out.filePath("satuan.xlsx");
    fx.dialogs.fileNames = {file};
    press(Qt::Key_F5);
    ASSERT_EQ(fx.dialogs.files.size(), 1);
    EXPECT_EQ(fx.dialogs.files[0].Title, "PT Uji - Save To Excel");
    EXPECT_EQ(fx.dialogs.files[0].Folder, dir.path() + "/");
    EXPECT_TRUE(fx.dialogs.files[0].FileName.startsWith("Laporan Satuan  Bulan - "));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(g.Setting->Path.Excel, out.path() + "/");
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Save To Excel selesai."});

    // A cancelled save dialog ends the export silently.
    fx.dialogs.clear();
    press(Qt::Key_F5);
    EXPECT_EQ(fx.dialogs.files.size(), 1);
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Information).isEmpty());
}

// Written or failed, the export's progress box is gone before the outcome is told.
TEST_F(ReportForm, SaveToExcelClosesItsProgressBeforeTheOutcome)
{
    open(ksr, /*allowShow=*/false);
    QTemporaryDir out;
    const struct {
        QString file;
        TqoDialogService::Kind told;
    } cases[] = {
        {out.filePath("satuan.xlsx"), TqoDialogService::Information},
        {out.filePath("tidak-ada/satuan.xlsx"), TqoDialogService::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        fx.dialogs.clear();
        fx.dialogs.fileNames = {c.file};
        // A progress box still there at the message comes up over it once its second is up.
        QList<qsizetype> progressBoxes;
        fx.dialogs.atMessage = [&] { progressBoxes << w->findChildren<QProgressDialog*>().size(); };
        press(Qt::Key_F5);
        ASSERT_EQ(fx.dialogs.shown.size(), 1);
        EXPECT_EQ(fx.dialogs.shown[0].kind, c.told);
        EXPECT_EQ(progressBoxes, QList<qsizetype>{0});
        fx.dialogs.atMessage = nullptr;
    }
    EXPECT_TRUE(QFile::exists(out.filePath("satuan.xlsx")));
}

TEST_F(ReportForm, OnlyTheDeveloperMayOpenTheDesigner)
{
    open(ksr);
    EXPECT_FALSE(w->ActionDesignReport->isVisible());
    EXPECT_FALSE(w->MayDesign());
    open(dev);
    EXPECT_TRUE(w->ActionDesignReport->isVisible());
    bool designer = false;
    whenModal([&](QWidget* m) { designer = m->inherits("ReportDesigner"); });
    press(Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(designer);
}

// Without a folder of the user's choosing, the preview's saves open in Ombrit/ of the user's
// documents, which a new build or checkout leaves alone, never in the program's folder (the
// build folder), also where an earlier run stored that folder.
TEST_F(ReportForm, PreviewSavesOpenInAFolderTheUserKeeps)
{
    const QString program = TqoSetting::ProgramFolder(g.Setting->ExeFileName);
    const QString kept = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Ombrit/";
    ASSERT_TRUE(QDir().mkpath(program + "Excel"));
    for (const QString& stored : {QString(), program + "Excel/"}) {
        SCOPED_TRACE(stored.toStdString());
        g.Setting->Path.Excel = stored;
        g.Setting->SavePaths();
        g.Setting->LoadPaths();
        fx.dialogs.clear();
        open(ksr);
        whenModal([&](QWidget* m) {
            auto* preview = qobject_cast<ReportPreview*>(m);
            ASSERT_NE(preview, nullptr);
            preview->findChild<QPushButton*>("ButtonSavePdf")->click();
            preview->reject();
        });
        press(Qt::Key_F2);
        ASSERT_EQ(fx.dialogs.files.size(), 1);
        const QString folder = fx.dialogs.files[0].Folder;
        EXPECT_EQ(folder, kept);
        EXPECT_FALSE(folder.startsWith(program)) << folder.toStdString();
        EXPECT_FALSE(folder.startsWith(QCoreApplication::applicationDirPath())) << folder.toStdString();
    }
}

}  // namespace

// An option group: on top of the filters, its buttons in the items' order and named after
// them, none chosen at first; choosing one runs the window's handler once, choosing it again
// nothing.
TEST_F(ReportForm, OptionGroupTellsTheChoice)
{
    open(ksr);
    QList<QRadioButton*> buttons;
    QStringList chosen;
    QGroupBox* group = w->NewOptionGroup("Tampilkan", {"Giro Masuk", "Giro Keluar"}, buttons, [&] {
        for (QRadioButton* b : buttons)
            if (b->isChecked())
                chosen << b->objectName();
    });
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(group->objectName(), "RadioGroupFilter");
    EXPECT_EQ(group->title(), "Tampilkan");
    // Above the base's groups, below the section's caption.
    const QLayout* filters = w->ShapeFilter->findChild<QLayout*>("LayoutFilter");
    ASSERT_TRUE(filters);
    EXPECT_EQ(filters->itemAt(0)->widget(), group);
    EXPECT_EQ(filters->itemAt(1)->widget(), w->GroupBox1);
    EXPECT_EQ(buttons[1]->text(), "Giro Keluar");
    EXPECT_FALSE(buttons[0]->isChecked() || buttons[1]->isChecked());
    buttons[1]->setChecked(true);
    buttons[0]->setChecked(true);
    buttons[0]->setChecked(true);
    EXPECT_EQ(chosen, (QStringList{"RadioButtonGiroKeluar", "RadioButtonGiroMasuk"}));
    EXPECT_FALSE(buttons[1]->isChecked());
}
