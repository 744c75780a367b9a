/*
 * Ties the units table qoINMStn to a master list window and to a lookup. The table class gives the
 * base its table, key and text columns and the query that finds a unit in use. The form builds its
 * list from ListSQL, and SetUpStnBrowse wraps that same SELECT, so a column renamed there must be
 * renamed in both column lists too.
 */
#include "tests/forms_list/StnWindows.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

TDBTestStn::TDBTestStn(QObject* Owner, TqoGlobal* Global)
    : TqoTable(Owner, Global,
               {.Table = QStringLiteral("qoINMStn"), .Alias = QStringLiteral("MStn"),
                .IdField = QStringLiteral("IdMStn"), .KodeField = QStringLiteral("KdMStn"),
                .NamaField = QStringLiteral("NmMStn"), .Noun = QStringLiteral("satuan")})
{
}

QList<TqoInUse> TDBTestStn::InUse() const
{
    // Only items with Hapus = 0 count as using the unit, and LIMIT 1 suffices because one such row
    // proves the use.
    return {{QStringLiteral("SELECT IdMBrg FROM qoINMBrg WHERE Hapus = 0 AND IdMStn = %1 LIMIT 1"),
             QStringLiteral("Satuan %1 sudah dipakai barang.")}};
}

TFormTestStn::TFormTestStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                           const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Satuan"));
    DesignSQL = ListSQL();
    ListTable = new TDBTestStn(this, Global);
    RecordNoun = QStringLiteral("Satuan");
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMStn"), 1, 80},
                            {QStringLiteral("Nama"), QStringLiteral("NmMStn"), 1, 170},
                            {QStringLiteral("Id"), QStringLiteral("IdMStn"), 3, 50},
                            {QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                            {QStringLiteral("Tgl Create"), QStringLiteral("TglCreate"), 11, 90}});
}

QString TFormTestStn::ListSQL(const QString& Extra)
{
    // Extra goes in without a leading comma: "0 AS CountPrint" yields "..., TglCreate, 0 AS
    // CountPrint". No ORDER BY or semicolon follows the WHERE, so the text can stand inside
    // parentheses.
    return QStringLiteral("SELECT IdMStn, KdMStn, NmMStn, Aktif, TglCreate") +
           (Extra.isEmpty() ? QString() : QStringLiteral(", ") + Extra) +
           QStringLiteral("\n  FROM qoINMStn\n WHERE Hapus = 0");
}

void TFormTestStn::FormShow()
{
    // Copied at show time, so ShowAllow values changed after construction still count, and before
    // the base's FormShow, which then runs with them set.
    AllowNew = ShowAllowNew;
    AllowEdit = ShowAllowEdit;
    AllowDelete = ShowAllowDelete;
    AllowVoid = ShowAllowVoid;
    AllowPrint = ShowAllowPrint;
    AllowSaveToExcel = ShowAllowSaveToExcel;
    AllowChangeCode = ShowAllowChangeCode;
    TFormqoMaster::FormShow();
}

void TFormTestStn::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    // Mode 2 exports the list after the base has handled the call; other modes end with the base.
    if (Mode == 2)
        SaveListToExcel(QStringLiteral("ListINMStn"), QStringLiteral("STN"));
}


void SetUpStnBrowse(TFormqoBrowse& Browse)
{
    // MySQL demands an alias for a derived table, here MStn.
    Browse.FromText = QStringLiteral("( ") + TFormTestStn::ListSQL() + QStringLiteral(" ) MStn");
    // Emptied first, so a second call does not add the fields twice.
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
