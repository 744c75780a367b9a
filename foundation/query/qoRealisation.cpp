/*
 * Builds SQL text and runs none of it. The quantities taken come in two shapes: grouped rows,
 * which TakenJoins attaches to the order lines under aliases that OpenOfLine then subtracts, and
 * subqueries tied to the outer order row, which the two RealisedBy columns use. Both shapes filter
 * through counted, so they agree on which documents count. TakenJoins with a prefix relies on the
 * tables of TakenTempTables being there under the same prefix.
 */
#include "foundation/query/qoRealisation.h"

#include "foundation/query/qoSQLFormat.h"

namespace qoRealisation {

namespace {

// The counted documents m of Doc: live, not void, naming an order, the calling one left out.
QString counted(const TqoOrderSide& Side, const TqoTakingDoc& Doc, const QString& Code,
                int IdCalling)
{
    // Extra is appended as it stands, so it must bring its own leading " AND ".
    QString where = QStringLiteral("m.Hapus = 0 AND m.Void = 0 AND m.") + Side.Id +
                    QStringLiteral(" <> 0") + Doc.Extra;
    // An id means something only within its own kind: while delivery note 7 is calling, an invoice
    // 7 still counts.
    if (Code == Doc.Code)
        where += QStringLiteral(" AND m.") + Doc.Id + QStringLiteral(" <> ") + SqlInt(IdCalling);
    return where;
}

// What the counted documents of every kind took of the order line o.
QString takenOfLine(const TqoOrderSide& Side, const QString& Code, int IdCalling)
{
    QString s;
    for (const TqoTakingDoc& doc : Side.Takers) {
        if (!s.isEmpty())
            s += QStringLiteral(" + ");
        // A sum over no rows is NULL, and one NULL term would turn the whole addition NULL; hence
        // a Coalesce around each kind.
        s += QStringLiteral("Coalesce((SELECT sum(d.Qty) FROM %1 d INNER JOIN %2 m ON (d.%3 = m.%3) "
                            "WHERE d.%4 = o.%4 AND d.IdMBrg = o.IdMBrg AND m.%5 = o.%5 AND %6), 0)")
                 .arg(doc.Lines, doc.Header, doc.Id, Side.LineId, Side.Id,
                      counted(Side, doc, Code, IdCalling));
    }
    return s;
}

}  // namespace

QString TakenSelect(const TqoOrderSide& Side, const TqoTakingDoc& Doc, const QString& Code,
                    int IdCalling)
{
    // The conditions on m in the WHERE part drop lines without a header, so the outer join keeps
    // none of them. Grouping by order, line and item gives one row per key; otherwise joining this
    // to the order lines would repeat them.
    return QStringLiteral("SELECT m.%1, d.%2, d.IdMBrg, sum(d.Qty) as Qty\nFROM %3 d LEFT OUTER JOIN "
                          "%4 m ON (d.%5 = m.%5)\nWHERE %6\nGROUP BY m.%1, d.%2, d.IdMBrg")
        .arg(Side.Id, Side.LineId, Doc.Lines, Doc.Header, Doc.Id,
             counted(Side, Doc, Code, IdCalling));
}

QString TakenJoins(const TqoOrderSide& Side, const QString& Prefix, const QString& Code,
                   int IdCalling)
{
    QString s;
    for (const TqoTakingDoc& doc : Side.Takers) {
        const QString& a = doc.Alias;
        // With a prefix, Code and IdCalling have no effect here: what the temporary tables hold
        // was summed beforehand.
        const QString source = Prefix.isEmpty()
                                   ? u'(' + TakenSelect(Side, doc, Code, IdCalling) + u')'
                                   : Prefix + a;
        // A line nobody took from stays in the result with a NULL Qty. Matching the item as well
        // means that a taking line holding another item does not reduce the order line.
        s += QStringLiteral("LEFT OUTER JOIN %1 %2 ON (%3.%4 = %2.%4 AND %5.%6 = %2.%6 AND "
                            "%3.IdMBrg = %2.IdMBrg)\n")
                 .arg(source, a, Side.LineAlias, Side.LineId, Side.Alias, Side.Id);
    }
    return s;
}

QList<TqoTempTable> TakenTempTables(const TqoOrderSide& Side, const QString& Prefix)
{
    QList<TqoTempTable> tables;
    for (const TqoTakingDoc& doc : Side.Takers)
        tables << TqoTempTable{Prefix + doc.Alias, Side.LineId + QStringLiteral(", ") + Side.Id + QStringLiteral(", IdMBrg"),
                               TakenSelect(Side, doc, QString(), 0)};
    return tables;
}

QString OpenOfLine(const TqoOrderSide& Side)
{
    // For 10 ordered, 4 taken by the first taker and no row from the second, this is 10 - 4 - 0 =
    // 6. It falls below 0 when more was taken than ordered.
    QString s = Side.LineAlias + QStringLiteral(".Qty");
    for (const TqoTakingDoc& doc : Side.Takers)
        s += QStringLiteral(" - Coalesce(") + doc.Alias + QStringLiteral(".Qty, 0)");
    return s;
}

QString OpenLinesSql(const TqoOrderSide& Side, const QString& Columns, const QString& Joins,
                     const QString& Code, int IdCalling)
{
    const QString open = OpenOfLine(Side);
    // Columns follows a finished column and must start with a comma. The order header is joined
    // ahead of TakenJoins because those ON conditions name both the line and the order alias. A
    // line of 10 with 12 taken has -2 open and shows 0.
    return QStringLiteral("SELECT %1.*, 0 as IsNew\n").arg(Side.LineAlias) + Columns +
           QStringLiteral(", IF(%1 >= 0, %1, 0) as QtySaldo\nFROM %2 %3\nLEFT OUTER JOIN %4 %5 ON (%3.%6 = %5.%6)\n")
               .arg(open, Side.Lines, Side.LineAlias, Side.Header, Side.Alias, Side.Id) +
           Joins + TakenJoins(Side, QString(), Code, IdCalling);
}

// With two lines of 5, of which 7 and 3 were taken, 10 <= 10 gives 1 here, while RealisedByLines
// gives 0 because the second line has 5 > 3. An order without lines compares 0 <= 0 and gives 1
// too.
QString RealisedByTotals(const TqoOrderSide& Side, const QString& Code, int IdCalling)
{
    // Per order: subqueries of the outer row, so a list page sums only the orders it shows.
    QString taken;
    for (const TqoTakingDoc& doc : Side.Takers) {
        if (!taken.isEmpty())
            taken += QStringLiteral(" + ");
        taken += QStringLiteral("Coalesce((SELECT sum(d.Qty) FROM %1 o INNER JOIN %2 d ON (d.%3 = o.%3 "
                                "AND d.IdMBrg = o.IdMBrg) INNER JOIN %4 m ON (d.%5 = m.%5) WHERE o.%6 = "
                                "%7.%6 AND m.%6 = o.%6 AND %8), 0)")
                     .arg(Side.Lines, doc.Lines, Side.LineId, doc.Header, doc.Id, Side.Id, Side.Alias,
                          counted(Side, doc, Code, IdCalling));
    }
    return QStringLiteral("IF(Coalesce((SELECT sum(o.Qty) FROM %1 o WHERE o.%2 = %3.%2), 0) <= %4, 1, 0)")
        .arg(Side.Lines, Side.Id, Side.Alias, taken);
}

QString RealisedByLines(const TqoOrderSide& Side, const QString& Code, int IdCalling)
{
    // Takers must not be empty here, or the comparison would have nothing between its brackets.
    return QStringLiteral("IF(EXISTS(SELECT 1 FROM %1 o WHERE o.%2 = %3.%2 AND o.Qty > (%4)), 0, 1)")
        .arg(Side.Lines, Side.Id, Side.Alias, takenOfLine(Side, Code, IdCalling));
}

}  // namespace qoRealisation
