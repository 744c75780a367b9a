#pragma once
#include <QList>

#include "posting/qoGLPostingRow.h"

// The setting accounts the document kinds book to, read when the run starts.
struct TPostingAccounts {
    int Penjualan = 0;
    int ReturPenjualan = 0;
    int DiskonPenjualan = 0;
    int HPPPenjualan = 0;
    int PendapatanLain = 0;
    int PPNPenjualan = 0;
    int KoreksiPiutang = 0;
    int SelisihKurs = 0;
    int PPNPembelian = 0;
    int KoreksiHutang = 0;
};

// Sales invoices, sales returns, customer down payments, receipts and receivable
// corrections, in the order of the run.
QList<TPostingKind> ReceivableKinds(const TPostingAccounts& Accounts);
// Purchases, purchase returns, supplier down payments, payments and payable corrections:
// the supplier side of the receivable kinds, in the documents' currency and rate.
QList<TPostingKind> PayableKinds(const TPostingAccounts& Accounts);
// Cash/bank/giro receipts and payments, giro clearings, bounces and replacements.
QList<TPostingKind> CashBankKinds(const TPostingAccounts& Accounts);
