#include "shell/qoSYHistoryTransForm.h"

#include <QAction>
#include <QLocale>
#include <QStyledItemDelegate>

#include "foundation/qoSYLogTrans.h"
#include "platform/data/qoDataGrid.h"

namespace {

// The time of a log row is part of what it tells: "dd/MM/yyyy [hh:nn]".
class TTimeStampDelegate : public QStyledItemDelegate {
public:
    TTimeStampDelegate(TqoDataGridModel* Model, QObject* Parent) : QStyledItemDelegate(Parent), model_(Model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QDateTime t = model_->Value(index.row(), index.column()).toDateTime();
        option->text = t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy [hh:mm]")) : QString();
    }

private:
    TqoDataGridModel* model_;
};

}  // namespace

TFormqoSYHistoryTrans::TFormqoSYHistoryTrans(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                             int MenuId, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("History Transaksi"));
    DataSource->SetColumns({{QStringLiteral("Jenis Transaksi"), QStringLiteral("JenisTransStr"), 1, 150},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTrans"), 1, 120},
                            {QStringLiteral("User"), QStringLiteral("KdMUser"), 1, 80},
                            {QStringLiteral("Tanggal"), QStringLiteral("Tgl"), 11, 110},
                            {QStringLiteral("Aktivitas"), QStringLiteral("Activity"), 1, 150}});
    DBGrid->setItemDelegateForColumn(3, new TTimeStampDelegate(DataSource, this));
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
    TFormqoMaster::FormShow();
}

void TFormqoSYHistoryTrans::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << TLogTrans::GetHistorySQL();
}
