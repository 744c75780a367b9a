/*
 * Two master list windows, one over cash accounts and one over bank accounts, built on the same
 * base. Each constructor creates its table object with the window as owner, ties it to the
 * matching entry window and id member through ListOf, and then describes the grid's columns. The
 * rows come from the table's own list query: GetSQL places it in DesignSQL and leaves the rest to
 * the base.
 */
#include "cashbank/qoKBAccountForm.h"

#include "cashbank/qoKBAccountInputForm.h"
#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRek.h"

TFormqoKBMKas::TFormqoKBMKas(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBMKas(new TDBMKas(this, Global))
{
    setWindowTitle(QStringLiteral("Master Kas"));
    ListOf<TFormqoKBMKasInput>(DBMKas, &TMKas::IdMKas, QStringLiteral("Kas"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMKas"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMKas"), 1, 150},
                            {QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 160}});
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoKBMKas::GetSQL(QStringList& SQL)
{
    // DesignSQL is refilled before the base runs, because the base call is the step that produces
    // SQL. The argument false asks for inactive accounts too, which the Aktif column then tells
    // apart.
    TDBMKas::BuildListSql(false, DesignSQL);
    TFormqoMaster::GetSQL(SQL);
}

TFormqoKBMRek::TFormqoKBMRek(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBMRek(new TDBMRek(this, Global))
{
    setWindowTitle(QStringLiteral("Master Rekening Bank"));
    ListOf<TFormqoKBMRekInput>(DBMRek, &TMRek::IdMRek, QStringLiteral("Rekening"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMRek"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMRek"), 1, 150},
                            {QStringLiteral("Bank"), QStringLiteral("KdMBank"), 1, 80},
                            {QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 160}});
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
}

void TFormqoKBMRek::GetSQL(QStringList& SQL)
{
    // Same order as in the cash window: the list query is set first, then the base builds on it.
    TDBMRek::BuildListSql(false, DesignSQL);
    TFormqoMaster::GetSQL(SQL);
}

bool TFormqoKBMRek::CheckDelete(const TqoRef& Row, QString& Message)
{
    return DBMRek->CheckInUse(Row.Id, Row.Kode, Message);
}
