#pragma once
#include <QDate>
#include <QString>
#include <functional>

#include "foundation/qoGLPosting.h"
#include "foundation/qoSYMUser.h"
#include "shell/qoSYToolForm.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class TqoLease;
class TRunPosting;

// What the posting and cancel-posting windows share: the user's right on the window's menu
// number (checked at show and before every action, not only by the menu), the backup question,
// the posting lease, the two option boxes, the progress and the debug display.
//
// The lease: every run, undo and reset holds the lock row of the posting run
// (TDBPosting::RunLockName) with the last day of its period as the note, so one workstation
// works on the periods at a time, and every workstation's lock date covers the period until
// the run has committed or rolled back (TDBPosting::FirstOpenDate). An action pressed while
// another workstation holds it is refused at once, naming the holder; one that gets the lease
// runs only the period its window shows when that is still the period due.
class TFormqoGLPostingFrame : public TFormqoSYTool {
    Q_OBJECT
public:
    TFormqoGLPostingFrame(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                          const char* Name, const QString& Caption);
    ~TFormqoGLPostingFrame() override;

    TMUser User;
    int MenuId;
    bool DebugMode = false;
    TPosting Posting;
    TDBPosting* DBPosting;
    TRunPosting* RunPosting;

    QCheckBox* CheckBoxCloseForm;
    QCheckBox* CheckBoxBackup;
    // Where the backup goes (the settings' backup folder).
    QLabel* LabelBackUpFolder;
    QProgressBar* ProgressBar;

    void FormShow() override;
    // The user may use this window; otherwise the warning, and false.
    bool Allowed();
    // With the backup box ticked: "Back up data terakhir ?" Yes, No, Cancel. Yes makes the
    // backup; a failed one asks whether to go on without it. False: stop.
    bool BackUpData();
    // False, with the warning naming the holder and since when, while another workstation
    // holds the posting lease (or when it could not be read).
    bool RunFree();
    // Runs Work, the action named Action ("Posting", "Reset" ...), while this workstation
    // holds the posting lease for Posting's period. Refused: a lease held elsewhere (naming
    // its holder), and a period the window shows that is no longer the one due (the window
    // then shows the one due). A connection lost during Work is told with what became of the
    // period. False when refused or Work failed.
    bool WithLease(const QString& Action, const std::function<bool()>& Work);
    // Inside Work's transaction, last: true while the lease is still this run's; else the
    // error, and the transaction must roll back.
    bool LeaseHeld();
    // The period the window would show now, read afresh (the period due, or the last posted
    // one); false when it could not be read (its error shown).
    virtual bool ReadCurrent(TPosting& Current) = 0;
    // Shows Posting in the window.
    virtual void ShowPeriode() = 0;
    // The run's last statement in the debug box, when debug mode is on.
    void ShowRunSQL(const QString& Prompt);
    // Tells the user that Action ("Posting", "Batal Posting") of Posting's period is done: the
    // window alone changes too little to be noticed.
    void ShowDone(const QString& Action);
    // The last day of the month of Posting.Tgl.
    QDate PeriodEnd() const;
    // A row for the period: rewritten when it exists, else inserted (inside the run's
    // transaction).
    bool SavePeriodRow(const TPosting& Row);

    virtual void LoadOptions();
    virtual void SaveOptions();
    QString LayoutSection() const;

    void done(int Result) override;

private:
    TDBMUser* DBUser;
    TqoLease* Lease_ = nullptr;  // while WithLease runs
    QString Action_;             // the same
};
