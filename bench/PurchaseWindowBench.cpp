// A clerk's purchase invoice windows at three years of data, each step against what a MariaDB
// developer would write for the same rows, interleaved:
//   list  the invoice list opened (its first page of 50 by number) / the page's statement;
//   open  an invoice of 20 lines opened for edit / its header and lines in two statements;
//   line  a 21st line typed (code, quantity, price) and posted / the item's row by its code;
//   save  the invoice of 20 lines saved (its remark changed) / the header updated, the items'
//         stock lock rows written and their stock read, the lines written again in one
//         statement, the log row, in one transaction: every row the save writes.
// On two books (argument "posted"): 0, the generated trading company of bench/StockData
// (2021 to 2023, never posted: a stock is read from every document since the start); 1, the
// posting benchmark's books of 1,000 documents of every kind a month, 36 months posted with
// the month-end figures the posting run keeps, the 37th open. The invoice of 20 lines is made
// once in the last open month and reused; each save leaves it as it was.
#include <QApplication>
#include <QKeyEvent>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/BenchSupport.h"
#include "bench/PostingData.h"
#include "bench/StockData.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "purchasing/qoAPTBeliForm.h"
#include "purchasing/qoAPTBeliInputForm.h"

namespace {

constexpr int kMenu = 212;
const QString kBukti = QStringLiteral("BL/BENCH/20");
constexpr int kLines = 20;

QString scalar(TqoDBMySQL* Connection, const QString& Text)
{
    QSqlQuery q(Connection->Handle());
    return q.exec(Text) && q.next() ? q.value(0).toString() : QString();
}

bool run(TqoDBMySQL* Connection, const QString& Text)
{
    QSqlQuery q(Connection->Handle());
    return q.exec(Text);
}

constexpr int kPostedMonths = 36;

// The invoice of 20 lines on Day: 20 stocked items (ids 101, 113, ...: none a cost item) of
// 10 at 12,500, 11 % tax.
int invoiceOf20(TqoDBMySQL* Connection, const QDate& Day)
{
    // The generated suppliers have no currency of their own: the window would take none.
    if (!run(Connection, QStringLiteral("UPDATE qoAPMSup SET IdMCurrencyDefault = 1 WHERE IdMSup = 7")) ||
        !run(Connection, QStringLiteral("UPDATE qoAPTBeli SET IdMCurrency = 1 WHERE BuktiTBeli = '") + kBukti +
                             QStringLiteral("'")))
        return 0;
    const QString found = scalar(Connection, QStringLiteral("SELECT IdTBeli FROM qoAPTBeli WHERE BuktiTBeli = '") +
                                                 kBukti + QStringLiteral("' AND Hapus = 0"));
    if (!found.isEmpty())
        return found.toInt();
    const QString day = Day.toString(Qt::ISODate);
    if (!run(Connection, QStringLiteral("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, IdMCurrency, Kurs, "
                                        "PPNP, Keterangan, IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) "
                                        "VALUES ('%1', '%2', 7, 1, 1, 11, 'Pembelian 20 barang', 1, '%2', 1, '%2')")
                             .arg(kBukti, day)))
        return 0;
    const int id = scalar(Connection, QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    if (!run(Connection, QStringLiteral("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, "
                                        "HPPTotal, Keterangan) SELECT %1, IdMBrg, 10, 12500, 125000, 12500, 125000, "
                                        "'' FROM qoINMBrg WHERE IdMBrg IN (SELECT 89 + 12 * seq FROM seq_1_to_%2) "
                                        "ORDER BY IdMBrg")
                             .arg(id)
                             .arg(kLines)) ||
        !run(Connection, QStringLiteral("UPDATE qoAPTBeli SET Bruto = 2500000, DPP = 2500000, PPNV = 275000, "
                                        "Netto = 2775000 WHERE IdTBeli = %1")
                             .arg(id)))
        return 0;
    return id;
}

struct Data {
    QString error;
    TqoGlobal* global = nullptr;
    TMUser user = bench::developer();
    int id = 0;
};

Data& data(benchmark::State& state)
{
    static Data sets[2];
    const bool posted = state.range(0) != 0;
    Data& d = sets[posted];
    if (d.global || !d.error.isEmpty())
        return d;
    QDate day(2023, 12, 20);
    if (posted) {
        static std::unique_ptr<TqoGlobal> books;
        books = bench::postingData(state, 1000, kPostedMonths);
        if (!books) {
            d.error = QStringLiteral("the posted books could not be made");
            return d;
        }
        bench::atExit([] { books.reset(); });
        d.global = books.get();
        day = bench::postingFirstMonth().addMonths(kPostedMonths).addDays(19);
    } else {
        bench::StockData& stock = bench::stockData(3);
        if (!stock.error.isEmpty()) {
            d.error = stock.error;
            return d;
        }
        d.global = stock.global.get();
    }
    d.id = invoiceOf20(d.global->Connection, day);
    if (d.id == 0)
        d.error = QStringLiteral("the invoice of 20 lines could not be made");
    return d;
}

std::unique_ptr<TFormqoAPTBeliInput> openInvoice(Data& d, TTBeli& Record)
{
    if (!TDBTBeli(nullptr, d.global).GetById(d.id, Record))
        return nullptr;
    std::unique_ptr<TFormqoAPTBeliInput> w(
        CreateForm<TFormqoAPTBeliInput>(nullptr, d.global, &d.user, kMenu, &Record, 2));
    w->show();
    return w;
}

// The grid column of a line field, -1 without one.
int column(TFormqoAPTBeliInput& w, const char* Field)
{
    for (int c = 0; c < w.DataSource->Columns().size(); ++c)
        if (w.DataSource->Columns()[c].FieldName == QLatin1String(Field))
            return c;
    return -1;
}

// One more line typed into the grid below the last, cell by cell as the cell editor commits.
bool typeLine(TFormqoAPTBeliInput& w, const QString& Kode)
{
    TqoMemDataSet* ds = w.ClientDataSet;
    w.DBGrid->setFocus();
    w.DBGrid->setCurrentIndex(w.DataSource->index(ds->RecordCount() - 1, 0));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.DBGrid, &down);  // Down on the last line appends one
    for (const auto& [field, value] : {std::pair<const char*, QString>{"KdMBrg", Kode},
                                       {"Qty", QStringLiteral("3")}, {"HrgStn", QStringLiteral("12500")}}) {
        const int c = column(w, field);
        if (c < 0 || !w.DataSource->setData(w.DataSource->index(ds->CurrentRow(), c), value))
            return false;
    }
    return ds->Post();
}

// The list's first page by number: the page's keys through the number's index, then the
// list's columns for those rows only.
QString bestListPage()
{
    return QStringLiteral("SELECT MasterTable.* FROM (SELECT IdTBeli FROM qoAPTBeli WHERE Hapus = 0 ORDER BY "
                          "BuktiTBeli, IdTBeli LIMIT 50) K JOIN (") +
           TDBTBeli::BuildListSql(false) +
           QStringLiteral(") MasterTable ON (MasterTable.IdTBeli = K.IdTBeli) ORDER BY BuktiTBeli, IdTBeli");
}

void BM_PurchaseInvoiceList(benchmark::State& state)
{
    Data& d = data(state);
    if (!d.error.isEmpty())
        return state.SkipWithError(d.error.toStdString().c_str());
    TqoDBMySQL* connection = d.global->Connection;
    QString page;
    {
        std::unique_ptr<TFormqoAPTBeli> w(CreateForm<TFormqoAPTBeli>(nullptr, d.global, d.user, kMenu, QString()));
        w->show();
        page = w->FilterSQL(true);
        if (w->DataSource->rowCount() != 50)
            return state.SkipWithError("the list did not open on a page of 50");
    }
    if (!bench::sameResult(state, connection, {page, bestListPage()}))
        return;
    bench::compare(state,
                   {{"window",
                     [&] {
                         std::unique_ptr<TFormqoAPTBeli> w(
                             CreateForm<TFormqoAPTBeli>(nullptr, d.global, d.user, kMenu, QString()));
                         w->show();
                         return qint64(w->DataSource->rowCount());
                     }},
                    {"statement", [&] { return bench::readBare(connection, page); }},
                    {"best", [&] { return bench::readBare(connection, bestListPage()); }}},
                   "window", {{"window", "best"}, {"statement", "best"}});
}

// The header with its supplier and currency, and the lines with their items and units.
QString bestHeader(int Id)
{
    return QStringLiteral("SELECT m.*, s.KdMSup, s.NmMSup, c.KdMCurrency, c.NmMCurrency FROM qoAPTBeli m JOIN qoAPMSup "
                          "s ON (s.IdMSup = m.IdMSup) JOIN qoGLMCurrency c ON (c.IdMCurrency = m.IdMCurrency) WHERE "
                          "m.IdTBeli = %1")
        .arg(Id);
}

QString bestLines(int Id)
{
    return QStringLiteral("SELECT d.*, b.KdMBrg, b.NmMBrg, b.MinStock, b.MaxStock, n.KdMStn FROM qoAPTBeliD d JOIN "
                          "qoINMBrg b ON (b.IdMBrg = d.IdMBrg) LEFT JOIN qoINMStn n ON (n.IdMStn = b.IdMStn) WHERE "
                          "d.IdTBeli = %1 ORDER BY d.IdTBeliD")
        .arg(Id);
}

void BM_PurchaseInvoiceOpen(benchmark::State& state)
{
    Data& d = data(state);
    if (!d.error.isEmpty())
        return state.SkipWithError(d.error.toStdString().c_str());
    TqoDBMySQL* connection = d.global->Connection;
    {
        TTBeli r;
        auto w = openInvoice(d, r);
        if (!w || w->ClientDataSet->RecordCount() != kLines || bench::readBare(connection, bestLines(d.id)) != kLines)
            return state.SkipWithError("the invoice did not open with its 20 lines");
    }
    bench::compare(state,
                   {{"window",
                     [&] {
                         TTBeli r;
                         auto w = openInvoice(d, r);
                         return w ? qint64(w->ClientDataSet->RecordCount()) : qint64(-1);
                     }},
                    {"best",
                     [&] {
                         return bench::readBare(connection, bestHeader(d.id)) == 1
                                    ? bench::readBare(connection, bestLines(d.id))
                                    : qint64(-1);
                     }}},
                   "window", {{"window", "best"}});
}

// An item the invoice does not hold.
const QString kNewItem = QStringLiteral("SELECT KdMBrg FROM qoINMBrg WHERE IdMBrg = 1001");

void BM_PurchaseInvoiceAddLine(benchmark::State& state)
{
    Data& d = data(state);
    if (!d.error.isEmpty())
        return state.SkipWithError(d.error.toStdString().c_str());
    TqoDBMySQL* connection = d.global->Connection;
    const QString kode = scalar(connection, kNewItem);
    const QString best = QStringLiteral("SELECT b.*, n.KdMStn FROM qoINMBrg b LEFT JOIN qoINMStn n ON (n.IdMStn = b.IdMStn) "
                                        "WHERE b.KdMBrg = '") +
                         kode + QStringLiteral("' AND b.Hapus = 0");
    TTBeli r;
    auto w = openInvoice(d, r);
    if (!w || kode.isEmpty())
        return state.SkipWithError("the invoice did not open");
    // Each typed line goes again, untimed, as a clerk deletes a line typed by mistake.
    const auto removeTyped = [&] {
        TqoMemDataSet* ds = w->ClientDataSet;
        if (ds->RecordCount() != kLines + 1)
            return false;
        ds->SetRecNo(kLines + 1);
        ds->Delete();
        return ds->RecordCount() == kLines;
    };
    if (!typeLine(*w, kode) || !removeTyped())
        return state.SkipWithError(("the line could not be typed: " + w->ClientDataSet->LastError()).toStdString().c_str());
    bench::compare(state,
                   {{"window", [&] { return typeLine(*w, kode) ? qint64(1) : qint64(-1); }, removeTyped},
                    {"best", [&] { return bench::readBare(connection, best); }}},
                   "window", {{"window", "best"}});
}

void BM_PurchaseInvoiceSave(benchmark::State& state)
{
    Data& d = data(state);
    if (!d.error.isEmpty())
        return state.SkipWithError(d.error.toStdString().c_str());
    TqoDBMySQL* connection = d.global->Connection;
    TTBeli r;
    std::unique_ptr<TFormqoAPTBeliInput> w;
    int saves = 0;
    // Opened, untimed, with a remark of its own: the save has something to write.
    const auto reopen = [&] {
        w.reset();
        w = openInvoice(d, r);
        if (!w)
            return false;
        w->EditKeterangan->setPlainText(QStringLiteral("Pembelian 20 barang, simpan %1").arg(++saves));
        return true;
    };
    // The lines as the window writes them, columns named, read from the invoice itself.
    const QString columns = QStringLiteral("IdTBeliD, IdTBeli, IdTLPBD, IdTPOD, IdMBrg, Qty, HrgStn, DiscP, DiscV, "
                                           "SubTotal, HPP, HPPTotal, Keterangan");
    QStringList values;
    {
        QSqlQuery q(connection->Handle());
        if (!q.exec(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM qoAPTBeliD WHERE IdTBeli = ") +
                    QString::number(d.id) + QStringLiteral(" ORDER BY IdTBeliD")))
            return state.SkipWithError("the lines could not be read");
        while (q.next()) {
            QStringList v;
            for (int c = 0; c < q.record().count(); ++c)
                v << QLatin1Char('\'') + q.value(c).toString() + QLatin1Char('\'');
            values << v.join(QStringLiteral(", "));
        }
    }
    if (values.size() != kLines)
        return state.SkipWithError("the invoice does not hold 20 lines");
    const QString items = scalar(connection, QStringLiteral("SELECT GROUP_CONCAT(IdMBrg ORDER BY IdMBrg) FROM "
                                                            "qoAPTBeliD WHERE IdTBeli = ") +
                                                 QString::number(d.id));
    // The items' stock as the save weighs it, every kind of document, under their rows' locks.
    const bool posted = state.range(0) != 0;
    const QString stock = bench::handStockPosition(
        QDate(2999, 12, 31), items, posted ? kPostedMonths : 0,
        posted ? bench::postingFirstMonth().addMonths(kPostedMonths) : QDate());
    // The items' stock lock rows, written as the save writes them, in one statement.
    QStringList lockRows;
    for (const QString& id : items.split(u','))
        lockRows << QStringLiteral("('stockmbrg") + id + QStringLiteral("', 1)");
    const QString locks = QStringLiteral("INSERT INTO qosylock (NamaLock, Dipakai) VALUES ") +
                          lockRows.join(QStringLiteral(", ")) +
                          QStringLiteral(" ON DUPLICATE KEY UPDATE Dipakai = Dipakai + 1");
    const auto best = [&]() -> qint64 {
        if (!connection->StartTransaction())
            return -1;
        const bool ok =
            run(connection, QStringLiteral("UPDATE qoAPTBeli SET Keterangan = 'Pembelian 20 barang', CountEdit = "
                                           "CountEdit + 1, IdMUserUpdate = 1, TglUpdate = NOW() WHERE IdTBeli = ") +
                                QString::number(d.id)) &&
            run(connection, locks) &&
            bench::readBare(connection, stock) == kLines &&
            run(connection, QStringLiteral("DELETE FROM qoAPTBeliD WHERE IdTBeli = ") + QString::number(d.id)) &&
            run(connection, QStringLiteral("INSERT INTO qoAPTBeliD (") + columns + QStringLiteral(") VALUES (") +
                                values.join(QStringLiteral("), (")) + QStringLiteral(")")) &&
            run(connection, QStringLiteral("INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, Activity, Tgl) VALUES "
                                           "('PBL', ") +
                                QString::number(d.id) + QStringLiteral(", 'Edit', NOW())"));
        return ok && connection->Commit() ? qint64(kLines) : (connection->Rollback(), qint64(-1));
    };
    if (!reopen())
        return state.SkipWithError("the invoice did not open");
    bench::compare(state,
                   {{"window",
                     [&] {
                         w->ActionSave->trigger();
                         return w->isVisible() ? qint64(-1) : qint64(w->ClientDataSet->RecordCount());
                     },
                     reopen},
                    // The window opened again after it as well: the best side's save changes the
                    // row the window read.
                    {"best", best, reopen}},
                   "window", {{"window", "best"}});
    w.reset();
    if (scalar(connection, QStringLiteral("SELECT COUNT(*) FROM qoAPTBeliD WHERE IdTBeli = ") + QString::number(d.id)) !=
        QString::number(kLines))
        state.SkipWithError("the saves did not leave the invoice's 20 lines");
}

}  // namespace

BENCHMARK(BM_PurchaseInvoiceList)->ArgName("posted")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseInvoiceOpen)->ArgName("posted")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseInvoiceAddLine)->ArgName("posted")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseInvoiceSave)->ArgName("posted")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
