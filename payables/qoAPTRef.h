#pragma once
#include <QDate>
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The payables' open items, beside the receivables' ones of the same names (namespace qoAR).
namespace qoAP {

// What each document that makes or lowers a supplier's payable still leaves unpaid, computed
// from the live payments: one UNION ALL of opening payables "S", purchases "T", purchase
// returns "R" (their amounts negated) and, with IncludeKoreksi, corrections "K". Columns:
// JenisTRef, IdTRef, LabelTRef, BuktiTRef, TglTRef, TglJT, Nominal, Saldo, IsAvailable,
// IdMSup, IdMCurrency, Kurs, Keterangan; amounts in the document's currency.
class TDBTRef : public TqoQuery {
    Q_OBJECT
public:
    TDBTRef(QObject* Owner, TqoGlobal* Global, bool IncludeKoreksi);

    TqoGlobal* const Global;
    const bool IncludeKoreksi;

    // The items of the kind Jenis ("S", "T", "R", "K"; empty: all) and, with a kind, the item
    // IdTRef (-1: every item of it), dated up to AsOf and less the payments dated up to AsOf
    // (invalid: any date); with Code "PBH" the payment IdTBHut left out. No ORDER BY.
    QString BuildRefSqlAsOf(const QString& Jenis, int IdTRef, const QDate& AsOf, const QString& Code,
                            int IdTBHut) const;
    // Every item as of AsOf with only what a summary over all of them reads: JenisTRef,
    // BuktiTRef, TglTRef, TglJT, IdMCurrency, Nominal, Saldo, IdMSup.
    QString BuildOpenSqlAsOf(const QDate& AsOf) const;

private:
    QString buildUnion(const QString& Jenis, int IdTRef, const QDate& AsOf, const QString& Code, int IdTBHut,
                       bool Narrow) const;
};

}  // namespace qoAP
