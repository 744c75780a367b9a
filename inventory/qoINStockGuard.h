#pragma once
#include <QMap>
#include <QSet>
#include <QString>

class TDBMBrg;
class TqoGlobal;
class TqoMemDataSet;

// The stock a document takes out, weighed per item over all its lines. Before the save the
// clerk is asked about each item that would fall below 0 ("Dilanjutkan ?"); inside the save
// every item is weighed again, freshly read, under the item's stock lock row, which every
// document taking stock out takes the same way: two workstations weigh one item one after
// the other. A shortage the clerk accepted at the question may go below 0; any other refuses.
class TqoStockGuard {
public:
    struct TItemOut {
        qint64 Qty = 0;   // what the document's lines take out of the item
        QString Kode{};   // its code, for the refusal
    };
    using TItems = QMap<int, TItemOut>;  // by IdMBrg, in id order: the locks are taken in one order

    TqoStockGuard(TqoGlobal* Global, TDBMBrg* DBMBrg, const QString& JenisTrans);

    // What Lines take out per item: Sign times the quantity summed over the lines (-1 where a
    // negative quantity takes out), items whose sum takes nothing out left off. With HasStock
    // named only the lines of stocked items count.
    static TItems ItemsOut(const TqoMemDataSet& Lines, const QString& IdField, const QString& QtyField,
                           const QString& KodeField, const QString& HasStockField, int Sign);

    // The question for one item taking Qty out, the document IdTrans left out of its stock:
    // true when it takes nothing out (asked nothing), the stock holds or the clerk answers Yes
    // (the item's shortage then accepted); false on No or when the stock could not be read.
    bool Confirm(int IdMBrg, qint64 Qty, int IdTrans);
    // Set while a save's check posts the line being typed: Confirm asks nothing then, as the
    // save's ConfirmAll weighs that line with the others of its item, one question each.
    bool Deferred = false;
    // A new save's questions: what was accepted before is forgotten, every item asked.
    bool ConfirmAll(const TItems& Items, int IdTrans);
    // Inside the save's transaction: every item's lock row, then all weighed again in one read.
    bool Recheck(const TItems& Items, int IdTrans);
    void Forget() { accepted_.clear(); }

    static QString LockName(int IdMBrg);
    static QString Question(qint64 Stock, qint64 Left);

private:
    TqoGlobal* global_;
    TDBMBrg* items_;
    QString jenisTrans_;
    QSet<int> accepted_;  // items whose shortage the clerk accepted for this save
};
