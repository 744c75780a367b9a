/*
 * Lists the live accounts with their type names, filtered by a radio group of type codes, and can
 * save the list to a spreadsheet. GetSQL joins the text of ListSQL and the radio condition in
 * DesignSQL before the base class takes over. The columns set up in the constructor go by the
 * names that statement returns.
 */
#include "ledger/qoGLMPrkForm.h"

#include "forms/qoFormParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMPrk.h"
#include "ledger/qoGLMPrkInputForm.h"
#include "ledger/qoGLTipePrkRadioGroup.h"

TFormqoGLMPrk::TFormqoGLMPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                             const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBMPrk(new TDBMPrk(this, Global)),
      RadioGroupTipePrk(new TqoTipePrkRadioGroup(this))
{
    setWindowTitle(QStringLiteral("Master Akun"));
    ListOf<TFormqoGLMPrkInput>(DBMPrk, &TMPrk::IdMPrk, QStringLiteral("akun"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMPrk"), 1, 70},
                            {QStringLiteral("Nama"), QStringLiteral("NmMPrk"), 1, 170},
                            {QStringLiteral("Jenis"), QStringLiteral("NmMJenisPrk"), 1, 130},
                            {QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), 1, 90},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 140}});
    AllowSaveToExcel = true;
    AllowChangeCode = true;
    DefaultFilterFieldIdx1 = 2;
}

void TFormqoGLMPrk::GetSQL(QStringList& SQL)
{
    QString text;
    DBMPrk->ListSQL(false, text);
    // TipePrk belongs to the joined type table, hence the alias. Passing false to ListSQL keeps
    // inactive accounts in the list, where the Aktif column tells them apart.
    DesignSQL = text + RadioGroupTipePrk->Condition(QStringLiteral("MJenisPrk.TipePrk"));
    TFormqoMaster::GetSQL(SQL);
}

void TFormqoGLMPrk::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    // The base class gets every mode first; only mode 2 goes on to the export.
    if (Mode == 2)
        SaveListToExcel(QStringLiteral("qoGLLMPrk"), QStringLiteral("GMP"));
}

void TFormqoGLMPrk::ApplyColors()
{
    TFormqoMaster::ApplyColors();
    qoPaintPanel(RadioGroupTipePrk, Global->Setting->Color.FormLightColor);
}
