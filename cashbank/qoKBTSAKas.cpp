/*
 * Ties the opening balances of cash accounts to their table. The constructor hands the shared base
 * the table, key, account and date fields, and SelectSql reuses BuildListSql without the active
 * filter.
 */
#include "cashbank/qoKBTSAKas.h"

TDBTSAKas::TDBTSAKas(QObject* Owner, TqoGlobal* Global)
    : TDBKBTSAOf(Owner, Global,
                 {.Table = "qoKBTSAKas", .Alias = "TSAKas", .IdField = "IdTSAKas",
                  .Noun = "saldo awal kas", .SoftDelete = false, .HasAktif = false},
                 {QStringLiteral("IdMKas"), &TTSAKas::IdMKas, QStringLiteral("TglTSAKas"),
                  &TTSAKas::TglTSAKas, QStringLiteral("Saldo awal kas %1 sudah diposting."), &TTSAKas::NmMKas},
                 &TTSAKas::IdTSAKas)
{
}

void TDBTSAKas::BuildListSql(bool OnlyActive, QString& SQL)
{
    // The test on MKas.Hapus also drops a balance whose account is missing, since the outer join
    // then leaves NULL there.
    SQL = QStringLiteral("SELECT TSAKas.*, MKas.KdMKas, MKas.NmMKas \n"
                         "  FROM qoKBTSAKas TSAKas \n"
                         "       LEFT OUTER JOIN qoKBMKas MKas ON (TSAKas.IdMKas = MKas.IdMKas) \n"
                         " WHERE MKas.Hapus = 0 \n");
    if (OnlyActive)
        SQL += QStringLiteral("   AND MKas.Aktif = 1 \n");
}

QString TDBTSAKas::SelectSql() const
{
    QString s;
    BuildListSql(false, s);
    return s;
}

QList<TqoColumn<TTSAKas>> TDBTSAKas::Columns() const
{
    using R = TTSAKas;
    // The code and name come from the joined qoKBMKas, not from the balance's own table.
    return openingColumns()
           << Shown(Col(QStringLiteral("KdMKas"), &R::KdMKas))
           << Shown(Col(QStringLiteral("NmMKas"), &R::NmMKas));
}
