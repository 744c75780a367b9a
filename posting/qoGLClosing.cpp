#include "posting/qoGLClosing.h"

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "inventory/qoINMBrg.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"

QList<TClosingWriter> ClosingWriters()
{
    return {{TDBMBrg::StockClosingName(), {TDBMBrg::StockClosingTable()},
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
                 return TqoGiroSide::Masuk().WriteClosing(Query, Periode, End) &&
                        TqoGiroSide::Keluar().WriteClosing(Query, Periode, End);
             }},
            {QStringLiteral("Saldo Kas dan Bank"), {QStringLiteral("qoKBSaldoAkhir")},
             [](TqoGlobal*, TqoQuery& Query, int Periode, const QDate& End) {
                 return Query.ExecSQL(AccountClosingSql('K', Periode, End)) &&
                        Query.ExecSQL(AccountClosingSql('B', Periode, End));
             }}};
}
