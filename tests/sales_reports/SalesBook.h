#pragma once
// A small February 2024 of sales, written straight into the tables, on which the sales
// analyses are checked by hand:
//   purchase PB-1 (01/02): A 10 at cost 450, B 10 at cost 300;
//   INV-1 (05/02, Toko Satu, S-1 whose manager is MGR): A 1 x 600, B 1 x 400; Bruto 1.000,
//     PPN 11 %: Netto 1.110;
//   INV-2 (06/02, Toko Dua, no salesman): A 2 x 300, cost item JASA 1 x 200; header discount
//     10 %, PPN 11 %: DPP 720, Netto 799,2;
//   INV-3 (07/02) void; INV-4 (08/02, Toko Dua, S-2 who was deleted): JASA 1 x 100, no PPN;
//   return RJ-1 (10/02) of INV-1: A 1 x 500, PPN 11 %: Netto 555;
//   delivery note SJ-1 (12/02, Toko Satu, S-1) of A 3 not invoiced; goods receipt LPB-1
//     (13/02, Toko Dua) of B 2 returned, not credited;
//   receipts: BP-1 (20/02) pays 555 of INV-1; BP-2 (21/02) void; BP-3 (02/03) outside;
//     BP-4 (22/02) settles RJ-1 (-555) and pays INV-2 whole;
//   payments: KK-1 (25/02) 100 to S-1; KK-2 (26/02) void, 999 to S-1; KK-3 (27/02) 50 to nobody.
// The FIFO run then costs INV-1 A 450 and B 300, INV-2 A 900; JASA has no piece.
#include <QDate>

class TqoGlobal;

namespace ombrit::test::salesbook {

inline const QDate kFrom(2024, 2, 1), kTo(2024, 2, 29);

// Empties the tables and writes the book; false on a failed statement (reported).
bool write();
// The FIFO run over every item from January; false when it failed.
bool runFifo(TqoGlobal& g);

}  // namespace ombrit::test::salesbook
