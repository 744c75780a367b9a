/*
 * Shows the transaction log as a list that can be read but not changed. The constructor lays out
 * the columns, FormShow switches off what would alter a row and chooses the starting filter and
 * order, and GetSQL supplies the query text built by TLogTrans. The rest of the list's work is
 * left to TFormqoMaster.
 */
#include "shell/qoSYHistoryTransForm.h"

#include <QAction>

#include "foundation/qoSYLogTrans.h"
#include "platform/data/qoDataGrid.h"

TFormqoSYHistoryTrans::TFormqoSYHistoryTrans(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                             int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("History Transaksi"));
    // The time of a log row is part of what it tells.
    DataSource->SetColumns(
        {{QStringLiteral("Jenis Transaksi"), QStringLiteral("JenisTransStr"), 1, 150, QString(), Qt::AlignCenter},
         {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTrans"), 1, 120},
         {QStringLiteral("User"), QStringLiteral("KdMUser"), 1, 80, QString(), Qt::AlignCenter},
         {QStringLiteral("Tanggal"), QStringLiteral("Tgl"), 11, 110, QStringLiteral("dd/mm/yyyy [hh:nn]"),
          Qt::AlignCenter},
         {QStringLiteral("Aktivitas"), QStringLiteral("Activity"), 1, 150}});
}

void TFormqoSYHistoryTrans::FormShow()
{
    AllowNew = false;
    AllowEdit = false;
    AllowDelete = false;
    ActionShow->setVisible(false);
    DefaultFilterFieldIdx1 = 1;
    PresetOperator1 = QStringLiteral("=");
    DefaultFilterFieldIdx2 = 3;
    DefaultOrderFieldIdx = 3;
    // The base call comes last, so that it finds the flags and defaults set above.
    TFormqoMaster::FormShow();
}

void TFormqoSYHistoryTrans::GetSQL(QStringList& SQL)
{
    // Whatever the list held before is dropped, so that the history query stands alone.
    SQL.clear();
    SQL << TLogTrans::GetHistorySQL();
}
