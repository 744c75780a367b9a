/*
 * Reports the open receivable items due up to a chosen day, by supplying TFormqoARLRefReport with
 * the item filter, the sort keys and the group names. The positions in the two lists filled by
 * FormShow are the indexes into OrderBy and SettingGroups, so a choice added or moved in one place
 * must be matched in the others.
 */
#include "receivables/qoARLPiutJTForm.h"

#include <QComboBox>

#include "forms/qoStdCtrls.h"
#include "foundation/qoDateText.h"
#include "foundation/query/qoSQLFormat.h"

TFormqoARLPiutJT::TFormqoARLPiutJT(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRefReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoARLPiutJT"));
    setWindowTitle(QStringLiteral("Laporan Piutang Jatuh Tempo"));
    HideStartDate();
    SetPeriodCaptions(QString(), QStringLiteral("Jatuh Tempo s/d Tgl :"));
}

void TFormqoARLPiutJT::FormShow()
{
    // Emptied first, so that showing the window again does not double the entries.
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal Jatuh tempo"), QStringLiteral("Sales"), QStringLiteral("Customer")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Tanggal Jatuh tempo"), QStringLiteral("Tanggal Transaksi"),
                             QStringLiteral("No. Bukti"), QStringLiteral("Kode "), QStringLiteral("Nama ")});
    TFormqoARLRefReport::FormShow();
}

// An end date of 31 January gives a DueBefore of 1 February.
qoAR::TRefFilter TFormqoARLPiutJT::Items() const
{
    // Every item due up to the end of that day, however long ago.
    return {.From = {}, .To = {}, .DueBefore = EditTglAkhir->date().addDays(1), .Open = true};
}

QString TFormqoARLPiutJT::OrderBy() const
{
    const QString jt = QStringLiteral("TableAll.TglJT"), t = QStringLiteral("TableAll.TglTRef"),
                  b = QStringLiteral("TableAll.BuktiTRef");
    const QString s = QStringLiteral("Coalesce(MSales.KdMSales, '')"), n = QStringLiteral("Coalesce(MSales.NmMSales, '')");
    const QString c = QStringLiteral("MCust.KdMCust"), cn = QStringLiteral("MCust.NmMCust");
    // Rows follow the group list, columns the order list: Sales with No. Bukti gives s, b, t. The
    // group's own key comes first to keep its rows together. "Kode " and "Nama " mean the
    // customer, except under the Customer group, where they mean the salesman.
    return Choice({
        {{jt, t, b}, {jt, t, b}, {jt, b, t}, {jt, c, t, b}, {jt, cn, t, b}},
        {{s, jt, t, b}, {s, t, b}, {s, b, t}, {s, c, t, b}, {s, cn, t, b}},
        {{c, jt, t, b}, {c, t, b}, {c, b, t}, {c, s, t, b}, {c, n, t, b}},
    });
}

QStringList TFormqoARLPiutJT::SettingGroups() const
{
    return {QStringLiteral("TglJT"), QStringLiteral("MSales"), QStringLiteral("MCust")};
}

void TFormqoARLPiutJT::BeforeShow()
{
    // The template is loaded before the text is set in its memo.
    ShowTemplate(QStringLiteral("qoARLPiutJT"));
    SetText(QStringLiteral("MemoPeriode"), QStringLiteral("Periode Jatuh Tempo s/d Tanggal ") +
                                               DateText(EditTglAkhir->date(), QStringLiteral("d MMMM yyyy")));
}
