/*
 * Supplies what a clearing adds to the shared giro document table: its kind and record members,
 * the stored account column, and the account and bank names joined in for the list.
 */
#include "cashbank/qoKBTCairGiro.h"

TDBTCairGiro::TDBTCairGiro(QObject* Owner, TqoGlobal* Global, int MK)
    : TDBTGiroDocOf(Owner, Global, TqoGiroDocKind::Pencairan(), MK, &TTCairGiro::IdTCairGiro,
                    &TTCairGiro::BuktiTCairGiro, &TTCairGiro::TglTCairGiro)
{
}

QString TDBTCairGiro::ListNames() const
{
    // Starts with a line break and a comma because it continues a select list begun elsewhere.
    return QStringLiteral("\n, MRek.KdMRek, MRek.NmMRek"
                          "\n, Cast(Concat(MBank.NmMBank, ' a.n ', MRek.NmMRek) as char(500)) as KeteranganMRek");
}

QString TDBTCairGiro::ListJoins() const
{
    // The bank is reached through the account's IdMBank, so MRek must be joined first.
    return QStringLiteral("LEFT OUTER JOIN qoKBMRek MRek ON (TCairGiro.IdMRek = MRek.IdMRek)\n"
                          "LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)\n");
}

QList<TqoColumn<TTCairGiro>> TDBTCairGiro::Columns() const
{
    return GiroDocColumns({Col(QStringLiteral("IdMRek"), &TTCairGiro::IdMRek)});
}

TDBTCairGiroD::TDBTCairGiroD(QObject* Owner, TqoGlobal* Global, int MK)
    : TDBTGiroDocD(Owner, Global, TqoGiroDocKind::Pencairan(), MK)
{
}
