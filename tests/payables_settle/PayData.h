#pragma once
#include <QString>
#include <vector>

#include "foundation/qoCurrency.h"

class TqoGlobal;

namespace ombrit::test {

// A small book of payables: supplier S-1 (rupiah, the default currency) and S-2 (USD, rate
// 15,000 on 2024-06-01); cash KAS-1, bank REK-1, an outgoing giro GK-1 of 15,000,000 for S-2;
// for S-1 purchase PB-1 of 1,000, return RB-1 of 300 (from PB-1), correction KH-1 of 100,
// opening payable SA-H of 800, opening down payment SA-DP of 300 and down payment DPK-1 of
// 500; for S-2 purchase PB-2 of 1,000 USD at 15,000. Ids are 1 unless named otherwise
// (S-2, PB-2 and GK-1's supplier are 2).
void MakePayBook();

struct TPayLine {
    const char* Jenis;
    int Id;
    Currency Jml;
};

// Saves a payment of supplier IdMSup at rate Kurs dated 2024-06-10 as the entry window's save
// does (number, header, lines, the lines weighed again under lock, one transaction). Bukti
// given: saved under that number as typed, no number drawn. Its id (0 when refused, with
// Message).
int SavePayment(TqoGlobal& Global, int IdMSup, double Kurs, const std::vector<TPayLine>& Items,
                const std::vector<TPayLine>& Means, QString& Message, const QString& Bukti = QString());

}  // namespace ombrit::test
