#pragma once
#include "forms/qoMasterInputSimpleForm.h"

// The master entry window with a grid of detail lines (DBGrid over ClientDataSet) and a short
// remark below it. The module declares the line fields and grid columns, loads the lines in
// LoadData with LoadLines and writes them in SaveData. Ctrl+Del (and the grid's pop-up menu)
// deletes the current line; Ctrl+Tab and Ctrl+Shift+Tab leave the grid.
class TFormqoMasterInputGrid : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoMasterInputGrid(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    void ApplyColors() override;
    void SetMode(int mode) override;
};
