#pragma once
#include <QList>
#include <QString>

#include "foundation/query/qoTempTable.h"

// What later documents took of an order's lines: the realisation of an order and the open
// quantity of its lines, computed on demand from the live, non-void taking documents, never
// stored. One side's orders (the sales order taken by delivery notes and invoices, the
// purchase order taken by goods receipts and purchases) name their tables in a TqoOrderSide;
// the calling document (its code and id) is left out of what was taken, so a document being
// edited does not count against itself.

// A kind of document that takes from an order: its calling code, alias, header and line
// tables and key, and what else a counted document must be (" AND m.IdTSJ = 0": an invoice
// only without a delivery note).
struct TqoTakingDoc {
    QString Code{};
    QString Alias{};
    QString Header{};
    QString Lines{};
    QString Id{};
    QString Extra{};
};

struct TqoOrderSide {
    QString Header{};     // "qoARTSO"
    QString Lines{};      // "qoARTSOD"
    QString Alias{};      // "TSO": the order in the list statements
    QString LineAlias{};  // "TSOD": the order line
    QString Id{};         // "IdTSO"
    QString LineId{};     // "IdTSOD"
    QList<TqoTakingDoc> Takers{};
};

namespace qoRealisation {

// Per order line, what the live documents of Doc took of it ("SELECT m.<Id>, d.<LineId>,
// d.IdMBrg, sum(d.Qty) as Qty"), the calling document of Code left out.
QString TakenSelect(const TqoOrderSide& Side, const TqoTakingDoc& Doc, const QString& Code,
                    int IdCalling);
// The joins of what was taken (temporary tables Prefix + each taker's alias, or derived
// tables of TakenSelect when Prefix is empty) to the order lines <LineAlias> of the orders
// <Alias>, each under its taker's alias.
QString TakenJoins(const TqoOrderSide& Side, const QString& Prefix, const QString& Code,
                   int IdCalling);
// One temporary table per taker, Prefix + its alias, of what its documents took of each line
// (nothing left out), indexed on the line, the order and the item: for TakenJoins(Prefix).
QList<TqoTempTable> TakenTempTables(const TqoOrderSide& Side, const QString& Prefix);
// "<LineAlias>.Qty - Coalesce(<taker>.Qty, 0) - ...": a line's quantity less what TakenJoins
// brought.
QString OpenOfLine(const TqoOrderSide& Side);
// The lines "<LineAlias>.*, 0 as IsNew" with Columns (", MBrg.KdMBrg ...") and QtySaldo:
// OpenOfLine, never below 0, from the lines joined to their order, Joins and what was taken
// (the calling document of Code left out). The caller appends the WHERE part.
QString OpenLinesSql(const TqoOrderSide& Side, const QString& Columns, const QString& Joins,
                     const QString& Code, int IdCalling);
// A column of the order <Alias> in a list: 1 when its whole quantity is covered, lines taken
// together (a line taken beyond its quantity makes up for another), else 0.
QString RealisedByTotals(const TqoOrderSide& Side, const QString& Code, int IdCalling);
// The same, 1 only when no line has anything left open; an order without lines is realised.
QString RealisedByLines(const TqoOrderSide& Side, const QString& Code, int IdCalling);

}  // namespace qoRealisation
