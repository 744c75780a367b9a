/*
 * Sets up the giro bounce tables on the shared giro document classes, which get the bounce kind
 * and the direction; only the currency's code and name are added to the list here.
 */
#include "cashbank/qoKBTTolakGiro.h"

TDBTTolakGiro::TDBTTolakGiro(QObject* Owner, TqoGlobal* Global, int MK)
    : TDBTGiroDocOf(Owner, Global, TqoGiroDocKind::Penolakan(), MK, &TTTolakGiro::IdTTolakGiro,
                    &TTTolakGiro::BuktiTTolakGiro, &TTTolakGiro::TglTTolakGiro)
{
}

QString TDBTTolakGiro::ListNames() const
{
    // The fragment opens with a comma because it continues a select list, and its MCurrency alias
    // is the one ListJoins defines.
    return QStringLiteral("\n, Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency"
                          "\n, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency");
}

QString TDBTTolakGiro::ListJoins() const
{
    return QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TTolakGiro.IdMCurrency = MCurrency.IdMCurrency)\n");
}

QList<TqoColumn<TTTolakGiro>> TDBTTolakGiro::Columns() const
{
    return GiroDocColumns({});
}

TDBTTolakGiroD::TDBTTolakGiroD(QObject* Owner, TqoGlobal* Global, int MK)
    : TDBTGiroDocD(Owner, Global, TqoGiroDocKind::Penolakan(), MK)
{
}
