/*
 * Describes the category table to the shared master base: names and record members in the
 * constructor, the category's own stored fields in Columns, and a select that adds manager and
 * account names. The parts are tied by column names. BrowseColumns shows aliases that the joined
 * select creates, so renaming one there means renaming it here and in the list window.
 */
#include "inventory/qoINMKategoriBrg.h"

TDBMKategoriBrg::TDBMKategoriBrg(QObject* Owner, TqoGlobal* Global)
    : TDBINMasterOf(Owner, Global,
                    {.Table = "qoINMKategoriBrg", .Alias = "MKategoriBrg",
                     .IdField = "IdMKategoriBrg", .KodeField = "KdMKategoriBrg",
                     .NamaField = "NmMKategoriBrg", .Noun = "kategori",
                     .KodeCaption = "Kode Kategori"},
                    QStringLiteral("Kategori "), &TMKategoriBrg::IdMKategoriBrg,
                    &TMKategoriBrg::KdMKategoriBrg, &TMKategoriBrg::NmMKategoriBrg)
{
}

// Without joins the base's statement is enough. The joined one uses outer joins, so a category
// whose manager or account id matches nothing still appears, with NULL in those columns.
void TDBMKategoriBrg::BuildListSql(bool ActiveOnly, bool Joined, QString& SQL) const
{
    if (!Joined) {
        TDBINMasterOf::BuildListSql(ActiveOnly, Joined, SQL);
        return;
    }
    // The chart is joined twice, once per account, under separate aliases. Periode = 0 belongs in
    // the ON clauses: in the WHERE it would drop categories that have no account. The text must
    // end in "WHERE " because activeTail supplies the condition.
    SQL = QStringLiteral(
              "SELECT MKategoriBrg.*\n"
              ", MSales.KdMSales as KdMSalesManager, MSales.NmMSales as NmMSalesManager\n"
              ", MPrkPersediaan.KdMPrk as KdMPrkPersediaan, MPrkPersediaan.NmMPrk as "
              "NmMPrkPersediaan\n"
              ", CONCAT(MPrkPersediaan.KdMPrk, ' - ', MPrkPersediaan.NmMPrk) as "
              "KdNmMPrkPersediaan\n"
              ", MPrkHPP.KdMPrk as KdMPrkHPP, MPrkHPP.NmMPrk as NmMPrkHPP\n"
              ", CONCAT(MPrkHPP.KdMPrk, ' - ', MPrkHPP.NmMPrk) as KdNmMPrkHPP\n"
              "FROM qoINMKategoriBrg MKategoriBrg\n"
              "LEFT OUTER JOIN qoARMSales MSales ON (MKategoriBrg.IdMSalesManager = "
              "MSales.IdMSales)\n"
              "LEFT OUTER JOIN qoGLMPrk MPrkPersediaan ON (MKategoriBrg.IdMPrkPersediaan = "
              "MPrkPersediaan.IdMPrk AND MPrkPersediaan.Periode = 0)\n"
              "LEFT OUTER JOIN qoGLMPrk MPrkHPP ON (MKategoriBrg.IdMPrkHPP = MPrkHPP.IdMPrk AND "
              "MPrkHPP.Periode = 0)\n"
              "WHERE ") +
          activeTail(ActiveOnly);
}

QList<TqoColumn<TMKategoriBrg>> TDBMKategoriBrg::Columns() const
{
    using R = TMKategoriBrg;
    // Only fields stored in the table belong here; names that come from the joins have no member
    // in the record.
    return MasterColumns() << Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager)
                           << Col(QStringLiteral("IdMPrkPersediaan"), &R::IdMPrkPersediaan)
                           << Col(QStringLiteral("IdMPrkHPP"), &R::IdMPrkHPP);
}

QList<TqoLookupColumn> TDBMKategoriBrg::BrowseColumns() const
{
    return {{QStringLiteral("Sales Manager"), QStringLiteral("NmMSalesManager")},
            {QStringLiteral("Akun Persediaan"), QStringLiteral("KdNmMPrkPersediaan")},
            {QStringLiteral("Akun HPP"), QStringLiteral("KdNmMPrkHPP")}};
}
