/*
 * Shows the suppliers' opening balances in two steps: a list with one summary row per supplier,
 * and a window with the single opening rows behind it. OpenRecord links them by reading the
 * selected supplier and passing it to the detail window, then refreshes the list when that window
 * closes. The detail window hands its table, date fields and a callback that fills in the supplier
 * to the shared opening window, which uses TFormqoAPTSASupInput for entry.
 */
#include "payables/qoAPTSASupForm.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "payables/qoAPTSASupInputForm.h"

namespace {
const QString kTitle = QStringLiteral("Saldo Awal Uang Muka / Hutang Supplier");
}

TFormqoAPTSASup::TFormqoAPTSASup(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name), DBMSup(new TDBMSup(this, Global))
{
    setWindowTitle(kTitle);
    const QString money = QStringLiteral("#,##0.##");
    DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMSup"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMSup"), 1, 230},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Uang Muka"), QStringLiteral("JmlDP"), 7, 100, money},
                            {QStringLiteral("Hutang"), QStringLiteral("JmlHut"), 7, 100, money}});
    // A row here is a sum over one supplier and not a stored record, so there is nothing to add or
    // delete at this level. Opening rows are handled in the detail window.
    AllowNew = false;
    AllowDelete = false;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
}

void TFormqoAPTSASup::GetSQL(QStringList& SQL)
{
    // The summary is asked for without its own active filter, and the outer WHERE does that work.
    // It can name Aktif only because the summary is wrapped as a derived table, so BuildSummarySql
    // must keep returning that column.
    SQL = QStringList{QStringLiteral("SELECT * FROM (") + TDBTSASup::BuildSummarySql(false) +
                      QStringLiteral(") TSASup WHERE Aktif = 1")};
}

void TFormqoAPTSASup::OpenRecord(int Mode)
{
    // The mode makes no difference: each one opens the same detail window.
    Q_UNUSED(Mode);
    const int id = CurrentField(QStringLiteral("IdMSup")).AsInteger();
    TMSup sup;
    // Does nothing when no supplier row is selected, since the id is then not positive, or when
    // the supplier can't be read.
    if (id <= 0 || !DBMSup->GetById(id, sup))
        return;
    // The pointer deletes the window when OpenRecord ends, so it must outlive the exec() call
    // below, which returns only after the user closes the window.
    std::unique_ptr<TFormqoAPTSASupDetail> detail(
        CreateForm<TFormqoAPTSASupDetail>(this, Global, ActiveUser, MenuId, sup, QString()));
    detail->exec();
    // The detail window may have changed the sums, so the list is read again and the cursor put
    // back on the same supplier by id, as its position may have moved.
    RefreshLocate(QStringLiteral("IdMSup"), id);
}

// ---- the rows of one supplier -----------------------------------------------------------

TFormqoAPTSASupDetail::TFormqoAPTSASupDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                             const TMSup& Sup_, const QString& Name)
    : TFormqoOpeningDetailOf(Owner, Global, User, MenuId, Name, Sup_.IdMSup, Sup_.NmMSup,
                             {{QStringLiteral("No. Bukti"), QStringLiteral("BuktiTSASup"), 1, 100},
                              {QStringLiteral("Tanggal"), QStringLiteral("TglNota"), 9, 90, QStringLiteral("dd MMM yyyy")},
                              {QStringLiteral("Uang Muka"), QStringLiteral("JmlDP"), 7, 80, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Saldo DP"), QStringLiteral("SaldoDP"), 7, 90, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Hutang"), QStringLiteral("JmlHut"), 7, 80, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Saldo Hutang"), QStringLiteral("SaldoHut"), 7, 90, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                              {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.##")},
                              {QStringLiteral("Jatuh Tempo"), QStringLiteral("TglJT"), 9, 90, QStringLiteral("dd MMM yyyy")},
                              {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 100}}),
      Sup(Sup_),
      DBTSASup(new TDBTSASup(this, Global)),
      LabelNmMSup(LabelParty)
{
    // The initializers above read the parameter Sup_ for the base because the base is built before
    // the member Sup exists.
    setWindowTitle(kTitle);
    LabelNmMSup->setObjectName(QStringLiteral("LabelNmMSup"));
    // The callback gives a row its supplier and that supplier's default currency. It sets codes
    // and names as well as ids, because a row that hasn't been read from the database has no such
    // text to display. Kurs is not touched, so a fresh TTSASup keeps its rate of 1 here even when
    // the currency is a foreign one. Values come from the window's own copy of the supplier, which
    // stays valid as long as the callback's window does.
    Rows<TFormqoAPTSASupInput>(DBTSASup, &TTSASup::IdTSASup, &TTSASup::TglNota, &TTSASup::TglJT, [this](TTSASup& R) {
        R.IdMSup = Sup.IdMSup;
        R.KdMSup = Sup.KdMSup;
        R.NmMSup = Sup.NmMSup;
        R.IdMCurrency = Sup.IdMCurrencyDefault;
        R.KdMCurrency = Sup.KdMCurrencyDefault;
        R.NmMCurrency = Sup.NmMCurrencyDefault;
    });
}
