/*
 * Edits one memorial journal: header fields, a grid of debit and credit lines, and totals that
 * follow the lines. FormShow resets the running state and LoadData fills the window from Record.
 * After that, each change signal of ClientDataSet runs SumDetail and then ShowTotals, while
 * posting a line goes through CheckDetail. ValidateData repeats the sums, demands a balanced
 * journal with amounts and asks about sub-ledger accounts; CopyToRecord puts the window's values
 * into Record.
 */
#include "ledger/qoGLTJurnalInputForm.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMPrk.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoGridFooter.h"
#include "platform/data/qoMemDataSet.h"

namespace {

QLabel* totalLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Goes from the raw amount to decimal text and only then to display text, with two decimals in the
// application's default locale.
QString amountText(Currency value)
{
    return qoDecimalText::FormatDecimal(qoDecimalText::MoneyToText(value.raw()), 2, QLocale(), true);
}

}  // namespace

TFormqoGLTJurnalInput::TFormqoGLTJurnalInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                             int MenuId, TTJurnal* Record_, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTJurnal(new TDBTJurnal(this, Global)),
      DBTJurnalD(new TDBTJurnalD(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    setWindowTitle(QStringLiteral("Transaksi Jurnal Umum"));
    LabelDetail->setText(QStringLiteral("Detail Nota"));
    LogCode = QStringLiteral("GTJ");

    TDBTJurnalD::DefineFields(*ClientDataSet);
    // The lines grid looks the accounts up as codes are typed.
    delete DataSource;
    // Takes the place of the data source just deleted. DataSource is pointed at it below, since
    // the member would otherwise keep the address of a destroyed object.
    Lines = new TqoGLPrkLines(ClientDataSet, Global, this);
    Lines->JmlDField = QStringLiteral("JmlD");
    Lines->JmlKField = QStringLiteral("JmlK");
    Lines->NewLine = [this](TqoMemDataSet& ds) { newLine(ds); };
    DataSource = Lines;
    // The order of the columns matters beyond the display: GridFooter places the totals by
    // position counted from 0, so JmlD is 1, JmlK is 3 and Keterangan is 4. Moving a column means
    // changing those numbers too.
    Lines->SetColumns({{QStringLiteral("KdMPrkD"), QStringLiteral("Akun Debit"), 100},
                       {QStringLiteral("JmlD"), QStringLiteral("Jml Debit"), 120, false, 2},
                       {QStringLiteral("KdMPrkK"), QStringLiteral("Akun Kredit"), 100},
                       {QStringLiteral("JmlK"), QStringLiteral("Jml Kredit"), 120, false, 2},
                       {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 320}});
    DBGrid->SetLinesModel(Lines);
    DBGrid->ConfirmDelete = [this] {
        // this-> is required: the constructor's parameter Global hides the member of that name,
        // and the lambda captures only this.
        return this->Global->Confirm(QStringLiteral("Apakah anda yakin data Detail akan dihapus ?")) ==
               TqoDialogService::Yes;
    };
    // While Saving is true a post passes without CheckDetail; at other times a false result keeps
    // its message for the data set. FormShow sets the flag back, so a window shown again checks
    // its lines.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& message) {
        return Saving || CheckDetail(message);
    };
    // SumDetail must come first, because ShowTotals only displays TotalD, TotalK and TotalsInRange
    // and computes no sums itself.
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] {
        SumDetail();
        ShowTotals();
    });

    LabelCaptionTotal->setText(QStringLiteral("Total Debit :"));
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelCaptionTotalKredit = new QLabel(QStringLiteral("Total Kredit :"), this);
    LabelCaptionTotalKredit->setObjectName(QStringLiteral("LabelCaptionTotalKredit"));
    LabelTotalKredit = totalLabel(this, "LabelTotalKredit");
    LabelCaptionSelisih = new QLabel(QStringLiteral("Selisih :"), this);
    LabelCaptionSelisih->setObjectName(QStringLiteral("LabelCaptionSelisih"));
    LabelSelisih = totalLabel(this, "LabelSelisih");
    LabelNmMPrk = new QLabel(QStringLiteral("Nama Perkiraan :"), this);
    LabelNmMPrk->setObjectName(QStringLiteral("LabelNmMPrk"));
    connect(Lines, &TqoGLPrkLines::AccountChanged, this,
            [this] { LabelNmMPrk->setText(Lines->AccountText()); });

    // Each total under its amount column, the difference under the note.
    GridFooter->Place(1, LabelCaptionTotal, LabelTotal);
    GridFooter->Place(3, LabelCaptionTotalKredit, LabelTotalKredit);
    GridFooter->Place(4, LabelCaptionSelisih, LabelSelisih);
    BodyLayout->insertWidget(BodyLayout->indexOf(ShapeDetail) + 1, LabelNmMPrk);
    // The five columns side by side without scrolling, and room for a screenful of lines.
    resize(900, 600);

    BindDocument(DBTJurnal, DBTJurnalD, Record, &TTJurnal::TglTJurnal);
}

void TFormqoGLTJurnalInput::FormShow()
{
    // The reset precedes the base's FormShow, so that nothing run from there meets totals or a
    // Saving flag left by an earlier showing.
    Saving = false;
    TotalD = TotalK = Currency();
    TotalsInRange = true;
    TFormqoTransInput::FormShow();
}

void TFormqoGLTJurnalInput::LoadData()
{
    // Mode 1 is a new journal: it shows the placeholder number and starts in the default currency
    // at rate 1. In other modes Record is shown as it came.
    if (Mode == 1) {
        Record->BuktiTJurnal = AutoGenerateText;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = Currency(1);
    }
    ShowDocument(Record->BuktiTJurnal, Record->TglTJurnal, Record->Keterangan);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    QString sql;
    TDBTJurnalD::BuildSelectSql(sql);
    // BuildSelectSql ends without a WHERE clause, so the restriction to this journal is added
    // here. Ordering by line id keeps the lines in the same sequence at each opening.
    LoadLines(sql + QStringLiteral(" WHERE TJurnalD.IdTJurnal = ") + SqlInt(Record->IdTJurnal) +
              QStringLiteral(" ORDER BY TJurnalD.IdTJurnalD"));
    // One stored total serves both sides, because ValidateData lets only balanced journals
    // through. A Total of 150,000 shows as 150,000 debit, 150,000 credit and a difference of 0
    // until a change of the lines sums them anew.
    TotalD = TotalK = Record->Total;
    ShowTotals();
    LabelNmMPrk->setText(Lines->AccountText());
}

void TFormqoGLTJurnalInput::newLine(TqoMemDataSet& ds)
{
    // TJurnalD is only a source of default values: it is cleared first, then copied field by field
    // into the data set. The two keys are the exceptions, the line id coming from NextLineId and
    // the journal id from Record. CheckDetail calls this as well as the NewLine hook.
    TJurnalD.Clear();
    ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(TJurnalD.IsNew);
    ds.FieldByName(QStringLiteral("IdTJurnalD")).SetAsInteger(Lines->NextLineId(QStringLiteral("IdTJurnalD")));
    ds.FieldByName(QStringLiteral("IdTJurnal")).SetAsInteger(Record->IdTJurnal);
    ds.FieldByName(QStringLiteral("IdMPrkD")).SetAsInteger(TJurnalD.IdMPrkD);
    ds.FieldByName(QStringLiteral("IdMPrkK")).SetAsInteger(TJurnalD.IdMPrkK);
    ds.FieldByName(QStringLiteral("JmlD")).SetAsCurrency(TJurnalD.JmlD.raw());
    ds.FieldByName(QStringLiteral("JmlK")).SetAsCurrency(TJurnalD.JmlK.raw());
    ds.FieldByName(QStringLiteral("Keterangan")).SetAsString(TJurnalD.Keterangan);
}

bool TFormqoGLTJurnalInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    // A null IsNew means the line has not been given its defaults, so they are set before anything
    // is checked.
    if (ds.FieldByName(QStringLiteral("IsNew")).IsNull())
        newLine(ds);
    const bool debit = !ds.FieldByName(QStringLiteral("KdMPrkD")).AsString().trimmed().isEmpty();
    const bool credit = !ds.FieldByName(QStringLiteral("KdMPrkK")).AsString().trimmed().isEmpty();
    bool ok = true;
    // Only the first missing item is reported, the account before the note, and the grid moves to
    // the column that needs it. One account on either side is enough.
    if (!debit && !credit) {
        Message = RequiredText(QStringLiteral("Kode Akun"));
        SelectLineColumn(QStringLiteral("KdMPrkD"));
        ok = false;
    } else if (ds.FieldByName(QStringLiteral("Keterangan")).AsString().trimmed().isEmpty()) {
        Message = RequiredText(QStringLiteral("Keterangan"));
        SelectLineColumn(QStringLiteral("Keterangan"));
        ok = false;
    }
    // Runs even when a check above failed. With a debit code, JmlD 50,000 and JmlK 20,000, JmlK
    // becomes 0 and JmlD stays. The debit code is tested first, so it decides when both codes are
    // filled; with neither code both amounts stay as they are.
    if (!ds.FieldByName(QStringLiteral("KdMPrkD")).AsString().isEmpty())
        ds.FieldByName(QStringLiteral("JmlK")).SetAsCurrency(0);
    else if (!ds.FieldByName(QStringLiteral("KdMPrkK")).AsString().isEmpty())
        ds.FieldByName(QStringLiteral("JmlD")).SetAsCurrency(0);
    return ok;
}

void TFormqoGLTJurnalInput::SumDetail()
{
    // The totals count only while TotalsInRange is true; ShowTotals and ValidateData both test it
    // before using them.
    TotalsInRange = TDBTJurnalD::SumDetail(*ClientDataSet, TotalD, TotalK);
}

void TFormqoGLTJurnalInput::ShowTotals()
{
    const QString beyond = QStringLiteral("melebihi batas");
    // The subtraction can itself leave the range of money even when both totals fit, hence the
    // optional. Debit 500 and credit 300 give 200; a larger credit gives a negative difference.
    const std::optional<Currency> selisih = TotalD.minus(TotalK);
    LabelTotal->setText(TotalsInRange ? amountText(TotalD) : beyond);
    LabelTotalKredit->setText(TotalsInRange ? amountText(TotalK) : beyond);
    LabelSelisih->setText(TotalsInRange && selisih ? amountText(*selisih) : beyond);
}

bool TFormqoGLTJurnalInput::ValidateData()
{
    // A line being typed without any account is dropped; one with an account must pass
    // CheckDetail as it is posted by the base.
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.state() != TqoMemDataSet::dsBrowse &&
        ds.FieldByName(QStringLiteral("KdMPrkD")).AsString().trimmed().isEmpty() &&
        ds.FieldByName(QStringLiteral("KdMPrkK")).AsString().trimmed().isEmpty())
        ds.Cancel();
    if (!TFormqoTransInput::ValidateData())
        return false;
    // Summed again after the base's validation, because posting the last line runs CheckDetail,
    // which may have set one of its amounts to 0.
    SumDetail();
    ShowTotals();
    QString message;
    // The range is tested before the balance, since totals that went out of range cannot be
    // compared.
    if (!TotalsInRange) {
        Global->ShowWarning(Currency::RangeText(QStringLiteral("Total jurnal")));
        DBGrid->setFocus();
        return false;
    }
    if (!TDBTJurnal::CheckBalance(TotalD, TotalK, message)) {
        Global->ShowWarning(message);
        DBGrid->setFocus();
        return false;
    }
    // Balanced at 0 on every line books nothing.
    return LinesHoldAmounts({QStringLiteral("JmlD"), QStringLiteral("JmlK")}, QStringLiteral("Detail Nota")) &&
           confirmSubledgerAccounts();
}

bool TFormqoGLTJurnalInput::confirmSubledgerAccounts()
{
    // A journal on a cash, bank, receivable, payable, stock or giro account moves the ledger alone:
    // the sub-ledger reports of that account part from it, so the clerk is asked first.
    TqoMemDataSet& ds = *ClientDataSet;
    QList<int> ids;
    // Each account is paired with the amount of its own side, so an account whose amount is 0 is
    // not asked about. Two lines that debit account 12 with 100 and 200 add the id 12 once.
    for (const auto& [account, amount] : {std::pair{"IdMPrkD", "JmlD"}, std::pair{"IdMPrkK", "JmlK"}}) {
        const int a = ds.FieldIndex(QLatin1String(account)), j = ds.FieldIndex(QLatin1String(amount));
        for (int row = 0; row < ds.RecordCount(); ++row) {
            const int id = ds.Value(row, a).toInt();
            if (id != 0 && ds.Value(row, j).toLongLong() != 0 && !ids.contains(id))
                ids << id;
        }
    }
    QStringList lines;
    // A failed lookup stops the save, as the question could not be asked reliably. The table
    // object is a temporary that lives only for this statement.
    if (!TDBMPrk(nullptr, Global).SubledgerAccounts(ids, lines))
        return false;
    // An empty list means there is nothing to ask, and the dialog is skipped. Any answer but Yes
    // refuses the save and returns the focus to the grid.
    if (lines.isEmpty() ||
        Global->Confirm(lines.join(u'\n') + QStringLiteral(" Lanjutkan?")) == TqoDialogService::Yes)
        return true;
    DBGrid->setFocus();
    return false;
}

void TFormqoGLTJurnalInput::BrowseField()
{
    // The lookup depends on the grid's current column; with the focus outside the grid nothing
    // happens.
    if (GridHasFocus())
        Lines->PickAt(DBGrid->currentIndex().column());
}

void TFormqoGLTJurnalInput::CopyToRecord()
{
    Record->TglTJurnal = EditTgl->dateTime();
    // Currency and rate are set for edited journals too, not just for new ones, so each save keeps
    // the journal in the default currency at rate 1.
    Record->IdMCurrency = DBMCurrency->DefaultId();
    Record->Kurs = Currency(1);
    SumDetail();
    // TotalD can stand for the whole journal because ValidateData has required it to equal TotalK.
    // The journal number is not copied here.
    Record->Total = TotalD;
    Record->Keterangan = EditKeterangan->toPlainText();
}
