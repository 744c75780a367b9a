/*
 * Supplies what a replacement adds to the shared giro document table: the replaced giro and the
 * stored total, plus the giro's names for the list. MK decides throughout which giro register
 * IdMGiro points into. The lines come from the shared means-of-payment table class, set up with
 * this document's table and key names.
 */
#include "cashbank/qoKBTGantiGiro.h"

TDBTGantiGiro::TDBTGantiGiro(QObject* Owner, TqoGlobal* Global, int MK)
    : TDBTGiroDocOf(Owner, Global, TqoGiroDocKind::Penggantian(), MK, &TTGantiGiro::IdTGantiGiro,
                    &TTGantiGiro::BuktiTGantiGiro, &TTGantiGiro::TglTGantiGiro)
{
}

QString TDBTGantiGiro::ListNames() const
{
    // Picks the names from the register of the row's direction: bank code ABC gives "Giro Bank
    // ABC" for MK 1, account number 123 gives "Giro Rek 123" for MK 0.
    return QStringLiteral(
        "\n, IF(TGantiGiro.MK = 1, MGiroM.KdMGiroM, IF(TGantiGiro.MK = 0, MGiroK.KdMGiroK, '')) as KdMGiro"
        "\n, IF(TGantiGiro.MK = 1, MGiroM.NmMGiroM, IF(TGantiGiro.MK = 0, MGiroK.NmMGiroK, '')) as NmMGiro"
        "\n, IF(TGantiGiro.MK = 1, Cast(Concat('Giro Bank ', MBankGiro.KdMBank) as char(500)),"
        " IF(TGantiGiro.MK = 0, Cast(Concat('Giro Rek ', MRekGiro.KdMRek) as char(500)), '')) as KeteranganMGiro");
}

QString TDBTGantiGiro::ListJoins() const
{
    // The two registers have separate ids, so IdMGiro 5 may exist in both. The MK test in each ON
    // clause lets just the right one match and leaves the other's columns NULL.
    return QStringLiteral(
        "LEFT OUTER JOIN qoKBMGiroM MGiroM ON (TGantiGiro.MK = 1 AND TGantiGiro.IdMGiro = MGiroM.IdMGiroM)\n"
        "LEFT OUTER JOIN qoKBMBank MBankGiro ON (MGiroM.IdMBank = MBankGiro.IdMBank)\n"
        "LEFT OUTER JOIN qoKBMGiroK MGiroK ON (TGantiGiro.MK = 0 AND TGantiGiro.IdMGiro = MGiroK.IdMGiroK)\n"
        "LEFT OUTER JOIN qoKBMRek MRekGiro ON (MGiroK.IdMRek = MRekGiro.IdMRek)\n");
}

QList<TqoColumn<TTGantiGiro>> TDBTGantiGiro::Columns() const
{
    return GiroDocColumns({Col(QStringLiteral("IdMGiro"), &TTGantiGiro::IdMGiro),
                           Col(QStringLiteral("TotalGanti"), &TTGantiGiro::TotalGanti)});
}

// The base takes the parameter MK_, since the member MK is not yet initialised while the base is
// being constructed.
TDBTGantiGiroD::TDBTGantiGiroD(QObject* Owner, TqoGlobal* Global, int MK_)
    : TDBTMeansD(Owner, Global, QStringLiteral("qoKBTGantiGiroD"), QStringLiteral("TGantiGiroD"),
                 QStringLiteral("IdTGantiGiroD"), QStringLiteral("IdTGantiGiro"), MK_),
      MK(MK_)
{
}
