#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"

class TqoGlobal;
class TqoQuery;

// The stock-card rows of a sales item document (invoice, sales return): one per line of
// LineTable (key LineKey) of the document Id, each with its share of the header's discount
// DiscP, its tax base, tax PPNP and net at four decimals, computed by the server. Sign -1:
// the goods leave (an invoice), 1: they come back (a return). Q runs the read; inside the
// caller's transaction. False at the first row that could not be read or written.
struct TARStockCard {
    QString JenisTrans{};
    QString LineTable{};
    QString HeaderKey{};
    QString LineKey{};
    int Id = 0;
    int IdTransRef = 0;
    QString Bukti{};
    QDateTime Tgl;
    QDateTime TglUpdate;
    Currency DiscP;
    Currency PPNP;
    int Sign = -1;
};
bool PostARStockCard(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& Doc);
// The document's whole stock effect: the item positions moved by Sign (unless MovedAlready: a
// delivery note or goods receipt it was drawn from moved the goods) and its card rows;
// unposting moves the positions back and deletes the rows.
bool PostARStock(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& Doc, bool MovedAlready);
bool UnpostARStock(TqoQuery& Q, TqoGlobal* Global, const TARStockCard& Doc, bool MovedAlready);
