#pragma once
#include "sales/qoARLRekapJualForm.h"

class TDBMSup;

// The purchase summaries: the sales summaries' windows over the purchase side (purchases and
// purchase returns, with the goods received or sent back but not yet invoiced or credited).
namespace qoAPL {
const qoARL::TRekapSide& BeliRekapSide();
}

// "Rekapitulasi Pembelian Barang" (menu 241): per item, in the default currency.
class TFormqoAPLRekapBeliMBrg : public TFormqoARLRekapJualMBrg {
    Q_OBJECT
public:
    TFormqoAPLRekapBeliMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
};

// "Rekapitulasi Pembelian Barang per Supplier" (menu 242): per supplier, in each document's
// currency.
class TFormqoAPLRekapBeliMSup : public TFormqoARLRekapJual {
    Q_OBJECT
public:
    TFormqoAPLRekapBeliMSup(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);
    TDBMSup* DBMSup;
};
