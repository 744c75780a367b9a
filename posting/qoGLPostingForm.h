#pragma once
#include <QList>

#include "posting/qoGLPostingFrame.h"

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class TDBMPrk;
class TDBMUser;
class TqoIntegerEdit;
class TqoLookupField;
class TqoMemo;

// The posting window (menu 901): the period due (none, prepared, posted), the fifteen
// accounts the run books to and its rounding tolerance, and Prepared (run, period marked prepared), Reset (the prepared
// run taken back) and Posting (run, period marked posted: every module's lock date moves).
// The run, its "GPO" log row and the period row commit together or not at all.
class TFormqoGLPosting : public TFormqoGLPostingFrame {
    Q_OBJECT
public:
    TFormqoGLPosting(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    enum { TagPosting = 0, TagPrepared = 1, TagReset = 2 };

    // The posting accounts in the order they are loaded, saved and tested.
    struct TSettingAccount {
        const char* Item;   // IdMPrkModal ...
        const char* Label;  // "Modal :"
        int Group;          // index of the group box
    };
    static const QList<TSettingAccount>& SettingAccounts();

    QTabWidget* PageControl;
    QWidget* TabSheetPeriode;
    QWidget* TabSheetSetting;
    QLabel* LabelPeriode;
    QComboBox* EditBulan;
    QLabel* LabelBulan;
    TqoIntegerEdit* EditTahun;
    QLabel* LabelTahun;
    TqoMemo* EditKeterangan;
    TqoMemo* EditHistory;
    QCheckBox* CheckBoxWordWrap;
    QAction *ActionPrepared, *ActionReset, *ActionPosting, *ActionClose, *ActionBrowse, *ActionDebug;
    // Shift+F3 and each account's "+" button: a new account in the chart's entry window, for a
    // user who may add accounts.
    QAction* ActionAddMaster;
    // One per setting account, in table order: EditKdMPrkModal, ButtonBrowseKdMPrkModal,
    // LabelKdMPrkModal ...
    QList<TqoLookupField*> Accounts;
    // Beside them, "ToleransiPembulatanSen": how far a document may miss balance, in cents,
    // and still be rounded by the run.
    TqoIntegerEdit* EditToleransiPembulatanSen;
    TDBMPrk* DBMPrk;
    // The menu number of the chart of accounts, whose add right the "+" buttons ask.
    static constexpr int MPrkMenuId = 906;

    void FormShow() override;
    // Period 1 not yet run stands at the month of the first documents when they are earlier
    // than the current month.
    bool ReadCurrent(TPosting& Current) override;
    void ShowPeriode() override;
    void ReadPeriode();
    // The accounts and the rounding tolerance, as stored (the tolerance the run uses: 1 when
    // not set).
    void LoadSettingAccounts();
    // All fifteen and the tolerance in one transaction; false (its error shown) when a
    // tolerance below 1 sen is refused or the transaction rolled back.
    bool SaveSettingAccounts();
    bool SettingAccountsComplete() const;
    void ActionPostingExecute(int Tag);
    bool DoPrepared();
    bool DoReset();
    bool DoPosting();

    void LoadOptions() override;
    void SaveOptions() override;
    void done(int Result) override;

private:
    // The FIFO question and the run, the period row (and for Posting the log row) in the
    // run's transaction.
    bool runPeriod(bool Post);
    // Period 1 before it is prepared: month and year are chosen.
    bool choosing() const;
    // The date of the earliest live document the run posts (invalid: none); false when it
    // could not be read (its error shown).
    bool firstDocumentDate(QDate& Day);
    // Documents dated before the chosen first month: asks whether period 1 starts at the
    // month of the earliest, and takes it when the answer is Yes. False: stop.
    bool firstMonthAgreed();
    TDBMUser* DBMUser;
};
