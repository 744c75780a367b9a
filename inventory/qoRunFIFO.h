#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The FIFO cost run's layer operations over qoINLFIFO and the pieces tables (qoARTJualDF for
// invoices "RJL", qoAPTRBeliDF for purchase returns "PRB", qoINTPenyesuaianDF for stock-out
// adjustments "IPY"). A layer is the item, the incoming line (IdTrans, IdTransD, JenisTrans)
// and its cost, matched by equality on the cost written with two decimals; a negative layer
// is a shortage that the next consumption covers. Every amount stays a Currency: the costs
// are exact decimals from the layer to the line's total. The run commits each statement on
// its own; a failed statement stops the operation (its error shown) and a rerun rebuilds.
class TRunFIFO : public TqoQuery {
public:
    TRunFIFO(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    // Adds Qty to the layer of that identity, or makes it.
    bool AddFIFOLayer(int IdMBrg, int IdTrans, int IdTransD, const QString& JenisTrans,
                      const QDateTime& TglTrans, int Qty, Currency HPP);
    // Takes Qty of the item from its layers, oldest first, for the consuming line (IdTrans,
    // IdTransD of JenisTrans on TglTrans): one piece a layer visited, a shortage piece and
    // layer for what the layers lacked. HPP is the average unit cost of what was taken,
    // HPPTotal its cost; both 0 for a Qty of 0 or less. On failure both are left as they were.
    bool ConsumeFIFO(int IdMBrg, int IdTrans, int IdTransD, const QString& JenisTrans,
                     const QDateTime& TglTrans, int Qty, Currency& HPP, Currency& HPPTotal);
    // The same, taking first from the layers of purchase IdTBeli, the rest FIFO.
    bool ConsumeFIFOFromPurchase(int IdMBrg, int IdTBeli, int IdTrans, int IdTransD,
                                 const QString& JenisTrans, const QDateTime& TglTrans, int Qty,
                                 Currency& HPP, Currency& HPPTotal);

private:
    struct TLayer {
        int IdTrans = 0;
        int IdTransD = 0;
        QString JenisTrans;
        QDateTime TglTrans;
        Currency HPP;
    };
    struct TTaken {
        int Qty = 0;  // what the pieces took
        Currency Total;
        // The average unit cost and the total; 0 and 0 when nothing was taken.
        void Result(Currency& HPP, Currency& HPPTotal) const;
    };

    // Whether JenisTrans has a pieces table; else the error is shown.
    bool Consumes(const QString& JenisTrans);

    // Walks the layers Text reads, adding to Taken until Qty is taken (every layer when they
    // hold no more than Qty); Last becomes the last layer emptied while something was still
    // to take.
    bool Walk(const QString& Text, int IdMBrg, const TLayer& Line, int Qty, TTaken& Taken,
              TLayer& Last);
    bool InsertPiece(int IdMBrg, const TLayer& Line, const TLayer& Layer, int Qty);
    static QString LayerCondition(int IdMBrg, const TLayer& Layer);
    static QString LayerValues(int IdMBrg, const TLayer& Layer, int Qty);

    TqoQuery* Update;  // the layer and piece statements
    TqoQuery* Layers;  // the layer reader
};
