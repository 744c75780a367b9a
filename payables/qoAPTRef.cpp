/*
 * Describes the suppliers' open items as data for the receivables' engine. The branch list tells,
 * for each kind of document, which table, columns, amounts, filter and joins to use, and
 * Supplier() combines it with the names of the party, payment and closing tables. The qoAP class
 * only hands this side to its base, so a change in how payables are computed is mostly a change to
 * these values.
 */
#include "payables/qoAPTRef.h"

namespace qoAP {

namespace {

// Values are positional and must keep the order of the TRefBranch fields. %1 marks where the
// settled amount goes. Returns lower the debt, so both amounts are negated: Netto 100 with 30
// settled leaves -1 * (100 - 30) = -70. Opening rows with IsDP = 1 are advances, not debts, and
// are left out. The join for "K" groups the lines by IdTKorHut, so a correction with three lines
// still yields one row and its amount isn't tripled. DISTINCT names a document once, and Coalesce
// turns the NULL of a correction without lines into empty text.
const QList<qoAR::TRefBranch> kSupplierBranches = {
    {"S", "Saldo Awal", "qoAPTSASup", "TSASup", "IdTSASup", "BuktiTSASup", "TglNota", "TSASup.Jml", "",
     "TSASup.Jml - %1", false, "", "TSASup.Hapus = 0 AND TSASup.IsDP = 0", "TSASup.TglJT", "''", "", "", ""},
    {"T", "Pembelian", "qoAPTBeli", "TBeli", "IdTBeli", "BuktiTBeli", "TglTBeli", "TBeli.Netto", "",
     "TBeli.Netto - %1", false, "", "TBeli.Hapus = 0 AND TBeli.Void = 0", "", "''", "", "", ""},
    {"R", "Retur", "qoAPTRBeli", "TRBeli", "IdTRBeli", "BuktiTRBeli", "TglTRBeli", "-1 * TRBeli.Netto",
     "", "-1 * (TRBeli.Netto - %1)", false, "-1 * ", "TRBeli.Hapus = 0 AND TRBeli.Void = 0", "",
     "Coalesce(Concat('Retur dari ', TBeli.BuktiTBeli), '')",
     "LEFT OUTER JOIN qoAPTBeli TBeli ON (TRBeli.IdTBeli = TBeli.IdTBeli)\n", "", "", "TRBeli.Netto"},
    // Per correction, the numbers of the documents its lines correct.
    {"K", "CN/DN", "qoAPTKorHut", "TKorHut", "IdTKorHut", "BuktiTKorHut", "TglTKorHut", "TKorHut.TotalKoreksi", "",
     "TKorHut.TotalKoreksi - %1", false, "", "TKorHut.Hapus = 0 AND TKorHut.Void = 0", "TKorHut.TglTKorHut", "Coalesce(Concat('CN/DN Nota ', TKorHutD.BuktiTRef), '')",
     "LEFT OUTER JOIN (SELECT d.IdTKorHut, Cast(GROUP_CONCAT(DISTINCT IF(d.JenisTRef = 'T', TBeli.BuktiTBeli, "
     "IF(d.JenisTRef = 'R', TRBeli.BuktiTRBeli, IF(d.JenisTRef = 'S', TSASup.BuktiTSASup, ''))) "
     "SEPARATOR ', ') as char(255)) as BuktiTRef\n"
     "  FROM qoAPTKorHutD d\n"
     "  LEFT OUTER JOIN qoAPTBeli TBeli ON (d.IdTRef = TBeli.IdTBeli AND d.JenisTRef = 'T')\n"
     "  LEFT OUTER JOIN qoAPTRBeli TRBeli ON (d.IdTRef = TRBeli.IdTRBeli AND d.JenisTRef = 'R')\n"
     "  LEFT OUTER JOIN qoAPTSASup TSASup ON (d.IdTRef = TSASup.IdTSASup AND d.JenisTRef = 'S')\n"
     "  GROUP BY d.IdTKorHut) TKorHutD ON (TKorHut.IdTKorHut = TKorHutD.IdTKorHut)\n",
     "", ""},
};

}  // namespace

const qoAR::TRefSide& TDBTRef::Supplier()
{
    // Built once and returned by reference. Lines, Header, PaidAlias and IdPaid are also read by
    // TDBTKorHut::InUse to find the payments that settle a correction, so they must go on naming
    // the payment tables.
    static const qoAR::TRefSide side{.Branches = kSupplierBranches,
                                     .Party = QStringLiteral("Sup"),
                                     .PartyTable = QStringLiteral("qoAPMSup"),
                                     .Lines = QStringLiteral("qoAPTBHutDI"),
                                     .Header = QStringLiteral("qoAPTBHut"),
                                     .PaidAlias = QStringLiteral("TBHut"),
                                     .TglPaid = QStringLiteral("TglTBHut"),
                                     .IdPaid = QStringLiteral("IdTBHut"),
                                     .Code = QStringLiteral("PBH"),
                                     .Extended = false,
                                     .KursColumn = true,
                                     .PartyCaption = QStringLiteral("Supplier"),
                                     .ClosingTable = QStringLiteral("qoAPTRefTutup"),
                                     .ClosingName = QStringLiteral("Nota Hutang Terbuka")};
    return side;
}

TDBTRef::TDBTRef(QObject* Owner, TqoGlobal* Global, bool IncludeKoreksi)
    : qoAR::TDBTRef(Owner, Global, IncludeKoreksi, Supplier())
{
}

}  // namespace qoAP
