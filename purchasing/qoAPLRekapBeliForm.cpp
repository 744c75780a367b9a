/*
 * Turns the sales summary windows into purchase summaries without any query code of its own. One
 * static side record bundles the purchase names, the SQL builders and the column fragments, and
 * both constructors hand it to their sales base class. What remains here is window naming and, for
 * the supplier window, its captions, pickers and filters.
 */
#include "purchasing/qoAPLRekapBeliForm.h"

#include <QGroupBox>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINMBrg.h"
#include "parties/qoAPMSup.h"

const qoARL::TRekapSide& qoAPL::BeliRekapSide()
{
    // Built on the first call and kept until the program ends, so a form may hold on to the
    // returned reference for as long as it lives.
    static const qoARL::TRekapSide side{"qoAPLRekapBeli",
                                        "TBeli",
                                        &TDBMBrg::BuildBeliTransSql,
                                        &TDBMBrg::BuildBeliTransKeysSql,
                                        &TDBMBrg::NameBeliTransSql,
                                        {QStringLiteral("IdMSup")},
                                        QStringLiteral("     , IdMCurrency, KdMCurrency, NmMCurrency, Kurs"),
                                        QStringLiteral(", max(Kurs) as Kurs")};
    return side;
}

TFormqoAPLRekapBeliMBrg::TFormqoAPLRekapBeliMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJualMBrg(Owner, Global, User, MenuId, qoAPL::BeliRekapSide())
{
    setObjectName(QStringLiteral("FormqoAPLRekapBeliMBrg"));
    setWindowTitle(QStringLiteral("Rekapitulasi Pembelian Barang"));
}

TFormqoAPLRekapBeliMSup::TFormqoAPLRekapBeliMSup(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJual(Owner, Global, User, MenuId, qoARL::TRekapBy::Sup, qoAPL::BeliRekapSide()),
      DBMSup(new TDBMSup(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPLRekapBeliMSup"));
    setWindowTitle(QStringLiteral("Rekapitulasi Pembelian Barang per Supplier"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    GroupBox2->setTitle(QStringLiteral("Barang"));
    auto sup = [this] { return DBMSup->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sup, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sup, 1, true);
    AddItemPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    // Each filter pairs a column name with the edit whose text narrows it, so a column renamed in
    // the purchase queries has to be renamed here too.
    Filters = {{QStringLiteral("KdMSup"), EditKode1}, {QStringLiteral("NmMSup"), EditNama1},
               {QStringLiteral("KdMBrg"), EditKode2}, {QStringLiteral("NmMBrg"), EditNama2}};
}
