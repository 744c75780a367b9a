/*
 * Produces the stock card report from the item, period and remark filters. GetMasterSQL wraps the
 * card query built by DBMBrg as TableAll, splits each movement into a debit and a credit side,
 * ranks the kinds of document and adds the item joins, filters and order. BeforeShow then chooses
 * the template and sets the heading texts.
 */
#include "inventory/qoINLKartuStockForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"

TFormqoINLKartuStock::TFormqoINLKartuStock(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId)
    : TFormqoINLStockReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoINLKartuStock"));
    setWindowTitle(QStringLiteral("Kartu Stock"));
    EditKeterangan = NewFilterEdit("EditKeterangan");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Keterangan :"), this));
    row->addWidget(EditKeterangan, 1);
    OptionLayout->addLayout(row, 0, 0);
    // The doubled ampersand shows as a single one; Qt would take a lone one as a shortcut mark.
    CheckBoxShowIncludeLPBSJ = NewCheckBox(
        "CheckBoxShowIncludeLPBSJ", QStringLiteral("Termasuk LPB && SJ yg belum Terealisasi"), 1);
    CheckBoxShowHPP = NewCheckBox("CheckBoxShowHPP", QStringLiteral("Tampilkan HPP"), 2);
    CheckBoxSaveExcelHemat =
        NewCheckBox("CheckBoxSaveExcelHemat", QStringLiteral("Save ke Excel - mode Hemat"), 3);
}

void TFormqoINLKartuStock::FormShow()
{
    TFormqoINLStockReport::FormShow();
    for (QCheckBox* c : {CheckBoxShowIncludeLPBSJ, CheckBoxShowHPP, CheckBoxSaveExcelHemat})
        c->setChecked(false);
}

void TFormqoINLKartuStock::GetMasterSQL(QStringList& Sql)
{
    QString card;
    if (!DBMBrg->BuildKartuStockSql(CheckBoxShowIncludeLPBSJ->isChecked(), -1,
                                    EditTglAwal->date(), EditTglAkhir->date(), card))
        return;  // the error has been shown; nothing to open
    // The sign of Qty alone picks the side, for the value too. Qty -5 with HPPTotal -500 gives
    // QtyDebit 0, QtyKredit 5 and HPPTotalKredit 500; a Qty of 0 falls on the debit side.
    Sql << QStringLiteral("SELECT TableAll.* ")
        << QStringLiteral("     , IF(TableAll.Qty >= 0, TableAll.Qty, 0) as QtyDebit ")
        << QStringLiteral("     , IF(TableAll.Qty >= 0, 0, -1 * TableAll.Qty) as QtyKredit ")
        << QStringLiteral("     , IF(TableAll.Qty >= 0, TableAll.HPPTotal, 0) as HPPTotalDebit ")
        << QStringLiteral("     , IF(TableAll.Qty >= 0, 0, -1 * TableAll.HPPTotal) as "
                          "HPPTotalKredit ")
        << ItemColumns(false);
    // The order of the kinds within one day: opening first, incoming before outgoing, a sales
    // return without invoice before the invoices of the day, one with an invoice after them.
    const char* kinds[][2] = {{"ISA", "1"}, {"IPB", "2"}, {"PBL", "3"}, {"PRB", "4"},
                              {"ISJ", "5"}, {"RRJ", "IF(IdTransRef = 0, 6, 8)"},
                              {"RJL", "7"}, {"IPY", "9"}};
    bool first = true;
    // Each round opens an IF in the else branch of the one before it, and only the first puts the
    // comma that starts the column.
    for (const auto& k : kinds) {
        Sql << (first ? QStringLiteral("     , IF(JenisTrans = ") : QStringLiteral("       IF(JenisTrans = ")) +
                   QStringLiteral("'%1', %2,").arg(QLatin1String(k[0]), QLatin1String(k[1]));
        first = false;
    }
    // The eight brackets close the eight IFs, so a new kind needs one more. A kind that is not
    // listed ranks 0 and sorts ahead of the opening row of its day.
    Sql << QStringLiteral("       0)))))))) as Urut") << QStringLiteral("FROM ( ") << card
        << ItemJoins();
    ItemFilters(Sql);
    AddLikeAnyFilter(Sql, {QStringLiteral("TableAll.Keterangan"), QStringLiteral("TableAll.BuktiTrans")},
                     EditKeterangan->text());
    // Urut must stand between the date and the update time: it ranks the kinds within a day, and
    // the time of day then orders rows of equal rank. The ids settle what is still equal.
    Sql << (ComboBoxOrder->currentIndex() == 1 ? QStringLiteral("ORDER BY MBrg.NmMBrg")
                                               : QStringLiteral("ORDER BY MBrg.KdMBrg")) +
               QStringLiteral(", TableAll.TglTrans, Urut, Time(TableAll.TglUpdate), "
                              "TableAll.IdTrans, TableAll.IdTransD ");
}

void TFormqoINLKartuStock::BeforeShow()
{
    // The tick changes the template alone; the query delivers the HPP columns either way.
    LoadTemplateOrBuiltIn(CheckBoxShowHPP->isChecked() ? QStringLiteral("qoINLKartuStockHPP")
                                                       : QStringLiteral("qoINLKartuStock"));
    SetCompanyTexts();
    SetValuesNote();
    SetPeriodText();
}
