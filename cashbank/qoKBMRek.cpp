/*
 * Fits the shared account table class to the company's bank accounts. The constructor hands the
 * base the table and field names, the list statement with two extra picker columns, and the record
 * members that hold id, number and holder. Columns adds the two links the shared master columns
 * lack, while BuildListSql joins in the names behind those links for display.
 */
#include "cashbank/qoKBMRek.h"

#include <QWidget>

#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

TDBMRek::TDBMRek(QWidget* Owner, TqoGlobal* Global)
    : TDBKBAccountOf(Owner, Global,
                     {.Table = "qoKBMRek", .Alias = "MRek", .IdField = "IdMRek",
                      .KodeField = "KdMRek", .NamaField = "NmMRek", .Noun = "rekening",
                      .KodeCaption = "No. Rekening"},
                     {'B', &TDBMRek::BuildListSql,
                      {{QStringLiteral("Bank"), QStringLiteral("NmMBank"), 1, 120},
                       {QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 120}}},
                     &TMRek::IdMRek, &TMRek::KdMRek, &TMRek::NmMRek)
{
}

QList<TqoColumn<TMRek>> TDBMRek::Columns() const
{
    using R = TMRek;
    return MasterColumns() << Col(QStringLiteral("IdMBank"), &R::IdMBank)
                           << Col(QStringLiteral("IdMPrk"), &R::IdMPrk);
}

void TDBMRek::BuildListSql(bool OnlyActive, QString& SQL)
{
    // Both joins are outer, so an account without a matching bank or ledger account still appears,
    // with NULL names. The Periode = 0 test belongs in the ON clause: in the WHERE it would drop
    // those accounts.
    SQL = QStringLiteral("SELECT MRek.* ") + kCrLf +
          QStringLiteral("     , MBank.KdMBank, MBank.NmMBank ") + kCrLf +
          QStringLiteral("     , MPrk.KdMPrk, MPrk.NmMPrk ") + kCrLf +
          QStringLiteral("     , Concat(MPrk.KdMPrk, ' - ', MPrk.NmMPrk) as KdNmMPrk ") + kCrLf +
          QStringLiteral("  FROM qoKBMRek MRek ") + kCrLf +
          QStringLiteral("       LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank) ") +
          kCrLf +
          QStringLiteral("       LEFT OUTER JOIN qoGLMPrk MPrk ON (MRek.IdMPrk = MPrk.IdMPrk AND "
                         "MPrk.Periode = 0) ") +
          kCrLf + QStringLiteral(" WHERE MRek.Hapus = ") + SqlBool(false) + QStringLiteral(" ") + kCrLf;
    // The text still ends inside its WHERE clause, so this condition is simply appended with AND.
    if (OnlyActive)
        SQL += QStringLiteral("   AND MRek.Aktif = ") + SqlBool(true) + QStringLiteral(" ") + kCrLf;
}
