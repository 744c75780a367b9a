#include "reports/qoKBLCashBalance.h"


#include "cashbank/qoKBMGiro.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLTKurs.h"
#include "payables/qoAPTRef.h"
#include "receivables/qoARTRef.h"

namespace {

// The rows of every source come narrow (ids and amounts) and are dressed with their party
// and note texts only once they are combined: stacking and sorting a hundred thousand rows
// with their names and notes costs twice as much as stacking and sorting their ids.
// Narrow columns: IsPiut, IsGiro, Jenis, BuktiTrans, TglTrans, TglJT, NominalPiut, SaldoPiut,
// NominalHut, SaldoHut (in the default currency), IdMCust, IdMSup, IdMCurrency and
// NominalAsli (the item's amount as typed, for its note).

// One side's open items as of AsOf, converted at the rate of the day (Items: their narrow
// union). A converted amount keeps the four places amounts are stored with.
QString itemsCore(bool Piut, const QString& Items, const QDate& AsOf)
{
    const QString converted = QStringLiteral("Round(TableAll.%1 * Coalesce(TKurs.Kurs, 1), 4) as %2");
    const QString side = Piut ? QStringLiteral("Piut") : QStringLiteral("Hut");
    const QString own = converted.arg(QStringLiteral("Nominal"), QStringLiteral("Nominal") + side) +
                        QStringLiteral(", ") + converted.arg(QStringLiteral("Saldo"), QStringLiteral("Saldo") + side);
    QStringList cols{QStringLiteral("SELECT %1 as IsPiut, 0 as IsGiro").arg(Piut ? 1 : 0),
                     QStringLiteral("Concat('%1', TableAll.JenisTRef) as Jenis").arg(Piut ? "Piutang - " : "Hutang - "),
                     QStringLiteral("TableAll.BuktiTRef as BuktiTrans"), QStringLiteral("TableAll.TglTRef as TglTrans"),
                     QStringLiteral("TableAll.TglJT")};
    if (Piut)
        cols << own << QStringLiteral("0 as NominalHut, 0 as SaldoHut")
             << QStringLiteral("TableAll.IdMCust, 0 as IdMSup");
    else
        cols << QStringLiteral("0 as NominalPiut, 0 as SaldoPiut") << own
             << QStringLiteral("0 as IdMCust, TableAll.IdMSup");
    cols << QStringLiteral("TableAll.IdMCurrency, TableAll.Nominal as NominalAsli");
    return cols.join(QStringLiteral("\n     , ")) + QStringLiteral("\nFROM (\n") + Items +
           QStringLiteral(") TableAll\nLEFT OUTER JOIN (") + TDBTKurs::RateAtSql(AsOf) +
           QStringLiteral(") TKurs ON (TableAll.IdMCurrency = TKurs.IdMCurrency)\nWHERE TableAll.Saldo <> 0\n");
}

// One register's giros still to come in or go out as of AsOf, in the default currency: those
// not cleared, whole, and those bounced since their clearing, for what no replacement has
// settled yet.
QString giroCore(const TqoGiroSide& g, const QDate& AsOf, TqoDBMySQL* Connection)
{
    const bool masuk = g.MK == 1;
    const QString a = g.Alias;
    const QString amount = a + QStringLiteral(".Nominal");
    // In the nominal's own type, whether the status came from kept states or not.
    const QString open = QStringLiteral("CAST(IF(%1.IsTolak = 1, %1.KurangGanti, %1.Nominal) AS DECIMAL(19,4))").arg(a);
    const QString own = amount + QStringLiteral(" as Nominal%1, ") + open + QStringLiteral(" as Saldo%1");
    QStringList cols{QStringLiteral("SELECT %1 as IsPiut, 1 as IsGiro").arg(masuk ? 1 : 0),
                     QStringLiteral("'%1' as Jenis").arg(g.Label), a + u'.' + g.KodeField + QStringLiteral(" as BuktiTrans"),
                     a + QStringLiteral(".TglJT as TglTrans"), a + QStringLiteral(".TglJT")};
    if (masuk)
        cols << own.arg(QStringLiteral("Piut")) << QStringLiteral("0 as NominalHut, 0 as SaldoHut")
             << a + QStringLiteral(".IdMCust, 0 as IdMSup");
    else
        cols << QStringLiteral("0 as NominalPiut, 0 as SaldoPiut") << own.arg(QStringLiteral("Hut"))
             << QStringLiteral("0 as IdMCust, ") + a + QStringLiteral(".IdMSup");
    cols << QStringLiteral("0 as IdMCurrency, ") + amount + QStringLiteral(" as NominalAsli");
    // The status as of the end of AsOf: documents dated that day count.
    return cols.join(QStringLiteral("\n     , ")) + QStringLiteral("\nFROM (\n") +
           g.StatusSql(true, true, AsOf.startOfDay(), QString(), QString(), -1,
                       g.StatusClosing(Connection, AsOf.startOfDay(), QString(), -1)) +
           QStringLiteral(") ") + a +
           QStringLiteral("\nWHERE (") + a + QStringLiteral(".IsCair = ") + SqlBool(false) + QStringLiteral(") OR (") + a +
           QStringLiteral(".IsTolak = ") + SqlBool(true) + QStringLiteral(" AND ") + a + QStringLiteral(".KurangGanti <> 0)\n");
}

// The party and note texts of narrow rows (aliased TableAll): SupCust; KdMCust, NmMCust,
// KdMSup, NmMSup; Keterangan.
const QString kPartyText = QStringLiteral(
    "     , IF(TableAll.IsPiut = 1, Concat(MCust.NmMCust, ' - ', MCust.KdMCust), Concat(MSup.NmMSup, ' - ', MSup.KdMSup)) "
    "as SupCust\n");
const QString kPartyCodes = QStringLiteral(
    "     , IF(TableAll.IsPiut = 1, MCust.KdMCust, '') as KdMCust, IF(TableAll.IsPiut = 1, MCust.NmMCust, '') as NmMCust\n"
    "     , IF(TableAll.IsPiut = 1, '', MSup.KdMSup) as KdMSup, IF(TableAll.IsPiut = 1, '', MSup.NmMSup) as NmMSup\n");
const QString kNote = QStringLiteral(
    "     , Cast(IF(TableAll.IsGiro = 1, Concat('Giro jatuh tempo ', Cast(Format(TableAll.NominalAsli, 2) as char(20))), "
    "Concat(IF(TableAll.IsPiut = 1, 'Piutang jatuh tempo ', 'Hutang jatuh tempo '), MCurrency.KdMCurrency, ' ', "
    "Cast(Format(TableAll.NominalAsli, 2) as char(20)))) as char(500)) as Keterangan\n");

const char* const kTextJoins =
    "LEFT OUTER JOIN qoARMCust MCust ON (TableAll.IsPiut = 1 AND TableAll.IdMCust = MCust.IdMCust)\n"
    "LEFT OUTER JOIN qoAPMSup MSup ON (TableAll.IsPiut = 0 AND TableAll.IdMSup = MSup.IdMSup)\n"
    "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TableAll.IsGiro = 0 AND TableAll.IdMCurrency = MCurrency.IdMCurrency)\n";

// A source's rows as the report reads them: the narrow columns and the texts.
QString dressed(const QString& Core)
{
    return QStringLiteral("SELECT TableAll.*\n") + kPartyText + kPartyCodes + kNote + QStringLiteral("FROM (\n") + Core +
           QStringLiteral(") TableAll\n") + QLatin1String(kTextJoins);
}

void addLike(QStringList& Conditions, const QString& Column, const QString& Text)
{
    if (const QString line = SqlLikeLine(Column + QStringLiteral(" like "), Text); !line.isEmpty())
        Conditions << u'(' + line + u')';
}

}  // namespace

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
    return AsOf.addDays(1 - AsOf.dayOfWeek());
}

QStringList TDBLCashBalance::BucketNames()
{
    QStringList names{QStringLiteral("MingguLalu"), QStringLiteral("MingguIni")};
    for (int k = 1; k <= 7; ++k)
        names << QStringLiteral("Minggu%1").arg(k);
    return names << QStringLiteral("MingguSelanjutnya");
}

QStringList TDBLCashBalance::BucketCaptions(const QDate& AsOf)
{
    const auto day = [](const QDate& d) { return DateText(d, QStringLiteral("d MMM")); };
    const QDate w = StartOfTheWeek(AsOf);
    QStringList captions{QStringLiteral("< ") + day(w)};
    for (int k = 0; k < 8; ++k)
        captions << day(w.addDays(7 * k)) + QStringLiteral(" - ") + day(w.addDays(7 * k + 6));
    return captions << QStringLiteral(">= ") + day(w.addDays(56));
}

void TDBLCashBalance::BuildPiutSql(QString& SQL, const QDate& AsOf) const
{
    SQL = dressed(itemsCore(true, DBTRefPiut->BuildOpenSqlAsOf(AsOf), AsOf));
}

void TDBLCashBalance::BuildHutSql(QString& SQL, const QDate& AsOf) const
{
    SQL = dressed(itemsCore(false, DBTRefHut->BuildOpenSqlAsOf(AsOf), AsOf));
}

void TDBLCashBalance::BuildGiroMSql(QString& SQL, const QDate& AsOf) const
{
    SQL = dressed(giroCore(TqoGiroSide::Masuk(), AsOf, Connection));
}

void TDBLCashBalance::BuildGiroKSql(QString& SQL, const QDate& AsOf) const
{
    SQL = dressed(giroCore(TqoGiroSide::Keluar(), AsOf, Connection));
}

QString TDBLCashBalance::BuildSql(const TCashBalanceFilter& F) const
{
    const QDate w = StartOfTheWeek(F.AsOf);
    QStringList sql{QStringLiteral("SELECT TableAll.IsPiut "), QStringLiteral("     , TableAll.Jenis "),
                    QStringLiteral("     , TableAll.BuktiTrans "), QStringLiteral("     , TableAll.TglTrans "),
                    QStringLiteral("     , TableAll.TglJT ")};
    const QStringList names = BucketNames();
    for (const QString& side : {QStringLiteral("Piut"), QStringLiteral("Hut")})
        for (int b = 0; b < BucketCount; ++b) {
            // Bucket b holds the due dates from W + 7(b - 1) up to the day before W + 7b.
            QString when;
            if (b == 0)
                when = QStringLiteral("TableAll.TglJT < ") + SqlDate(w);
            else if (b == BucketCount - 1)
                when = QStringLiteral("TableAll.TglJT >= ") + SqlDate(w.addDays(56));
            else
                when = QStringLiteral("(TableAll.TglJT >= %1) AND (TableAll.TglJT < %2)")
                           .arg(SqlDate(w.addDays(7 * (b - 1))), SqlDate(w.addDays(7 * b)));
            sql << QStringLiteral("     , IF(%1, TableAll.Saldo%2, 0) as %3%2 ").arg(when, side, names[b]);
        }
    // Only the texts the report shows; the filters read the codes and names in the joins.
    sql << kPartyText << kNote << QStringLiteral("FROM ( ");
    sql << QStringList{itemsCore(true, DBTRefPiut->BuildOpenSqlAsOf(F.AsOf), F.AsOf),
                       itemsCore(false, DBTRefHut->BuildOpenSqlAsOf(F.AsOf), F.AsOf),
                       giroCore(TqoGiroSide::Masuk(), F.AsOf, Connection),
                       giroCore(TqoGiroSide::Keluar(), F.AsOf, Connection)}
                .join(QStringLiteral("UNION ALL "))
        << QStringLiteral(") TableAll") << QLatin1String(kTextJoins);
    // The supplier filter never hides a receivable row, nor the customer filter a payable one.
    QStringList piutWhere{QStringLiteral("(TableAll.IsPiut = 1)")}, hutWhere{QStringLiteral("(TableAll.IsPiut = 0)")};
    addLike(piutWhere, QStringLiteral("MCust.KdMCust"), F.KdMCust);
    addLike(piutWhere, QStringLiteral("MCust.NmMCust"), F.NmMCust);
    addLike(hutWhere, QStringLiteral("MSup.KdMSup"), F.KdMSup);
    addLike(hutWhere, QStringLiteral("MSup.NmMSup"), F.NmMSup);
    sql << QStringLiteral("WHERE (") + piutWhere.join(QStringLiteral(" AND ")) + u')'
        << QStringLiteral("   OR (") + hutWhere.join(QStringLiteral(" AND ")) + u')';
    // Rows of one day keep one order from print to print.
    static const char* const orders[] = {"TableAll.TglTrans, TableAll.BuktiTrans", "TableAll.TglJT, TableAll.BuktiTrans",
                                         "TableAll.BuktiTrans"};
    sql << QStringLiteral("ORDER BY ") + QLatin1String(orders[qBound(0, F.Order, 2)]);
    return sql.join(u'\n');
}

bool TDBLCashBalance::CheckRates(const QDate& AsOf, QString& Message)
{
    const QString rows = QStringLiteral("SELECT Piut.IdMCurrency FROM (") + DBTRefPiut->BuildOpenSqlAsOf(AsOf) +
                         QStringLiteral(") Piut WHERE Piut.Saldo <> 0\nUNION ALL SELECT Hut.IdMCurrency FROM (") +
                         DBTRefHut->BuildOpenSqlAsOf(AsOf) +
                         QStringLiteral(") Hut WHERE Hut.Saldo <> 0");
    return DBTKurs->CheckRatesAt(rows, AsOf, Message);
}
