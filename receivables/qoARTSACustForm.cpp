#include "receivables/qoARTSACustForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "receivables/qoARTSACustInputForm.h"

TFormqoARTSACust::TFormqoARTSACust(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                   const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBMCust(new TDBMCust(this, Global))
{
    setWindowTitle(QStringLiteral("Saldo Awal Uang Muka / Piutang Customer"));
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMCust"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMCust"), 1, 250},
                            {QStringLiteral("Uang Muka"), QStringLiteral("JmlDP"), 7, 120, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Piutang"), QStringLiteral("JmlPiut"), 7, 120, QStringLiteral("#,##0.##")}});
    AllowNew = false;
    AllowDelete = false;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
}

void TFormqoARTSACust::GetSQL(QStringList& SQL)
{
    SQL = QStringList{QStringLiteral("SELECT * FROM (") + TDBTSACust::BuildListSql(false) +
                      QStringLiteral(") TSACust WHERE Aktif = 1")};
}

void TFormqoARTSACust::OpenRecord(int Mode)
{
    Q_UNUSED(Mode);
    const int id = CurrentField(QStringLiteral("IdMCust")).AsInteger();
    TMCust cust;
    if (id <= 0 || !DBMCust->GetById(id, cust))
        return;
    std::unique_ptr<TFormqoARTSACustDetail> detail(
        CreateForm<TFormqoARTSACustDetail>(this, Global, ActiveUser, MenuId, cust, QString()));
    detail->exec();
    RefreshLocate(QStringLiteral("IdMCust"), id);
}

// ---- the rows of one customer -----------------------------------------------------------

TFormqoARTSACustDetail::TFormqoARTSACustDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                               const TMCust& Cust_, const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), Cust(Cust_), DBTSACust(new TDBTSACust(this, Global))
{
    setWindowTitle(QStringLiteral("Saldo Awal Uang Muka / Piutang Customer"));
    LabelNmMCust = new QLabel(Cust.NmMCust, this);
    LabelNmMCust->setObjectName(QStringLiteral("LabelNmMCust"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(0, LabelNmMCust);
    const QString day = QStringLiteral("dd MMM yyyy"), money = QStringLiteral("#,##0.##");
    DataSource->SetColumns({{QStringLiteral("No. Bukti"), QStringLiteral("BuktiTSACust"), 1, 120},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglNota"), 9, 90, day},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 120},
                            {QStringLiteral("Uang Muka"), QStringLiteral("JmlDP"), 7, 100, money},
                            {QStringLiteral("Saldo DP"), QStringLiteral("SaldoDP"), 7, 100, money},
                            {QStringLiteral("Piutang"), QStringLiteral("JmlPiut"), 7, 100, money},
                            {QStringLiteral("Saldo Piutang"), QStringLiteral("SaldoPiut"), 7, 100, money},
                            {QStringLiteral("Jatuh Tempo"), QStringLiteral("TglJT"), 9, 90, day},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    DefaultFilterFieldIdx1 = 0;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
    // The rows are written only until the first month is posted (a state that cannot be
    // read counts as posted).
    const bool open = Global->NextPostingPeriode() == 1;
    AllowNew = AllowEdit = AllowDelete = open;
    resize(900, 520);
    ListOf<TFormqoARTSACustInput>(DBTSACust, &TTSACust::IdTSACust, QStringLiteral("No. Bukti"),
                                  [this](TTSACust& R, int& Mode) {
                                      if (Mode == 1) {
                                          R.IdMCust = Cust.IdMCust;
                                          R.KdMCust = Cust.KdMCust;
                                          R.NmMCust = Cust.NmMCust;
                                          R.TglJT = R.TglNota.addDays(Cust.CaraBayarTempo);
                                          return true;
                                      }
                                      QString message;
                                      if (Mode == 2 && DBTSACust->CheckInUse(R.IdTSACust, R.BuktiTSACust, true, message))
                                          Mode = 3;
                                      return true;
                                  });
}

void TFormqoARTSACustDetail::GetSQL(QStringList& SQL)
{
    SQL = QStringList{QStringLiteral("SELECT * FROM (") + TDBTSACust::BuildDetailSql(false) +
                      QStringLiteral(") TSACust WHERE IdMCust = ") + SqlInt(Cust.IdMCust)};
}

bool TFormqoARTSACustDetail::CheckDelete(const TqoRef& Row, QString& Message)
{
    return DBTSACust->CheckInUse(Row.Id, Row.Kode, true, Message);
}
