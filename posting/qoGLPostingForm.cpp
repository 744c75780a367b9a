/*
 * Runs the monthly posting: prepare, reset or post the current period, with the accounts the run
 * needs on a second tab. FormShow reads the period into Posting and ShowPeriode fills the controls
 * from it. The three actions share ActionPostingExecute, which saves the settings, checks the
 * period, backs up and then calls the matching Do method. The work runs under a lease, and Posting
 * takes the new period row only after a success. ReadPeriode must run before the work, as it
 * carries the typed month and remark back into Posting.
 */
#include "posting/qoGLPostingForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "forms/qoExtEdits.h"
#include "forms/qoFormParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoRunFIFO.h"
#include "ledger/qoGLMPrk.h"
#include "platform/ui/qoLayoutFile.h"
#include "posting/qoGLRunPosting.h"
#include "shell/qoSYModuleServices.h"

namespace {

// Indexed by TSettingAccount::Group, 0 to 3; a new group also needs the loop bound in the
// constructor raised.
const char* const kGroups[] = {"Umum", "Penjualan", "Koreksi", "PPN"};

// The accounts the period close books to: the run refuses one of income or expense.
bool isCloseAccount(const QString& Item)
{
    return Item == QLatin1String("IdMPrkModal") || Item == QLatin1String("IdMPrkLabaDitahan") ||
           Item == QLatin1String("IdMPrkLabaBulanBerjalan") || Item == QLatin1String("IdMPrkPembulatan");
}

}  // namespace

// The order matters beyond the display: the constructor fills Accounts in this order, and loading
// and saving pair the two lists by index. Item is the key the setting is stored under.
const QList<TFormqoGLPosting::TSettingAccount>& TFormqoGLPosting::SettingAccounts()
{
    static const QList<TSettingAccount> list{
        {"IdMPrkModal", "Modal :", 0},
        {"IdMPrkLabaDitahan", "Laba Ditahan :", 0},
        {"IdMPrkLabaBulanBerjalan", "Laba Bulan Berjalan :", 0},
        {"IdMPrkSelisihKurs", "Selisih Kurs :", 0},
        {"IdMPrkPembulatan", "Pembulatan :", 0},
        {"IdMPrkPenjualan", "Penjualan :", 1},
        {"IdMPrkReturPenjualan", "Retur Penjualan :", 1},
        {"IdMPrkDiskonPenjualan", "Diskon Penjualan :", 1},
        {"IdMPrkHPPPenjualan", "HPP Penjualan :", 1},
        {"IdMPrkPendapatanLain", "Pendapatan Lain :", 1},
        {"IdMPrkKoreksiPersediaan", "Koreksi Persediaan :", 2},
        {"IdMPrkKoreksiPiutang", "Koreksi Piutang :", 2},
        {"IdMPrkKoreksiHutang", "Koreksi Hutang :", 2},
        {"IdMPrkPPNPenjualan", "PPN Keluaran (Penjualan) :", 3},
        {"IdMPrkPPNPembelian", "PPN Masukan (Pembelian) :", 3}};
    return list;
}

TFormqoGLPosting::TFormqoGLPosting(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoGLPostingFrame(Owner, Global, User, MenuId, "FormqoGLPosting", QStringLiteral("Posting"))
{
    // Wide enough for the two columns of account rows with their captions and names whole.
    resize(1140, 600);
    DBMPrk = new TDBMPrk(this, Global);
    DBMUser = new TDBMUser(this, Global);

    ActionPrepared = qoNewAction(this, "ActionPrepared", QStringLiteral("P&repared"), QKeySequence());
    ActionReset = qoNewAction(this, "ActionReset", QStringLiteral("Re&set"), QKeySequence());
    ActionPosting = qoNewAction(this, "ActionPosting", QStringLiteral("&Posting"), QKeySequence());
    ActionClose = qoNewAction(this, "ActionClose", QStringLiteral("&Close"), Qt::ALT | Qt::Key_F4);
    ActionBrowse = qoNewAction(this, "ActionBrowse", QString(), Qt::Key_F4);
    ActionDebug = qoNewAction(this, "ActionDebug", QStringLiteral("Debug"), Qt::ALT | Qt::Key_F7);
    ActionAddMaster =
        qoNewAction(this, "ActionAddMaster", QString(), Qt::SHIFT | Qt::Key_F3, QStringLiteral("Add Master"));
    ActionPosting->setData(int(TagPosting));
    ActionPrepared->setData(int(TagPrepared));
    ActionReset->setData(int(TagReset));
    // The tag is read from the action's data at the click, so one handler serves all three
    // buttons.
    for (QAction* a : {ActionPrepared, ActionReset, ActionPosting})
        connect(a, &QAction::triggered, this, [this, a] { ActionPostingExecute(a->data().toInt()); });
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(ActionDebug, &QAction::triggered, this, [this] { DebugMode = !DebugMode; });
    // The shortcut belongs to the window, so the field with the focus has to be looked up; with
    // the focus elsewhere the key does nothing.
    connect(ActionBrowse, &QAction::triggered, this, [this] {
        for (TqoLookupField* f : Accounts)
            if (f->Focused()) {
                f->BrowseClick();
                return;
            }
    });
    connect(ActionAddMaster, &QAction::triggered, this, [this] {
        for (TqoLookupField* f : Accounts)
            if (f->Focused()) {
                f->AddMaster();
                return;
            }
    });
    AddToolButton("ButtonPrepared", ActionPrepared);
    AddToolButton("ButtonReset", ActionReset);
    AddToolButton("ButtonPosting", ActionPosting);
    AddToolButton("ButtonClose", ActionClose);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Made without a parent because addTab takes the page over.
    TabSheetPeriode = new QWidget;
    TabSheetPeriode->setObjectName(QStringLiteral("TabSheetPeriode"));
    TabSheetSetting = new QWidget;
    TabSheetSetting->setObjectName(QStringLiteral("TabSheetSetting"));
    PageControl->addTab(TabSheetPeriode, QStringLiteral("Periode"));
    PageControl->addTab(TabSheetSetting, QStringLiteral("Setting"));

    // Returns the very widget it was given, so each cast below only restores the type the widget
    // was created with.
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    LabelPeriode = static_cast<QLabel*>(named(new QLabel(TabSheetPeriode), "LabelPeriode"));
    EditBulan = static_cast<QComboBox*>(named(new QComboBox(TabSheetPeriode), "EditBulan"));
    // Sized for the longest month: the list is filled only at show.
    EditBulan->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LabelBulan = static_cast<QLabel*>(named(new QLabel(TabSheetPeriode), "LabelBulan"));
    EditTahun = static_cast<TqoIntegerEdit*>(named(new TqoIntegerEdit(TabSheetPeriode), "EditTahun"));
    EditTahun->SetDisplayFormat(QStringLiteral("0"));
    EditTahun->SetAllowNeg(false);
    LabelTahun = static_cast<QLabel*>(named(new QLabel(TabSheetPeriode), "LabelTahun"));
    EditKeterangan = static_cast<TqoMemo*>(named(new TqoMemo(TabSheetPeriode), "EditKeterangan"));
    EditKeterangan->setMaximumHeight(60);
    EditHistory = static_cast<TqoMemo*>(named(new TqoMemo(TabSheetPeriode), "EditHistory"));
    EditHistory->SetReadOnly(true);
    CheckBoxWordWrap = new QCheckBox(QStringLiteral("Word Wrap"), TabSheetPeriode);
    CheckBoxWordWrap->setObjectName(QStringLiteral("CheckBoxWordWrap"));
    connect(CheckBoxWordWrap, &QCheckBox::toggled, this, [this](bool on) {
        EditHistory->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    auto* bulan = new QHBoxLayout;
    bulan->addWidget(EditBulan);
    bulan->addWidget(LabelBulan);
    bulan->addStretch();
    auto* tahun = new QHBoxLayout;
    tahun->addWidget(EditTahun);
    tahun->addWidget(LabelTahun);
    tahun->addStretch();
    auto* periode = new QFormLayout(TabSheetPeriode);
    periode->addRow(QStringLiteral("Periode :"), LabelPeriode);
    periode->addRow(QStringLiteral("Bulan :"), bulan);
    periode->addRow(QStringLiteral("Tahun :"), tahun);
    periode->addRow(QStringLiteral("Keterangan :"), EditKeterangan);
    periode->addRow(QStringLiteral("History :"), EditHistory);
    periode->addRow(QString(), CheckBoxWordWrap);
    periode->addRow(QString(), CheckBoxCloseForm);
    periode->addRow(QString(), CheckBoxBackup);
    periode->addRow(QString(), LabelBackUpFolder);

    auto* setting = new QVBoxLayout(TabSheetSetting);
    setting->addWidget(new QLabel(QStringLiteral("Setting Akun Umum yang akan digunakan pada proses posting :"),
                                  TabSheetSetting));
    auto* groups = new QGridLayout;
    QList<QFormLayout*> forms;
    for (int g = 0; g < 4; ++g) {
        auto* box = new QGroupBox(QLatin1String(kGroups[g]), TabSheetSetting);
        box->setObjectName(QStringLiteral("GroupBox") + QLatin1String(kGroups[g]));
        forms << new QFormLayout(box);
        // Two groups to a row: group 2 goes to row 1, column 0.
        groups->addWidget(box, g / 2, g % 2);
    }
    setting->addLayout(groups);
    setting->addStretch();
    for (const TSettingAccount& s : SettingAccounts()) {
        // Dropping the leading "Id" gives the stem that the field's child widgets are named by,
        // such as ButtonBrowseKdMPrkModal.
        const QString stem = QLatin1String(s.Item).mid(2);  // MPrkModal
        auto* f = new TqoLookupField(TabSheetSetting, Global, DBMPrk, stem);
        f->ButtonBrowse->setObjectName(QStringLiteral("ButtonBrowseKd") + stem);
        f->LabelNama->setObjectName(QStringLiteral("LabelKd") + stem);
        f->ButtonAdd->setObjectName(QStringLiteral("ButtonAddKd") + stem);
        f->Edit->setFixedWidth(110);
        f->LabelNama->setMinimumWidth(120);
        f->Subject = f->InactiveSubject = QStringLiteral("Kode Akun");
        f->Browse = [this] { return DBMPrk->Browse(); };
        f->MasterMenuId = MPrkMenuId;
        // The right is tested here as well as in FormShow, which only hides the buttons: the
        // Shift+F3 action calls this function directly.
        f->AddMaster = [this] {
            if (DBMUser->CanAdd(this->User, MPrkMenuId))
                OpenAddMasterWindow(MPrkMenuId, this, this->Global, &this->User);
        };
        // A copy of its own for the lambda below, which lives as long as the field and not just
        // for this pass of the loop.
        const QString item = QLatin1String(s.Item);
        if (isCloseAccount(item))
            f->Accept = [this, item](const TqoRef& Row, QString& Message) {
                Message = RunPosting->SettingAccountProblem(item, Row.Id);
                return Message.isEmpty();
            };
        // A field can be refused while the other tab is in front, so its own tab is brought
        // forward.
        connect(f, &TqoLookupField::Refused, this, [this] { PageControl->setCurrentWidget(TabSheetSetting); });
        forms[s.Group]->addRow(QLatin1String(s.Label), f);
        Accounts << f;
    }
    EditToleransiPembulatanSen = new TqoIntegerEdit(TabSheetSetting);
    EditToleransiPembulatanSen->setObjectName(QStringLiteral("EditToleransiPembulatanSen"));
    // A minus typed shows, to be refused at the run like any bound below 1 sen.
    EditToleransiPembulatanSen->SetAllowNeg(true);
    EditToleransiPembulatanSen->setFixedWidth(110);
    // Added after the loop, so it stands below the account rows of the first group.
    forms[0]->addRow(TRunPosting::RoundingToleranceCaption() + QStringLiteral(" :"), EditToleransiPembulatanSen);

    BodyLayout->addWidget(PageControl, 1);
    BodyLayout->addWidget(ProgressBar);
}

void TFormqoGLPosting::FormShow()
{
    TFormqoGLPostingFrame::FormShow();
    // Cleared first, since a window shown again would otherwise list the months twice. The list
    // must be full before ShowPeriode picks a month from it.
    EditBulan->clear();
    for (int m = 1; m <= 12; ++m)
        EditBulan->addItem(MonthName(m));
    ReadCurrent(Posting);
    ShowPeriode();
    PageControl->setCurrentWidget(TabSheetPeriode);
    const bool mayAdd = DBMUser->CanAdd(User, MPrkMenuId);
    for (TqoLookupField* f : Accounts)
        f->ButtonAdd->setVisible(mayAdd);
}

bool TFormqoGLPosting::ReadCurrent(TPosting& Current)
{
    if (!DBPosting->GetCurrentPeriode(Current, true))
        return false;
    // Later periods, and a period 1 already prepared, keep the month they were read with.
    if (Current.Periode != 1 || Current.Prepared)
        return true;
    // Period 1 takes in every earlier document: it opens at their first month, not at the
    // current one, so that a clerk who posts as offered locks nothing under a later month.
    QDate first;
    if (!firstDocumentDate(first))
        return false;
    // With a first document of 17/03/2023 and a current month of June 2023, the period opens at
    // 01/03/2023. A first document inside or after the current month changes nothing.
    if (first.isValid() && first < Current.Tgl.date())
        Current.Tgl = QDate(first.year(), first.month(), 1).startOfDay();
    return true;
}

// The answer tells only whether the query ran. With no documents it is true and Day is left
// invalid, so callers must test both.
bool TFormqoGLPosting::firstDocumentDate(QDate& Day)
{
    Day = QDate();
    if (!DBPosting->OpenSQL(PostingFirstDateSQL(RunPosting->Kinds())))
        return false;
    const TqoField first = DBPosting->FieldByName(QStringLiteral("Tgl"));
    if (!first.IsNull())
        Day = first.AsDate();
    DBPosting->Close();
    return true;
}

// The month is open to choice only for a period 1 not yet prepared. Display, reading and the
// checks before a run all ask this one method, so they agree on whether the month editors count.
bool TFormqoGLPosting::choosing() const
{
    return Posting.Periode == 1 && !Posting.Prepared;
}

void TFormqoGLPosting::ShowPeriode()
{
    LabelPeriode->setText(QString::number(Posting.Periode) +
                          (Posting.Prepared ? QStringLiteral(" - Prepared") : QString()));
    const QDate tgl = Posting.Tgl.date();
    const bool choose = choosing();
    EditBulan->setVisible(choose);
    EditTahun->setVisible(choose);
    LabelBulan->setVisible(!choose);
    LabelTahun->setVisible(!choose);
    // The list counts from 0, so March is index 2. The editors are set even while hidden, keeping
    // them in step with the labels.
    EditBulan->setCurrentIndex(tgl.month() - 1);
    EditTahun->SetValue(tgl.year());
    LabelBulan->setText(MonthName(tgl.month()));
    LabelTahun->setText(QString::number(tgl.year()));
    EditKeterangan->setPlainText(Posting.Keterangan);
    QStringList history;
    DBPosting->GetHistory(history, true);
    EditHistory->setPlainText(history.join(u'\n'));
    EditHistory->moveCursor(QTextCursor::Start);
    // This replaces what the account fields show with the stored settings, so entries not yet
    // saved are lost; the actions save them before they come here.
    LoadSettingAccounts();
    ActionPrepared->setEnabled(!Posting.Prepared);
    ActionReset->setEnabled(Posting.Prepared);
    ActionPosting->setEnabled(true);
}

// Moves the controls' values into Posting. The month is taken only while it may be chosen, as the
// first day at midnight; otherwise the period keeps its own date and just the remark is read. The
// year is not checked here: ActionPostingExecute has refused a bad one by then.
void TFormqoGLPosting::ReadPeriode()
{
    if (choosing())
        Posting.Tgl = QDateTime(QDate(EditTahun->Value(), EditBulan->currentIndex() + 1, 1), QTime(0, 0));
    Posting.Keterangan = EditKeterangan->toPlainText();
}

void TFormqoGLPosting::LoadSettingAccounts()
{
    // Accounts[i] and SettingAccounts()[i] belong together by position.
    for (int i = 0; i < Accounts.size(); ++i)
        Accounts[i]->SetId(Global->SettingInfo->GetValue(QLatin1String(SettingAccounts()[i].Item)));
    EditToleransiPembulatanSen->SetValue(RunPosting->RoundingToleranceCents());
}

// Answers true only when every setting has been stored. Refusals come before the transaction, so
// they leave the stored settings as they were, and they bring the settings tab forward. A field
// with no account is stored as 0 here; SettingAccountsComplete is what stops a run over it.
bool TFormqoGLPosting::SaveSettingAccounts()
{
    // Each field's text is taken first, as leaving it would; one refused keeps all unsaved.
    for (TqoLookupField* f : Accounts)
        if (!f->Recheck()) {
            PageControl->setCurrentWidget(TabSheetSetting);
            return false;
        }
    // A refused entry (not a number, decimals, empty, past the range) is refused again here:
    // the run would otherwise take the last bound the field took.
    const auto refuseTolerance = [this] {
        PageControl->setCurrentWidget(TabSheetSetting);
        EditToleransiPembulatanSen->setFocus();
        return false;
    };
    if (!EditToleransiPembulatanSen->CheckInput())
        return refuseTolerance();
    // The run reads 0 as 1 sen: a bound below that cannot be set.
    const int tolerance = EditToleransiPembulatanSen->Value();
    if (tolerance < 1) {
        Global->ShowWarning(QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.")
                                .arg(TRunPosting::RoundingToleranceCaption(), QStringLiteral("1")));
        return refuseTolerance();
    }
    // Above 100 sen a document a rupiah off balance would be rounded silently: asked first.
    const int usual = 100;
    // A bound of 100 passes unasked and 101 brings the question; any answer but Yes sends the user
    // back to the field.
    if (tolerance > usual &&
        Global->Confirm(QStringLiteral("%1 %2 lebih besar dari %3. Dilanjutkan ?")
                            .arg(TRunPosting::RoundingToleranceCaption(), QLocale().toString(tolerance),
                                 QString::number(usual))) != TqoDialogService::Yes)
        return refuseTolerance();
    // The accounts and the bound are stored as one set: the first failed write ends the work with
    // false, so a run does not meet half of the new accounts beside half of the old.
    return RunInTransaction(Global->Connection, [this, tolerance] {
        for (int i = 0; i < Accounts.size(); ++i)
            if (!Global->SettingInfo->SetValue(QLatin1String(SettingAccounts()[i].Item), Accounts[i]->Id()))
                return false;
        return Global->SettingInfo->SetValue(TRunPosting::RoundingToleranceItem(), tolerance);
    });
}

bool TFormqoGLPosting::SettingAccountsComplete() const
{
    // Id 0 means that no account has been chosen.
    for (const TqoLookupField* f : Accounts)
        if (f->Id() == 0)
            return false;
    return true;
}

// Leads an action from its checks to the display of its result. Completeness is tested after the
// save because saving first takes the text still standing in the fields. The questions about the
// first period come next and the backup last, so a run turned down on the way costs no backup.
void TFormqoGLPosting::ActionPostingExecute(int Tag)
{
    // Refused at once while another workstation's run holds the periods: the settings' save
    // would wait for that run.
    if (!Allowed() || !RunFree() || !SaveSettingAccounts())
        return;
    if (!SettingAccountsComplete()) {
        Global->ShowWarning(
            QStringLiteral("Setting akun untuk proses posting belum lengkap. Posting tidak dapat dijalankan."));
        PageControl->setCurrentWidget(TabSheetSetting);
        return;
    }
    if (choosing()) {
        // 1999 is refused and 2000 passes.
        if (EditTahun->Value() < 2000) {
            Global->ShowWarning(QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.")
                                    .arg(QStringLiteral("Tahun Posting"), QStringLiteral("2000")));
            PageControl->setCurrentWidget(TabSheetPeriode);
            EditTahun->setFocus();
            return;
        }
        // The first period cannot be a month that has not begun: its documents are not all in.
        const QDate chosen(EditTahun->Value(), EditBulan->currentIndex() + 1, 1);
        // The server's date decides, so a workstation with a wrong clock cannot open a month too
        // early.
        const QDate now = Global->Query->ServerNow().date();
        // Both sides are first days of a month: on 15/06/2024 the limit is 01/06/2024, so June
        // passes and July is refused.
        if (chosen > QDate(now.year(), now.month(), 1)) {
            Global->ShowWarning(QStringLiteral("Bulan posting %1 %2 belum berjalan. Pilih bulan ini atau bulan "
                                               "sebelumnya.")
                                    .arg(MonthName(chosen.month()))
                                    .arg(chosen.year()));
            PageControl->setCurrentWidget(TabSheetPeriode);
            EditBulan->setFocus();
            return;
        }
        // May put another month into the editors. That still counts, as ReadPeriode reads them
        // only when the run starts.
        if (!firstMonthAgreed())
            return;
    }
    if (!BackUpData())
        return;
    bool ok = false;
    switch (Tag) {
    case TagPosting:
        ok = DoPosting();
        break;
    case TagPrepared:
        ok = DoPrepared();
        break;
    case TagReset:
        ok = DoReset();
        break;
    default:
        return;
    }
    // On a failure or a cancelled question the window stays open with its controls as they are.
    if (!ok)
        return;
    if (Tag == TagPosting)
        ShowDone(QStringLiteral("Posting"));
    // After a posting this brings in the period that is now current. After a reset Posting already
    // holds the saved row, with the month the user had, and is not read again.
    if (Tag != TagReset)
        DBPosting->GetCurrentPeriode(Posting, true);
    ShowPeriode();
    if (CheckBoxCloseForm->isChecked())
        accept();
}

// Settles the month of period 1 when there are documents older than the chosen month. True lets
// the run go on, perhaps with the editors changed; Cancel or a failed query gives false.
bool TFormqoGLPosting::firstMonthAgreed()
{
    QDate day;
    if (!firstDocumentDate(day))
        return false;
    const QDate chosen(EditTahun->Value(), EditBulan->currentIndex() + 1, 1);
    // No documents, or none before the first day of the chosen month, leaves nothing to ask.
    if (!day.isValid() || day >= chosen)
        return true;
    // Period 1 takes in every earlier document too, and its month becomes their lock date:
    // a later month than theirs would book them under it.
    const auto monthText = [](const QDate& d) { return MonthName(d.month()) + u' ' + QString::number(d.year()); };
    const QString earliest = monthText(day);
    const int answer = Global->Confirm(
        QStringLiteral("Ada dokumen sejak %1. Posting periode 1 untuk bulan %1 ?\n\n"
                       "No: tetap %2; dokumen sebelumnya ikut diposting di periode 1.")
            .arg(earliest, monthText(chosen)),
        TqoDialogService::Yes | TqoDialogService::No | TqoDialogService::Cancel);
    // With a first document of 17/03/2023 and June chosen, Yes sets the editors to March 2023, and
    // No keeps June with the older documents in it.
    if (answer == TqoDialogService::Yes) {
        EditBulan->setCurrentIndex(day.month() - 1);
        EditTahun->SetValue(day.year());
        return true;
    }
    return answer == TqoDialogService::No;
}

// The common path of preparing and posting; Post decides which columns of the period row are
// stamped and whether a log row is written. The question about the repair comes before the lease
// is taken, so no other workstation is held up while the user thinks.
bool TFormqoGLPosting::runPeriod(bool Post)
{
    ReadPeriode();
    const int answer = Global->Confirm(QStringLiteral("Repair Data HPP FIFO ?"),
                                       TqoDialogService::Yes | TqoDialogService::No | TqoDialogService::Cancel);
    if (answer != TqoDialogService::Yes && answer != TqoDialogService::No)
        return false;
    return WithLease(Post ? QStringLiteral("Posting") : QStringLiteral("Prepared"), [&] {
        // The repair comes ahead of the run and under the same lease; if it fails, the run is not
        // started.
        if (answer == TqoDialogService::Yes) {
            TRunFIFO fifo(this, Global, ProgressBar, LabelUser);
            if (!fifo.Run(QString(), false, false, Posting.Tgl.date()))
                return false;
        }
        // The callback stamps this copy. Posting takes it over only after a success, so after a
        // failure the window still holds the period as it was.
        TPosting row = Posting;
        const bool ok = RunPosting->Run(Posting, [&] {
            const QDateTime now = DBPosting->ServerNow();
            if (Post) {
                row.TglPosted = now;
                row.IdMUserPosted = User.IdMUser;
                row.Posted = true;
            } else {
                row.TglPrepared = now;
                row.IdMUserPrepared = User.IdMUser;
                row.Prepared = true;
            }
            // Preparing skips the log, since !Post is already true. The lease is asked about last,
            // after the rows are written, so a run that lost it on the way fails instead of
            // counting as done.
            return (!Post || Global->LogTrans->AddLog(TRunPosting::LogCode(), Posting.Periode, User.IdMUser,
                                                      TRunPosting::PostedActivity())) &&
                   SavePeriodRow(row) && LeaseHeld();
        });
        if (!ok)
            ShowRunSQL(Post ? QStringLiteral("Posting") : QStringLiteral("Prepare"));
        else
            Posting = row;
        return ok;
    });
}

bool TFormqoGLPosting::DoPrepared()
{
    return runPeriod(false);
}

bool TFormqoGLPosting::DoPosting()
{
    return runPeriod(true);
}

// Takes a prepared run back and leaves the period open. The period is prepared at this point, so
// ReadPeriode takes only the remark and leaves the date alone.
bool TFormqoGLPosting::DoReset()
{
    ReadPeriode();
    return WithLease(QStringLiteral("Reset"), [&] {
        TPosting row = Posting;
        const bool ok = RunPosting->Undo(Posting, [&] {
            // The prepared stamp is written here too, so after a reset it holds the time and user
            // of the reset, with Prepared false.
            row.TglPrepared = DBPosting->ServerNow();
            row.IdMUserPrepared = User.IdMUser;
            row.Prepared = false;
            return SavePeriodRow(row) && LeaseHeld();
        });
        if (!ok)
            ShowRunSQL(QStringLiteral("Reset"));
        else
            Posting = row;
        return ok;
    });
}

void TFormqoGLPosting::LoadOptions()
{
    TFormqoGLPostingFrame::LoadOptions();
    CheckBoxWordWrap->setChecked(TqoLayoutFile().ReadBool(LayoutSection(), QStringLiteral("WordWrap"), true));
    // Set directly as well, because toggled is not emitted when the stored value equals the box's
    // present state.
    EditHistory->setLineWrapMode(CheckBoxWordWrap->isChecked() ? QPlainTextEdit::WidgetWidth
                                                               : QPlainTextEdit::NoWrap);
}

void TFormqoGLPosting::SaveOptions()
{
    TFormqoGLPostingFrame::SaveOptions();
    TqoLayoutFile file;
    file.WriteBool(LayoutSection(), QStringLiteral("WordWrap"), CheckBoxWordWrap->isChecked());
    file.UpdateFile();
}

// Every way of closing the dialog comes through here, including accept after a run and the Close
// action. The save has to come before the base call, while the window is still visible, and its
// answer does not hold the window open: with a refused entry the window closes and the stored
// settings stay as they were.
void TFormqoGLPosting::done(int Result)
{
    // Closing keeps the accounts as they stand, as the actions do.
    if (isVisible())
        SaveSettingAccounts();
    TFormqoGLPostingFrame::done(Result);
}
