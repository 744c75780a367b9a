/*
 * Lists the currencies with their newest rate and leads from a foreign one to its rate history.
 * OpenRecord runs that history as a modal window and refreshes the list afterwards, so that a rate
 * changed there shows here.
 */
#include "ledger/qoGLTKursForm.h"

#include <memory>

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "ledger/qoGLTKursDetailForm.h"

TFormqoGLTKurs::TFormqoGLTKurs(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId)
{
    setWindowTitle(QStringLiteral("Kurs Mata Uang"));
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMCurrency"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMCurrency"), 1, 220},
                            {QStringLiteral("Default"), QStringLiteral("IsDefault"), 2, 80},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTKurs"), 9, 100, QStringLiteral("dd/mm/yyyy"),
                             Qt::AlignCenter},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 100, QStringLiteral("#,##0.##")}});
    AllowNew = false;
    AllowDelete = false;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
}

void TFormqoGLTKurs::GetSQL(QStringList& SQL)
{
    QString list;
    TDBTKurs::CurrencyListSQL(list);
    SQL.clear();
    SQL << list;
}

void TFormqoGLTKurs::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMCurrency currency;
    TDBMCurrency db(nullptr, Global);
    // The base currency stops here, as rates are kept against it; so does a row whose currency
    // cannot be read.
    if (!db.GetById(CurrentField(QStringLiteral("IdMCurrency")).AsInteger(), currency) ||
        currency.IsDefault)
        return;
    // The detail window keeps a reference to currency, so the local must outlive it. It does,
    // because it is declared before form and therefore destroyed after it.
    std::unique_ptr<TFormqoGLTKursDetail> form(
        CreateForm<TFormqoGLTKursDetail>(this, Global, ActiveUser, MenuId, currency));
    form->exec();
    RefreshLocate(QStringLiteral("IdMCurrency"), currency.IdMCurrency);
}
