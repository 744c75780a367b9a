/*
 * Edits one replacement of a bounced giro: the clerk names the giro, enters lines of means, and
 * their total must fit what is left to replace. A number comes by typing, from the picker or with
 * the opened record, and each way ends in findGiro; MGiro holds the giro accepted. LoadData notes
 * the stored giro and total in SavedGiro_ and SavedTotal_, by which findGiro and limit make room
 * for the document's own giro. ValidateData refreshes MGiro and Total, which CopyToRecord stores,
 * and ApplyEffects repeats the limit test under a lock.
 */
#include "cashbank/qoKBTGantiGiroInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportFormat.h"

namespace {

QString shown(Currency Value)
{
    // The pattern asks for at least two decimals and at most seven, with negatives in parentheses;
    // under a locale with comma groups 1234.5 reads 1,234.50.
    return ReportFormat::formatDecimal(Value.toSql(), QStringLiteral("#,##0.00#####;(#,##0.00#####)"),
                                       QLocale().decimalPoint().front(), QLocale().groupSeparator().front());
}

}  // namespace

// The picker and findGiro share this text, so a typed number and a picked one meet the same rule.
const QString TFormqoKBTGantiGiroInput::GiroCondition =
    QStringLiteral("(Saldo = 0) AND (IsCair = 1) AND (IsTolak = 1) AND (KurangGanti > 0)");

// The direction comes from the record, not from the menu, and is fixed for the life of the window:
// it picks the giro register, the party column and the caption.
TFormqoKBTGantiGiroInput::TFormqoKBTGantiGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                   TTGantiGiro* Record_, int Mode)
    : TFormqoKBTMeansInput(Owner, Global, User, MenuId, Mode, Record_->MK, TqoGiroDocKind::Penggantian().JenisTrans),
      Record(Record_),
      MK(Record_->MK),
      DBTGantiGiro(new TDBTGantiGiro(this, Global, MK)),
      DBTGantiGiroD(new TDBTGantiGiroD(this, Global, MK)),
      DBMGiroM(new TDBMGiroM(this, Global)),
      DBMGiroK(new TDBMGiroK(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBTGantiGiroInput"));
    setWindowTitle(QStringLiteral("Penggantian Giro"));

    QLabel* caption = NewCaption(QStringLiteral("Giro :"), true, "LabelKdMGiro");
    EditKdMGiro = new TqoEdit(this);
    EditKdMGiro->setObjectName(QStringLiteral("EditKdMGiro"));
    EditKdMGiro->SetUpperCase(true);
    EditKdMGiro->SetMaxLength(100);
    ButtonBrowseMGiro = new QPushButton(QStringLiteral("..."), this);
    ButtonBrowseMGiro->setObjectName(QStringLiteral("ButtonBrowseMGiro"));
    ButtonBrowseMGiro->setFixedWidth(24);
    // Without focus the button leaves the edit active when clicked, so a half-typed number does
    // not fire editingFinished before the picker opens.
    ButtonBrowseMGiro->setFocusPolicy(Qt::NoFocus);
    ButtonAddMGiro = AddGiroButton(MK == 1 ? 804 : 805, EditKdMGiro);
    LabelNmMGiro = new QLabel(this);
    LabelNmMGiro->setObjectName(QStringLiteral("LabelNmMGiro"));
    LabelNominal = new QLabel(this);
    LabelNominal->setObjectName(QStringLiteral("LabelNominal"));
    auto* giro = new QHBoxLayout;
    giro->addWidget(EditKdMGiro);
    giro->addWidget(ButtonBrowseMGiro);
    giro->addWidget(ButtonAddMGiro);
    giro->addSpacing(8);
    giro->addWidget(LabelNmMGiro, 1);
    giro->addWidget(LabelNominal);
    MasterLayout->addWidget(caption, 2, 0);
    MasterLayout->addLayout(giro, 2, 1, 1, 3);
    WatchEditor(EditKdMGiro);
    connect(ButtonBrowseMGiro, &QPushButton::clicked, this, [this] { BrowseMGiro(); });
    // Only a text that differs from the accepted number is checked, so tabbing through the edit
    // never asks to empty the lines. A refused change puts the accepted number back.
    connect(EditKdMGiro, &QLineEdit::editingFinished, this, [this] {
        // The picker taking the focus is no leaving: what it picks is checked instead.
        if (!Browsing_ && !EditKdMGiro->isReadOnly() && EditKdMGiro->text().trimmed().toUpper() != MGiro.Kode &&
            !changeGiro(EditKdMGiro->text()))
            EditKdMGiro->setText(MGiro.Kode);
    });

    InitLines(*DBTGantiGiroD);
    resize(900, 560);
    BindDocument(DBTGantiGiro, DBTGantiGiroD, Record, &TTGantiGiro::TglTGantiGiro);
}

void TFormqoKBTGantiGiroInput::FormShow()
{
    TFormqoKBTMeansInput::FormShow();
    // Set after the base call, so that the caption of the direction is the one that stays.
    setWindowTitle(TqoGiroDocKind::Penggantian().Caption(MK));
}

// Narrows the means to the party of the giro shown, so the result changes with MGiro. For an
// incoming giro of customer 12 it adds " AND (IdMCust = -1 OR IdMCust = 12)"; rows with -1 pass
// whatever the giro.
QString TFormqoKBTGantiGiroInput::LineCondition() const
{
    return TFormqoKBTMeansInput::LineCondition() + (MK == 1 ? QStringLiteral(" AND (IdMCust = -1 OR IdMCust = ")
                                                            : QStringLiteral(" AND (IdMSup = -1 OR IdMSup = ")) +
           SqlInt(MGiro.Party) + u')';
}

// Searches by Id when Kode is empty, otherwise by number. Found is filled even when the answer is
// false, so callers pass a scratch Giro or reset theirs afterwards. A void giro is refused even
// when it is the document's own.
bool TFormqoKBTGantiGiroInput::findGiro(int Id, const QString& Kode, Giro& Found)
{
    const int except = DocumentId();
    // The replacement's own saved giro is taken as it stands; any other under the condition.
    const auto find = [&](auto* Table, auto Record, auto IdM, auto KodeM, auto PartyM) {
        // The first read carries no condition, because only the row's id tells whether this is the
        // saved giro. Any other giro is then read a second time by that id under GiroCondition,
        // and fails if it no longer meets it.
        bool found = Kode.isEmpty() ? Table->GetByIdEx(Id, Code, except, QString(), Record)
                                    : Table->GetByKode(Kode, Code, except, QString(), Record);
        const bool own = found && SavedGiro_ != 0 && Record.*IdM == SavedGiro_;
        if (found && !own)
            found = Table->GetByIdEx(Record.*IdM, Code, except, GiroCondition, Record);
        Found = {Record.*IdM, Record.*KodeM, Record.KeteranganMGiro, Record.Nominal, Record.KurangGanti,
                 Record.*PartyM};
        return found && !Record.Void;
    };
    return MK == 1 ? find(DBMGiroM, TMGiroM(), &TMGiroM::IdMGiroM, &TMGiroM::KdMGiroM, &TMGiroM::IdMCust)
                   : find(DBMGiroK, TMGiroK(), &TMGiroK::IdMGiroK, &TMGiroK::KdMGiroK, &TMGiroK::IdMSup);
}

void TFormqoKBTGantiGiroInput::showMGiro()
{
    EditKdMGiro->setText(MGiro.Kode);
    LabelNmMGiro->setText(MGiro.Keterangan);
    LabelNominal->setText(QStringLiteral("Nominal : ") + shown(MGiro.Nominal));
}

void TFormqoKBTGantiGiroInput::LoadData()
{
    // Every status and balance the window reads leaves this replacement out.
    if (MK == 1)
        DBMGiroM->SetBrowseSql(Code, DocumentId());
    else
        DBMGiroK->SetBrowseSql(Code, DocumentId());
    // A new replacement starts in the default currency at rate 1, the same values CopyToRecord
    // writes back.
    if (Mode == 1) {
        Record->BuktiTGantiGiro = AutoGenerateText;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTGantiGiro, Record->TglTGantiGiro, Record->Keterangan);
    // These stay as they were at opening even when another giro is chosen, so returning to the
    // saved giro still gets its allowance. Zero marks a new document, which has no giro exempt
    // from the condition.
    SavedGiro_ = Mode == 1 ? 0 : Record->IdMGiro;
    SavedTotal_ = Mode == 1 ? Currency() : Record->TotalGanti;
    MGiro = Giro();
    // findGiro may have filled MGiro before it failed, so it is emptied again and the window shows
    // no giro.
    if (Record->IdMGiro != 0 && !findGiro(Record->IdMGiro, QString(), MGiro))
        MGiro = Giro();
    showMGiro();
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    LoadMeansLines(*DBTGantiGiroD);
}

void TFormqoKBTGantiGiroInput::SetMode(int mode)
{
    TFormqoKBTMeansInput::SetMode(mode);
    SetEditorReadOnly(EditKdMGiro, mode == 3);
    ButtonBrowseMGiro->setEnabled(mode != 3);
}

// A blank number counts as found and leaves an empty Giro with Id 0. MGiro changes only on
// success, so after a failure the former giro still stands. An answer other than Found or NotFound
// is refused without a message from here.
bool TFormqoKBTGantiGiroInput::CheckMGiro(const QString& Kode)
{
    const QString kode = Kode.trimmed().toUpper();
    Giro found;
    const TqoFind answer = kode.isEmpty() ? TqoFind::Found
                                          : LookUp(Global->Connection, QStringLiteral("Kode ") + kode,
                                                   [&] { return findGiro(0, kode, found); });
    if (answer != TqoFind::Found) {
        if (answer == TqoFind::NotFound)
            Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + kode));
        EditKdMGiro->setFocus();
        return false;
    }
    MGiro = found;
    showMGiro();
    return true;
}

bool TFormqoKBTGantiGiroInput::ConfirmClearDetail()
{
    if (ClientDataSet->IsEmpty())
        return true;
    return Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?").arg(QStringLiteral("Detail "))) !=
           TqoDialogService::No;
}

// The question comes before the lookup and the emptying after it, so a refusal or an unknown
// number keeps the lines. They go with the old giro because LineCondition tied them to its party.
bool TFormqoKBTGantiGiroInput::changeGiro(const QString& Kode)
{
    if (!ConfirmClearDetail() || !CheckMGiro(Kode))
        return false;
    ClearDetail();
    return true;
}

void TFormqoKBTGantiGiroInput::BrowseMGiro()
{
    // BrowseField can arrive here from the keyboard focus alone, so disabling the button in
    // SetMode would not be enough to protect a read-only document.
    if (EditKdMGiro->isReadOnly() || !EditKdMGiro->isEnabled())
        return;
    TFormqoBrowse* b = MK == 1 ? DBMGiroM->Browse() : DBMGiroK->Browse();
    b->Where2Text = GiroCondition;
    // The flag covers just the time the picker is open; while it is set, the editingFinished
    // handler ignores the loss of focus.
    Browsing_ = true;
    b->exec();
    Browsing_ = false;
    if (b->Selected && changeGiro(b->SelectedKode))
        EditKdMGiro->setFocus();
}

void TFormqoKBTGantiGiroInput::BrowseField()
{
    if (EditKdMGiro->hasFocus()) {
        BrowseMGiro();
        return;
    }
    TFormqoKBTMeansInput::BrowseField();
}

// With a saved total of 500 and 300 now left, the saved giro allows 500; with 700 left it allows
// 700. For another giro the saved total has no bearing and the limit is KurangGanti.
Currency TFormqoKBTGantiGiroInput::limit(const Giro& G) const
{
    return SavedGiro_ != 0 && G.Id == SavedGiro_ && SavedTotal_ > G.KurangGanti ? SavedTotal_ : G.KurangGanti;
}

// Compares the current Total, so the lines must be summed beforehand. A total equal to the limit
// passes: 300 against 300 is accepted.
bool TFormqoKBTGantiGiroInput::refuseOverLimit(const Giro& G)
{
    if (Total <= limit(G))
        return false;
    Global->ShowWarning(QStringLiteral("%1 harus lebih kecil dari atau sama dengan %2.")
                            .arg(QStringLiteral("Jumlah penggantian"),
                                 QStringLiteral("sisa giro yang belum diganti (") + shown(limit(G)) + u')'));
    return true;
}

bool TFormqoKBTGantiGiroInput::ValidateData()
{
    if (!TFormqoKBTMeansInput::ValidateData())
        return false;
    if (EditKdMGiro->text().trimmed().isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Giro")));
        EditKdMGiro->setFocus();
        return false;
    }
    // A number typed but not yet left is checked as leaving the edit does; the giro shown is
    // read again, so that what is left to replace is today's.
    const QString typed = EditKdMGiro->text().trimmed().toUpper();
    if (typed != MGiro.Kode) {
        if (!changeGiro(typed))
            return false;
    } else {
        Giro again;
        const TqoFind answer = LookUp(Global->Connection, QStringLiteral("Kode ") + typed,
                                      [&] { return findGiro(MGiro.Id, QString(), again); });
        if (answer != TqoFind::Found) {
            if (answer == TqoFind::NotFound)
                Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + typed));
            EditKdMGiro->setFocus();
            return false;
        }
        MGiro = again;
    }
    // refuseOverLimit reads Total, so the sum is taken here, after the giro is settled and before
    // the test.
    SumDetail();
    if (refuseOverLimit(MGiro)) {
        DBGrid->setFocus();
        return false;
    }
    NoteSpentMeans();
    return true;
}

void TFormqoKBTGantiGiroInput::CopyToRecord()
{
    Record->MK = MK;
    Record->TglTGantiGiro = EditTgl->dateTime();
    Record->IdMGiro = MGiro.Id;
    Record->TotalGanti = Total;
    Record->IdMCurrency = DBMCurrency->DefaultId();
    Record->Kurs = 1;
    Record->Keterangan = EditKeterangan->toPlainText();
}

// Takes the lock, then reads, then tests; reading before the lock could use a balance another save
// is about to change. With 500 left and two replacements of 400, the second reads 100 and is
// refused. The base effects run only once the limit holds.
bool TFormqoKBTGantiGiroInput::ApplyEffects()
{
    // Replacements of one giro wait for each other here, so the second reads what the first
    // left to replace.
    if (!Global->Connection->LockName(DBMRefD->LockNameOf(QStringLiteral("G"), MGiro.Id)))
        return false;
    Giro fresh;
    if (!findGiro(MGiro.Id, QString(), fresh)) {
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + MGiro.Kode));
        return false;
    }
    return !refuseOverLimit(fresh) && TFormqoKBTMeansInput::ApplyEffects();
}
