/*
 * Lets the user take back the last posted period. FormShow reads that period into Posting and
 * ShowPeriode displays it; the action then checks, backs up and calls DoBatalPosting, which undoes
 * the run under the lease. Posting is the shared state: it names the period to undo and is read
 * again after a success, so the window moves on to the period before.
 */
#include "posting/qoGLBatalPostingForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>

#include "forms/qoFormParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYLogTrans.h"
#include "posting/qoGLRunPosting.h"

TFormqoGLBatalPosting::TFormqoGLBatalPosting(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoGLPostingFrame(Owner, Global, User, MenuId, "FormqoGLBatalPosting", QStringLiteral("Batal Posting"))
{
    resize(420, 300);
    ActionBatalPosting = qoNewAction(this, "ActionBatalPosting", QStringLiteral("&Batal Posting"), QKeySequence());
    ActionClose = qoNewAction(this, "ActionClose", QStringLiteral("&Close"), Qt::ALT | Qt::Key_F4);
    connect(ActionBatalPosting, &QAction::triggered, this, &TFormqoGLBatalPosting::ActionBatalPostingExecute);
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    AddToolButton("ButtonBatalPosting", ActionBatalPosting);
    AddToolButton("ButtonClose", ActionClose);

    LabelPeriode = new QLabel(this);
    LabelPeriode->setObjectName(QStringLiteral("LabelPeriode"));
    LabelBulan = new QLabel(this);
    LabelBulan->setObjectName(QStringLiteral("LabelBulan"));
    LabelTahun = new QLabel(this);
    LabelTahun->setObjectName(QStringLiteral("LabelTahun"));
    EditKeterangan = new TqoMemo(this);
    EditKeterangan->setObjectName(QStringLiteral("EditKeterangan"));
    EditKeterangan->setMaximumHeight(60);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Periode :"), LabelPeriode);
    form->addRow(QStringLiteral("Bulan :"), LabelBulan);
    form->addRow(QStringLiteral("Tahun :"), LabelTahun);
    form->addRow(QStringLiteral("Keterangan :"), EditKeterangan);
    // The check boxes, the folder label and the progress bar come from the base frame, which must
    // have made them before this layout takes them in.
    form->addRow(QString(), CheckBoxCloseForm);
    form->addRow(QString(), CheckBoxBackup);
    form->addRow(QString(), LabelBackUpFolder);
    BodyLayout->addLayout(form);
    BodyLayout->addStretch();
    BodyLayout->addWidget(ProgressBar);
}

void TFormqoGLBatalPosting::FormShow()
{
    TFormqoGLPostingFrame::FormShow();
    ReadCurrent(Posting);
    ShowPeriode();
}

bool TFormqoGLBatalPosting::ReadCurrent(TPosting& Current)
{
    return DBPosting->GetLastPosted(Current);
}

void TFormqoGLBatalPosting::ShowPeriode()
{
    // Periode 0 stands for no posted period: the labels go blank and the action is disabled.
    const bool any = Posting.Periode != 0;
    LabelPeriode->setText(any ? QString::number(Posting.Periode) : QString());
    LabelBulan->setText(any ? MonthName(Posting.Tgl.date().month()) : QString());
    LabelTahun->setText(any ? QString::number(Posting.Tgl.date().year()) : QString());
    EditKeterangan->setPlainText(any ? Posting.Keterangan : QString());
    ActionBatalPosting->setEnabled(any);
}

void TFormqoGLBatalPosting::ActionBatalPostingExecute()
{
    // The tests stop at the first false, so the backup, which comes last, is not made for a run
    // that is refused.
    if (Posting.Periode == 0 || !Allowed() || !RunFree() || !BackUpData())
        return;
    if (!DoBatalPosting())
        return;
    ShowDone(QStringLiteral("Batal Posting"));
    DBPosting->GetLastPosted(Posting);
    ShowPeriode();
    if (CheckBoxCloseForm->isChecked())
        accept();
}

bool TFormqoGLBatalPosting::DoBatalPosting()
{
    return WithLease(QStringLiteral("Batal Posting"), [&] {
        // The changes go into a copy, so Posting still describes the period as it was if the run
        // fails.
        TPosting row = Posting;
        // Handed to Undo as its closing step. The lease is tested last, so one lost during the
        // work makes the step answer false.
        const auto rows = [&] {
            row.TglPosted = DBPosting->ServerNow();
            row.IdMUserPosted = User.IdMUser;
            row.Posted = false;
            row.Prepared = false;
            return Global->LogTrans->AddLog(TRunPosting::LogCode(), Posting.Periode, User.IdMUser,
                                            TRunPosting::TakenBackActivity()) &&
                   SavePeriodRow(row) && DBPosting->DeleteFromPeriode(Posting.Periode + 1) && LeaseHeld();
        };
        // A prepared run of the next period rests on this one's close: it goes first, in the
        // same transaction.
        TPosting next;
        // Zeroed on a failed read, so that nothing left in next passes for a prepared run.
        if (!DBPosting->GetByPeriode(Posting.Periode + 1, next))
            next.Periode = 0;
        // With 7 posted and 8 prepared, Undo for 8 gets Undo for 7 as its closing step, and that
        // one gets rows; a false from the innermost step goes back through both.
        const bool ok = next.Periode != 0 && next.Prepared
                            ? RunPosting->Undo(next, [&] { return RunPosting->Undo(Posting, rows); })
                            : RunPosting->Undo(Posting, rows);
        if (!ok)
            ShowRunSQL(QStringLiteral("Batal Posting"));
        return ok;
    });
}
