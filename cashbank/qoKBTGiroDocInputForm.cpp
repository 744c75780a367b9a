/*
 * Fills, checks and saves the lines of a giro document's entry window. A giro reaches a line in
 * two ways: typed, through TakeGiro, or appended by the multi-row picker of BrowseField;
 * BeforePost then completes and checks the line in either case. Both ways, and the save, ask
 * findGiro, which leaves this document out and applies GiroCondition. On the save of a stored
 * document ReverseEffects has to run before ApplyEffects, because it fills storedLocks_, the giros
 * whose locks are taken along with those of the present lines.
 */
#include "cashbank/qoKBTGiroDocInputForm.h"

#include <QLabel>
#include <QLocale>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/report/ReportFormat.h"

namespace {

QString field(const char* Name)
{
    return QLatin1String(Name);
}

}  // namespace

TFormqoKBTGiroDocInput::TFormqoKBTGiroDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                               int Mode, const TqoGiroDocKind& Kind_, int MK_)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Kind(Kind_),
      MK(MK_),
      DBTLines(new TDBTGiroDocD(this, Global, Kind_, MK_)),
      DBMGiroM(new TDBMGiroM(this, Global, ClientDataSet)),
      DBMGiroK(new TDBMGiroK(this, Global, ClientDataSet))
{
    setWindowTitle(Kind.Noun.section(u' ', 0, 0) + QStringLiteral(" Giro"));
    LogCode = Kind.JenisTrans;
    LineCodeField = QStringLiteral("KdMGiro");
    LabelDetail->setText(QStringLiteral("Detail Giro"));

    DBTLines->DefineFields(*ClientDataSet);
    MoneyDocument(LabelDetail->text(), {{ClientDataSet, {field("Nominal")}}});
    Lines = DataSource;
    Lines->SetCodeColumn(field("KdMGiro"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Giro No."), [this](const QString& Kode) {
                             return TakeGiro(Kode);
                         }));
    Lines->SetColumns({{field("KdMGiro"), QStringLiteral("Kode"), 100},
                       {field("KeteranganMGiro"), QStringLiteral("Keterangan Giro"), 400, true},
                       {field("Nominal"), QStringLiteral("Nominal"), 100, true, 2}});
    DBGrid->SetLinesModel(Lines);
    // While ClearingLines is set the answer is yes without a dialog, which lets ClearDetail empty
    // the grid in one go.
    DBGrid->ConfirmDelete = [this] {
        return ClearingLines || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                          .arg(QStringLiteral("Detail transaksi"))) ==
                                    TqoDialogService::Yes;
    };
    // Returning false keeps the line from being posted. During the save the line passes as it is,
    // since ApplyEffects reads each giro again under its lock.
    ClientDataSet->BeforePost = [this](TqoMemDataSet& ds, QString& message) {
        if (Saving)
            return true;
        // A line appended by the picker has not been through TakeGiro, so its defaults are set
        // here; for a typed line the call changes nothing.
        newLine();
        if (!CheckDetail(message))
            return false;
        // A giro appended by the picker brings its number and id only: the rest is read
        // here, under the same rule as a typed number.
        if (ds.FieldByName(field("KeteranganMGiro")).IsNull()) {
            Giro g;
            const QString kode = ds.FieldByName(field("KdMGiro")).AsString();
            if (!findGiro(ds.FieldByName(field("IdMGiro")).AsInteger(), QString(), GiroCondition(), g)) {
                message = QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Giro No. ") + kode);
                return false;
            }
            putGiro(g);
        }
        // TakeGiro refuses a duplicate too, but picker lines never pass through it, so the rule of
        // one line per giro is enforced again at posting.
        if (standsElsewhere(ds.FieldByName(field("IdMGiro")).AsInteger())) {
            message = ExistsText(QStringLiteral("Giro No. ") + ds.FieldByName(field("KdMGiro")).AsString());
            return false;
        }
        return true;
    };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotal(); });

    LabelCaptionTotal->hide();
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(800, 520);
}

void TFormqoKBTGiroDocInput::FormShow()
{
    ClearingLines = false;
    Total = Currency();
    TFormqoTransInput::FormShow();
    // The constructor's title holds just the first word of Kind.Noun; the caption of the direction
    // replaces it after the base has run.
    setWindowTitle(Kind.Caption(MK));
}

int TFormqoKBTGiroDocInput::DefaultCurrency()
{
    return TDBMCurrency(this, Global).DefaultId();
}

// Gives 0 when no record id is bound. The result serves both as the parent id of the lines and as
// the document left out when a giro's status is read.
int TFormqoKBTGiroDocInput::documentId() const
{
    return Binding().Id ? *Binding().Id : 0;
}

void TFormqoKBTGiroDocInput::LoadData()
{
    // The status the picker and checks read leaves this document out.
    if (MK == 1)
        DBMGiroM->SetBrowseMultiSql(Kind.JenisTrans, documentId());
    else
        DBMGiroK->SetBrowseMultiSql(Kind.JenisTrans, documentId());
    QString sql;
    DBTLines->BuildSelectSql(sql);
    // The lines' statement comes without a WHERE, so the filter on the document is appended here.
    // Ordering by the line id keeps the lines in the same order at each opening.
    LoadLines(sql + QStringLiteral(" WHERE ") + Kind.LineAlias + u'.' + Kind.IdField + QStringLiteral(" = ") +
              SqlInt(documentId()) + QStringLiteral(" ORDER BY ") + Kind.LineAlias + u'.' + Kind.LineIdField);
    ShowTotal();
}

void TFormqoKBTGiroDocInput::newLine()
{
    TqoMemDataSet& ds = *ClientDataSet;
    // IsNew doubles as the mark that the defaults are set. TakeGiro and BeforePost can both call
    // this on one line, and the second call must not overwrite anything.
    if (!ds.FieldByName(field("IsNew")).IsNull())
        return;
    ds.FieldByName(field("IsNew")).SetAsInteger(1);
    // A temporary key: a new line is inserted without it.
    ds.FieldByName(Kind.LineIdField).SetAsInteger(ds.RecordCount());
    ds.FieldByName(Kind.IdField).SetAsInteger(documentId());
    // The picker has already written the id on its lines, so 0 (no giro) is set only where the id
    // is still null.
    if (ds.FieldByName(field("IdMGiro")).IsNull())
        ds.FieldByName(field("IdMGiro")).SetAsInteger(0);
    ds.FieldByName(field("Keterangan")).SetAsString(QString());
}

// An empty Kode searches by Id, otherwise Id is ignored; an empty Condition accepts any status,
// though a void giro is still refused. Found is overwritten even when the result is false, so
// callers must test the result before using it.
bool TFormqoKBTGiroDocInput::findGiro(int Id, const QString& Kode, const QString& Condition, Giro& Found)
{
    const int except = documentId();
    // The same look-up in either register; R is its giro record, M its id, number and name.
    const auto find = [&](auto* Table, auto Record, auto IdM, auto KodeM, auto NamaM) {
        const bool found = Kode.isEmpty() ? Table->GetByIdEx(Id, Kind.JenisTrans, except, Condition, Record)
                                          : Table->GetByKode(Kode, Kind.JenisTrans, except, Condition, Record);
        Found = {Record.*IdM, Record.*KodeM, Record.*NamaM, Record.KeteranganMGiro, Record.Nominal};
        return found && !Record.Void;
    };
    // The two registers name their id, number and name members differently, so pointers to members
    // are handed to the shared look-up, along with a fresh record.
    return MK == 1 ? find(DBMGiroM, TMGiroM(), &TMGiroM::IdMGiroM, &TMGiroM::KdMGiroM, &TMGiroM::NmMGiroM)
                   : find(DBMGiroK, TMGiroK(), &TMGiroK::IdMGiroK, &TMGiroK::KdMGiroK, &TMGiroK::NmMGiroK);
}

void TFormqoKBTGiroDocInput::putGiro(const Giro& G)
{
    TqoMemDataSet& ds = *ClientDataSet;
    ds.FieldByName(field("KdMGiro")).SetAsString(G.Kode);
    ds.FieldByName(field("IdMGiro")).SetAsInteger(G.Id);
    ds.FieldByName(field("NmMGiro")).SetAsString(G.Nama);
    ds.FieldByName(field("KeteranganMGiro")).SetAsString(G.Keterangan);
    ds.FieldByName(field("Nominal")).SetAsCurrency(G.Nominal.raw());
}

// The current row is skipped and id 0 never matches, so several lines without a giro can coexist.
// With ids 7, 0 and 9 and the last row current, 7 gives true, while 9 and 0 give false.
bool TFormqoKBTGiroDocInput::standsElsewhere(int IdMGiro) const
{
    const TqoMemDataSet& ds = *ClientDataSet;
    const int f = ds.FieldIndex(field("IdMGiro"));
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (row != ds.CurrentRow() && IdMGiro != 0 && ds.Value(row, f).toInt() == IdMGiro)
            return true;
    return false;
}

// Every refusal by the look-up or the duplicate test comes before the line is touched, which is
// how it keeps its previous giro. An empty number is accepted and clears the giro: g then still
// has id 0, empty texts and a zero amount.
bool TFormqoKBTGiroDocInput::TakeGiro(const QString& Kode)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const QString kode = Kode.trimmed().toUpper();
    Giro g;
    if (!kode.isEmpty()) {
        const TqoFind found = LookUp(Global->Connection, [&] { return findGiro(0, kode, GiroCondition(), g); });
        if (found == TqoFind::NotFound)
            Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Giro No. ") + kode));
        // A look-up that ended neither in Found nor in NotFound also refuses the number, but
        // without claiming that the giro does not exist.
        if (found != TqoFind::Found)
            return false;
        if (standsElsewhere(g.Id)) {
            Global->ShowWarning(ExistsText(QStringLiteral("Giro No. ") + kode));
            return false;
        }
    }
    if (ds.IsEmpty() && !ds.Append())
        return false;
    if (ds.state() == TqoMemDataSet::dsBrowse && !ds.Edit())
        return false;
    newLine();
    // The line shows the number as typed, trimmed and in capitals: " gm12 " becomes "GM12".
    g.Kode = kode;
    putGiro(g);
    return true;
}

bool TFormqoKBTGiroDocInput::CheckDetail(QString& Message)
{
    if (ClientDataSet->FieldByName(field("KdMGiro")).AsString().trimmed().isEmpty()) {
        Message = RequiredText(QStringLiteral("No. Giro"));
        SelectLineColumn(field("KdMGiro"));
        return false;
    }
    return true;
}

void TFormqoKBTGiroDocInput::ShowTotal()
{
    const TqoMemDataSet& ds = *ClientDataSet;
    const int nominal = ds.FieldIndex(field("Nominal"));
    Currency total;
    for (int row = 0; row < ds.RecordCount(); ++row)
        total += TqoDocLines::MoneyAt(ds, row, nominal);
    Total = RoundCurr(total, 2);
    ShowTotalLabel(Total);
}

bool TFormqoKBTGiroDocInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    // Total is computed again so that the range check judges the lines as they stand now.
    ShowTotal();
    return AmountsInRange({{QStringLiteral("Total"), Total}});
}

void TFormqoKBTGiroDocInput::ClearDetail()
{
    ClearingLines = true;
    // A line still being edited is dropped first, so the loop starts with nothing pending that a
    // move to the first record would have to post.
    ClientDataSet->Cancel();
    while (!ClientDataSet->IsEmpty() && ClientDataSet->First() && ClientDataSet->Delete()) {
    }
    ClearingLines = false;
    ShowTotal();
}

bool TFormqoKBTGiroDocInput::ConfirmClearDetail()
{
    if (ClientDataSet->IsEmpty())
        return true;
    return Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?").arg(QStringLiteral("Detail "))) !=
           TqoDialogService::No;
}

void TFormqoKBTGiroDocInput::BrowseField()
{
    TFormqoTransInput::BrowseField();
    if (!GridHasFocus() || DBGrid->IsReadOnly())
        return;
    const int f = Lines->FieldOf(DBGrid->currentIndex().column());
    if (f < 0 || ClientDataSet->Fields()[f].Name != QLatin1String("KdMGiro"))
        return;
    // A half-typed line goes first: the picker appends after the last line.
    if (ClientDataSet->state() != TqoMemDataSet::dsBrowse && ClientDataSet->IsHalfTyped())
        ClientDataSet->Cancel();
    // The register object was given ClientDataSet at construction and appends the chosen giros
    // itself, so nothing is read back after exec. The condition is asked for at each opening, as a
    // derived window may change it.
    TFormqoBrowse* browse = MK == 1 ? DBMGiroM->BrowseMulti() : DBMGiroK->BrowseMulti();
    browse->Where2Text = GiroCondition();
    browse->exec();
}

bool TFormqoKBTGiroDocInput::ReverseEffects()
{
    // Names left from an earlier run of the save must not be locked again.
    storedLocks_.clear();
    return TDBMRef::LockNamesOfMeans(*DBTLines, MK, Kind.EffectsSql.arg(SqlInt(documentId())), storedLocks_);
}

bool TFormqoKBTGiroDocInput::ApplyEffects()
{
    // Every giro as it stands now, under its lock row: another workstation's save that took
    // or spent one of them meanwhile has committed, or waits for this one.
    const TqoMemDataSet& ds = *ClientDataSet;
    const int id = ds.FieldIndex(field("IdMGiro"));
    const int kode = ds.FieldIndex(field("KdMGiro"));
    // In Mode 1 the document is new and has no stored giros. For a stored document with giros 5
    // and 8, now holding 8 and 11, the locks cover 5, 8 and 11.
    QStringList names = Mode == 1 ? QStringList() : storedLocks_;
    for (int row = 0; row < ds.RecordCount(); ++row)
        names << TDBMRef::LockNameOf(MK, QStringLiteral("G"), ds.Value(row, id).toInt());
    names.removeDuplicates();
    // One common order keeps two saves that share giros from each holding a lock the other waits
    // for.
    names.sort();
    for (const QString& name : names)
        if (!Global->Connection->LockName(name))
            return false;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        Giro g;
        // findGiro returns false both for a refused giro and for a failed read; only a change in
        // the error count tells them apart.
        const int errors = Global->Connection->Errors();
        if (!findGiro(ds.Value(row, id).toInt(), QString(), GiroCondition(), g)) {
            // A read that failed (on a cluster: a conflict, and the save runs again) finds no
            // missing giro.
            if (Global->Connection->Errors() != errors)
                return false;
            // Still there, not void, but no longer as the window took it: another document
            // took it first.
            const QString what = QStringLiteral("Giro No. ") + ds.Value(row, kode).toString();
            Giro any;
            // The same look-up with no condition separates a giro that another document uses from
            // one that is gone or void, and so picks the warning.
            const bool stands = findGiro(ds.Value(row, id).toInt(), QString(), QString(), any);
            if (Global->Connection->Errors() != errors)
                return false;
            Global->ShowWarning(stands ? UsedElsewhereText(what) : QStringLiteral("%1 tidak ada.").arg(what));
            return false;
        }
    }
    return true;
}
