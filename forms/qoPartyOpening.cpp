/*
 * Works out the day the opening balances stand on and builds the SQL that sums, lists and guards
 * their rows. Names come from a TqoOpeningSide, so one text serves customers and suppliers. The
 * three statement builders only compose text; OpeningDay reads the database, and it counts earlier
 * documents only once SetFirstDocumentSql has installed a statement.
 */
#include "forms/qoPartyOpening.h"

#include <algorithm>

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// Built at first use, so a statement can be installed even during static initialisation.
TqoFirstDocumentSql& firstDocumentSql()
{
    static TqoFirstDocumentSql sql;
    return sql;
}

QDate monthOf(const QDate& Day)
{
    return QDate(Day.year(), Day.month(), 1);
}

}  // namespace

void SetFirstDocumentSql(TqoFirstDocumentSql Sql)
{
    firstDocumentSql() = std::move(Sql);
}

// With period 1 dated 15 March and the earliest document on 20 January, both are cut to their
// month's first day and the smaller, 1 January, is returned.
QDate OpeningDay(TqoGlobal& Global)
{
    TPosting first;
    if (!Global.DBPosting->GetCurrentPeriode(first, true))
        return QDate();
    QDate day = monthOf(first.Tgl.date());
    if (first.Periode != 1 || !firstDocumentSql())
        return day;
    TqoQuery query(nullptr, Global.Connection);
    if (!query.OpenSQL(firstDocumentSql()(Global)))
        return QDate();
    // A NULL date leaves the posting month as it is.
    if (const TqoField earliest = query.FieldByName(QStringLiteral("Tgl")); !earliest.IsNull())
        day = std::min(day, monthOf(earliest.AsDate()));
    query.Close();
    return day;
}

QString OpeningSummarySql(const TqoOpeningSide& S, bool ActiveOnly)
{
    // The rows' Hapus test stands in the join, not in WHERE, so a partner without live rows keeps
    // its line, with both sums 0.
    return QStringLiteral(
               "SELECT %2.Id%3, %2.Kd%3, %2.Nm%3, %2.Aktif, "
               "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as "
               "NmMCurrency, Coalesce(sum(IF(%5.IsDP = 0, %5.Jml, 0)), 0) as Jml%6, "
               "Coalesce(sum(IF(%5.IsDP = 1, %5.Jml, 0)), 0) as JmlDP\n"
               "FROM %1 %2\n"
               "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%2.IdMCurrencyDefault = MCurrency.IdMCurrency)\n"
               "LEFT OUTER JOIN %4 %5 ON (%5.Id%3 = %2.Id%3 AND %5.Hapus = 0)\n"
               "WHERE %2.Hapus = 0%7\n"
               "GROUP BY %2.Id%3, %2.Kd%3, %2.Nm%3, %2.Aktif, MCurrency.KdMCurrency, MCurrency.NmMCurrency\n")
        .arg(S.Party, S.PartyAlias, S.PartyKey, S.Table, S.Alias, S.Credit,
             ActiveOnly ? QStringLiteral(" AND ") + S.PartyAlias + QStringLiteral(".Aktif = 1") : QString());
}

QString OpeningDetailSql(const TqoOpeningSide& S, bool ActiveOnly)
{
    // The payment's alias is its table's name without the module's prefix ("TBPiut").
    const QString pay = S.Payment.mid(4);
    // Payments are summed per IdTRef before the join, so a note paid twice still gives one row:
    // 1000 with live payments of 300 and 200 leaves 500. ExtraColumns, when not empty, has to end
    // in a comma.
    return QStringLiteral(
               "SELECT %5.*, IF(%5.IsDP = 0, %5.Jml, 0) as Jml%6, "
               "IF(%5.IsDP = 0, %5.Jml - Coalesce(%7DI.Jml, 0), 0) as Saldo%6, "
               "IF(%5.IsDP = 1, %5.Jml, 0) as JmlDP, IF(%5.IsDP = 1, %9, 0) as SaldoDP, "
               "%2.Kd%3, %2.Nm%3, %2.Aktif, %10Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, "
               "Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n"
               "FROM %4 %5\n"
               "JOIN %1 %2 ON (%5.Id%3 = %2.Id%3)\n"
               "%11"
               "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%5.IdMCurrency = MCurrency.IdMCurrency)\n"
               "LEFT OUTER JOIN (SELECT d.IdTRef, sum(d.Jml) as Jml FROM %8DI d JOIN %8 m ON "
               "(d.Id%7 = m.Id%7) WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = 'S' GROUP BY "
               "d.IdTRef) %7DI ON (%7DI.IdTRef = %5.Id%5)\n")
               .arg(S.Party, S.PartyAlias, S.PartyKey, S.Table, S.Alias, S.Credit, pay, S.Payment, S.DPSaldo)
               .arg(S.ExtraColumns, S.ExtraJoins) +
           S.DPJoins + QStringLiteral("WHERE %1.Hapus = 0 AND %2.Hapus = 0").arg(S.Alias, S.PartyAlias) +
           (ActiveOnly ? QStringLiteral(" AND %1.Aktif = 1\n").arg(S.PartyAlias) : QStringLiteral("\n"));
}

TqoInUse OpeningUse(const QString& Lines, const QString& Header, const QString& Ref, const QString& Extra,
                    const QString& Message, bool CountVoid)
{
    const QString h = Header.mid(4);  // "qoKBTTransfer": TTransfer
    const QString live = CountVoid ? QStringLiteral("m.Hapus = 0") : QStringLiteral("m.Hapus = 0 and m.Void = 0");
    // %6 is filled with the text "%1", which stays in the finished query as the place of the row's
    // id; a single arg call keeps it from being replaced by h. Extra follows directly, so it needs
    // its own leading " and ".
    return {QStringLiteral("Select m.Bukti%1 from %2 d join %3 m on (d.Id%1 = m.Id%1) where (%4) and "
                           "d.Jenis%5 = 'S' and d.Id%5 = %6%7 order by m.Bukti%1")
                .arg(h, Lines, Header, live, Ref, QStringLiteral("%1"), Extra),
            Message};
}
