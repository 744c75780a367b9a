// A report window reading its statements in parts gives the data sets and the pages of the
// whole read: groups and a master's lines running over part ends, parts that end exactly
// where the rows end, a statement the server cannot keep for parts, and a BeforeShow that
// reads the data sets. The rows come as the server sends them, on a second connection that
// stops with the reader.
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <memory>

#include "forms/qoReportForm.h"
#include "forms/qoRowStream.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportValue.h"
#include "tests/support/GlobalFixture.h"
#include "tests/forms_entry/EntryWindows.h"

using namespace ombrit::test;

namespace {

const char* PartsTemplate = R"(<report><page paper="HalfPage">
  <band type="reportTitle" height="12">
    <text width="120" height="6">Satuan</text>
    <text name="MemoDibaca" top="6" width="120" height="6">x</text></band>
  <band type="groupHeader" height="6" condition='frxDBDataset."Grup"'>
    <text width="80" height="6" bold="true">Grup [frxDBDataset."Grup"]</text></band>
  <band type="masterData" name="MasterData1" dataset="frxDBDataset" height="5">
    <text width="10" height="5">[Line#]</text>
    <text left="10" width="20" height="5">[frxDBDataset."KdMStn"]</text>
    <text left="30" width="40" height="5">[frxDBDataset."Catatan"]</text>
    <text left="70" width="25" height="5" format="dd/mm/yyyy">[frxDBDataset."TglCreate"]</text>
    <text left="95" width="25" height="5" align="right" format="#,##0.00">[frxDBDataset."Nilai"]</text></band>
  <band type="detailData" name="DetailData1" dataset="frxDBDatasetD1" masterField="KdMStn" detailField="KdMStn" height="4">
    <text left="15" width="40" height="4">[Line#]. [frxDBDatasetD1."Lawan"] [frxDBDatasetD1."NmLawan"]</text>
    <text left="95" width="25" height="4" align="right" format="#,##0.0000">[frxDBDatasetD1."Jml"]</text></band>
  <band type="groupFooter" height="5">
    <text left="30" width="40" height="5">Jumlah [COUNT(MasterData1)]</text>
    <text left="95" width="25" height="5" align="right" format="#,##0.00">[SUM(frxDBDataset."Nilai", MasterData1)]</text></band>
  <band type="summary" height="5">
    <text left="95" width="25" height="5" align="right" format="#,##0.0000">[SUM(frxDBDatasetD1."Jml", DetailData1)]</text></band>
  <band type="pageFooter" height="5"><text width="60" height="5">Halaman [Page#] dari [TotalPages#]</text></band>
</page></report>)";

// Units with groups by their first letter, a note that is null for some, a day and an amount;
// their lines pair each unit with every unit up to it, so a unit's lines run over part ends.
class TFormStnParts : public TFormqoReport {
public:
    using TFormqoReport::TFormqoReport;

    QString masterSql = "SELECT KdMStn, LEFT(KdMStn, 1) AS Grup, "
                        "IF(MOD(LENGTH(NmMStn), 3) = 0, NULL, NmMStn) AS Catatan, TglCreate, "
                        "CAST(LENGTH(NmMStn) * 1.2500 AS DECIMAL(19,4)) AS Nilai, Aktif "
                        "FROM qoINMStn WHERE Hapus = 0 ORDER BY KdMStn";
    QList<QVariantList> master, detail;
    QStringList fields;
    std::vector<QStringList> pages;

    void GetMasterSQL(QStringList& Sql) override { Sql << masterSql; }
    void GetDetail1SQL(QStringList& Sql) override
    {
        Sql << "SELECT a.KdMStn, b.KdMStn AS Lawan, b.NmMStn AS NmLawan,"
            << "  CAST(LENGTH(b.NmMStn) * 0.3333 AS DECIMAL(19,4)) AS Jml"
            << "FROM qoINMStn a JOIN qoINMStn b ON b.KdMStn <= a.KdMStn"
            << "WHERE a.Hapus = 0 AND b.Hapus = 0 ORDER BY a.KdMStn, b.KdMStn";
    }
    // Reads every value of both data sets, and shows what it read on the report.
    void BeforeShow() override
    {
        ASSERT_TRUE(ReadAllRows());
        const auto rowsOf = [](const ReportDataset& d) {
            QList<QVariantList> rows;
            for (int r = 0; r < d.rowCount(); ++r) {
                QVariantList row;
                for (int f = 0; f < d.fieldCount(); ++f) row << d.value(r, f);
                rows << row;
            }
            return rows;
        };
        master = rowsOf(frxDBDataset);
        detail = rowsOf(frxDBDatasetD1);
        fields = frxDBDataset.fieldNames() + frxDBDatasetD1.fieldNames();
        ASSERT_TRUE(frxReportDefault.loadFromXml(PartsTemplate));
        qint64 units = 0;
        for (int r = 0; r < frxDBDatasetD1.rowCount(); ++r)
            units += frxDBDatasetD1.value(r, "Jml").value<ReportDecimal>().units;
        SetText("MemoDibaca", QString("%1 satuan, %2 baris, %3, terakhir %4")
                                  .arg(master.size()).arg(detail.size()).arg(units)
                                  .arg(frxDBDataset.value(frxDBDataset.rowCount() - 1, "KdMStn").toString()));
    }
    // Every page laid out, each item as a line: object, place, text, value and size.
    void ShowReport() override
    {
        pages.clear();
        ReportPreview preview(frxReportDefault, this);
        ASSERT_TRUE(preview.ready()) << preview.errorString().toStdString();
        for (int i = 0; i < preview.pageCount(); ++i) {
            QStringList items;
            for (const ReportItem& it : preview.page(i).items)
                items << QString("%1 %2,%3 %4x%5 [%6] %7:%8 %9 %10 %11")
                             .arg(it.name).arg(it.rect.x()).arg(it.rect.y()).arg(it.rect.width())
                             .arg(it.rect.height()).arg(it.text).arg(it.value.typeName())
                             .arg(it.value.toString()).arg(it.fontSize).arg(it.overflow)
                             .arg(it.bandSeq);
            pages.push_back(items);
        }
    }
};

class ReportParts : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    void SetUp() override
    {
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
        // 24 live units in five groups, one deleted
        QStringList rows;
        for (int i = 0; i < 24; ++i)
            rows << QString("('%1%2', 'Satuan nomor %3%4', '2024-0%5-1%6 0%6:30:00', %7, 0)")
                        .arg(QChar('A' + i / 5)).arg(i, 2, 10, QChar('0')).arg(i)
                        .arg(QString("x").repeated(i % 4)).arg(1 + i % 9).arg(i % 10).arg(i % 2);
        rows << "('B99', 'Dihapus', '2024-01-01', 1, 1)";
        ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoINMStn (KdMStn, NmMStn, TglCreate, Aktif, Hapus) VALUES " +
                                     rows.join(", ")));
    }
    std::unique_ptr<TFormStnParts> run(int partRows, const QString& masterSql = QString())
    {
        TMUser user;
        std::unique_ptr<TFormStnParts> w(CreateForm<TFormStnParts>(nullptr, &g, &user, 931));
        w->PartRows = partRows;
        if (!masterSql.isEmpty()) w->masterSql = masterSql;
        w->Run(0);
        return w;
    }
};

// Parts of one row, of sizes that split groups and a unit's lines, of sizes that end exactly
// at the last row (the next part is empty: 24 units, 300 lines), and larger than the result.
TEST_F(ReportParts, PartsGiveTheRowsAndPagesOfTheWholeRead)
{
    const auto whole = run(0);
    ASSERT_EQ(whole->master.size(), 24);
    ASSERT_EQ(whole->detail.size(), 300);
    ASSERT_GT(whole->pages.size(), 3u);
    const auto nulls = std::count_if(whole->master.begin(), whole->master.end(),
                                     [](const QVariantList& r) { return r[2].isNull(); });
    EXPECT_GT(nulls, 0);
    EXPECT_LT(nulls, 24);
    for (int partRows : {1, 2, 7, 12, 24, 100, 300, 1000}) {
        SCOPED_TRACE(partRows);
        const auto parts = run(partRows);
        EXPECT_EQ(parts->fields, whole->fields);
        EXPECT_EQ(parts->master, whole->master);
        EXPECT_EQ(parts->detail, whole->detail);
        ASSERT_EQ(parts->pages.size(), whole->pages.size());
        for (size_t p = 0; p < whole->pages.size(); ++p) EXPECT_EQ(parts->pages[p], whole->pages[p]) << "page " << p;
    }
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Error).isEmpty());
}

// A result with two columns of one name cannot be kept on the server: it is read whole, as
// before, and shows the same; a statement in error says so once and shows nothing.
TEST_F(ReportParts, StatementNotKeptIsReadWhole)
{
    const QString twice = "SELECT KdMStn, LEFT(KdMStn, 1) AS Grup, NmMStn AS Catatan, TglCreate, "
                          "CAST(1 AS DECIMAL(19,4)) AS Nilai, KdMStn AS kdmstn FROM qoINMStn "
                          "WHERE Hapus = 0 ORDER BY KdMStn";
    const auto whole = run(0, twice);
    const auto parts = run(5, twice);
    ASSERT_EQ(whole->master.size(), 24);
    EXPECT_EQ(parts->master, whole->master);
    EXPECT_EQ(parts->pages, whole->pages);
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Error).isEmpty());

    const auto failed = run(5, "SELECT NoSuchColumn FROM qoINMStn");
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Error).size(), 1);
    EXPECT_TRUE(failed->pages.empty());
    EXPECT_EQ(failed->frxDBDataset.rowCount(), 0);
}

// A statement that fails after its first part, read whole for a workbook: the error is told
// once the reading's progress box is gone, and nothing is asked or written.
TEST_F(ReportParts, FailureAfterTheFirstPartIsToldWithoutTheProgress)
{
    TMUser user;
    std::unique_ptr<TFormStnParts> w(CreateForm<TFormStnParts>(nullptr, &g, &user, 931));
    w->PartRows = 100;
    // From the thousandth row on, the row's lookup finds more than one unit.
    w->masterSql = "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                   "SELECT i, (SELECT Aktif FROM qoINMStn WHERE i >= 1000) AS Aktif FROM n";
    QList<qsizetype> progressBoxes;
    fx.dialogs.atMessage = [&] { progressBoxes << w->findChildren<QProgressDialog*>().size(); };
    w->Run(1);
    fx.dialogs.atMessage = nullptr;
    EXPECT_EQ(fx.dialogs.errors().size(), 1);
    EXPECT_EQ(progressBoxes, QList<qsizetype>{0});
    EXPECT_TRUE(fx.dialogs.files.isEmpty());
}

// Columns of every kind a report reads give the values of the whole read: whole numbers of
// each width, signed and not, decimals, floating numbers, days, moments, times, texts empty
// and null, binary.
TEST_F(ReportParts, RowsAsTheServerSendsThemHoldTheValuesOfTheWholeRead)
{
    const QString kinds =
        "SELECT KdMStn, CAST(LENGTH(NmMStn) AS SIGNED) - 15 AS Besar, CAST(LENGTH(NmMStn) AS UNSIGNED) AS Positif, "
        "Aktif, CAST(12345678901 * LENGTH(NmMStn) AS SIGNED) AS Lebar, CAST(LENGTH(NmMStn) / 7 AS DOUBLE) AS Pecahan, "
        "CAST(-LENGTH(NmMStn) * 0.0125 AS DECIMAL(19,4)) AS Nilai, DATE(TglCreate) AS Tgl, TglCreate, "
        "TIME(TglCreate) AS Jam, IF(LENGTH(NmMStn) > 16, '', NmMStn) AS Catatan, NULL AS Kosong, "
        "CAST(KdMStn AS BINARY) AS Biner, LEFT(KdMStn, 1) AS Grup, TglCreate AS Nilai2 "
        "FROM qoINMStn WHERE Hapus = 0 ORDER BY KdMStn";
    const auto whole = run(0, kinds);
    ASSERT_EQ(whole->master.size(), 24);
    for (int partRows : {1, 5, 1000}) {
        SCOPED_TRACE(partRows);
        const auto parts = run(partRows, kinds);
        EXPECT_EQ(parts->fields, whole->fields);
        for (int f = 0; f < whole->frxDBDataset.fieldCount(); ++f)
            EXPECT_EQ(parts->frxDBDataset.fieldType(f), whole->frxDBDataset.fieldType(f)) << f;
        ASSERT_EQ(parts->master.size(), whole->master.size());
        for (int r = 0; r < whole->master.size(); ++r)
            for (int f = 0; f < whole->master[r].size(); ++f) {
                const QVariant a = parts->master[r][f], b = whole->master[r][f];
                EXPECT_EQ(a.metaType(), b.metaType()) << r << " " << f;
                EXPECT_EQ(a, b) << r << " " << f << " " << a.toString().toStdString() << " / " << b.toString().toStdString();
                EXPECT_EQ(a.isNull(), b.isNull()) << r << " " << f;
            }
        EXPECT_EQ(parts->pages, whole->pages);
    }
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Error).isEmpty());
}

// Stopped while the server still works on the statement, the read ends then, and its
// connection is gone; a statement that fails is told in the server's words.
TEST_F(ReportParts, StoppedStreamEndsTheServersWorkAndItsConnection)
{
    const QString mark = "SELECT SLEEP(600) AS Tidur, 'qoRowStreamStop' AS Tanda";
    auto stream = std::make_unique<TqoRowStream>(g.Connection, mark);
    ASSERT_TRUE(stream->Start());
    QSqlQuery q(g.Connection->Handle());
    qlonglong id = 0;
    const auto running = [&] {
        q.exec("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO LIKE '%qoRowStreamStop%' "
               "AND INFO NOT LIKE '%PROCESSLIST%'");
        id = q.next() ? q.value(0).toLongLong() : 0;
        return id != 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(running, 60000));
    stream->Stop();  // would wait out the sleep were the server's work not ended
    EXPECT_FALSE(stream->Error().isValid());
    const auto gone = [&] {
        return q.exec(QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id)) &&
               q.next() && q.value(0).toInt() == 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(gone, 60000));

    TqoRowStream failed(g.Connection, "SELECT NoSuchColumn FROM qoINMStn");
    ASSERT_TRUE(failed.Start());
    ReportMemoryDataset data;
    EXPECT_FALSE(failed.ReadInto(data, 10));
    EXPECT_TRUE(failed.Error().databaseText().contains("NoSuchColumn")) << failed.Error().text().toStdString();
}

}  // namespace
