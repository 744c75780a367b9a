// Sales returns on the real server: drawn from an invoice (nothing returned until typed, the
// header following the lines) and from a customer-return goods receipt (its open quantities),
// the open quantities after them, an over-return refused with the input kept, the void that
// gives back the stock and the customer's open balance, and the slip printed to PDF.
#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportPreview.h"
#include "receivables/qoARTRef.h"
#include "sales/qoARTRJualForm.h"
#include "sales/qoARTRJualInputForm.h"
#include "tests/inventory_lists/ListFixture.h"

using namespace ombrit::test;

namespace {

constexpr int kMenu = 314;

class SalesReturn : public InventoryListFixture {
protected:
    int sales = 0;

    void SetUp() override
    {
        InventoryListFixture::SetUp();
        for (const char* t : {"qoARTRJual", "qoARTRJualD", "qoARTBPiut", "qoARTBPiutDI", "qoARMSales", "qoKBMBank",
                              "qoKBMRek"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("DELETE FROM qoSYSettingInfo WHERE Item = 'IdMRekInComp'"));
        ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales Satu', 1)"));
        sales = last("qoARMSales", "IdMSales");
    }

    // An invoice of 10 PAKU at 250.000, 11 % tax, dated 5 March 2024, without a delivery note:
    // its stock taken out through its own hook. Its line's id in Line.
    int invoice(int& line)
    {
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMSales, IdMCust, CaraBayar, "
                                 "CaraBayarTempo, Bruto, DPP, PPNP, PPNV, Netto) VALUES ('2024/QAV-INV/III/0001', "
                                 "'2024-03-05', %1, %2, 2, 30, 2500000, 2500000, 11, 275000, 2775000)")
                             .arg(sales)
                             .arg(cust)));
        const int id = last("qoARTJual", "IdTJual");
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                                 "(%1, %2, 10, 250000, 2500000)")
                             .arg(id)
                             .arg(paku)));
        line = last("qoARTJualD", "IdTJualD");
        TDBTJual db(nullptr, &g);
        TTJual r;
        EXPECT_TRUE(db.GetById(id, r));
        EXPECT_TRUE(RunInTransaction(g.Connection, [&] { return db.PostStock(r); }));
        return id;
    }
    std::unique_ptr<TFormqoARTRJualInput> open(TTRJual& r, int mode = 1)
    {
        std::unique_ptr<TFormqoARTRJualInput> w(CreateForm<TFormqoARTRJualInput>(nullptr, &g, &dev, kMenu, &r, mode));
        w->show();
        w->EditTgl->setDateTime(QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        return w;
    }
    static void leave(TqoEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->editingFinished();
    }
    static QStringList lines(TFormqoARTRJualInput& w)
    {
        QStringList out;
        TqoMemDataSet& ds = *w.ClientDataSet;
        for (int row = 0; row < ds.RecordCount(); ++row)
            out << QStringList{ds.Value(row, ds.FieldIndex("KdMBrg")).toString(),
                               ds.Value(row, ds.FieldIndex("Qty")).toString(),
                               QString::number(ds.Value(row, ds.FieldIndex("SubTotal")).toLongLong() / 10000)}
                       .join('|');
        return out;
    }
    static void setQty(TFormqoARTRJualInput& w, int qty)
    {
        TqoMemDataSet& ds = *w.ClientDataSet;
        ds.First();
        ds.Edit();
        ds.FieldByName("Qty").SetAsInteger(qty);
        ASSERT_TRUE(ds.Post()) << qPrintable(ds.LastError());
    }
    bool save(TFormqoARTRJualInput& w)
    {
        f.dialogs.clear();
        w.ActionSave->trigger();
        return !w.isVisible();
    }
    // What the invoice line still has to return (no return left out).
    int invoiceOpen(int idTJual)
    {
        TDBTJualD d(nullptr, &g);
        QString sql;
        EXPECT_TRUE(d.BuildSaldoSql(QString(), 0, sql));
        return openQty(sql + " WHERE TJualD.IdTJual = " + QString::number(idTJual));
    }
    // QtySaldo of the first row of Sql, read on the connection that built its temporary tables.
    int openQty(const QString& sql)
    {
        TqoQuery q(nullptr, g.Connection);
        EXPECT_TRUE(q.OpenSQL(sql));
        return q.Eof() ? -1 : int(q.FieldByName("QtySaldo").AsInteger());
    }
    // The customer's open balance: the invoices less the returns, after the receipts.
    QString balance()
    {
        qoAR::TDBTRef ref(nullptr, &g, true);
        return scalarText("SELECT Round(Sum(Saldo)) FROM (" + ref.BuildRefSqlOfCustomer(cust, QString(), 0) + ") x");
    }
};

// From an invoice: every line starts at Qty 0 and SubTotal 0 and the header follows the lines
// (not the invoice's totals); the quantity typed is what is saved, valued as its lines; stock,
// the invoice's open quantity and the customer's balance follow; a second return over what is
// left is refused with its input kept; a return dated before the invoice is refused; the void
// gives every figure back.
TEST_F(SalesReturn, FromAnInvoiceOverReturnAndVoid)
{
    int line = 0;
    const int inv = invoice(line);
    EXPECT_EQ(stock(), -10);
    EXPECT_EQ(balance(), "2775000");

    TTRJual r;
    auto w = open(r);
    leave(w->EditBuktiTJual, "2024/QAV-INV/III/0001");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(lines(*w), QStringList{"PAKU|0|0"});
    EXPECT_EQ(w->Calc->Totals.Netto, Currency(0)) << "a return of nothing is worth nothing";
    EXPECT_TRUE(w->Customer->Edit->ReadOnly());
    EXPECT_TRUE(w->Sales->Edit->ReadOnly());
    EXPECT_TRUE(w->EditBuktiTJual->text() == "2024/QAV-INV/III/0001");
    setQty(*w, 3);
    EXPECT_EQ(lines(*w), QStringList{"PAKU|3|750000"});
    // 750.000 and 11 % tax.
    EXPECT_EQ(w->Calc->Totals.Bruto, Currency(750000));
    EXPECT_EQ(w->Calc->Totals.Netto, Currency(832500));
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(g, QString("SELECT r.BuktiTRJual, r.IdTJual = %1, r.IdTLPB, r.IdMCust = %2, Round(r.Bruto), "
                              "Round(r.Netto), Round(Sum(d.SubTotal)), Sum(d.Qty), d.IdTJualD = %3 FROM qoARTRJual r "
                              "JOIN qoARTRJualD d ON (d.IdTRJual = r.IdTRJual) GROUP BY r.IdTRJual")
                          .arg(inv)
                          .arg(cust)
                          .arg(line)),
              QStringList{"RJ/24/03/0001|1|0|1|750000|832500|750000|3|1"});
    EXPECT_EQ(stock(), -7) << "a return without goods receipt takes the goods in";
    EXPECT_EQ(invoiceOpen(inv), 7);
    EXPECT_EQ(balance(), "1942500");

    // What is left is 7: 8 is refused inside the save, the window and its lines stay; the
    // return's own quantity does not count against itself when it is edited.
    TTRJual second;
    auto w2 = open(second);
    leave(w2->EditBuktiTJual, "2024/QAV-INV/III/0001");
    setQty(*w2, 8);
    EXPECT_FALSE(save(*w2));
    EXPECT_EQ(warnings(), QStringList{"Jumlah Barang PAKU tidak boleh lebih besar dari 7 yang masih bisa diretur."});
    EXPECT_TRUE(w2->isVisible());
    EXPECT_EQ(lines(*w2), QStringList{"PAKU|8|2000000"}) << "the input stays";
    EXPECT_EQ(w2->EditBukti->text().toUpper(), TFormqoTransInput::AutoGenerateText.toUpper());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoARTRJual"), "1");
    EXPECT_EQ(stock(), -7);
    w2->EditTgl->setDateTime(QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    setQty(*w2, 1);
    EXPECT_FALSE(save(*w2));
    EXPECT_EQ(warnings(), QStringList{"Tanggal retur harus lebih besar dari atau sama dengan tanggal invoice."});
    w2->hide();

    TTRJual stored;
    ASSERT_TRUE(TDBTRJual(nullptr, &g).GetById(r.IdTRJual, stored));
    auto edit = open(stored, 2);
    setQty(*edit, 10);
    ASSERT_TRUE(save(*edit)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(invoiceOpen(inv), 0);
    EXPECT_EQ(stock(), 0) << "the edit takes back what the return took in before";
    edit.reset();

    // The void: the stock, the invoice's open quantity and the customer's balance come back.
    auto list = openList<TFormqoARTRJual>(kMenu, dev);
    select(*list, "BuktiTRJual", "RJ/24/03/0001");
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->ActionVoid->trigger();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Retur Penjualan No. 'RJ/24/03/0001' akan dibatalkan ?"});
    EXPECT_EQ(stock(), -10);
    EXPECT_EQ(invoiceOpen(inv), 10);
    EXPECT_EQ(balance(), "2775000");
    EXPECT_EQ(logs(), (QStringList{QString("RRJ|%1|Create").arg(r.IdTRJual), QString("RRJ|%1|Edit").arg(r.IdTRJual),
                                   QString("RRJ|%1|Void").arg(r.IdTRJual)}));
}

// Lines left at 0 return nothing: a return of only such lines is refused with its lines kept,
// and otherwise they are left out of what is saved.
TEST_F(SalesReturn, LinesLeftAtZeroAreNotSaved)
{
    int line = 0;
    const int inv = invoice(line);
    ASSERT_TRUE(exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                             "(%1, %2, 5, 250000, 1250000)").arg(inv).arg(paku)));
    TTRJual r;
    auto w = open(r);
    leave(w->EditBuktiTJual, "2024/QAV-INV/III/0001");
    EXPECT_EQ(lines(*w), (QStringList{"PAKU|0|0", "PAKU|0|0"}));
    EXPECT_FALSE(save(*w));
    EXPECT_EQ(warnings(), QStringList{"Field Detail Barang harus diisi."});
    EXPECT_EQ(lines(*w), (QStringList{"PAKU|0|0", "PAKU|0|0"})) << "the input stays";
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoARTRJual"), "0");

    setQty(*w, 2);
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(g, QString("SELECT d.IdTJualD = %1, d.Qty FROM qoARTRJualD d WHERE d.IdTRJual = %2")
                          .arg(line)
                          .arg(r.IdTRJual)),
              QStringList{"1|2"});
}

// From a customer-return goods receipt of the invoice: its open quantity (another return
// took 1 of 4) at its reference price, valued as the lines; the receipt moved the goods, so
// the return moves none; the receipt has nothing left after it.
TEST_F(SalesReturn, FromAGoodsReceiptTakesItsOpenQuantity)
{
    int line = 0;
    const int inv = invoice(line);
    const int lpb = document("qoINTLPB", "TLPB", "LPB/24/03/0001", 1, 4,
                             QString("IdTJual, IdMSales, IdMCust"), QString("%1, %2, %3").arg(inv).arg(sales).arg(cust),
                             "IdTJualD, HrgStnAcuan", QString("%1, 250000").arg(line));
    const int lpbLine = last("qoINTLPBD", "IdTLPBD");
    ASSERT_TRUE(exec(QString("INSERT INTO qoARTRJual (BuktiTRJual, TglTRJual, IdTLPB, IdTJual, IdMCust) VALUES "
                             "('RJ/24/03/0001', '2024-03-06', %1, %2, %3)")
                         .arg(lpb)
                         .arg(inv)
                         .arg(cust)));
    ASSERT_TRUE(exec(QString("INSERT INTO qoARTRJualD (IdTRJual, IdTLPBD, IdTJualD, IdMBrg, Qty) VALUES (%1, %2, %3, %4, 1)")
                         .arg(last("qoARTRJual", "IdTRJual"))
                         .arg(lpbLine)
                         .arg(line)
                         .arg(paku)));
    const int before = stock();

    TTRJual r;
    auto w = open(r);
    leave(w->EditBuktiTLPB, "LPB/24/03/0001");
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(lines(*w), QStringList{"PAKU|3|750000"});
    EXPECT_EQ(w->EditBuktiTJual->text(), "2024/QAV-INV/III/0001") << "the receipt's invoice comes with it";
    EXPECT_TRUE(w->EditBuktiTJual->ReadOnly());
    EXPECT_EQ(w->Calc->Totals.Netto, Currency(832500));
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    EXPECT_EQ(rows(g, QString("SELECT r.BuktiTRJual, r.IdTLPB = %1, Round(r.Netto), Round(Sum(d.SubTotal) * 1.11), "
                              "d.IdTLPBD = %2 FROM qoARTRJual r JOIN qoARTRJualD d ON (d.IdTRJual = r.IdTRJual) "
                              "WHERE r.IdTRJual = %3 GROUP BY r.IdTRJual")
                          .arg(lpb)
                          .arg(lpbLine)
                          .arg(r.IdTRJual)),
              QStringList{"RJ/24/03/0002|1|832500|832500|1"});
    EXPECT_EQ(stock(), before) << "the goods receipt moved the goods";
    TDBTLPBD d(nullptr, &g);
    QString sql;
    ASSERT_TRUE(d.BuildSaldoSql(QString(), 0, sql));
    EXPECT_EQ(openQty(sql + QString(" WHERE TLPBD.IdTLPB = %1").arg(lpb)), 0);
    EXPECT_EQ(invoiceOpen(inv), 6);

    // The receipt has nothing left: a return over it is refused, naming what is left.
    TTRJual again;
    auto w2 = open(again);
    leave(w2->EditBuktiTLPB, "LPB/24/03/0001");
    EXPECT_EQ(warnings(), QStringList{"No. LPB LPB/24/03/0001 sudah dipakai oleh transaksi lain."})
        << "the picker's condition: nothing open, told as used up";
}

// The slip, printed to PDF from the preview: the return's number, sources, lines and totals;
// one print counted and logged.
TEST_F(SalesReturn, SlipPrintsToPdf)
{
    int line = 0;
    invoice(line);
    TTRJual r;
    auto w = open(r);
    leave(w->EditBuktiTJual, "2024/QAV-INV/III/0001");
    setQty(*w, 2);
    ASSERT_TRUE(save(*w)) << qPrintable(warnings().join('\n'));
    auto list = openList<TFormqoARTRJual>(kMenu, dev);
    select(*list, "BuktiTRJual", "RJ/24/03/0001");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("retur.pdf");
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(1);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0) << qPrintable(pdf);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // 2 x 250.000 and 11 % tax.
    for (const char* t : {"Retur Penjualan", "PT Maju Jaya", "RJ/24/03/0001", "06 Maret 2024", "2024/QAV-INV/III/0001",
                          "Customer Satu", "PAKU", "Paku", "PCS", "250.000", "500.000,00", "Total Qty :", "PPN :",
                          "55.000,00", "Netto :", "555.000,00", "Halaman 1 dari 1"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(out);
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoARTRJual"), "1");
    EXPECT_EQ(logs(), (QStringList{QString("RRJ|%1|Create").arg(r.IdTRJual), QString("RRJ|%1|Print").arg(r.IdTRJual)}));
}

}  // namespace
