/*
 * Shows the opening balances in two steps: a list with one line per customer, and a window with
 * the rows of the customer chosen there. Opening a line reads the customer afresh, runs the second
 * window modally and then refreshes the list at the same customer, so changed sums show at once.
 * The second window gives its columns, record fields and entry form to the shared detail window
 * and adds only the customer's identity to a row.
 */
#include "receivables/qoARTSACustForm.h"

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
    // A line here is a customer, not an opening row, so nothing can be added or deleted at this
    // level.
    AllowNew = false;
    AllowDelete = false;
    // These indexes count the columns set above from 0: 1 is Nama and 0 is Kode. Reordering the
    // columns means changing them too.
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
}

void TFormqoARTSACust::GetSQL(QStringList& SQL)
{
    // The summary is asked for all live customers and the outer WHERE keeps the active ones.
    // Wrapping it as a subquery lets the condition name its output column Aktif.
    SQL = QStringList{QStringLiteral("SELECT * FROM (") + TDBTSACust::BuildListSql(false) +
                      QStringLiteral(") TSACust WHERE Aktif = 1")};
}

void TFormqoARTSACust::OpenRecord(int Mode)
{
    // Edit and Show lead to the same window, so the mode makes no difference.
    Q_UNUSED(Mode);
    const int id = CurrentField(QStringLiteral("IdMCust")).AsInteger();
    TMCust cust;
    // With no valid customer id on the current line, or a customer that can't be read, no window
    // opens.
    if (id <= 0 || !DBMCust->GetById(id, cust))
        return;
    std::unique_ptr<TFormqoARTSACustDetail> detail(
        CreateForm<TFormqoARTSACustDetail>(this, Global, ActiveUser, MenuId, cust, QString()));
    // Blocks until the window is closed, so the refresh below reads the sums after the changes.
    detail->exec();
    RefreshLocate(QStringLiteral("IdMCust"), id);
}

// ---- the rows of one customer -----------------------------------------------------------

TFormqoARTSACustDetail::TFormqoARTSACustDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                               const TMCust& Cust_, const QString& Name)
    : TFormqoOpeningDetailOf(Owner, Global, User, MenuId, Name, Cust_.IdMCust, Cust_.NmMCust,
                             {{QStringLiteral("No. Bukti"), QStringLiteral("BuktiTSACust"), 1, 120},
                              {QStringLiteral("Tanggal"), QStringLiteral("TglNota"), 9, 90, QStringLiteral("dd MMM yyyy")},
                              {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 120},
                              {QStringLiteral("Uang Muka"), QStringLiteral("JmlDP"), 7, 100, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Saldo DP"), QStringLiteral("SaldoDP"), 7, 100, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Piutang"), QStringLiteral("JmlPiut"), 7, 100, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Saldo Piutang"), QStringLiteral("SaldoPiut"), 7, 100, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Jatuh Tempo"), QStringLiteral("TglJT"), 9, 90, QStringLiteral("dd MMM yyyy")},
                              {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}}),
      Cust(Cust_),
      DBTSACust(new TDBTSACust(this, Global)),
      LabelNmMCust(LabelParty)
{
    setWindowTitle(QStringLiteral("Saldo Awal Uang Muka / Piutang Customer"));
    LabelNmMCust->setObjectName(QStringLiteral("LabelNmMCust"));
    // The callback fills in the customer because the entry form has no editor for it: the form
    // shows NmMCust and looks up the payment term by IdMCust. It reads the member Cust, a copy
    // that lives as long as the window, and not the constructor's parameter.
    Rows<TFormqoARTSACustInput>(DBTSACust, &TTSACust::IdTSACust, &TTSACust::TglNota, &TTSACust::TglJT,
                                [this](TTSACust& R) {
                                    R.IdMCust = Cust.IdMCust;
                                    R.KdMCust = Cust.KdMCust;
                                    R.NmMCust = Cust.NmMCust;
                                });
}
