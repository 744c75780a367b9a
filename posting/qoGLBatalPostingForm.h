#pragma once
#include "posting/qoGLPostingFrame.h"

class QAction;
class QLabel;
class TqoMemo;

// The cancel-posting window (menu 902): takes the last posted period out of the ledger and
// opens it again for entry; every module's lock date moves back by a month. A prepared run of
// the next period is taken out first. The undo, the period rows and the "GPO" log row commit
// together or not at all.
class TFormqoGLBatalPosting : public TFormqoGLPostingFrame {
    Q_OBJECT
public:
    TFormqoGLBatalPosting(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    QLabel* LabelPeriode;
    QLabel* LabelBulan;
    QLabel* LabelTahun;
    TqoMemo* EditKeterangan;  // shown only
    QAction *ActionBatalPosting, *ActionClose;

    void FormShow() override;
    bool ReadCurrent(TPosting& Current) override;
    void ShowPeriode() override;
    void ActionBatalPostingExecute();
    bool DoBatalPosting();
};
