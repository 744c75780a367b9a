/*
 * Reports how old the open receivable items are at a chosen ageing date. The period picks the
 * items by document date, while the separate ageing date feeds the two computed columns and the
 * heading. TFormqoARLRefReport asks for the columns, filter, ordering and group names through the
 * overrides here.
 */
#include "receivables/qoARLUmurPiutForm.h"

#include <QComboBox>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/qoDateText.h"
#include "foundation/query/qoSQLFormat.h"

TFormqoARLUmurPiut::TFormqoARLUmurPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRefReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoARLUmurPiut"));
    setWindowTitle(QStringLiteral("Laporan Umur Piutang"));
    SetPeriodCaptions(QStringLiteral("Transaksi Mulai Tgl :"), QStringLiteral("s/d Tgl :"));
    EditTglUmur = new TqoDateTimePicker(this);
    EditTglUmur->setObjectName(QStringLiteral("EditTglUmur"));
    EditTglUmur->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AddPeriodRow(QStringLiteral("Umur per Tgl :"), EditTglUmur);
}

// The choices are filled before the base's FormShow runs, so it finds the lists complete. Their
// order is a contract: OrderBy and SettingGroups go by the same positions.
void TFormqoARLUmurPiut::FormShow()
{
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal Transaksi"), QStringLiteral("Sales"), QStringLiteral("Customer")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems(
        {QStringLiteral("Tanggal Transaksi"), QStringLiteral("No. Bukti"), QStringLiteral("Kode "), QStringLiteral("Nama ")});
    TFormqoARLRefReport::FormShow();
    EditTglUmur->setDateTime(QDate::currentDate().startOfDay());
}

QStringList TFormqoARLUmurPiut::ExtraColumns() const
{
    // Not yet due before the due date itself; the age counts from the document's date, so an
    // item dated after the ageing date has a negative age.
    const QDate day = EditTglUmur->date();
    // For an item dated 1 March and due 31 March, an ageing date of 30 March gives BelumJT 1 and
    // UmurPiut 29; on 31 March they are 0 and 30.
    return {QStringLiteral("     , IF(%1, 1, 0) as BelumJT ").arg(SqlAfterDay(QStringLiteral("TableAll.TglJT"), day)),
            QStringLiteral("     , DATEDIFF(%1, TableAll.TglTRef) as UmurPiut ").arg(SqlDate(day))};
}

qoAR::TRefFilter TFormqoARLUmurPiut::Items() const
{
    // No due date limit is set, and the ageing date plays no part in choosing the items.
    return {.From = EditTglAwal->date(), .To = EditTglAkhir->date(), .DueBefore = {}, .Open = true};
}

QString TFormqoARLUmurPiut::OrderBy() const
{
    const QString t = QStringLiteral("TableAll.TglTRef"), b = QStringLiteral("TableAll.BuktiTRef");
    // An item without a salesman sorts under an empty code and name instead of NULL.
    const QString s = QStringLiteral("Coalesce(MSales.KdMSales, '')"), n = QStringLiteral("Coalesce(MSales.NmMSales, '')");
    const QString c = QStringLiteral("MCust.KdMCust"), cn = QStringLiteral("MCust.NmMCust");
    // Rows follow ComboBoxGroup and columns ComboBoxOrder: group Customer with order No. Bukti
    // takes row 2, column 1, which is customer code, number, date. The last two columns sort by
    // the customer, except in the Customer group, where they sort by the salesman.
    return Choice({
        {{t, b}, {t, b, t}, {t, c, t, b}, {t, cn, t, b}},
        {{s, t, b}, {s, b, t}, {s, c, t, b}, {s, cn, t, b}},
        {{c, t, b}, {c, b, t}, {c, s, t, b}, {c, n, t, b}},
    });
}

QStringList TFormqoARLUmurPiut::SettingGroups() const
{
    return {QStringLiteral("Tgl"), QStringLiteral("MSales"), QStringLiteral("MCust")};
}

void TFormqoARLUmurPiut::BeforeShow()
{
    ShowTemplate(QStringLiteral("qoARLUmurPiut"));
    SetPeriodText();
    SetText(QStringLiteral("MemoPeriode2"), QStringLiteral("Piutang per Tanggal ") +
                                                DateText(EditTglUmur->date(), QStringLiteral("d MMMM yyyy")));
}
