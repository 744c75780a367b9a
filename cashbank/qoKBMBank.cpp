/*
 * Supplies the bank master's queries and its delete checks. BuildListSql is the common source:
 * SelectSql takes all live banks from it, Browse the active ones.
 */
#include "cashbank/qoKBMBank.h"

#include "foundation/qoGlobal.h"

TDBMBank::TDBMBank(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoKBMBank", .Alias = "MBank", .IdField = "IdMBank",
                  .KodeField = "KdMBank", .NamaField = "NmMBank", .Noun = "bank",
                  .KodeCaption = "Kode Bank"},
                 &TMBank::IdMBank, &TMBank::KdMBank, &TMBank::NmMBank)
{
}

// The text always ends inside a WHERE clause, so a caller can append further AND conditions.
void TDBMBank::BuildListSql(bool OnlyActive, QString& SQL)
{
    SQL = QStringLiteral("SELECT MBank.* \n"
                         "  FROM qoKBMBank MBank \n"
                         " WHERE MBank.Hapus = 0 \n");
    if (OnlyActive)
        SQL += QStringLiteral("   AND MBank.Aktif = 1 \n");
}

QString TDBMBank::SelectSql() const
{
    QString s;
    BuildListSql(false, s);
    return s;
}

// The list text is built anew at each call, while FBrowse supplies the window.
TFormqoBrowse* TDBMBank::Browse()
{
    QString list;
    BuildListSql(true, list);
    return FBrowse.Get(*this, list, {});
}

QList<TqoColumn<TMBank>> TDBMBank::Columns() const
{
    return MasterColumns();
}

// Each query needs one row at most, since a single reference already settles that the bank is in
// use.
QList<TqoInUse> TDBMBank::InUse() const
{
    // A voided giro still names its bank.
    return {{QStringLiteral("Select IdMRek from qoKBMRek where (Hapus = 0) and (IdMBank = %1) limit 1"),
             QStringLiteral("Bank %1 sudah pernah digunakan pada master rekening.")},
            {QStringLiteral("Select IdMGiroM from qoKBMGiroM where (Hapus = 0) and (IdMBank = %1) "
                            "limit 1"),
             QStringLiteral("Bank %1 sudah pernah digunakan pada master giro masuk.")}};
}
