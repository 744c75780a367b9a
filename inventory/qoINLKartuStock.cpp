/*
 * Carries the values of a stock-card row and answers the calls that would store or remove one.
 * SetData fills the row in memory, while InsertRow and Delete run no SQL and report success, so a
 * caller that stops on false carries on.
 */
#include "inventory/qoINLKartuStock.h"

#include "foundation/qoGlobal.h"

// Every field is overwritten, so a reused row needs no Clear first. The eleven Currency arguments
// stand side by side, and the compiler will not notice two of them swapped; keep to the declared
// order.
void TLKartuStock::SetData(int IdMBrg_, const QString& JenisTrans_, int IdTrans_,
                           int IdTransD_, int IdTransRef_, const QString& BuktiTrans_,
                           const QDateTime& TglTrans_, const QDateTime& TglUpdate_, int Qty_,
                           Currency HrgStn_, Currency DiscP_, Currency DiscV_,
                           Currency SubTotal_, Currency DiscPMaster_, Currency DiscVMaster_,
                           Currency DPP_, Currency PPNPMaster_, Currency PPNVMaster_,
                           Currency Netto_, Currency HPP_)
{
    IdMBrg = IdMBrg_;
    JenisTrans = JenisTrans_;
    IdTrans = IdTrans_;
    IdTransD = IdTransD_;
    IdTransRef = IdTransRef_;
    BuktiTrans = BuktiTrans_;
    TglTrans = TglTrans_;
    TglUpdate = TglUpdate_;
    Qty = Qty_;
    HrgStn = HrgStn_;
    DiscP = DiscP_;
    DiscV = DiscV_;
    SubTotal = SubTotal_;
    DiscPMaster = DiscPMaster_;
    DiscVMaster = DiscVMaster_;
    DPP = DPP_;
    PPNPMaster = PPNPMaster_;
    PPNVMaster = PPNVMaster_;
    Netto = Netto_;
    HPP = HPP_;
}

TDBLKartuStock::TDBLKartuStock(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection)
{
}

bool TDBLKartuStock::InsertRow(const TLKartuStock&)
{
    return true;
}

bool TDBLKartuStock::Delete(const QString&, int)
{
    return true;
}
