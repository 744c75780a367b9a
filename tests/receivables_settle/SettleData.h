#pragma once
#include <QString>
#include <vector>

#include "foundation/qoCurrency.h"
#include "receivables/qoARTBPiut.h"

class TqoGlobal;

namespace ombrit::test {

// A small book of one customer (C-1) and a second one (C-2): cash KAS-1, bank REK-1, an
// incoming giro G-1 of 1,000, a down payment DPM-1 of 500, an opening down payment SA-DP of
// 300 and an opening note SA-N of 800, invoice INV-1 of 1,000, return RJ-1 of 200 and a
// correction KP-1 of 100; INV-2 of 700 belongs to C-2. Ids are fixed (see kIds).
void MakeSettleBook();

struct TLine {
    const char* Jenis;
    int Id;
    Currency Jml;
};

// Saves a receipt of customer IdMCust dated 2024-06-10 with the item and means lines as the
// entry window's save does (number, header, lines, the balances checked under lock, one
// transaction). Bukti given: saved under that number as typed, no number drawn. Its id (0 when
// refused, with Message).
int SaveReceipt(TqoGlobal& Global, int IdMCust, const std::vector<TLine>& Items,
                const std::vector<TLine>& Means, QString& Message, const QString& Bukti = QString());

// Saves the receipt Id again with these lines in place of its own, as the entry window's
// save of an edit does (header, lines anew, the balances checked under lock, one
// transaction). False when refused, with Message.
bool ResaveReceipt(TqoGlobal& Global, int Id, const std::vector<TLine>& Items, const std::vector<TLine>& Means,
                   QString& Message);

}  // namespace ombrit::test
