#pragma once
#include <memory>

#include "foundation/qoSYMUser.h"
#include "shell/qoSYToolForm.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class TFIFOCostRun;
class TFormqoBrowse;
class TqoDateTimePicker;
class TqoEdit;
class TqoGlobal;

// Rebuilds the FIFO cost data of the stock from a chosen date, for all items or those whose
// code and name contain the given parts. A start date inside a posted period is refused, and
// so is a filter that matches no item.
class TFormqoSYRepairData : public TFormqoSYTool {
    Q_OBJECT
public:
    TFormqoSYRepairData(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);
    ~TFormqoSYRepairData() override;

    TMUser User;
    int MenuId;
    bool DebugMode = false;
    // Null until the stock module provides the run.
    std::unique_ptr<TFIFOCostRun> RunFIFO;

    QCheckBox* CheckBoxHPFIFO;
    QGroupBox* GroupBoxHPPFIFO;
    TqoEdit* EditKdMBrg;
    QToolButton* ButtonBrowseKdMBrg;
    TqoEdit* EditNmMBrg;
    QToolButton* ButtonBrowseNmMBrg;
    TqoDateTimePicker* EditTglHPPFIFO;
    QCheckBox* CheckBoxUpdateHPPTBeli;
    QCheckBox* CheckBoxUpdateHPPTPenyesuaian;
    QCheckBox* CheckBoxCloseForm;
    QProgressBar* ProgressBar;
    QPushButton* ButtonRun;
    QPushButton* ButtonClose;
    QAction *ActionRun, *ActionClose, *ActionBrowse, *ActionDebug;

    void FormShow() override;
    void Run();
    // The ids of the live active items whose code and name contain the editors' texts, joined
    // by commas; empty when both editors are blank. False when the query failed.
    bool ItemList(QString& List);
    void BrowseItem(bool ByName);
    QString LayoutSection() const;

public:
    void done(int result) override;

private:
    TFormqoBrowse* itemBrowse_ = nullptr;
};
