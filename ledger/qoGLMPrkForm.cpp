#include "ledger/qoGLMPrkForm.h"

#include <QVBoxLayout>
#include <memory>

#include "forms/qoFormParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "ledger/qoGLMPrk.h"
#include "ledger/qoGLMPrkInputForm.h"
#include "ledger/qoGLTipePrkRadioGroup.h"

namespace {
const QString kId = QStringLiteral("IdMPrk");
}

TFormqoGLMPrk::TFormqoGLMPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                             const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBMPrk(new TDBMPrk(this, Global)),
      RadioGroupTipePrk(new TqoTipePrkRadioGroup(this))
{
    setWindowTitle(QStringLiteral("Master Akun"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, RadioGroupTipePrk);
    connect(RadioGroupTipePrk, &TqoTipePrkRadioGroup::Clicked, this, [this] { LoadWithFilters(); });
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMPrk"), 1, 70},
                            {QStringLiteral("Nama"), QStringLiteral("NmMPrk"), 1, 170},
                            {QStringLiteral("Jenis"), QStringLiteral("NmMJenisPrk"), 1, 130},
                            {QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), 1, 70},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 140}});
}

void TFormqoGLMPrk::FormShow()
{
    AllowSaveToExcel = true;
    AllowChangeCode = true;
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    RadioGroupTipePrk->Fill();
    TFormqoMaster::FormShow();
}

void TFormqoGLMPrk::GetSQL(QStringList& SQL)
{
    QString text;
    DBMPrk->ListSQL(false, text);
    const int tipe = RadioGroupTipePrk->ItemIndex();
    if (tipe >= 1 && tipe <= 5)
        text += QStringLiteral("     AND MJenisPrk.TipePrk = ") + QString::number(tipe) + u'\n';
    DesignSQL = text;
    TFormqoMaster::GetSQL(SQL);
}

void TFormqoGLMPrk::NewRecord()
{
    TFormqoMaster::NewRecord();
    TMPrk record;
    std::unique_ptr<TFormqoGLMPrkInput> form(
        CreateForm<TFormqoGLMPrkInput>(this, Global, &ActiveUser, MenuId, &record, 1));
    form->exec();
    if (record.IdMPrk != 0)
        RefreshLocate(kId, record.IdMPrk);
}

void TFormqoGLMPrk::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMPrk record;
    if (!DBMPrk->GetById(CurrentField(kId).AsInteger(), record))
        return;
    std::unique_ptr<TFormqoGLMPrkInput> form(
        CreateForm<TFormqoGLMPrkInput>(this, Global, &ActiveUser, MenuId, &record, Mode));
    form->exec();
    RefreshLocate(kId, record.IdMPrk);
}

void TFormqoGLMPrk::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TMPrk record;
    if (!DBMPrk->GetById(CurrentField(kId).AsInteger(), record))
        return;
    QString message;
    if (DBMPrk->CheckInUse(record.IdMPrk, record.NmMPrk, message)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                            .arg(QStringLiteral("akun '") + record.KdMPrk + u'\'')) !=
        TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(kId);
    if (RunInTransaction(Global->Connection,
                         [&] { return DBMPrk->SetHapus(record.IdMPrk, ActiveUser.IdMUser); }))
        RefreshLocate(kId, next);
}

void TFormqoGLMPrk::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    if (Mode == 2)
        SaveListToExcel(QStringLiteral("qoGLLMPrk"), QStringLiteral("GMP"));
}

void TFormqoGLMPrk::ChangeCode(const QString& NewCode)
{
    TFormqoMaster::ChangeCode(NewCode);
    if (DBMPrk->KodeExists(NewCode)) {
        Global->ShowWarning(QStringLiteral("%1 sudah pernah ada, data tidak bisa disimpan.")
                                .arg(QStringLiteral("Kode ") + NewCode));
        return;
    }
    TMPrk record;
    const int id = CurrentField(kId).AsInteger();
    // Only the live row changes: the copies of posted periods keep the old code.
    if (DBMPrk->GetById(id, record)) {
        record.KdMPrk = NewCode;
        RunInTransaction(Global->Connection, [&] { return DBMPrk->UpdateRow(record); });
    }
    RefreshLocate(kId, id);
}

void TFormqoGLMPrk::ApplyColors()
{
    TFormqoMaster::ApplyColors();
    qoPaintPanel(RadioGroupTipePrk, Global->Setting->Color.FormLightColor);
}
