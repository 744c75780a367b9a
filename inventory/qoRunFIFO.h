#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoQuery.h"

class QLabel;
class QProgressBar;
class TDBMBrg;
class TqoGlobal;

// The FIFO cost run's layer operations over qoINLFIFO and the pieces tables (qoARTJualDF for
// invoices "RJL", qoAPTRBeliDF for purchase returns "PRB", qoINTPenyesuaianDF for stock-out
// adjustments "IPY"). A layer is the item, the incoming line (IdTrans, IdTransD, JenisTrans)
// and its cost, matched by equality on the cost written with two decimals; a negative layer
// is a shortage that the next consumption covers. Every amount stays a Currency: the costs
// are exact decimals from the layer to the line's total. The run commits each statement on
// its own; a failed statement stops the operation (its error shown) and a rerun rebuilds.
//
// Run rebuilds the layers as they stood at a start date and replays every stock line from
// that date in the order of kinds: opening stock, purchases, purchase returns, stock-in
// adjustments, sales returns without invoice, invoices, sales returns of an invoice, stock-out
// adjustments; each kind by date. It writes the cost of invoice, purchase-return, sales-return
// and stock-out adjustment lines (and, when asked, of purchase and adjustment lines first).
// By default the walk is computed in memory and its layers, pieces and costs written in bulk
// in one transaction, so a run is all or nothing; with StatementWalk each layer operation and
// cost is its own statement, committed on its own. Either way only one runs at a time: the
// run holds a lease (TqoLease) on its lock row.
class TRunFIFO : public TqoQuery {
public:
    TRunFIFO(QObject* Owner, TqoGlobal* Global, QProgressBar* ProgressBar = nullptr,
             QLabel* ProgressLabel = nullptr);

    TqoGlobal* Global;
    QPointer<QProgressBar> ProgressBar;
    QPointer<QLabel> ProgressLabel;
    QString SavedLabelText;
    TDBMBrg* Brg;  // stocked items: the stock card and the cost lookups
    bool StatementWalk = false;

    // ItemIds: item ids separated by commas (empty: every item). True when every step went
    // through; a run refused or failed has shown why.
    bool Run(const QString& ItemIds, bool UpdateHPPPenyesuaian, bool UpdateHPPPembelian,
             const QDate& StartDate);
    // The server's day of the last run that went through, any items and start date (kept in
    // the settings table, item "TglRunFIFO", as yyyymmdd); invalid before the first run or
    // when it could not be read.
    static QDate LastRunDay(TqoGlobal* Global);
    // What a stock report's values rest on: the day of the last run, and that documents since
    // then are valued when it runs again.
    static QString ValuesNote(const QDate& LastRun);
    // The last per-line statement, and the run's own statements, for the debug display.
    QString GetSQL() const;
    QStringList RunSQL;

    // The steps; ItemIds as checked by Run, formatted as numbers.
    bool UpdateHPPPenyesuaian(const QString& ItemIds, const QDate& StartDate);
    bool UpdateHPPPembelian(const QString& ItemIds, const QDate& StartDate);
    bool ClearFIFO(const QString& ItemIds, const QDate& StartDate);
    bool CreateFIFOLayers(const QString& ItemIds, const QDate& StartDate);
    bool ProcessTransactions(const QString& ItemIds, const QDate& StartDate);

    // The transaction list's statement from StartDate on, in walk order.
    QString TransactionListSql(const QString& ItemIds, const QDate& StartDate, bool& Ok);
    // The statement of the layers open at StartDate, grouped, in the order they are made.
    QString OpenLayersSql(const QString& ItemIds, const QDate& StartDate, bool& Ok);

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

    // One row of the transaction list.
    struct TCardRow {
        int IdMBrg = 0;
        int IdTrans = 0;
        int IdTransD = 0;
        QString JenisTrans;
        QDateTime TglTrans;
        int Qty = 0;
        Currency HPP;
        int IdTransRef = 0;  // the invoice of a sales return, the purchase of a purchase return
        int Urut = 15;
    };
    // The handlers of the current row (Row).
    TCardRow Row;
    bool ProcessSaldoAwal();
    bool ProcessBeli();
    bool ProcessPenyesuaianMasuk();
    bool ProcessRBeli();
    bool ProcessJual();
    bool ProcessRJual();
    bool ProcessPenyesuaianKeluar();

private:
    // Keeps the day of this run for LastRunDay, inside its transaction.
    bool recordRun();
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

    // ---- the walk in memory ---------------------------------------------------------------
    struct TMemLayer {
        TLayer Layer;
        int Qty = 0;
        qint64 Seq = 0;  // the order of making, as the table's own id
    };
    struct TPiece {
        int IdTrans = 0, IdTransD = 0, IdMBrg = 0;
        TLayer Layer;
        int Qty = 0;
    };
    struct TCost {
        int IdTransD = 0;
        Currency HPP, HPPTotal;
    };
    struct TMemory {
        std::map<int, std::vector<TMemLayer>> Layers;  // per item, by date then making
        qint64 Seq = 0;
        QHash<QString, std::vector<TPiece>> Pieces;   // per consuming code
        QHash<QString, std::vector<TCost>> Costs;     // per line table
        // Lines of the invoices sales returns name: per line its invoice, item and cost.
        struct TInvoiceLine {
            int IdTJual = 0, IdMBrg = 0;
            Currency HPP;
        };
        QHash<int, TInvoiceLine> InvoiceLines;
        QMultiHash<QPair<int, int>, int> InvoiceLinesOf;  // (invoice, item) to its lines
        // The cost rows of the items of sales returns, per item in the order the last cost is
        // taken (Urut, then the newest); read once, when a return first needs one.
        struct TCostRow {
            QDateTime Tgl;
            Currency HPP;
        };
        std::map<int, std::vector<TCostRow>> LastCosts;
        bool LastCostsRead = false;
        QDate LastCostsAsOf;  // the last return's day
        // Line tables whose lines of the range (the condition, on alias t) the flush writes
        // whole: its cost to a costed line, 0 to every other.
        QHash<QString, QString> Ranges;
    };
    TMemory* Mem = nullptr;  // while a walk in memory runs

    void MemAdd(int IdMBrg, const TLayer& Layer, int Qty);
    // The layer statements' effect on the rows of one identity: Qty added, or the rows gone.
    void MemChange(int IdMBrg, const TLayer& Layer, int Add, bool Remove);
    void MemWalk(std::vector<TMemLayer> Snapshot, int IdMBrg, const TLayer& Line, int Qty,
                 TTaken& Taken, TLayer* Last);
    void MemConsume(int IdMBrg, const TLayer& Line, int Qty, TTaken& Taken);
    bool MemFlush();
    bool MemLoadInvoices(const QString& ItemIds, const QDate& StartDate);
    // TDBMBrg::GetLastHPP of the rows read once for every return of the run.
    bool MemLastHPP(int IdMBrg, const QDate& AsOf, Currency& HPP);
    QString MemItemIds, MemStart;  // the run's item filter and start, for the reads on demand

    // Either walk's operations for the handlers.
    bool AddLayer(const TCardRow& R, Currency HPP);
    bool Consume(const TCardRow& R, int IdTBeli, Currency& HPP, Currency& HPPTotal);
    bool WriteCost(const char* Table, const char* Key, const TCost& Cost, bool Adjustment);
    bool InvoiceHPP(int IdMBrg, int IdTJual, Currency& HPP);

    bool RunSteps(const QString& ItemIds, bool Penyesuaian, bool Pembelian, const QDate& StartDate);
    bool Exec(const QString& Text);  // a run statement, kept for the debug display
    void Progress(const QString& Text, bool Advance = true);
    void Repaint();
};
