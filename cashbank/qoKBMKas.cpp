/*
 * Describes the cash accounts to the shared account table through names, key members and a list
 * query, and adds the ledger account to the common master columns. BuildListSql only composes text
 * and reads nothing.
 */
#include "cashbank/qoKBMKas.h"

TDBMKas::TDBMKas(QObject* Owner, TqoGlobal* Global)
    : TDBKBAccountOf(Owner, Global,
                     {.Table = "qoKBMKas", .Alias = "MKas", .IdField = "IdMKas",
                      .KodeField = "KdMKas", .NamaField = "NmMKas", .Noun = "kas",
                      .KodeCaption = "Kode Kas"},
                     {'K', &TDBMKas::BuildListSql,
                      {{QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 120}}},
                     &TMKas::IdMKas, &TMKas::KdMKas, &TMKas::NmMKas)
{
}

QList<TqoColumn<TMKas>> TDBMKas::Columns() const
{
    return MasterColumns() << Col(QStringLiteral("IdMPrk"), &TMKas::IdMPrk);
}

void TDBMKas::BuildListSql(bool OnlyActive, QString& SQL)
{
    // The outer join keeps a cash account whose ledger account is not found. Its ledger columns
    // are then null, KdNmMPrk included, because Concat gives null when a part is null.
    SQL = QStringLiteral("SELECT MKas.* \n"
                         "     , MPrk.KdMPrk, MPrk.NmMPrk \n"
                         "     , Concat(MPrk.KdMPrk, ' - ', MPrk.NmMPrk) as KdNmMPrk \n"
                         "  FROM qoKBMKas MKas \n"
                         "       LEFT OUTER JOIN qoGLMPrk MPrk ON (MKas.IdMPrk = MPrk.IdMPrk AND "
                         "MPrk.Periode = 0) \n"
                         " WHERE MKas.Hapus = 0 \n");
    if (OnlyActive)
        SQL += QStringLiteral("   AND MKas.Aktif = 1 \n");
}
