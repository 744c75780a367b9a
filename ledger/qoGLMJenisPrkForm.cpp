/*
 * Shows the account types as a master list that a radio group narrows by type code. The
 * constructor ties the list to its table object and entry window. GetSQL then composes the
 * statement from the table's list text plus the radio group's condition, and passes it to the base
 * class through DesignSQL.
 */
#include "ledger/qoGLMJenisPrkForm.h"

#include "forms/qoFormParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMJenisPrk.h"
#include "ledger/qoGLMJenisPrkInputForm.h"
#include "ledger/qoGLTipePrkRadioGroup.h"

TFormqoGLMJenisPrk::TFormqoGLMJenisPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBMJenisPrk(new TDBMJenisPrk(this, Global)),
      RadioGroupTipePrk(new TqoTipePrkRadioGroup(this))
{
    setWindowTitle(QStringLiteral("Master Jenis Akun"));
    // A new type takes the type code the list shows.
    ListOf<TFormqoGLMJenisPrkInput>(DBMJenisPrk, &TMJenisPrk::IdMJenisPrk, QStringLiteral("Jenis Akun"),
                                    [this](TMJenisPrk& Record, int& Mode) {
                                        const int tipe = RadioGroupTipePrk->ItemIndex();
                                        // Only a new record takes the radio group's index, and
                                        // only where that index is itself a code: index 2 gives
                                        // TipePrk 2, while 0 or -1 leaves TipePrk as it came.
                                        if (Mode == 1 && tipe >= 1 && tipe <= 5)
                                            Record.TipePrk = tipe;
                                        return true;
                                    });
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMJenisPrk"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMJenisPrk"), 1, 150},
                            {QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), 1, 90},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 240}});
    AllowChangeCode = true;
    DefaultFilterFieldIdx1 = 2;
}

void TFormqoGLMJenisPrk::GetSQL(QStringList& SQL)
{
    QString text;
    DBMJenisPrk->BuildListSql(false, text);
    // The condition is appended as plain text, so the list statement has to end inside its WHERE
    // clause. DesignSQL is set before the base call.
    DesignSQL = text + RadioGroupTipePrk->Condition(QStringLiteral("TipePrk"));
    TFormqoMaster::GetSQL(SQL);
}

void TFormqoGLMJenisPrk::ApplyColors()
{
    TFormqoMaster::ApplyColors();
    qoPaintPanel(RadioGroupTipePrk, Global->Setting->Color.FormLightColor);
}
