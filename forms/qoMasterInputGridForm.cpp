/*
 * Adds a grid of lines to the simple master entry window: the base constructor builds it for the
 * Grid kind, and colours and mode are applied by the base first, then to the grid.
 */
#include "forms/qoMasterInputGridForm.h"

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/ui/qoFormPaint.h"

TFormqoMasterInputGrid::TFormqoMasterInputGrid(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                               int MenuId, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode, TDetailKind::Grid)
{
}

void TFormqoMasterInputGrid::ApplyColors()
{
    TFormqoMasterInputSimple::ApplyColors();
    PaintLinesGrid();
}

void TFormqoMasterInputGrid::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    // Mode 3 only views the record, so its lines are locked too.
    DBGrid->SetReadOnly(mode == 3);
}
