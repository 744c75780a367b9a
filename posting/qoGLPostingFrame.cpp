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
#include "foundation/qoGlobal.h"
#include "foundation/query/qoLease.h"
#include "platform/ui/qoLayoutFile.h"
#include "posting/qoGLRunPosting.h"

namespace {

// A run over a large month takes minutes; a crashed workstation's lease runs out after this.
const int kLeaseSeconds = 600;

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
    RunPosting = new TRunPosting(this, Global, [this](int Done, int Count, const QString& Caption) {
        ProgressBar->setMaximum(std::max(Count, 1));
        ProgressBar->setValue(Done);
        LabelUser->setText(Caption);
        if (Lease_)
            Lease_->Renew();
    });
}

TFormqoGLPostingFrame::~TFormqoGLPostingFrame() = default;

void TFormqoGLPostingFrame::FormShow()
{
    TFormqoSYTool::FormShow();
    LabelUser->clear();
    LoadOptions();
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

QString TFormqoGLPostingFrame::MonthName(int Month)
{
    static const char* const months[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                         "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    return Month >= 1 && Month <= 12 ? QLatin1String(months[Month - 1]) : QString();
}

QDate TFormqoGLPostingFrame::PeriodEnd() const
{
    const QDate day = Posting.Tgl.date();
    return QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1);
}

bool TFormqoGLPostingFrame::WithLease(const std::function<bool()>& Work)
{
    TqoLease lease(Global->Connection, TDBPosting::RunLockName(), kLeaseSeconds);
    lease.Note = PeriodEnd().toString(QStringLiteral("yyyy-MM-dd"));
    switch (lease.Take()) {
    case TqoLease::Taken:
        break;
    case TqoLease::Held:
        Global->ShowWarning(QStringLiteral("Periode sedang diposting oleh %1. Tunggu sampai proses itu selesai.")
                                .arg(lease.Holder()));
        return false;
    case TqoLease::Failed:
        return false;
    }
    Lease_ = &lease;
    const bool ok = Work();
    Lease_ = nullptr;
    return ok;
}

void TFormqoGLPostingFrame::ShowRunSQL(const QString& Prompt)
{
    if (DebugMode)
        qoFilter::ShowDebug(QStringLiteral("Debug"), Prompt, RunPosting->SQL());
}

bool TFormqoGLPostingFrame::SavePeriodRow(const TPosting& Row)
{
    return DBPosting->PeriodeExists(Row.Periode) ? DBPosting->UpdateRow(Row) : DBPosting->InsertRow(Row);
}

QString TFormqoGLPostingFrame::LayoutSection() const
{
    return TqoLayoutFile::SectionName(parentWidget() ? parentWidget()->objectName() : QString(), objectName());
}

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

void TFormqoGLPostingFrame::done(int Result)
{
    SaveOptions();
    TFormqoSYTool::done(Result);
}
