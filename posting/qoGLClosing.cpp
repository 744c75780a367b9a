/*
 * Builds the list of writers that store each sub-ledger's month-end figures. Each entry joins a
 * caption, the tables it fills and a function, and the functions only pass the period and its last
 * day on to the sub-ledger's own code. Some work through the run's Query; the others ignore it and
 * make their own object from Global.
 */
#include "posting/qoGLClosing.h"

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "payables/qoAPTRef.h"
#include "receivables/qoARTRef.h"

namespace {
// A side's open items at the month's end.
TClosingWriter openItems(const qoAR::TRefSide& Side)
{
    // Side is captured by reference, so the object given here must outlive the writers returned.
    return {Side.ClosingName, {Side.ClosingTable}, [&Side](TqoGlobal* Global, TqoQuery&, int Periode, const QDate& End) {
                return qoAR::TDBTRef(nullptr, Global, true, Side).WriteClosing(Periode, End);
            }};
}
}  // namespace

QList<TClosingWriter> ClosingWriters()
{
    // Stock fills two tables, and both are named because the run clears just the tables listed
    // here before writing.
    return {{TDBMBrg::StockClosingName(), {TDBMBrg::StockClosingTable(), TDBMBrg::StockClosingIdTable()},
             [](TqoGlobal* Global, TqoQuery&, int Periode, const QDate& End) {
                 return TDBMBrg(nullptr, Global, 0).WriteStockClosing(Periode, End);
             }},
            {TDBMCust::ClosingName(), {TDBMCust::ClosingTable()},
             [](TqoGlobal*, TqoQuery& Query, int Periode, const QDate& End) {
                 return TDBMCust::WriteClosing(Query, Periode, End);
             }},
            {TDBMSup::ClosingName(), {TDBMSup::ClosingTable()},
             [](TqoGlobal*, TqoQuery& Query, int Periode, const QDate& End) {
                 return TDBMSup::WriteClosing(Query, Periode, End);
             }},
            {TqoGiroSide::ClosingName(), {TqoGiroSide::ClosingTable()},
             [](TqoGlobal*, TqoQuery& Query, int Periode, const QDate& End) {
                 // Both giro sides share one table and one caption, so the entry succeeds only
                 // when both are written; a failure of the first skips the second.
                 return TqoGiroSide::Masuk().WriteClosing(Query, Periode, End) &&
                        TqoGiroSide::Keluar().WriteClosing(Query, Periode, End);
             }},
            {AccountClosingName(), {AccountClosingTable()},
             [](TqoGlobal*, TqoQuery& Query, int Periode, const QDate& End) { return AccountWriteClosing(Query, Periode, End); }},
            {TDBLJurnalHrn::ClosingName(), {TDBLJurnalHrn::ClosingTable()},
             [](TqoGlobal* Global, TqoQuery&, int Periode, const QDate& End) {
                 return TDBLJurnalHrn(nullptr, Global).WriteClosing(Periode, End);
             }},
            openItems(qoAR::TRefSide::Customer()),
            openItems(qoAP::TDBTRef::Supplier())};
}
