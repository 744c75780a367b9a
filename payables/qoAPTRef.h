#pragma once
#include <QDate>
#include <QString>

#include "receivables/qoARTRef.h"

class TqoGlobal;

// The payables' open items: the receivables' engine given the supplier side.
namespace qoAP {

// One open item of a supplier; after Clear a purchase ("T", "Pembelian").
struct TTRef : qoAR::TTRef {
    TTRef() { LabelTRef = QStringLiteral("Pembelian"); }
    void Clear() { *this = TTRef(); }
};

// What each document that makes or lowers a supplier's payable still leaves unpaid, computed
// from the live payments ("PBH"): one UNION ALL of opening payables "S", purchases "T",
// purchase returns "R" (their amounts negated) and, with IncludeKoreksi, corrections "K".
// Columns, in this order, read by the payment and correction windows, the reports, the
// reminder and the cash balance projection: JenisTRef, LabelTRef, IdTRef, BuktiTRef, TglTRef,
// TglJT, Keterangan, IdMCurrency, Kurs, Nominal, Saldo, IsAvailable, IdMSup, KdMSup, NmMSup;
// amounts in the document's currency.
class TDBTRef : public qoAR::TDBTRef {
    Q_OBJECT
public:
    TDBTRef(QObject* Owner, TqoGlobal* Global, bool IncludeKoreksi);

    static const qoAR::TRefSide& Supplier();
};

}  // namespace qoAP
