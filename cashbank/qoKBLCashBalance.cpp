/*
 * Builds the SQL of a cash forecast: open receivables, open payables and uncleared incoming and
 * outgoing giros, spread over weekly due-date buckets. Four builders each give one SELECT with the
 * same columns in the same order. BuildSql joins them with UNION ALL, splits each balance into
 * bucket columns and applies the party filters and the sort order. Bucket names, captions and
 * conditions are written separately and must stay in step. CheckRates stands apart from the query
 * and looks for the exchange rates that the conversion of open items relies on.
 */
#include "cashbank/qoKBLCashBalance.h"

#include <QLocale>

#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLTKurs.h"
#include "payables/qoAPTRef.h"
#include "receivables/qoARTRef.h"

namespace {

// How the two sides of open items differ: receivables paid in, payables paid out.
struct TItemSide {
    // Selected as a number, and also compared as text in itemsSql to choose the column order.
    const char* IsPiut;
    const char* Prefix;  // "Piutang - "
    const char* Nominal;
    const char* Saldo;
    const char* Zero;    // the other side's amounts
    const char* Party;   // the party's joins and columns
    const char* Note;    // "Piutang jatuh tempo "
};

// Party gives the same five columns on both sides, with empty strings for the other side's code
// and name, because UNION ALL matches columns by position.
const TItemSide kPiut{"1", "Piutang - ", "NominalPiut", "SaldoPiut", "0 as NominalHut, 0 as SaldoHut",
                      "Concat(MCust.NmMCust, ' - ', MCust.KdMCust) as SupCust, MCust.KdMCust, MCust.NmMCust, "
                      "'' as KdMSup, '' as NmMSup",
                      "Piutang jatuh tempo "};
const TItemSide kHut{"0", "Hutang - ", "NominalHut", "SaldoHut", "0 as NominalPiut, 0 as SaldoPiut",
                     "Concat(MSup.NmMSup, ' - ', MSup.KdMSup) as SupCust, '' as KdMCust, '' as NmMCust, "
                     "MSup.KdMSup, MSup.NmMSup",
                     "Hutang jatuh tempo "};

// One side's open items as of AsOf, converted at the rate of the day (Items: their union).
QString itemsSql(const TItemSide& s, const QString& Items, const QString& PartyJoin, const QDate& AsOf)
{
    const bool piut = QLatin1String(s.IsPiut) == QLatin1String("1");
    // A currency without a rate row is taken at 1, so a balance of 250 in it stays 250. CheckRates
    // is there to report such a currency.
    const QString converted = QStringLiteral("TableAll.%1 * Coalesce(TKurs.Kurs, 1) as %2");
    QStringList cols{QStringLiteral("SELECT %1 as IsPiut").arg(QLatin1String(s.IsPiut)),
                     QStringLiteral("Concat('%1', TableAll.JenisTRef) as Jenis").arg(QLatin1String(s.Prefix)),
                     QStringLiteral("TableAll.BuktiTRef as BuktiTrans"), QStringLiteral("TableAll.TglTRef as TglTrans"),
                     QStringLiteral("TableAll.TglJT")};
    const QString nominal = converted.arg(QStringLiteral("Nominal"), QLatin1String(s.Nominal));
    const QString saldo = converted.arg(QStringLiteral("Saldo"), QLatin1String(s.Saldo));
    // Both branches yield NominalPiut, SaldoPiut, NominalHut, SaldoHut in this order. A swap would
    // raise no SQL error but would put payables under the receivable columns.
    if (piut)
        cols << nominal << saldo << QLatin1String(s.Zero);
    else
        cols << QLatin1String(s.Zero) << nominal << saldo;
    cols << QLatin1String(s.Party)
         << QStringLiteral("Cast(Concat('%1', MCurrency.KdMCurrency, ' ', Cast(Format(TableAll.Nominal, 2) as "
                           "char(20))) as char(500)) as Keterangan")
                .arg(QLatin1String(s.Note));
    // The left joins keep an item whose party, currency or rate row is not found. Saldo <> 0 drops
    // settled items but keeps negative balances.
    return cols.join(QStringLiteral("\n     , ")) + QStringLiteral("\nFROM (\n") + Items + QStringLiteral(") TableAll\n") +
           PartyJoin +
           QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TableAll.IdMCurrency = MCurrency.IdMCurrency)\n"
                          "LEFT OUTER JOIN (") +
           TDBTKurs::RateAtSql(AsOf) +
           QStringLiteral(") TKurs ON (TableAll.IdMCurrency = TKurs.IdMCurrency)\nWHERE TableAll.Saldo <> 0\n");
}

// One register's giros not cleared by AsOf, whole, in the default currency.
QString giroSql(const TqoGiroSide& g, const QDate& AsOf)
{
    const bool masuk = g.MK == 1;
    const QString a = g.Alias;
    const QString amount = a + QStringLiteral(".Nominal");
    QStringList cols{QStringLiteral("SELECT %1 as IsPiut").arg(masuk ? 1 : 0),
                     QStringLiteral("'%1' as Jenis").arg(g.Label), a + u'.' + g.KodeField + QStringLiteral(" as BuktiTrans"),
                     a + QStringLiteral(".TglJT as TglTrans"), a + QStringLiteral(".TglJT")};
    // A giro's Nominal serves as both its nominal and its balance, with no exchange rate applied.
    // The arg call replaces both places of %1, giving NominalPiut and SaldoPiut for an incoming
    // giro.
    const QString own = amount + QStringLiteral(" as Nominal%1, ") + amount + QStringLiteral(" as Saldo%1");
    if (masuk)
        cols << own.arg(QStringLiteral("Piut")) << QStringLiteral("0 as NominalHut, 0 as SaldoHut")
             << QLatin1String(kPiut.Party);
    else
        cols << QStringLiteral("0 as NominalPiut, 0 as SaldoPiut") << own.arg(QStringLiteral("Hut"))
             << QLatin1String(kHut.Party);
    cols << QStringLiteral("Cast(Concat('Giro jatuh tempo ', Cast(Format(%1, 2) as char(20))) as char(500)) as Keterangan")
                .arg(amount);
    const QString party = masuk ? QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (%1.IdMCust = MCust.IdMCust)\n")
                                : QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (%1.IdMSup = MSup.IdMSup)\n");
    // The status as of the end of AsOf: documents dated that day count.
    return cols.join(QStringLiteral("\n     , ")) + QStringLiteral("\nFROM (\n") +
           g.StatusSql(true, true, AsOf.startOfDay(), QString(), QString(), -1) + QStringLiteral(") ") + a +
           u'\n' + party.arg(a) + QStringLiteral("WHERE ") + a + QStringLiteral(".IsCair = ") + SqlBool(false) +
           u'\n';
}

void addLike(QStringList& Conditions, const QString& Column, const QString& Text)
{
    // An empty line from SqlLikeLine adds no condition. The brackets keep the line whole when it
    // is joined to others with AND.
    if (const QString line = SqlLikeLine(Column + QStringLiteral(" like "), Text); !line.isEmpty())
        Conditions << u'(' + line + u')';
}

}  // namespace

// The two open-item sources serve both the query and CheckRates, so rates are checked over the
// same items that get converted.
TDBLCashBalance::TDBLCashBalance(QObject* Owner, TqoGlobal* Global_)
    : TqoQuery(Owner, Global_->Connection),
      Global(Global_),
      DBTRefPiut(new qoAR::TDBTRef(this, Global_, true)),
      DBTRefHut(new qoAP::TDBTRef(this, Global_, true)),
      DBTKurs(new TDBTKurs(this, Global_))
{
}

QDate TDBLCashBalance::StartOfTheWeek(const QDate& AsOf)
{
    // QDate numbers Monday 1 and Sunday 7, so a Monday stays, a Wednesday goes back 2 days and a
    // Sunday 6.
    return AsOf.addDays(1 - AsOf.dayOfWeek());
}

QStringList TDBLCashBalance::BucketNames()
{
    // Ten names in bucket order: before this week, this week, seven following weeks, and the rest.
    // BuildSql indexes them by bucket to form column names, so the order matters.
    QStringList names{QStringLiteral("MingguLalu"), QStringLiteral("MingguIni")};
    for (int k = 1; k <= 7; ++k)
        names << QStringLiteral("Minggu%1").arg(k);
    return names << QStringLiteral("MingguSelanjutnya");
}

QStringList TDBLCashBalance::BucketCaptions(const QDate& AsOf)
{
    const QLocale loc;
    const auto day = [&loc](const QDate& d) { return loc.toString(d, QStringLiteral("d MMM")); };
    const QDate w = StartOfTheWeek(AsOf);
    QStringList captions{QStringLiteral("< ") + day(w)};
    // Eight full weeks, from w to w + 6 for k = 0 up to w + 49 to w + 55 for k = 7. The last
    // caption therefore starts at w + 56, as the last bucket does.
    for (int k = 0; k < 8; ++k)
        captions << day(w.addDays(7 * k)) + QStringLiteral(" - ") + day(w.addDays(7 * k + 6));
    return captions << QStringLiteral(">= ") + day(w.addDays(56));
}

void TDBLCashBalance::BuildPiutSql(QString& SQL, const QDate& AsOf) const
{
    // The join has to use the alias MCust, which the Party columns of kPiut read.
    SQL = itemsSql(kPiut, DBTRefPiut->BuildRefSqlAsOf(QString(), -1, AsOf, QString(), -1),
                   QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (TableAll.IdMCust = MCust.IdMCust)\n"), AsOf);
}

void TDBLCashBalance::BuildHutSql(QString& SQL, const QDate& AsOf) const
{
    SQL = itemsSql(kHut, DBTRefHut->BuildRefSqlAsOf(QString(), -1, AsOf, QString(), -1),
                   QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (TableAll.IdMSup = MSup.IdMSup)\n"), AsOf);
}

void TDBLCashBalance::BuildGiroMSql(QString& SQL, const QDate& AsOf) const
{
    SQL = giroSql(TqoGiroSide::Masuk(), AsOf);
}

void TDBLCashBalance::BuildGiroKSql(QString& SQL, const QDate& AsOf) const
{
    SQL = giroSql(TqoGiroSide::Keluar(), AsOf);
}

QString TDBLCashBalance::BuildSql(const TCashBalanceFilter& F) const
{
    const QDate w = StartOfTheWeek(F.AsOf);
    QStringList sql{QStringLiteral("SELECT IsPiut "), QStringLiteral("     , Jenis "), QStringLiteral("     , BuktiTrans "),
                    QStringLiteral("     , TglTrans "), QStringLiteral("     , TglJT ")};
    const QStringList names = BucketNames();
    for (const QString& side : {QStringLiteral("Piut"), QStringLiteral("Hut")})
        for (int b = 0; b < BucketCount; ++b) {
            // Bucket b holds the due dates from W + 7(b - 1) up to the day before W + 7b.
            QString when;
            // The first and last buckets are open-ended. In between, b = 1 starts at w and b = 8
            // ends before w + 56, so no due date falls in two buckets or in none. A row without a
            // due date meets no condition and shows 0 in every bucket.
            if (b == 0)
                when = QStringLiteral("TglJT < ") + SqlDate(w);
            else if (b == BucketCount - 1)
                when = QStringLiteral("TglJT >= ") + SqlDate(w.addDays(56));
            else
                when = QStringLiteral("(TglJT >= %1) AND (TglJT < %2)")
                           .arg(SqlDate(w.addDays(7 * (b - 1))), SqlDate(w.addDays(7 * b)));
            // For b = 1 and the receivable side this reads SaldoPiut into MingguIniPiut. A payable
            // row has SaldoPiut 0, so its receivable buckets are 0 as well.
            sql << QStringLiteral("     , IF(%1, Saldo%2, 0) as %3%2 ").arg(when, side, names[b]);
        }
    sql << QStringLiteral("     , SupCust ") << QStringLiteral("     , Keterangan ") << QStringLiteral("FROM ( ");
    QString piut, hut, giroM, giroK;
    BuildPiutSql(piut, F.AsOf);
    BuildHutSql(hut, F.AsOf);
    BuildGiroMSql(giroM, F.AsOf);
    BuildGiroKSql(giroK, F.AsOf);
    // Each part ends in a line break, which keeps UNION ALL apart from the text before it. ALL
    // matters: a plain UNION would merge rows that are alike in every column and lower the totals.
    sql << QStringList{piut, hut, giroM, giroK}.join(QStringLiteral("UNION ALL ")) << QStringLiteral(") TableAll");
    // The supplier filter never hides a receivable row, nor the customer filter a payable one.
    QStringList piutWhere{QStringLiteral("(IsPiut = 1)")}, hutWhere{QStringLiteral("(IsPiut = 0)")};
    addLike(piutWhere, QStringLiteral("KdMCust"), F.KdMCust);
    addLike(piutWhere, QStringLiteral("NmMCust"), F.NmMCust);
    addLike(hutWhere, QStringLiteral("KdMSup"), F.KdMSup);
    addLike(hutWhere, QStringLiteral("NmMSup"), F.NmMSup);
    // With only a supplier code given, this becomes all rows with IsPiut = 1, or those with IsPiut
    // = 0 whose KdMSup matches.
    sql << QStringLiteral("WHERE (") + piutWhere.join(QStringLiteral(" AND ")) + u')'
        << QStringLiteral("   OR (") + hutWhere.join(QStringLiteral(" AND ")) + u')';
    // Rows of one day keep one order from print to print.
    static const char* const orders[] = {"TglTrans, BuktiTrans", "TglJT, BuktiTrans", "BuktiTrans"};
    // An Order outside 0 to 2 is moved to the nearest end, so 7 sorts by BuktiTrans alone.
    sql << QStringLiteral("ORDER BY ") + QLatin1String(orders[qBound(0, F.Order, 2)]);
    return sql.join(u'\n');
}

bool TDBLCashBalance::CheckRates(const QDate& AsOf, QString& Message)
{
    // Takes the currencies of the items with a balance left, the same condition itemsSql uses.
    // Giros are left out because giroSql converts nothing.
    const QString rows = QStringLiteral("SELECT Piut.IdMCurrency FROM (") +
                         DBTRefPiut->BuildRefSqlAsOf(QString(), -1, AsOf, QString(), -1) +
                         QStringLiteral(") Piut WHERE Piut.Saldo <> 0\nUNION ALL SELECT Hut.IdMCurrency FROM (") +
                         DBTRefHut->BuildRefSqlAsOf(QString(), -1, AsOf, QString(), -1) +
                         QStringLiteral(") Hut WHERE Hut.Saldo <> 0");
    return DBTKurs->CheckRatesAt(rows, AsOf, Message);
}
