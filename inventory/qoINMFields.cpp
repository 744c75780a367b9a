/*
 * Ties a lookup field to a menu number and tests the add right at each use before opening that
 * master's window.
 */
#include "inventory/qoINMFields.h"

#include "shell/qoSYModuleServices.h"

void OfferAddMasterOfMenu(TFormqoEntry* Form, TqoLookupField* Field, int MenuId)
{
    Field->MasterMenuId = MenuId;
    Field->AddMaster = [Form, MenuId] {
        if (Form->MayAddMaster(MenuId))
            OpenAddMasterWindow(MenuId, Form, Form->Global, Form->ActiveUser);
    };
}
