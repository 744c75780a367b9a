#include "ledger/qoGLMFixedAssetForm.h"

#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "ledger/qoGLMFixedAssetInputForm.h"

namespace {
const QString kId = QStringLiteral("IdMFixedAsset");
}

TFormqoGLMFixedAsset::TFormqoGLMFixedAsset(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                           int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name),
      DBMFixedAsset(new TDBMFixedAsset(this, Global))
{
    setWindowTitle(QStringLiteral("Master Asset Tetap"));
    const QString amount = QStringLiteral("#,##0.00");
    DataSource->SetColumns(
        {{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
         {QStringLiteral("Kode"), QStringLiteral("KdMFixedAsset"), 1, 80},
         {QStringLiteral("Deskripsi"), QStringLiteral("NmMFixedAsset"), 1, 200},
         {QStringLiteral("Tgl Perolehan"), QStringLiteral("TglPerolehan"), 9, 100, QStringLiteral("dd MMM yyyy"),
          Qt::AlignCenter},
         {QStringLiteral("Harga Perolehan"), QStringLiteral("HargaPerolehan"), 7, 120, amount},
         {QStringLiteral("Nilai Depresiasi"), QStringLiteral("NilaiDepresiasi"), 7, 110, amount},
         {QStringLiteral("Periode"), QStringLiteral("PeriodeDepresiasi"), 3, 80, QStringLiteral("#,##0"),
          Qt::AlignCenter},
         {QStringLiteral("Akk. Depresiasi"), QStringLiteral("AkkDepresiasi"), 7, 110, amount},
         {QStringLiteral("Nilai Buku"), QStringLiteral("NilaiBuku"), 7, 100, amount},
         {QStringLiteral("Akun Biaya"), QStringLiteral("KdNmMPrkBiaya"), 1, 150},
         {QStringLiteral("Akun Akumulasi"), QStringLiteral("KdNmMPrkAkumulasi"), 1, 150},
         {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
}

void TFormqoGLMFixedAsset::FormShow()
{
    DefaultFilterFieldIdx1 = 2;
    DefaultFilterFieldIdx2 = 1;
    DefaultOrderFieldIdx = 1;
    TFormqoMaster::FormShow();
}

void TFormqoGLMFixedAsset::GetSQL(QStringList& SQL)
{
    DBMFixedAsset->BuildListSql(DesignSQL);
    TFormqoMaster::GetSQL(SQL);
}

void TFormqoGLMFixedAsset::NewRecord()
{
    TFormqoMaster::NewRecord();
    MFixedAsset.Clear();
    std::unique_ptr<TFormqoGLMFixedAssetInput> form(
        CreateForm<TFormqoGLMFixedAssetInput>(this, Global, &ActiveUser, MenuId, &MFixedAsset, 1));
    form->exec();
    if (MFixedAsset.IdMFixedAsset != 0)
        RefreshLocate(kId, MFixedAsset.IdMFixedAsset);
}

void TFormqoGLMFixedAsset::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    if (!DBMFixedAsset->GetById(CurrentField(kId).AsInteger(), MFixedAsset))
        return;
    QString message;
    if (Mode == 2 && DBMFixedAsset->CheckPosted(MFixedAsset.IdMFixedAsset,
                                                MFixedAsset.NmMFixedAsset, message))
        Mode = 3;
    std::unique_ptr<TFormqoGLMFixedAssetInput> form(CreateForm<TFormqoGLMFixedAssetInput>(
        this, Global, &ActiveUser, MenuId, &MFixedAsset, Mode));
    form->exec();
    RefreshLocate(kId, MFixedAsset.IdMFixedAsset);
}

void TFormqoGLMFixedAsset::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    if (!DBMFixedAsset->GetById(CurrentField(kId).AsInteger(), MFixedAsset))
        return;
    QString message;
    if (DBMFixedAsset->CheckPosted(MFixedAsset.IdMFixedAsset, MFixedAsset.NmMFixedAsset, message)) {
        // An empty message: the check could not run and its error has been shown.
        if (!message.isEmpty())
            Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                            .arg(QStringLiteral("Asset Tetap '") + MFixedAsset.KdMFixedAsset +
                                 u'\'')) != TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(kId);
    if (RunInTransaction(Global->Connection, [&] {
            return DBMFixedAsset->SetHapus(MFixedAsset.IdMFixedAsset, ActiveUser.IdMUser);
        }))
        RefreshLocate(kId, next);
}
