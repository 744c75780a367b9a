/*
 * Sets up the currency list window. The constructor ties the master form to the currency table and
 * its entry window and describes five grid columns; GetSQL gives the form the statement that fills
 * them.
 */
#include "ledger/qoGLMCurrencyForm.h"

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMCurrencyInputForm.h"

TFormqoGLMCurrency::TFormqoGLMCurrency(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId), DBMCurrency(new TDBMCurrency(this, Global))
{
    setWindowTitle(QStringLiteral("Master Mata Uang"));
    ListOf<TFormqoGLMCurrencyInput>(DBMCurrency, &TMCurrency::IdMCurrency, QStringLiteral("Mata Uang"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMCurrency"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMCurrency"), 1, 150},
                            {QStringLiteral("Default"), QStringLiteral("IsDefault"), 2, 60},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    DefaultFilterFieldIdx1 = 2;
}

void TFormqoGLMCurrency::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMCurrency::BuildListSql(false, list);
    // Whatever the caller's list held is dropped, so the form gets this one statement and not two
    // run together.
    SQL.clear();
    SQL << list;
}
