#include "tests/forms_list/StnWindows.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

TFormTestStn::TFormTestStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                           const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Satuan"));
    DesignSQL = ListSQL();
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMStn"), 1, 80},
                            {QStringLiteral("Nama"), QStringLiteral("NmMStn"), 1, 170},
                            {QStringLiteral("Id"), QStringLiteral("IdMStn"), 3, 50},
                            {QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                            {QStringLiteral("Tgl Create"), QStringLiteral("TglCreate"), 11, 90}});
}

QString TFormTestStn::ListSQL(const QString& Extra)
{
    return QStringLiteral("SELECT IdMStn, KdMStn, NmMStn, Aktif, TglCreate") +
           (Extra.isEmpty() ? QString() : QStringLiteral(", ") + Extra) +
           QStringLiteral("\n  FROM qoINMStn\n WHERE Hapus = 0");
}

void TFormTestStn::FormShow()
{
    AllowNew = ShowAllowNew;
    AllowEdit = ShowAllowEdit;
    AllowDelete = ShowAllowDelete;
    AllowVoid = ShowAllowVoid;
    AllowPrint = ShowAllowPrint;
    AllowSaveToExcel = ShowAllowSaveToExcel;
    AllowChangeCode = ShowAllowChangeCode;
    TFormqoMaster::FormShow();
}

void TFormTestStn::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    const int id = CurrentField(QStringLiteral("IdMStn")).AsInteger();
    const QString kode = CurrentField(QStringLiteral("KdMStn")).AsString();
    if (id == 0)
        return;
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?").arg(kode)) !=
        TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(QStringLiteral("IdMStn"));
    TqoDBMySQL* db = Global->Connection;
    if (!db->StartTransaction())
        return;
    if (!Global->Query->UpdateSet(QStringLiteral("qoINMStn"),
                                  QStringLiteral("Hapus = 1, IdMUserUpdate = ") + SqlInt(ActiveUser.IdMUser) +
                                      QStringLiteral(", TglUpdate = Now()"),
                                  QStringLiteral("IdMStn = ") + SqlInt(id))) {
        db->Rollback();
        return;
    }
    if (!db->Commit())
        return;
    DeletedId = id;
    RefreshLocate(QStringLiteral("IdMStn"), next.isValid() ? next : QVariant(0));
}

void TFormTestStn::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    if (Mode == 2)
        SaveListToExcel(QStringLiteral("ListINMStn"), QStringLiteral("STN"));
}

void TFormTestStn::ChangeCode(const QString& NewCode)
{
    TFormqoMaster::ChangeCode(NewCode);
    const int id = CurrentField(QStringLiteral("IdMStn")).AsInteger();
    if (!Global->Query->UpdateSet(QStringLiteral("qoINMStn"), QStringLiteral("KdMStn = ") + SqlStr(NewCode),
                                  QStringLiteral("IdMStn = ") + SqlInt(id)))
        return;
    RefreshLocate(QStringLiteral("IdMStn"), id);
}

void SetUpStnBrowse(TFormqoBrowse& Browse)
{
    Browse.FromText = QStringLiteral("( ") + TFormTestStn::ListSQL() + QStringLiteral(" ) MStn");
    Browse.Fields.Clear();
    Browse.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMStn"), QStringLiteral("IdMStn"), 3, 0, false);
    Browse.Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMStn"), QStringLiteral("KdMStn"), 1, 80);
    Browse.Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMStn"), QStringLiteral("NmMStn"), 1, 170);
    Browse.Fields.Add(QStringLiteral("Tgl Create"), QStringLiteral("TglCreate"), QStringLiteral("TglCreate"), 9, 90);
    Browse.IdFieldName = QStringLiteral("IdMStn");
    Browse.KodeFieldName = QStringLiteral("KdMStn");
    Browse.NamaFieldName = QStringLiteral("NmMStn");
    Browse.DefaultFilterFieldIdx = 0;
    Browse.DefaultOrderFieldIdx = 0;
}
