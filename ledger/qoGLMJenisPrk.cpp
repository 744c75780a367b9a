/*
 * Keeps the account types, each belonging to one of five groups numbered 1 to 5. TipePrkStr names
 * a group in C++ and TipePrkCaseSQL builds the same naming into a statement, which BuildListSql
 * uses for the list and Browse shows as an extra column. CheckRecord judges a record before it is
 * saved, CheckKode turns a typed code into a record, and InUse describes the accounts that refer
 * to a type.
 */
#include "ledger/qoGLMJenisPrk.h"

#include <QStringList>

#include "forms/qoBrowseForm.h"
#include "foundation/qoConstant.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
QString msg(const char* Format, const QString& Arg)
{
    // Format must hold exactly one %s. QString::asprintf reads that argument as UTF-8, which is
    // why Arg is converted so.
    return QString::asprintf(Format, Arg.toUtf8().constData());
}
}  // namespace

QString TipePrkStr(int TipePrk)
{
    // The range test guards the array index; 0, 6 or any other code outside 1 to 5 gives an empty
    // text.
    return TipePrk >= 1 && TipePrk <= 5 ? QString::fromUtf8(AccountGroupNames[TipePrk])
                                        : QString();
}

QString TipePrkCaseSQL(const QString& Column)
{
    // Column goes into the statement as it is, so it must be a column name or SQL expression, not
    // user input. The ELSE branch gives '' for an unknown code, as TipePrkStr does.
    QString s = QStringLiteral("CASE ") + Column;
    for (int code = 1; code <= 5; ++code)
        s += QStringLiteral(" WHEN ") + SqlInt(code) + QStringLiteral(" THEN ") +
             SqlStr(TipePrkStr(code));
    return s + QStringLiteral(" ELSE '' END");
}


TDBMJenisPrk::TDBMJenisPrk(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoGLMJenisPrk", .Alias = "MJenisPrk", .IdField = "IdMJenisPrk",
                  .KodeField = "KdMJenisPrk", .NamaField = "NmMJenisPrk", .Noun = "jenis akun",
                  .KodeCaption = "Kode Jenis Akun"},
                 &TMJenisPrk::IdMJenisPrk, &TMJenisPrk::KdMJenisPrk, &TMJenisPrk::NmMJenisPrk)
{
}

TFormqoBrowse* TDBMJenisPrk::Browse()
{
    // The picker offers active types alone, in line with CheckKode, which refuses an inactive one.
    QString list;
    BuildListSql(true, list);
    return FBrowse.Get(*this, list, {{QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), 1, 100}});
}

void TDBMJenisPrk::BuildListSql(bool ActiveOnly, QString& Statement)
{
    Statement = QStringLiteral("SELECT MJenisPrk.*, ") +
                TipePrkCaseSQL(QStringLiteral("MJenisPrk.TipePrk")) +
                QStringLiteral(" AS TipePrkStr\n"
                               "FROM qoGLMJenisPrk MJenisPrk\n"
                               "WHERE MJenisPrk.Hapus = 0\n");
    if (ActiveOnly)
        Statement += QStringLiteral("     AND MJenisPrk.Aktif = 1\n");
}

QList<TqoColumn<TMJenisPrk>> TDBMJenisPrk::Columns() const
{
    using R = TMJenisPrk;
    return MasterColumns() << Col(QStringLiteral("TipePrk"), &R::TipePrk)
                           << Col(QStringLiteral("OrderBy"), &R::OrderBy);
}

QList<TqoInUse> TDBMJenisPrk::InUse() const
{
    // Accounts marked deleted do not count as use.
    return {{QStringLiteral("Select IdMJenisPrk from qoGLMPrk where (Hapus = 0) and "
                            "(IdMJenisPrk = %1)"),
             QStringLiteral("Jenis akun %1 sudah pernah digunakan pada master akun.")}};
}

bool TDBMJenisPrk::CheckRecord(const TMJenisPrk& R, int Mode, QString& Message,
                               QString& FieldName)
{
    // The first failed check ends the test, and FieldName tells the caller which field Message is
    // about. A code or name of blanks counts as empty.
    if (R.KdMJenisPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Kode Jenis Akun"));
        FieldName = QStringLiteral("KdMJenisPrk");
        return false;
    }
    // Asked for a new record alone, since an edit that keeps its code would meet its own stored
    // row.
    if (Mode == 1 && KodeExists(R.KdMJenisPrk)) {
        Message = ExistsText(R.KdMJenisPrk);
        FieldName = QStringLiteral("KdMJenisPrk");
        return false;
    }
    if (R.NmMJenisPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Nama Jenis akun"));
        FieldName = QStringLiteral("NmMJenisPrk");
        return false;
    }
    return true;
}

bool TDBMJenisPrk::CheckKode(const QString& Kode, TMJenisPrk& R, QString& Message)
{
    // Cleared first, so R is empty after any refusal. A blank code is accepted and also leaves R
    // empty, so true does not by itself mean that a type was found.
    R.Clear();
    if (Kode.trimmed().isEmpty())
        return true;
    // The row is read into a separate record, and R receives it just when it exists and is active;
    // an inactive type's data does not reach the caller.
    TMJenisPrk found;
    if (!GetByKode(Kode, found)) {
        Message = msg("%s tidak ada.", QStringLiteral("Kode Jenis Akun ") + Kode);
        return false;
    }
    if (!found.Aktif) {
        Message = msg("%s tidak aktif.", QStringLiteral("Kode Jenis Akun ") + Kode);
        return false;
    }
    R = found;
    return true;
}
