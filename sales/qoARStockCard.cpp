/*
 * Writes and removes the stock effects of a sales document: the item positions and the stock card
 * rows. TARStockCard describes the document, its line table and the sign of its movement, so one
 * code path serves different documents. Posting moves the positions first and then writes the
 * card; unposting takes both back. Each step runs only if the one before it succeeded, and failure
 * is returned as false.
 */
#include "sales/qoARStockCard.h"

#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINLKartuStock.h"
#include "inventory/qoINLPosStock.h"

bool PostARStockCard(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& D)
{
    const QString discP = D.DiscP.toSql(), ppnP = D.PPNP.toSql();
    // The header discount and tax are spread over the lines in SQL. SubTotal 1000 with DiscP 10
    // and PPNP 11 gives a share of 100, a base of 900, tax of 99 and a net of 999. Tax is taken
    // from the already discounted base.
    const QString share = QStringLiteral("Round(SubTotal * ") + discP + QStringLiteral(" / 100, 4)");
    const QString base = QStringLiteral("(SubTotal - ") + share + u')';
    const QString ppn = QStringLiteral("Round(") + base + QStringLiteral(" * ") + ppnP +
                        QStringLiteral(" / 100, 4)");
    if (!Q.OpenSQL(QStringLiteral("select *, ") + share + QStringLiteral(" as DiscVMaster, ") +
                   base + QStringLiteral(" as DPPLine, ") + ppn + QStringLiteral(" as PPNVMaster, ") +
                   base + QStringLiteral(" + ") + ppn + QStringLiteral(" as NettoLine from ") +
                   D.LineTable + QStringLiteral(" where ") + D.HeaderKey + QStringLiteral(" = ") +
                   SqlInt(D.Id)))
        return false;
    TDBLKartuStock card(&Q, Global);
    bool ok = true;
    for (; ok && !Q.Eof(); Q.Next()) {
        TLKartuStock row;
        // Quantity takes the document's sign, while the amounts stay as read. The line's own DiscP
        // and DiscV are passed separately from the header discount and its share.
        row.SetData(Q.FieldByName(QStringLiteral("IdMBrg")).AsInteger(), D.JenisTrans, D.Id,
                    Q.FieldByName(D.LineKey).AsInteger(), D.IdTransRef, D.Bukti, D.Tgl,
                    D.TglUpdate, D.Sign * Q.FieldByName(QStringLiteral("Qty")).AsInteger(),
                    Q.FieldByName(QStringLiteral("HrgStn")).AsCurrency(),
                    Q.FieldByName(QStringLiteral("DiscP")).AsCurrency(),
                    Q.FieldByName(QStringLiteral("DiscV")).AsCurrency(),
                    Q.FieldByName(QStringLiteral("SubTotal")).AsCurrency(), D.DiscP,
                    Q.FieldByName(QStringLiteral("DiscVMaster")).AsCurrency(),
                    Q.FieldByName(QStringLiteral("DPPLine")).AsCurrency(), D.PPNP,
                    Q.FieldByName(QStringLiteral("PPNVMaster")).AsCurrency(),
                    Q.FieldByName(QStringLiteral("NettoLine")).AsCurrency(), Currency());
        // The first failed insert ends the loop, and its result is returned after the query is
        // closed.
        ok = card.InsertRow(row);
    }
    Q.Close();
    return ok;
}

namespace {

// The positions of the document's items moved by Sign times their quantities.
bool movePositions(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& D, int Sign)
{
    return TDBLPosStock(&Q, Global)
        .UpdateRows(QStringLiteral("select IdMBrg, ") + SqlInt(Sign) + QStringLiteral(" * sum(Qty) as Qty from ") +
                        D.LineTable + QStringLiteral(" where ") + D.HeaderKey + QStringLiteral(" = ") + SqlInt(D.Id) +
                        QStringLiteral(" group by IdMBrg"),
                    D.JenisTrans);
}

}  // namespace

// MovedAlready skips the positions when the caller has moved them, so they are not counted twice;
// the card is written either way.
bool PostARStock(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& D, bool MovedAlready)
{
    return (MovedAlready || movePositions(Q, Global, D, D.Sign)) && PostARStockCard(Q, Global, D);
}

// Reverses the sign, so a posted -5 returns as +5. The quantities are read from the line table, so
// the lines must still be there as posted unless MovedAlready is set.
bool UnpostARStock(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& D, bool MovedAlready)
{
    return (MovedAlready || movePositions(Q, Global, D, -D.Sign)) &&
           TDBLKartuStock(&Q, Global).Delete(D.JenisTrans, D.Id);
}
