// The books agree: over a trading stretch across a year's end, with the cost run and the
// posting run month by month, each control account's ledger balance at every month end is
// what its sub-ledger reports give (customers' and suppliers' positions and down payments in
// the default currency, the stock summary's value, the cash and bank balances, the incoming
// and outgoing giros still open), less only the opening entries the accountant made by hand.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBLKartuKB.h"
#include "cashbank/qoKBMGiro.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoRunFIFO.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "payables/qoAPTRef.h"
#include "posting/qoGLClosing.h"
#include "receivables/qoARTRef.h"
#include "receivables/qoARTSACustForm.h"
#include "receivables/qoARTSACustInputForm.h"
#include "tests/posting/PostingTestSupport.h"
#include "tests/posting/TradingYear.h"
#include "foundation/qoSYMUser.h"
#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;
using namespace ombrit::test::trading;

namespace {

// The giro accounts beside the trading chart.
enum { GiroMasuk = PersediaanKain + 1, GiroKeluar };

// An opening entry the accountant made by hand on a control account that no sub-ledger
// holds: the ledger stays this far from its sub-ledgers (debit positive).
struct THandOpening {
    int IdMPrk;
    Currency Jml;
    QString Why;
};

// What the sub-ledger reports give a control account, and which reports.
struct TFigure {
    Currency Jml;
    QStringList Reports;
};

// Each control account's figure at End by its sub-ledger reports, read as their windows read
// them, in the ledger's sign.
std::map<int, TFigure> subledgerFigures(TqoGlobal& Global, const QDate& End)
{
    const QSqlDatabase db = Global.Connection->Handle();
    std::map<int, TFigure> subledgers;
    // Sql gives the control account and its amount in the ledger's sign.
    const auto add = [&](const QString& Report, const QString& Sql) {
        for (const QString& row : rowTexts(Sql, db)) {
            const QStringList c = row.split(u'|');
            TFigure& f = subledgers[c.at(0).toInt()];
            f.Jml += Currency::fromString(c.at(1));
            if (!f.Reports.contains(Report))
                f.Reports << Report;
        }
    };
    const auto perAccount = [](const QString& Account, const QString& Amount, const QString& Statement,
                               const QString& Join) {
        return QStringLiteral("SELECT M.%1, SUM(%2) FROM (%3) R JOIN %4 GROUP BY M.%1")
            .arg(Account, Amount, Statement, Join);
    };
    QString sql;
    TDBMCust::BuildPosisiSql(Global.Connection, -1, End, sql);
    const QString cust = QStringLiteral("qoARMCust M ON (M.IdMCust = R.IdMCust)");
    add(QStringLiteral("posisi piutang"), perAccount(QStringLiteral("IdMPrkPiut"), QStringLiteral("R.JmlPiut"), sql, cust));
    add(QStringLiteral("posisi DP customer"), perAccount(QStringLiteral("IdMPrkDP"), QStringLiteral("-R.JmlDP"), sql, cust));
    TDBMSup::BuildPosisiSql(Global.Connection, -1, End, sql);
    const QString sup = QStringLiteral("qoAPMSup M ON (M.IdMSup = R.IdMSup)");
    add(QStringLiteral("posisi hutang"), perAccount(QStringLiteral("IdMPrkHut"), QStringLiteral("-R.JmlHutDef"), sql, sup));
    add(QStringLiteral("posisi DP supplier"), perAccount(QStringLiteral("IdMPrkDP"), QStringLiteral("R.JmlDPDef"), sql, sup));
    const QDate from(End.year(), End.month(), 1);
    TDBMBrg items(nullptr, &Global, 0);
    EXPECT_TRUE(items.BuildRekapStockSql(false, from, End, sql)) << qPrintable(End.toString(Qt::ISODate));
    add(QStringLiteral("rekap stock"), perAccount(QStringLiteral("IdMPrkPersediaan"), QStringLiteral("R.TotalSaldoAkhir"), sql,
                                                  QStringLiteral("qoINMBrg M ON (M.IdMBrg = R.IdMBrg AND M.HasStock = 1)")));
    // The ledger card of each kind over the month: its opening and movements add up to the
    // month end's balance.
    const struct {
        TKartuKBKind kind;
        const char *report, *sign, *join;
    } cards[] = {
        {TKartuKBKind::Kas, "kartu kas", "", "qoKBMKas M ON (M.IdMKas = R.IdMKas)"},
        {TKartuKBKind::Bank, "kartu bank", "", "qoKBMRek M ON (M.IdMRek = R.IdMRek)"},
        {TKartuKBKind::GiroMasuk, "kartu giro masuk", "", "qoKBMGiroM M ON (M.IdMGiroM = R.IdMGiroM)"},
        {TKartuKBKind::GiroKeluar, "kartu giro keluar", "-", "qoKBMGiroK M ON (M.IdMGiroK = R.IdMGiroK)"},
    };
    for (const auto& c : cards) {
        const bool account = c.kind == TKartuKBKind::Kas || c.kind == TKartuKBKind::Bank;
        const QDate before = from.addDays(-1);
        const TClosing kept = account ? AccountLastClosing(Global.Connection, before)
                                      : TqoGiroSide::LastClosing(Global.Connection, before);
        add(QLatin1String(c.report), perAccount(QStringLiteral("IdMPrk"), QLatin1String(c.sign) + QStringLiteral("R.Jml"),
                                                KartuKBReportSql({.Kind = c.kind, .From = from, .To = End, .Kept = kept}),
                                                QLatin1String(c.join)));
    }
    return subledgers;
}

// The sub-ledger figures at End as text, one line per account.
QStringList subledgerTexts(TqoGlobal& Global, const QDate& End)
{
    QStringList lines;
    for (const auto& [account, figure] : subledgerFigures(Global, End))
        lines << QStringLiteral("%1|%2|%3").arg(account).arg(figure.Jml.toSql(), figure.Reports.join(u'+'));
    return lines;
}

// Each control account whose ledger balance at the end of the posted period Periode (its
// month ending on End), read as the trial balance shows it, is not what its sub-ledger reports
// come to plus the hand openings; one line per account naming it, both figures, the reports
// and each memorial journal posted to it so far (which no sub-ledger holds). Empty when the
// books agree.
QStringList booksDisagree(TqoGlobal& Global, int Periode, const QDate& End, const QList<THandOpening>& Hand)
{
    const QSqlDatabase db = Global.Connection->Handle();
    const std::map<int, TFigure> subledgers = subledgerFigures(Global, End);

    TDBLJurnalHrn ledger(nullptr, &Global);
    TClosing kept;
    EXPECT_TRUE(ledger.ClosingBefore(Periode, kept)) << Periode;
    std::map<int, std::pair<QString, Currency>> balances;
    for (const QString& row :
         rowTexts(QStringLiteral("SELECT T.IdMPrk, CONCAT(T.KdMPrk, ' ', T.NmMPrk), T.SaldoAkhirDebit - T.SaldoAkhirKredit "
                                 "FROM (%1) T")
                      .arg(TDBLJurnalHrn::TrialBalanceReportSQL(Periode, kept)),
                  db)) {
        const QStringList c = row.split(u'|');
        balances[c.at(0).toInt()] = {c.at(1), Currency::fromString(c.at(2))};
    }
    QStringList differences;
    for (const auto& [account, figure] : subledgers) {
        Currency expected = figure.Jml;
        QString hand;
        for (const THandOpening& h : Hand)
            if (h.IdMPrk == account) {
                expected += h.Jml;
                hand += QStringLiteral(" + ") + h.Why + QStringLiteral(" ") + h.Jml.toSql();
            }
        const auto b = balances.find(account);
        const Currency jml = b == balances.end() ? Currency() : b->second.second;
        if (jml == expected)
            continue;
        const QStringList journals =
            rowTexts(QStringLiteral("SELECT CONCAT(BuktiTrans, ' ', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM SUM(Jml)))) "
                                    "FROM qoGLLJurnalHrn WHERE JenisTrans = 'GTJ' AND IdMPrk = %1 AND Periode <= %2 "
                                    "GROUP BY IdTrans, BuktiTrans ORDER BY BuktiTrans")
                         .arg(account)
                         .arg(Periode),
                     db);
        differences << QStringLiteral("%1 %2: buku besar %3, %4 %5%6, selisih %7%8")
                           .arg(End.toString(Qt::ISODate),
                                b == balances.end() ? QString::number(account) : b->second.first, jml.toSql(),
                                figure.Reports.join(QStringLiteral(" + ")), figure.Jml.toSql(), hand,
                                (jml - expected).toSql(),
                                journals.isEmpty() ? QString()
                                                   : QStringLiteral("; jurnal memorial ") + journals.join(QStringLiteral(", ")));
    }
    return differences;
}

// Each customer and supplier whose kept balance at the end of Periode (what it owes or is
// owed, down payments apart) is not the sum of its kept open items, with both figures. Empty
// when they agree.
QStringList keptBalancesOffTheirItems(int Periode)
{
    QStringList off;
    const struct {
        QString who, balances, amount, items, id;
    } sides[] = {{"customer", TDBMCust::ClosingTable(), "JmlPiut", qoAR::TRefSide::Customer().ClosingTable, "IdMCust"},
                 {"supplier", TDBMSup::ClosingTable(), "JmlHut", qoAP::TDBTRef::Supplier().ClosingTable, "IdMSup"}};
    for (const auto& s : sides)
        for (const QString& row : rowTexts(
                 QStringLiteral("SELECT Id, SUM(Saldo), SUM(Items) FROM (SELECT %1 as Id, %2 as Saldo, 0 as Items FROM %3 "
                                "WHERE Periode = %5 UNION ALL SELECT %1, 0, Saldo FROM %4 WHERE Periode = %5) X "
                                "GROUP BY Id HAVING SUM(Saldo) <> SUM(Items) ORDER BY Id")
                     .arg(s.id, s.amount, s.balances, s.items)
                     .arg(Periode)))
            off << QStringLiteral("%1 %2 %3").arg(Periode).arg(s.who, row);
    return off;
}

// Each customer and supplier whose open items as the due and ageing lists read them (from
// the last kept month and the items entered after it) do not sum to what its position says
// it owes with every document in, with both figures. Empty when they agree.
QStringList openItemsOffThePositions(TqoGlobal& Global)
{
    QStringList off;
    const QDate all(2099, 12, 31);
    QString cust, sup;
    TDBMCust::BuildPosisiSql(Global.Connection, -1, all, cust);
    TDBMSup::BuildPosisiSql(Global.Connection, -1, all, sup);
    qoAR::TDBTRef custItems(nullptr, &Global, true);
    qoAP::TDBTRef supItems(nullptr, &Global, true);
    const struct {
        QString who;
        qoAR::TDBTRef& items;
        QString position, amount, id;
    } sides[] = {{"customer", custItems, cust, "JmlPiut", "IdMCust"}, {"supplier", supItems, sup, "JmlHut", "IdMSup"}};
    for (const auto& s : sides) {
        TClosing kept;
        EXPECT_TRUE(s.items.LastKept(kept));
        for (const QString& row :
             rowTexts(QStringLiteral("SELECT Id, SUM(Jml), SUM(Items) FROM (SELECT %1 as Id, %2 as Jml, 0 as Items FROM (%3) P "
                                     "UNION ALL SELECT %1, 0, Saldo FROM (%4) I) X GROUP BY Id HAVING SUM(Jml) <> SUM(Items) "
                                     "ORDER BY Id")
                          .arg(s.id, s.amount, s.position, s.items.BuildRefSqlOf({.Open = true}, kept))))
            off << QStringLiteral("%1 %2").arg(s.who, row);
    }
    return off;
}

// Beside the trading months: the kinds they lack, each month (M from 1). Purchases with a
// header discount typed as an amount, in USD and in IDR; a USD purchase return priced below
// its cost; last month's USD purchase paid at this month's rate; an invoice with a header
// discount, a return of it priced off its cost, the rest received by an incoming giro; the
// IDR purchase paid by an outgoing giro; last month's giros cleared; an incoming giro
// bouncing on the last day of the even months, an outgoing one on the last day of the odd
// ones, each replaced the month after; an invoice late on the last day received the month
// after; a cash receipt late on the last day; a stock-out adjustment; in the first month the
// customer's opening note received.
void otherKinds(int M)
{
    // {X}, {Y}: this month's ids of the extra documents (lines {X}1 ...), {PX}, {PY} last
    // month's, {PPX} the month before's.
    QStringList statements{
        "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, TglUpdate, IdMSup, Bruto, DiscP, DiscV, DPP, PPNP, PPNV, "
        "Netto, IdMCurrency, Kurs) VALUES ({X}, 'BLD-{M}-1', {d:08}, {U}, 1, 53, 5.66, 3, 50, 0, 0, 50, 2, {R}), "
        "({Y}, 'BLD-{M}-2', {d:09}, {U}, 2, 466665, 2.14, 10000, 456665, 11, 50233.15, 506898.15, 1, 1)",
        // The header discount spread over the lines, in the default currency.
        "INSERT INTO qoAPTBeliD (IdTBeliD, IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) VALUES "
        "({X}1, {X}, 1, 3, 10, 30, ROUND(30 * 50 * {R} / 53, 2) / 3, ROUND(30 * 50 * {R} / 53, 2)), "
        "({X}2, {X}, 1, 2, 11.5, 23, (50 * {R} - ROUND(30 * 50 * {R} / 53, 2)) / 2, 50 * {R} - ROUND(30 * 50 * {R} / 53, 2)), "
        "({Y}1, {Y}, 3, 3, 155555, 466665, 152221.6667, 456665)",
        "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, TglUpdate, IdTBeli, IdMSup, PPNV, Netto, IdMCurrency, "
        "Kurs) VALUES ({X}, 'RBD-{M}', {d:11}, {U}, {X}, 1, 0, 9, 2, {R})",
        "INSERT INTO qoAPTRBeliD (IdTRBeliD, IdTRBeli, IdTBeliD, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
        "({X}1, {X}, {X}2, 1, 1, 9, 9)",
        "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, TglUpdate, IdMCust, DiscP, DiscV, PPNV, Netto) VALUES "
        "({X}, 'INVD-{M}', {d:14}, {U}, 1, 5, 20000, 41800, 421800), "
        "({Y}, 'INVL-{M}', {d:LL} + INTERVAL 1190 MINUTE, {d:LL} + INTERVAL 1190 MINUTE, 1, 0, 0, 0, 300000)",
        "INSERT INTO qoARTJualD (IdTJualD, IdTJual, IdMBrg, Qty, HrgStn, DiscV, SubTotal) VALUES "
        "({X}1, {X}, 3, 2, 200000, 0, 400000), ({Y}1, {Y}, 1, 1, 300000, 0, 300000)",
        "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, TglUpdate, IdTJual, IdMCust, DiscV, PPNV, Netto) "
        "VALUES ({X}, 'RJD-{M}', {d:15}, {U}, {X}, 1, 0, 20900, 210900)",
        "INSERT INTO qoARTRJualD (IdTRJualD, IdTRJual, IdTJualD, IdMBrg, Qty, HrgStn, DiscV, SubTotal) VALUES "
        "({X}1, {X}, {X}1, 3, 1, 190000, 0, 190000)",
        "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMBank, IdMCust, IdMPrk, Nominal, TglJT) VALUES "
        "({X}, 'GM-{M}', 1, 1, {GM}, 210900, {d:25})",
        "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, TotalBayar) VALUES "
        "({X}, 'BPD-{M}', {d:16}, {U}, 1, 210900, 210900)",
        "INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
        "({X}1, {X}, 'T', {X}, 421800, ''), ({X}2, {X}, 'R', {X}, -210900, '')",
        "INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
        "({X}1, {X}, 'G', {X}, 210900, '')",
        "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMRek, IdMSup, IdMPrk, Nominal, TglJT) VALUES "
        "({X}, 'GK-{M}', 1, 2, {GK}, 506898.15, {d:26})",
        "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, TglUpdate, IdMSup, IdMCurrency, Kurs) VALUES "
        "({X}, 'BHD-{M}', {d:17}, {U}, 2, 1, 1)",
        "INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
        "({X}1, {X}, 'T', {Y}, 506898.15, '')",
        "INSERT INTO qoAPTBHutDB (IdTBHutDB, IdTBHut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
        "({X}1, {X}, 'G', {X}, 506898.15, '')",
        "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, JenisMRef, IdMRef, Total, "
        "IdMCurrency, Kurs) VALUES ({X}, 'TRL-{M}', {d:LL} + INTERVAL 1065 MINUTE, {d:LL} + INTERVAL 1065 MINUTE, 1, "
        "'K', 1, 125000, 1, 1)",
        "INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
        "VALUES ({X}1, {X}, 'P', {PL}, 125000, 1, 1, 'sewa gudang')",
        "INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian, TglTPenyesuaian, TglUpdate) VALUES "
        "({X}, 'PNY-{M}', {d:19}, {U})",
        "INSERT INTO qoINTPenyesuaianD (IdTPenyesuaianD, IdTPenyesuaian, IdMBrg, Qty, HPPTotal, Nilai, IdMPrk, "
        "Keterangan) VALUES ({X}1, {X}, 1, -1, 0, 0, 0, 'rusak')"};
    if (M == 1)
        statements << "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, TotalBayar) "
                      "VALUES ({Y}, 'BPS-{M}', {d:12}, {U}, 1, 400000, 400000)"
                   << "INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
                      "({Y}1, {Y}, 'S', 1, 400000, 'saldo awal')"
                   << "INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
                      "({Y}1, {Y}, 'S', 2, 50000, ''), ({Y}2, {Y}, 'K', 1, 350000, '')";
    if (M > 1)
        statements
            << "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, TglUpdate, IdMSup, IdMCurrency, Kurs) VALUES "
               "({Y}, 'BHX-{M}', {d:18}, {U}, 1, 2, {R})"
            << "INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
               "({Y}1, {Y}, 'T', {PX}, 50, ''), ({Y}2, {Y}, 'R', {PX}, -9, '')"
            << "INSERT INTO qoAPTBHutDB (IdTBHutDB, IdTBHut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
               "({Y}1, {Y}, 'B', 1, 41, '')"
            << "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, TotalBayar) "
               "VALUES ({Y}, 'BPL-{M}', {d:02}, {U}, 1, 300000, 300000)"
            << "INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
               "({Y}1, {Y}, 'T', {PY}, 300000, '')"
            << "INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
               "({Y}1, {Y}, 'K', 1, 300000, '')"
            << "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, TglUpdate, MK, IdMRek, "
               "IdMCurrency, Kurs) VALUES ({X}, 'CGD-{M}', {d:05}, {U}, 1, 1, 1, 1), "
               "({Y}, 'CKD-{M}', {d:06}, {U}, 0, 1, 1, 1)"
            << "INSERT INTO qoKBTCairGiroD (IdTCairGiroD, IdTCairGiro, IdMGiro) VALUES ({X}1, {X}, {PX}), "
               "({Y}1, {Y}, {PX})";
    // Incoming giros bounce in the even months, outgoing ones in the odd months from the third.
    if (M % 2 == 0)
        statements << "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, TglUpdate, MK, "
                      "IdMCurrency, Kurs) VALUES ({X}, 'TGD-{M}', {d:LL} + INTERVAL 990 MINUTE, "
                      "{d:LL} + INTERVAL 990 MINUTE, 1, 1, 1)"
                   << "INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES ({X}1, {X}, {PX})";
    if (M % 2 == 1 && M > 2)
        statements << "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, TglUpdate, MK, "
                      "IdMCurrency, Kurs) VALUES ({Y}, 'TKD-{M}', {d:LL} + INTERVAL 900 MINUTE, "
                      "{d:LL} + INTERVAL 900 MINUTE, 0, 1, 1)"
                   << "INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES ({Y}1, {Y}, {PX})"
                   << "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, TglUpdate, MK, IdMGiro, "
                      "TotalGanti, IdMCurrency, Kurs) VALUES ({X}, 'GGD-{M}', {d:03}, {U}, 1, {PPX}, 210900, 1, 1)"
                   << "INSERT INTO qoKBTGantiGiroD (IdTGantiGiroD, IdTGantiGiro, JenisMRef, IdMRef, Jml, IdMCurrency, "
                      "Kurs, Keterangan) VALUES ({X}1, {X}, 'K', 1, 210900, 1, 1, 'tunai')";
    if (M % 2 == 0 && M > 3)
        statements << "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, TglUpdate, MK, IdMGiro, "
                      "TotalGanti, IdMCurrency, Kurs) VALUES ({Y}, 'GKG-{M}', {d:04}, {U}, 0, {PPX}, 506898.15, 1, 1)"
                   << "INSERT INTO qoKBTGantiGiroD (IdTGantiGiroD, IdTGantiGiro, JenisMRef, IdMRef, Jml, IdMCurrency, "
                      "Kurs, Keterangan) VALUES ({Y}1, {Y}, 'B', 1, 506898.15, 1, 1, 'transfer')";
    const struct {
        const char* token;
        QString value;
    } tokens[] = {{"{PPX}", QString::number(id(M - 2, 5))}, {"{PX}", QString::number(id(M - 1, 5))},
                  {"{PY}", QString::number(id(M - 1, 6))},  {"{X}", QString::number(id(M, 5))},
                  {"{Y}", QString::number(id(M, 6))},       {"{GM}", QString::number(GiroMasuk)},
                  {"{GK}", QString::number(GiroKeluar)},    {"{PL}", QString::number(PendapatanLain)}};
    for (QString s : statements) {
        for (const auto& t : tokens)
            s.replace(QLatin1String(t.token), t.value);
        exec(fill(M, s));
    }
}

// Trading from November 2024 to February 2025; the accountant's opening of the stock account
// holds goods on their way that no stock record has yet.
const QDate First(2024, 11, 1);
constexpr int Months = 4;

class BooksAgreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed(First);
        exec(QString("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) VALUES "
                     "(0, %1, '1-140', 'Giro Masuk', 1, 1), (0, %2, '2-120', 'Giro Keluar', 2, 1)")
                 .arg(GiroMasuk)
                 .arg(GiroKeluar));
        exec(QString("INSERT INTO qoGLTSAPrk (IdMPrk, Jml) VALUES (%1, 0), (%2, 0)").arg(GiroMasuk).arg(GiroKeluar));
        exec(QString("UPDATE qoGLTSAPrk SET Jml = Jml + 250000 WHERE IdMPrk IN (%1, %2)").arg(Persediaan).arg(Modal));
        // The customer's opening note and down payment, both in the ledger's opening too; the
        // note received in the first month with the opening down payment and cash.
        exec(QString("INSERT INTO qoARTSACust (IdTSACust, IdMCust, IsDP, BuktiTSACust, TglTSACust, TglNota, TglJT, Jml, "
                     "IdMCurrency, Kurs) VALUES (1, 1, 0, 'SA-P-1', '%1', '%2', '%3', 400000, 1, 1), "
                     "(2, 1, 1, 'SA-DPC-1', '%1', '%2', '%1', 50000, 1, 1)")
                 .arg(First.addDays(-1).toString(Qt::ISODate), First.addDays(-20).toString(Qt::ISODate),
                      First.addDays(14).toString(Qt::ISODate)));
        exec(QString("UPDATE qoGLTSAPrk SET Jml = Jml + CASE IdMPrk WHEN %1 THEN 400000 WHEN %2 THEN 50000 ELSE 350000 END "
                     "WHERE IdMPrk IN (%1, %2, %3)")
                 .arg(Piutang1)
                 .arg(DPCust1)
                 .arg(Modal));
        // Old notes of a customer and a supplier dated in the second month, in the books from
        // the opening.
        exec(QString("INSERT INTO qoARTSACust (IdTSACust, IdMCust, IsDP, BuktiTSACust, TglTSACust, TglNota, TglJT, Jml, "
                     "IdMCurrency, Kurs) VALUES (4, 1, 0, 'SA-P-3', '%1', '%2', '%3', 300000, 1, 1)")
                 .arg(First.addDays(-1).toString(Qt::ISODate), day(2, 10), day(3, 10)));
        exec(QString("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, IsDP, BuktiTSASup, TglTSASup, TglNota, TglJT, Jml, "
                     "IdMCurrency, Kurs) VALUES (4, 2, 0, 'SA-H-3', '%1', '%2', '%3', 300000, 1, 1)")
                 .arg(First.addDays(-1).toString(Qt::ISODate), day(2, 10), day(3, 10)));
        exec(QString("UPDATE qoGLTSAPrk SET Jml = Jml + 300000 WHERE IdMPrk IN (%1, %2)").arg(Piutang1).arg(Hutang2));
    }
    void TearDown() override { clear(); }

    const QList<THandOpening> hand{{Persediaan, Currency::fromUnits(250000), QStringLiteral("barang dalam perjalanan")}};

    // Month M's documents entered (with the other kinds when Others), then posted.
    bool trade(int M, bool Others = true)
    {
        month(M);
        if (Others)
            otherKinds(M);
        return post(M);
    }

    // As the posting window does: the cost run from the month's first day and the month posted.
    bool post(int M)
    {
        TRunFIFO fifo(nullptr, &f.global());
        return fifo.Run(QString(), false, false, monthStart(M)) && postPeriode(f.global(), periodOf(M));
    }

    static TPosting periodOf(int M) { return period(M, monthStart(M).year(), monthStart(M).month()); }

    static QDate monthEnd(int M) { return monthStart(M).addMonths(1).addDays(-1); }

    QString messages() const { return shownTexts(f.dialogs); }

    // A customer's opening note typed into its window by the developer, as a clerk does.
    bool typeOpeningNote(int IdMCust, const QString& Bukti, const QDate& TglNota, Currency Jml)
    {
        TMUser dev;
        TMCust cust;
        if (!TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, dev) ||
            !TDBMCust(nullptr, &f.global()).GetById(IdMCust, cust))
            return false;
        std::unique_ptr<TFormqoARTSACustDetail> rows(
            CreateForm<TFormqoARTSACustDetail>(nullptr, &f.global(), dev, 23, cust, QString()));
        showActive(rows.get());
        bool saved = false;
        whenModalIs<TFormqoARTSACustInput>([&](TFormqoARTSACustInput* w) {
            w->EditKode->setText(Bukti);
            w->EditTglNota->setDate(TglNota);
            w->EditJml->SetCurrencyValue(Jml);
            w->ActionSave->trigger();
            saved = !w->isVisible();
            if (!saved)
                f.dialogs.answers.push_back(TqoDialogService::No);
        });
        rows->ActionNew->trigger();
        return saved;
    }

    GlobalFixture f;
};

// What a posted month leaves: its ledger rows, its rows of every kept table (each table
// named, its rows sorted) and the sub-ledger reports at its end.
QStringList keptOf(TqoGlobal& Global, int Periode, const QDate& End)
{
    QStringList all = ledgerOf(Periode);
    QStringList tables{TDBPosting::ClosingMarkTable()};
    for (const TClosingWriter& w : ClosingWriters())
        tables += w.Tables;
    for (const QString& t : tables) {
        QStringList rows = rowTexts(QStringLiteral("SELECT * FROM %1 WHERE Periode = %2").arg(t).arg(Periode));
        rows.sort();
        all << t << rows;
    }
    return all << subledgerTexts(Global, End);
}

// Over the year the books agree at every month end; taken back to the first month and posted
// again month by month, they are the same books: every kept table and every sub-ledger report
// as the first pass left them. Opening notes of a customer and a supplier entered in the last
// month, while the first stood posted (by an earlier build; the accountant books them by a
// memorial journal), count from their own month in both passes. At every month end each
// party's kept balance is its kept open items, and the open items the due lists read are its
// position. A note a clerk types into the opening window once every month is taken back is
// in every month posted again.
TEST_F(BooksAgreeTest, EveryMonthEndTheControlAccountsAreTheirSubledgers)
{
    std::vector<QStringList> kept;
    for (int m = 1; m <= Months; ++m) {
        if (m == Months) {
            exec(QString("INSERT INTO qoARTSACust (IdTSACust, IdMCust, IsDP, BuktiTSACust, TglTSACust, TglNota, TglJT, Jml, "
                         "IdMCurrency, Kurs, TglCreate) VALUES (3, 1, 0, 'SA-P-2', '%1', '%2', '%3', 250000, 1, 1, NOW())")
                     .arg(day(m, 1), day(1, 20), day(m, 25)));
            exec(QString("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, IsDP, BuktiTSASup, TglTSASup, TglNota, TglJT, Jml, "
                         "IdMCurrency, Kurs, TglCreate) VALUES (3, 2, 0, 'SA-H-2', '%1', '%2', '%3', 500000, 1, 1, NOW())")
                     .arg(day(m, 1), day(2, 5), day(m, 25)));
            exec(QString("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate) VALUES "
                         "(91, 'JM-SA', '%1', '%1')")
                     .arg(day(m, 3)));
            exec(QString("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, Keterangan) VALUES "
                         "(911, 91, %1, 250000, %2, 250000, 'saldo awal piutang'), "
                         "(912, 91, %2, 500000, %3, 500000, 'saldo awal hutang')")
                     .arg(Piutang1)
                     .arg(Modal)
                     .arg(Hutang2));
            // Old notes entered after the kept month: the lists have them at once.
            EXPECT_EQ(openItemsOffThePositions(f.global()), QStringList());
        }
        ASSERT_TRUE(trade(m)) << m << ": " << qPrintable(messages());
        EXPECT_EQ(booksDisagree(f.global(), m, monthEnd(m), hand), QStringList()) << m;
        EXPECT_EQ(keptBalancesOffTheirItems(m), QStringList());
        EXPECT_EQ(openItemsOffThePositions(f.global()), QStringList());
        kept.push_back(keptOf(f.global(), m, monthEnd(m)));
    }
    const auto takeBack = [&] {
        for (int m = Months; m >= 1; --m)
            if (!unpostPeriode(f.global(), periodOf(m)))
                return false;
        return true;
    };
    // The first pass an hour back: taking the months back comes after every row it made.
    exec("UPDATE qoSYLogTrans SET Tgl = Tgl - INTERVAL 1 HOUR");
    exec("UPDATE qoARTSACust SET TglCreate = TglCreate - INTERVAL 1 HOUR WHERE IdTSACust = 3");
    exec("UPDATE qoAPTSASup SET TglCreate = TglCreate - INTERVAL 1 HOUR WHERE IdTSASup = 3");
    ASSERT_TRUE(takeBack()) << qPrintable(messages());
    // Posted again as they stand: the costs the cost run gave stay.
    for (int m = 1; m <= Months; ++m) {
        ASSERT_TRUE(postPeriode(f.global(), periodOf(m))) << m << ": " << qPrintable(messages());
        const QStringList again = keptOf(f.global(), m, monthEnd(m)), first = kept.at(size_t(m - 1));
        QStringList changed;
        for (const QString& line : again)
            if (!first.contains(line))
                changed << QStringLiteral("+ ") + line;
        for (const QString& line : first)
            if (!again.contains(line))
                changed << QStringLiteral("- ") + line;
        EXPECT_EQ(changed, QStringList()) << m;
        EXPECT_EQ(again.size(), first.size()) << m;
        EXPECT_EQ(booksDisagree(f.global(), m, monthEnd(m), hand), QStringList()) << m;
        EXPECT_EQ(keptBalancesOffTheirItems(m), QStringList());
        EXPECT_EQ(openItemsOffThePositions(f.global()), QStringList());
    }
    // A note forgotten at the opening: every month taken back, the clerk types it into the
    // opening window (which dates it in the current month) and the accountant adds it to the
    // account opening; posted again, it is in every month of every sub-ledger.
    ASSERT_TRUE(takeBack()) << qPrintable(messages());
    ASSERT_TRUE(typeOpeningNote(1, QStringLiteral("SA-P-4"), First.addDays(-40), Currency::fromUnits(400000)))
        << qPrintable(messages());
    exec(QString("UPDATE qoGLTSAPrk SET Jml = Jml + 400000 WHERE IdMPrk IN (%1, %2)").arg(Piutang1).arg(Modal));
    for (int m = 1; m <= Months; ++m) {
        ASSERT_TRUE(postPeriode(f.global(), periodOf(m))) << m << ": " << qPrintable(messages());
        EXPECT_EQ(booksDisagree(f.global(), m, monthEnd(m), hand), QStringList()) << m;
        EXPECT_EQ(keptBalancesOffTheirItems(m), QStringList());
        EXPECT_EQ(openItemsOffThePositions(f.global()), QStringList());
    }
    // The stretch did reach what it means to: the year closed into capital, giros open at a
    // month end, both directions bounced and replaced, documents late on a last day booked.
    EXPECT_EQ(rowTexts("SELECT DISTINCT Periode, CAST(TglTrans AS DATE) FROM qoGLLJurnalHrn WHERE JenisTrans = 'TTH'"),
              QStringList({"2|2024-12-31"}));
    EXPECT_EQ(rowTexts("SELECT DISTINCT Periode, BuktiTrans FROM qoGLLJurnalHrn WHERE JenisTrans IN ('KTG', 'KGG') "
                       "ORDER BY Periode, BuktiTrans"),
              QStringList({"2|TGD-2", "3|GGD-3", "3|TKD-3", "4|GKG-4", "4|TGD-4"}));
    EXPECT_EQ(scalarText("SELECT COUNT(DISTINCT BuktiTrans) FROM qoGLLJurnalHrn WHERE (BuktiTrans LIKE 'INVL-%' OR "
                         "BuktiTrans LIKE 'TRL-%') AND Periode = SUBSTRING_INDEX(BuktiTrans, '-', -1)"),
              QString::number(2 * Months));
}

// A booking that balances but goes to the wrong account is found: cash moved to an expense by
// a memorial journal, and the stock account charged with an expense.
TEST_F(BooksAgreeTest, AWrongButBalancedBookingIsReported)
{
    ASSERT_TRUE(trade(1, false)) << qPrintable(messages());
    ASSERT_EQ(booksDisagree(f.global(), 1, monthEnd(1), hand), QStringList());
    exec(QString("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate) VALUES "
                 "(1, 'JM-1', '%1', '%1')")
             .arg(day(1, 20)));
    exec(QString("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, Keterangan) VALUES "
                 "(11, 1, %1, 75000, %2, 75000, 'ongkos kirim'), (12, 1, %3, 1000.5, %4, 1000.5, 'ongkos')")
             .arg(BiayaKirim)
             .arg(Kas)
             .arg(Persediaan)
             .arg(BiayaKirim));
    ASSERT_TRUE(postPeriode(f.global(), period(1, 2024, 11))) << qPrintable(messages());
    EXPECT_EQ(booksDisagree(f.global(), 1, monthEnd(1), hand),
              QStringList({"2024-11-30 1-110 Kas: buku besar 99365000, kartu kas 99440000, selisih -75000; "
                           "jurnal memorial JM-1 -75000",
                           "2024-11-30 1-160 Persediaan: buku besar 2361000.5, rekap stock 2110000 + barang dalam perjalanan 250000, "
                           "selisih 1000.5; jurnal memorial JM-1 1000.5"}));
}

}  // namespace
