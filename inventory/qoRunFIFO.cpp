#include "inventory/qoRunFIFO.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kLayers = QStringLiteral("qoINLFIFO");
const QString kLayerColumns = QStringLiteral("IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, Qty, HPP");

// The pieces table of a consuming line's code and its two key columns; empty for a code
// that consumes nothing.
struct TPieceTable {
    QString Table;
    QString Keys;
};

TPieceTable pieceTable(const QString& JenisTrans)
{
    if (JenisTrans == QLatin1String("RJL"))
        return {QStringLiteral("qoARTJualDF"), QStringLiteral("IdTJual, IdTJualD")};
    if (JenisTrans == QLatin1String("PRB"))
        return {QStringLiteral("qoAPTRBeliDF"), QStringLiteral("IdTRBeli, IdTRBeliD")};
    if (JenisTrans == QLatin1String("IPY"))
        return {QStringLiteral("qoINTPenyesuaianDF"), QStringLiteral("IdTPenyesuaian, IdTPenyesuaianD")};
    return {};
}

}  // namespace

TRunFIFO::TRunFIFO(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection),
      Global(Global),
      Update(new TqoQuery(this, Global->Connection)),
      Layers(new TqoQuery(this, Global->Connection))
{
}

QString TRunFIFO::LayerCondition(int IdMBrg, const TLayer& Layer)
{
    return QStringLiteral("IdMBrg = ") + SqlInt(IdMBrg) + QStringLiteral("\nAND IdTrans = ") + SqlInt(Layer.IdTrans) +
           QStringLiteral("\nAND IdTransD = ") + SqlInt(Layer.IdTransD) + QStringLiteral("\nAND JenisTrans = ") +
           SqlStr(Layer.JenisTrans) + QStringLiteral("\nAND HPP = ") + SqlCurr(Layer.HPP);
}

QString TRunFIFO::LayerValues(int IdMBrg, const TLayer& Layer, int Qty)
{
    return QStringList{SqlInt(IdMBrg),           SqlInt(Layer.IdTrans), SqlInt(Layer.IdTransD),
                       SqlStr(Layer.JenisTrans), SqlDateTime(Layer.TglTrans), SqlInt(Qty),
                       SqlCurr(Layer.HPP)}
        .join(QStringLiteral(" ,"));
}

bool TRunFIFO::AddFIFOLayer(int IdMBrg, int IdTrans, int IdTransD, const QString& JenisTrans,
                            const QDateTime& TglTrans, int Qty, Currency HPP)
{
    const TLayer layer{IdTrans, IdTransD, JenisTrans, TglTrans, HPP};
    const QString condition = LayerCondition(IdMBrg, layer);
    // Not RecordExists: a failed test must not read as "no layer" and add a second one.
    if (!Update->OpenSQL(QStringLiteral("SELECT * FROM ") + kLayers + QStringLiteral(" WHERE ") + condition))
        return false;
    const bool exists = !Update->Eof();
    Update->Close();
    if (exists)
        return Update->UpdateSet(kLayers, QStringLiteral("Qty = Qty + (") + SqlInt(Qty) + u')', condition);
    return Update->InsertInto(kLayers, kLayerColumns, LayerValues(IdMBrg, layer, Qty));
}

bool TRunFIFO::Consumes(const QString& JenisTrans)
{
    if (!pieceTable(JenisTrans).Table.isEmpty())
        return true;
    HandleQueryError(QStringLiteral("Transaksi %1 tidak mengambil stock FIFO.").arg(JenisTrans));
    return false;
}

void TRunFIFO::TTaken::Result(Currency& HPP, Currency& HPPTotal) const
{
    HPP = Qty != 0 ? Total / qint64(Qty) : Currency();
    HPPTotal = Qty != 0 ? Total : Currency();
}

bool TRunFIFO::InsertPiece(int IdMBrg, const TLayer& Line, const TLayer& Layer, int Qty)
{
    const TPieceTable pieces = pieceTable(Line.JenisTrans);
    return Update->InsertInto(pieces.Table, pieces.Keys + QStringLiteral(", ") + kLayerColumns,
                              SqlInt(Line.IdTrans) + QStringLiteral(" ,") + SqlInt(Line.IdTransD) +
                                  QStringLiteral(" ,") + LayerValues(IdMBrg, Layer, Qty));
}

bool TRunFIFO::Walk(const QString& Text, int IdMBrg, const TLayer& Line, int Qty, TTaken& Taken,
                    TLayer& Last)
{
    if (!Layers->OpenSQL(Text))
        return false;
    qint64 sumAll = 0;
    for (; !Layers->Eof(); Layers->Next())
        sumAll += Layers->FieldByName(QStringLiteral("Qty")).AsInteger();
    Layers->First();
    int rest = Qty;
    // When the layers hold no more than Qty every one is visited, so that a shortage layer
    // met after the rest was taken is covered too.
    for (; !Layers->Eof() && (rest > 0 || sumAll - Qty <= 0); Layers->Next()) {
        const TLayer layer{Layers->FieldByName(QStringLiteral("IdTrans")).AsInteger(),
                           Layers->FieldByName(QStringLiteral("IdTransD")).AsInteger(),
                           Layers->FieldByName(QStringLiteral("JenisTrans")).AsString(),
                           Layers->FieldByName(QStringLiteral("TglTrans")).AsDateTime(),
                           Layers->FieldByName(QStringLiteral("HPP")).AsCurrency()};
        const int layerQty = Layers->FieldByName(QStringLiteral("Qty")).AsInteger();
        // A shortage layer gives a negative piece: the line takes that much more later.
        const int piece = layerQty <= rest ? layerQty : rest;
        const QString condition = LayerCondition(IdMBrg, layer);
        if (!InsertPiece(IdMBrg, Line, layer, piece) ||
            !(layerQty - piece > 0
                  ? Update->UpdateSet(kLayers, QStringLiteral("Qty = Qty + (") + SqlInt(-piece) + u')', condition)
                  : Update->DeleteFrom(kLayers, condition))) {
            Layers->Close();
            return false;
        }
        Taken.Qty += piece;
        Taken.Total += layer.HPP * qint64(piece);
        rest = Qty - Taken.Qty;
        if (rest > 0)
            Last = layer;
    }
    Layers->Close();
    return true;
}

bool TRunFIFO::ConsumeFIFO(int IdMBrg, int IdTrans, int IdTransD, const QString& JenisTrans,
                           const QDateTime& TglTrans, int Qty, Currency& HPP, Currency& HPPTotal)
{
    if (!Consumes(JenisTrans))
        return false;
    const TLayer line{IdTrans, IdTransD, JenisTrans, TglTrans, Currency()};
    TTaken taken;
    if (Qty > 0) {
        // Without layers a shortage carries the line's own identity at cost 0.
        TLayer last = line;
        if (!Walk(QStringLiteral("SELECT * FROM qoINLFIFO WHERE IdMBrg = ") + SqlInt(IdMBrg) +
                      QStringLiteral(" ORDER BY TglTrans, IdLFIFO"),
                  IdMBrg, line, Qty, taken, last))
            return false;
        const int rest = Qty - taken.Qty;
        if (rest > 0) {
            if (!InsertPiece(IdMBrg, line, last, rest) ||
                !Update->InsertInto(kLayers, kLayerColumns, LayerValues(IdMBrg, last, -rest)))
                return false;
            taken.Qty += rest;
            taken.Total += last.HPP * qint64(rest);
        }
    }
    taken.Result(HPP, HPPTotal);
    return true;
}

bool TRunFIFO::ConsumeFIFOFromPurchase(int IdMBrg, int IdTBeli, int IdTrans, int IdTransD,
                                       const QString& JenisTrans, const QDateTime& TglTrans, int Qty,
                                       Currency& HPP, Currency& HPPTotal)
{
    if (!Consumes(JenisTrans))
        return false;
    const TLayer line{IdTrans, IdTransD, JenisTrans, TglTrans, Currency()};
    TTaken taken;
    if (Qty > 0) {
        TLayer unused;
        if (!Walk(QStringLiteral("SELECT * FROM qoINLFIFO  WHERE IdMBrg = ") + SqlInt(IdMBrg) +
                      QStringLiteral("   AND JenisTrans = 'PBL' AND IdTrans = ") + SqlInt(IdTBeli) +
                      QStringLiteral(" ORDER BY TglTrans, IdLFIFO"),
                  IdMBrg, line, Qty, taken, unused))
            return false;
        const int rest = Qty - taken.Qty;
        if (rest > 0) {
            Currency restHPP, restTotal;
            if (!ConsumeFIFO(IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, rest, restHPP, restTotal))
                return false;
            taken.Qty += rest;
            taken.Total += restTotal;
        }
    }
    taken.Result(HPP, HPPTotal);
    return true;
}
