/*
 * Carries the steps that windows running a posting over one period have in common: options, right
 * check, backup, lock, progress and messages. Posting holds the period the window shows, and
 * messages and checks are built from it. A derived window hands its run to WithLease, which takes
 * the lease, rereads the period through ReadCurrent and calls the work only when nothing has
 * moved. While that work runs, LeaseHeld can confirm the lock through Lease_; outside it the
 * pointer is null. When the work fails, the connection's reconnect count decides which message the
 * user gets.
 */
#include "posting/qoGLPostingFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "forms/qoFormParts.h"
#include "forms/qoListParts.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoLease.h"
#include "platform/ui/qoLayoutFile.h"
#include "posting/qoGLRunPosting.h"

namespace {

QString monthYear(const QDateTime& Tgl)
{
    return MonthName(Tgl.date().month()) + u' ' + QString::number(Tgl.date().year());
}

// Another workstation's run holds the periods.
QString heldText(const QString& Holder, const QDateTime& Since)
{
    return QStringLiteral("Periode sedang diposting oleh %1. Tunggu sampai proses itu selesai.")
        .arg(TqoLease::Who(Holder, Since));
}

// Number and both flags decide. The date is not compared, so a period that differs only in its
// month still counts as the same.
bool samePeriod(const TPosting& A, const TPosting& B)
{
    return A.Periode == B.Periode && A.Prepared == B.Prepared && A.Posted == B.Posted;
}

}  // namespace

TFormqoGLPostingFrame::TFormqoGLPostingFrame(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                             int MenuId, const char* Name, const QString& Caption)
    : TFormqoSYTool(Owner, Global, Name, Caption), User(User), MenuId(MenuId)
{
    DBPosting = new TDBPosting(this, Global->Connection);
    DBUser = new TDBMUser(this, Global);
    CheckBoxCloseForm = new QCheckBox(QStringLiteral("Tutup form jika selesai proses."), this);
    CheckBoxCloseForm->setObjectName(QStringLiteral("CheckBoxCloseForm"));
    CheckBoxBackup = new QCheckBox(QStringLiteral("Backup data sebelum proses"), this);
    CheckBoxBackup->setObjectName(QStringLiteral("CheckBoxBackup"));
    LabelBackUpFolder = new QLabel(QStringLiteral("Folder back up : ") + Global->Setting->Path.BackUp, this);
    LabelBackUpFolder->setObjectName(QStringLiteral("LabelBackUpFolder"));
    LabelBackUpFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    // The maximum is set before the value because QProgressBar ignores a value outside its range:
    // with an old maximum of 10, step 15 of 20 would be lost. It is kept at 1 or more since a
    // range of 0 to 0 shows the busy animation; a Count of 0 gives an empty bar.
    RunPosting = new TRunPosting(this, Global, [this](int Done, int Count, const QString& Caption) {
        ProgressBar->setMaximum(std::max(Count, 1));
        ProgressBar->setValue(Done);
        LabelUser->setText(Caption);
    });
}

TFormqoGLPostingFrame::~TFormqoGLPostingFrame() = default;

void TFormqoGLPostingFrame::FormShow()
{
    TFormqoSYTool::FormShow();
    LabelUser->clear();
    // Loaded before the right is checked: a refused window also closes through done(), which saves
    // the boxes, and unloaded ones would overwrite the stored options.
    LoadOptions();
    // The refusal is queued, so the window finishes showing before it is closed.
    if (!Allowed())
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool TFormqoGLPostingFrame::Allowed()
{
    if (DBUser->HasAnyRight(User, MenuId))
        return true;
    Global->ShowWarning(QStringLiteral("User %1 tidak mempunyai hak akses pada menu ini.").arg(User.KdMUser));
    return false;
}

// True means the run may go on, not that a backup exists: an unticked box and the answer No both
// give true. Cancelling the question or the backup itself stops the run.
bool TFormqoGLPostingFrame::BackUpData()
{
    if (!CheckBoxBackup->isChecked())
        return true;
    const int answer = Global->Confirm(QStringLiteral("Back up data terakhir ?"),
                                       TqoDialogService::Yes | TqoDialogService::No | TqoDialogService::Cancel);
    if (answer == TqoDialogService::No)
        return true;
    if (answer != TqoDialogService::Yes)
        return false;
    TqoBackUpMySQL backup(this, Global);
    if (backup.Run(false))
        return true;
    if (backup.Cancelled)
        return false;
    // Its error has been shown; going on without a backup is the user's choice, never silent.
    return Global->Confirm(QStringLiteral("Back up database gagal. Lanjutkan proses tanpa back up ?")) ==
           TqoDialogService::Yes;
}

void TFormqoGLPostingFrame::ShowDone(const QString& Action)
{
    Global->ShowInfo(QStringLiteral("%1 periode %2 (%3) selesai.").arg(Action).arg(Posting.Periode).arg(monthYear(Posting.Tgl)));
}

QDate TFormqoGLPostingFrame::PeriodEnd() const
{
    const QDate day = Posting.Tgl.date();
    // Counts from day 1 so that no month length interferes: 15 February 2024 becomes 1 February,
    // then 1 March, then 29 February. December rolls into the next year the same way.
    return QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1);
}

// Only looks at the lock without taking it, so the answer can be out of date at once; WithLease
// still has to take it before the run.
bool TFormqoGLPostingFrame::RunFree()
{
    QString holder;
    QDateTime since;
    switch (TqoLease::Peek(Global->Connection, TDBPosting::RunLockName(), holder, since)) {
    case TqoLease::Taken:
        return true;
    case TqoLease::Held:
        Global->ShowWarning(heldText(holder, since));
        return false;
    case TqoLease::Failed:
        break;
    }
    return false;
}

// Gives the result of Work, or false when Work was not started. The lease is a local object and
// lives until this method returns, past the checks after a lost connection.
bool TFormqoGLPostingFrame::WithLease(const QString& Action, const std::function<bool()>& Work)
{
    TqoLease lease(Global->Connection, TDBPosting::RunLockName(), User.KdMUser);
    lease.Note = PeriodEnd().toString(QStringLiteral("yyyy-MM-dd"));
    switch (lease.Take()) {
    case TqoLease::Taken:
        break;
    case TqoLease::Held:
        Global->ShowWarning(heldText(lease.Holder(), lease.Since()));
        return false;
    case TqoLease::Failed:
        return false;
    }
    // Another workstation may have worked on the periods since this window read them (its
    // run ended just now, or long ago): the window's period runs only while it is still due.
    TPosting current;
    if (!ReadCurrent(current))
        return false;
    if (!samePeriod(current, Posting)) {
        Global->ShowWarning(QStringLiteral("Periode %1 (%2) sudah diproses oleh pemakai lain. Periode yang tampil "
                                           "sudah diperbarui; periksa lalu ulangi.")
                                .arg(Posting.Periode)
                                .arg(monthYear(Posting.Tgl)));
        // Replaced only after the warning, which names the old period. The next attempt then
        // compares against what was just read.
        Posting = current;
        ShowPeriode();
        return false;
    }
    // A copy, so the comparison and messages below keep the period as it stood even if Work
    // changes Posting.
    const TPosting before = Posting;
    // A count that has grown after Work shows the connection was lost in between, even though it
    // is working again by then.
    const int reconnects = Global->Connection->Reconnects();
    Lease_ = &lease;
    Action_ = Action;
    // A fault met during the run is told once, here, in the words of what became of the run.
    TqoDBMySQL* const connection = Global->Connection;
    connection->ClearConflict();
    // Counted rather than switched, so an enclosing quiet section stays quiet after the decrement.
    ++connection->QuietConflicts;
    const bool ok = Work();
    --connection->QuietConflicts;
    Lease_ = nullptr;
    if (ok)
        return ok;
    if (connection->Reconnects() == reconnects) {
        if (connection->Conflict())
            connection->ShowConflict();
        return ok;
    }
    // The reconnect itself says nothing, and the run's transaction went with the lost
    // connection, unless it was its commit that was cut off after it took.
    if (ReadCurrent(current) && !samePeriod(current, before)) {
        // Example: Prepared was false before and reads true now, so the commit took and only its
        // reply was lost. The result is still false, so the caller does not treat it as an
        // ordinary success.
        Global->ShowWarning(QStringLiteral("Koneksi ke database terputus setelah %1 periode %2 selesai.")
                                .arg(Action, monthYear(before.Tgl)));
        Posting = current;
        ShowPeriode();
        return false;
    }
    Global->ShowError(QStringLiteral("Koneksi ke database terputus. %1 periode %2 dibatalkan, tidak ada yang "
                                     "berubah; jalankan lagi.")
                          .arg(Action, monthYear(before.Tgl)));
    return false;
}

// To be asked from inside Work. On false, Work must end without committing, because the message
// says that nothing changed. The error count taken first keeps a failed check from being reported
// twice.
bool TFormqoGLPostingFrame::LeaseHeld()
{
    const int errors = Global->Connection->Errors();
    if (Lease_ && Lease_->HeldIn(Global->Connection))
        return true;
    // A failed statement has told its error already.
    if (Global->Connection->Errors() == errors)
        Global->ShowError(QStringLiteral("%1 periode %2 dibatalkan, tidak ada yang berubah: kunci posting lepas "
                                         "karena tidak dapat diperbarui. Jalankan lagi.")
                              .arg(Action_, monthYear(Posting.Tgl)));
    return false;
}

void TFormqoGLPostingFrame::ShowRunSQL(const QString& Prompt)
{
    if (DebugMode)
        qoFilter::ShowDebug(QStringLiteral("Debug"), Prompt, RunPosting->SQL());
}

// Lookup and write are separate statements, so this belongs under the lease, where no other run
// can add the same period between them.
bool TFormqoGLPostingFrame::SavePeriodRow(const TPosting& Row)
{
    return DBPosting->PeriodeExists(Row.Periode) ? DBPosting->UpdateRow(Row) : DBPosting->InsertRow(Row);
}

// Built from the parent's and the window's object names, so renaming either one loses sight of the
// stored options.
QString TFormqoGLPostingFrame::LayoutSection() const
{
    return TqoLayoutFile::SectionName(parentWidget() ? parentWidget()->objectName() : QString(), objectName());
}

// With nothing stored yet, backup starts ticked and closing after the run unticked.
void TFormqoGLPostingFrame::LoadOptions()
{
    const TqoLayoutFile file;
    CheckBoxBackup->setChecked(file.ReadBool(LayoutSection(), QStringLiteral("Backup"), true));
    CheckBoxCloseForm->setChecked(file.ReadBool(LayoutSection(), QStringLiteral("CloseForm"), false));
}

void TFormqoGLPostingFrame::SaveOptions()
{
    TqoLayoutFile file;
    file.WriteBool(LayoutSection(), QStringLiteral("Backup"), CheckBoxBackup->isChecked());
    file.WriteBool(LayoutSection(), QStringLiteral("CloseForm"), CheckBoxCloseForm->isChecked());
    file.UpdateFile();
}

// QDialog's accept() and reject() both end here, so options are kept however the dialog is
// finished. They are saved first, while the window is still open.
void TFormqoGLPostingFrame::done(int Result)
{
    SaveOptions();
    TFormqoSYTool::done(Result);
}
