/*
 * Sets up the document list for sales documents: its actions and the party columns and joins of
 * the slip. The outer joins keep a document that has no salesman.
 */
#include "sales/qoARDocListForm.h"

#include "foundation/qoGlobal.h"

TFormqoARDocList::TFormqoARDocList(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                   const QString& Name)
    : TFormqoDocList(Owner, Global, User, MenuId, Name)
{
    OfferDocumentActions(2, 5);
    // Ends in a comma, so another column must follow.
    SlipPartyColumns = QStringLiteral("MCust.AlamatSurat, MCust.AlamatGudang\n"
                                      "     , MSales.Phone1, MSales.Phone2, MSales.Email, ");
    SlipPartyJoins = QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (%1.IdMCust = MCust.IdMCust)\n"
                                    "LEFT OUTER JOIN qoARMSales MSales ON (%1.IdMSales = MSales.IdMSales)\n");
}
