/*
 * Ties the opening balances of bank accounts to their table. The constructor describes the table
 * and its account and date fields to the shared base, and SelectSql takes the statement of
 * BuildListSql with inactive accounts included. The names that statement joins in are the ones
 * Columns adds to the base's opening columns.
 */
#include "cashbank/qoKBTSARek.h"

TDBTSARek::TDBTSARek(QObject* Owner, TqoGlobal* Global)
    : TDBKBTSAOf(Owner, Global,
                 {.Table = "qoKBTSARek", .Alias = "TSARek", .IdField = "IdTSARek",
                  .Noun = "saldo awal rekening", .SoftDelete = false, .HasAktif = false},
                 {QStringLiteral("IdMRek"), &TTSARek::IdMRek, QStringLiteral("TglTSARek"),
                  &TTSARek::TglTSARek, QStringLiteral("Saldo awal Rekening No. %1 sudah diposting."), &TTSARek::KdMRek},
                 &TTSARek::IdTSARek)
{
}

void TDBTSARek::BuildListSql(bool OnlyActive, QString& SQL)
{
    // Unlike the account list, the opening list leaves out the accounts of a deleted bank.
    SQL = QStringLiteral(
        "SELECT TSARek.*, MRek.KdMRek, MRek.NmMRek, MRek.IdMBank, MBank.KdMBank, MBank.NmMBank \n"
        "  FROM qoKBTSARek TSARek \n"
        "       LEFT OUTER JOIN qoKBMRek MRek ON (TSARek.IdMRek = MRek.IdMRek) \n"
        "       LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank) \n"
        " WHERE MRek.Hapus = 0 \n"
        "   AND MBank.Hapus = 0 \n");
    // Appending works because the statement ends inside its WHERE clause; an ORDER BY put before
    // this point would break it.
    if (OnlyActive)
        SQL += QStringLiteral("   AND MRek.Aktif = 1 \n");
}

QString TDBTSARek::SelectSql() const
{
    QString s;
    BuildListSql(false, s);
    return s;
}

QList<TqoColumn<TTSARek>> TDBTSARek::Columns() const
{
    using R = TTSARek;
    // These four are read from the joined account and bank, so their names must match the select
    // list of BuildListSql.
    return openingColumns()
           << Shown(Col(QStringLiteral("KdMRek"), &R::KdMRek))
           << Shown(Col(QStringLiteral("NmMRek"), &R::NmMRek))
           << Shown(Col(QStringLiteral("KdMBank"), &R::KdMBank))
           << Shown(Col(QStringLiteral("NmMBank"), &R::NmMBank));
}
