#include "ledger/qoGLTKursDetailForm.h"

#include <QFont>
#include <QLabel>
#include <QLayout>
#include <memory>

#include "foundation/qoGlobal.h"
#include "platform/data/qoDataGrid.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLTKurs.h"
#include "ledger/qoGLTKursInputForm.h"

TFormqoGLTKursDetail::TFormqoGLTKursDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                           int MenuId, const TMCurrency& Currency)
    : TFormqoMaster(Owner, Global, User, MenuId),
      MCurrency(Currency),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    setWindowTitle(QStringLiteral("Kurs Mata Uang"));
    DBMCurrency->GetDefault(MCurrencyDefault);
    LabelNmMCurrency = new QLabel(MCurrency.NmMCurrency, this);
    LabelNmMCurrency->setObjectName(QStringLiteral("LabelNmMCurrency"));
    QFont bold = LabelNmMCurrency->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    LabelNmMCurrency->setFont(bold);
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(DBGrid), LabelNmMCurrency);
    DataSource->SetColumns({{QStringLiteral("Mata Uang 1"), QStringLiteral("NmMCurrency"), 1, 100},
                            {QStringLiteral("Mata Uang 2"), QStringLiteral("NmMCurrencyDefault"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTKurs"), 9, 80, QStringLiteral("dd/mm/yyyy"),
                             Qt::AlignCenter},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.00")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoGLTKursDetail::FormShow()
{
    LabelNmMCurrency->setText(MCurrency.NmMCurrency);
    DefaultFilterFieldIdx1 = 0;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
    TFormqoMaster::FormShow();
}

void TFormqoGLTKursDetail::GetSQL(QStringList& SQL)
{
    QString list;
    TDBTKurs::BuildListSql(list);
    SQL.clear();
    SQL << list << QStringLiteral("   AND MCurrency.IdMCurrency = ") + SqlInt(MCurrency.IdMCurrency);
}

void TFormqoGLTKursDetail::NewRecord()
{
    TFormqoMaster::NewRecord();
    TTKurs record;
    record.IdMCurrency = MCurrency.IdMCurrency;
    record.KdMCurrency = MCurrency.KdMCurrency;
    record.NmMCurrency = MCurrency.NmMCurrency;
    record.IdMCurrencyDefault = MCurrencyDefault.IdMCurrency;
    record.KdMCurrencyDefault = MCurrencyDefault.KdMCurrency;
    record.NmMCurrencyDefault = MCurrencyDefault.NmMCurrency;
    std::unique_ptr<TFormqoGLTKursInput> form(
        CreateForm<TFormqoGLTKursInput>(this, Global, &ActiveUser, MenuId, &record, 1));
    form->exec();
    if (record.IdTKurs != 0)
        RefreshLocate(QStringLiteral("IdTKurs"), record.IdTKurs);
}

void TFormqoGLTKursDetail::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    TTKurs record;
    TDBTKurs db(nullptr, Global);
    if (!db.GetById(CurrentField(QStringLiteral("IdTKurs")).AsInteger(), record))
        return;
    std::unique_ptr<TFormqoGLTKursInput> form(
        CreateForm<TFormqoGLTKursInput>(this, Global, &ActiveUser, MenuId, &record, Mode));
    form->exec();
    RefreshLocate(QStringLiteral("IdTKurs"), record.IdTKurs);
}

void TFormqoGLTKursDetail::DeleteRecord()
{
    TFormqoMaster::DeleteRecord();
    TTKurs record;
    TDBTKurs db(nullptr, Global);
    if (!db.GetById(CurrentField(QStringLiteral("IdTKurs")).AsInteger(), record))
        return;
    QString message;
    if (db.CheckInUse(record.IdMCurrency, message, 1, record.TglTKurs)) {
        Global->ShowWarning(message);
        return;
    }
    if (Global->Confirm(QStringLiteral("Apakah anda yakin data Kurs tanggal '%1' akan dihapus ?")
                            .arg(QLocale().toString(record.TglTKurs.date(), QStringLiteral("dd MMM yyyy")))) !=
        TqoDialogService::Yes)
        return;
    const QVariant next = NextRowValue(QStringLiteral("IdTKurs"));
    TqoDBMySQL* connection = Global->Connection;
    if (!connection->StartTransaction())
        return;
    if (!db.SetHapus(record.IdTKurs, ActiveUser.IdMUser)) {
        connection->Rollback();
        return;
    }
    if (connection->Commit())
        RefreshLocate(QStringLiteral("IdTKurs"), next.isValid() ? next : QVariant(0));
}
