#include "ledger/qoGLMJenisPrkForm.h"

#include <QVBoxLayout>
#include <memory>

#include "forms/qoFormParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "ledger/qoGLMJenisPrk.h"
#include "ledger/qoGLMJenisPrkInputForm.h"
#include "ledger/qoGLTipePrkRadioGroup.h"

namespace {
const QString kId = QStringLiteral("IdMJenisPrk");
}

TFormqoGLMJenisPrk::TFormqoGLMJenisPrk(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBMJenisPrk(new TDBMJenisPrk(this, Global)),
      RadioGroupTipePrk(new TqoTipePrkRadioGroup(this))
{
    setWindowTitle(QStringLiteral("Master Jenis Akun"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, RadioGroupTipePrk);
    connect(RadioGroupTipePrk, &TqoTipePrkRadioGroup::Clicked, this, [this] { LoadWithFilters(); });
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMJenisPrk"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMJenisPrk"), 1, 150},
                            {QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), 1, 90},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 240}});
}

void TFormqoGLMJenisPrk::FormShow()
{
    AllowChangeCode = true;
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    RadioGroupTipePrk->Fill();
    TFormqoMaster::FormShow();
}

void TFormqoGLMJenisPrk::GetSQL(QStringList& SQL)
{
    QString text;
    DBMJenisPrk->BuildListSql(false, text);
    const int tipe = RadioGroupTipePrk->ItemIndex();
    if (tipe >= 1 && tipe <= 5)
        text += QStringLiteral("     AND TipePrk = ") + QString::number(tipe) + u'\n';
    DesignSQL = text;
    TFormqoMaster::GetSQL(SQL);
}

void TFormqoGLMJenisPrk::NewRecord()
{
    TFormqoMaster::NewRecord();
    TMJenisPrk record;
    const int tipe = RadioGroupTipePrk->ItemIndex();
    if (tipe >= 1 && tipe <= 5)
        record.TipePrk = tipe;
    std::unique_ptr<TFormqoGLMJenisPrkInput> form(
        CreateForm<TFormqoGLMJenisPrkInput>(this, Global, &ActiveUser, MenuId, &record, 1));
    form->exec();
    if (record.IdMJenisPrk != 0)
        RefreshLocate(kId, record.IdMJenisPrk);
}

void TFormqoGLMJenisPrk::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TMJenisPrk record;
    if (!DBMJenisPrk->GetById(CurrentField(kId).AsInteger(), record))
        return;
    std::unique_ptr<TFormqoGLMJenisPrkInput> form(
        CreateForm<TFormqoGLMJenisPrkInput>(this, Global, &ActiveUser, MenuId, &record, Mode));
    form->exec();
    RefreshLocate(kId, record.IdMJenisPrk);
}

void TFormqoGLMJenisPrk::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TMJenisPrk record;
    if (!DBMJenisPrk->GetById(CurrentField(kId).AsInteger(), record))
        return;
    QString message;
    if (DBMJenisPrk->CheckInUse(record.IdMJenisPrk, record.NmMJenisPrk, message)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                            .arg(QStringLiteral("Jenis Akun '") + record.KdMJenisPrk + u'\'')) !=
        TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(kId);
    if (RunInTransaction(Global->Connection,
                         [&] { return DBMJenisPrk->SetHapus(record.IdMJenisPrk, ActiveUser.IdMUser); }))
        RefreshLocate(kId, next);
}

void TFormqoGLMJenisPrk::ChangeCode(const QString& NewCode)
{
    TFormqoMaster::ChangeCode(NewCode);
    if (DBMJenisPrk->KodeExists(NewCode)) {
        Global->ShowWarning(QStringLiteral("%1 sudah pernah ada, data tidak bisa disimpan.")
                                .arg(QStringLiteral("Kode ") + NewCode));
        return;
    }
    TMJenisPrk record;
    const int id = CurrentField(kId).AsInteger();
    if (DBMJenisPrk->GetById(id, record)) {
        record.KdMJenisPrk = NewCode;
        RunInTransaction(Global->Connection, [&] { return DBMJenisPrk->UpdateRow(record); });
    }
    RefreshLocate(kId, id);
}

void TFormqoGLMJenisPrk::ApplyColors()
{
    TFormqoMaster::ApplyColors();
    qoPaintPanel(RadioGroupTipePrk, Global->Setting->Color.FormLightColor);
}
