/*
 * Gathers undelivered orders and due receivables and payables into one list with the days left to
 * each due date. FormShow decides which of the four parts are offered, from the registered sources
 * and the user's rights, and ticks their boxes from the stored settings. ReminderSQL then turns
 * each ticked and offered part into a SELECT and joins them with UNION ALL, so FormShow must have
 * run before a part can appear. A click on a box rebuilds the list, and the edit action opens the
 * reminder settings instead of a record.
 */
#include "shell/qoSYReminderForm.h"

#include <QAction>
#include "platform/data/qoDataGrid.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "forms/qoFormParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoSQLFormat.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYSettingReminderForm.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The menus whose rights open each part: purchase orders, sales orders, receivables due,
// payables due.
constexpr std::array<int, 4> kPartMenus = {211, 312, 364, 264};

// Builds the SELECT that makes one row of each order with open lines. The doc and who texts are
// spliced into column names: TPO gives BuktiTPO, TglTPO and IdTPO, MSup gives NmMSup and KdMSup.
// The due date is the document date plus DeliveryTime days.
QString ordersPart(const QString& jenis, const QString& lines, const QString& doc, const QString& who,
                   const QString& text, const QString& done1, const QString& done2)
{
    // What is still open of a line, with a missing quantity counted as 0: Qty 10 with 4 in done1
    // and 1 in done2 leaves 5.
    const QString open = QStringLiteral("TableAll.Qty - Coalesce(TableAll.") + done1 +
                         QStringLiteral(", 0) - Coalesce(TableAll.") + done2 + QStringLiteral(", 0)");
    // The six columns must keep the order used in openItemsPart, since UNION ALL matches them by
    // position. The open lines of an order are folded into one text, such as "PO Out belum
    // terkirim u/ brg Baut (5), Mur (3)", held to 500 characters. The condition tests for a
    // difference, not for a shortage, so a line of 10 with 12 delivered also stays and shows -2.
    return QStringLiteral("SELECT ") + SqlStr(jenis) + QStringLiteral(" as Jenis, TableAll.Bukti") + doc +
           QStringLiteral(" as BuktiTrans, TableAll.Tgl") + doc + QStringLiteral(" as TglTrans, ") + kCrLf +
           QStringLiteral("       Date_Add(TableAll.Tgl") + doc +
           QStringLiteral(", Interval TableAll.DeliveryTime day) as TglJT, ") + kCrLf +
           QStringLiteral("       Concat(Coalesce(TableAll.Nm") + who + QStringLiteral(", ''), ' - ', Coalesce(TableAll.Kd") +
           who + QStringLiteral(", '')) as SupCust, ") + kCrLf +
           QStringLiteral("       Cast(Concat(") + SqlStr(text) +
           QStringLiteral(", Group_Concat(Concat(' ', TableAll.NmMBrg, ' (', Format(") + open +
           QStringLiteral(", 0), ')'))) as Char(500)) as Keterangan ") + kCrLf +
           QStringLiteral("  FROM (") + lines + QStringLiteral(") TableAll ") + kCrLf +
           QStringLiteral(" WHERE TableAll.Void = 0 AND TableAll.Qty <> (Coalesce(TableAll.") + done1 +
           QStringLiteral(", 0) + Coalesce(TableAll.") + done2 + QStringLiteral(", 0)) ") + kCrLf +
           QStringLiteral(" GROUP BY TableAll.Id") + doc + QStringLiteral(" ") + kCrLf;
}

// Builds the SELECT that gives one row per open item, with the part's prefix in front of the
// item's own JenisTRef. The items query must supply the party's id under the name Id plus party,
// for example IdMCust.
QString openItemsPart(const QString& prefix, const QString& items, const QString& partyTable,
                      const QString& partyAlias, const QString& party, const QString& extraJoin,
                      const QString& text)
{
    // The outer joins keep an item whose party or currency row is missing; Coalesce then puts an
    // empty text in its place, because one NULL would blank the whole Concat. Saldo only decides
    // whether the item is listed, while the text shows Nominal: an item of 1000 with 200 still
    // open reads 1,000.00.
    return QStringLiteral("SELECT Concat(") + SqlStr(prefix) +
           QStringLiteral(", TableAll.JenisTRef) as Jenis, TableAll.BuktiTRef as BuktiTrans, ") +
           QStringLiteral("TableAll.TglTRef as TglTrans, TableAll.TglJT, ") + kCrLf +
           QStringLiteral("       Concat(Coalesce(") + partyAlias + QStringLiteral(".Nm") + party +
           QStringLiteral(", ''), ' - ', Coalesce(") + partyAlias + QStringLiteral(".Kd") + party +
           QStringLiteral(", '')) as SupCust, ") + kCrLf +
           QStringLiteral("       Concat(") + SqlStr(text) +
           QStringLiteral(", Coalesce(MCurrency.KdMCurrency, ''), ' ', Format(TableAll.Nominal, 2)) as Keterangan ") +
           kCrLf + QStringLiteral("  FROM (") + items + QStringLiteral(") TableAll ") + kCrLf + extraJoin +
           QStringLiteral("       LEFT OUTER JOIN ") + partyTable + QStringLiteral(" ") + partyAlias +
           QStringLiteral(" ON (TableAll.Id") + party + QStringLiteral(" = ") + partyAlias + QStringLiteral(".Id") +
           party + QStringLiteral(") ") + kCrLf +
           QStringLiteral("       LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TableAll.IdMCurrency = "
                          "MCurrency.IdMCurrency) ") +
           kCrLf + QStringLiteral(" WHERE TableAll.Saldo <> 0 ") + kCrLf;
}

}  // namespace

TFormqoSYReminder::TFormqoSYReminder(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                     const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Reminder"));
    // The order matters beyond the display: FormShow refers to SisaWaktu by its index 3, counted
    // from 0.
    DataSource->SetColumns({{QStringLiteral("No. Bukti"), QStringLiteral("BuktiTrans"), 1, 120},
                            {QStringLiteral("Tgl. Nota"), QStringLiteral("TglTrans"), 11, 80, QString(), Qt::AlignCenter},
                            {QStringLiteral("Jangka Waktu"), QStringLiteral("JangkaWaktu"), 3, 95},
                            {QStringLiteral("Sisa Waktu"), QStringLiteral("SisaWaktu"), 3, 80},
                            {QStringLiteral("Supplier / Customer"), QStringLiteral("SupCust"), 1, 200},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 350}});

    PanelFilter = new QWidget(this);
    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    PanelFilter->setAutoFillBackground(true);
    const auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, PanelFilter);
        b->setObjectName(QLatin1String(name));
        // The parts change, the filters the user set stay.
        connect(b, &QCheckBox::clicked, this, [this] {
            // Qt emits clicked for a user's click and not for setChecked, so ticking the boxes
            // from the settings starts no query; the flag also holds back a click that arrives
            // while FormShow is still at work.
            if (!settingUp_)
                RefreshLocate(QString(), QVariant());
        });
        return b;
    };
    CheckBoxPO = box("CheckBoxPO", QStringLiteral("PO Out Belum Terkirim"));
    CheckBoxSO = box("CheckBoxSO", QStringLiteral("PO In Belum Terkirim"));
    CheckBoxPiut = box("CheckBoxPiut", QStringLiteral("Piutang Jatuh Tempo"));
    CheckBoxHut = box("CheckBoxHut", QStringLiteral("Hutang Jatuh Tempo"));
    // Hidden boxes leave no gap: the row closes up to the left.
    auto* row = new QHBoxLayout(PanelFilter);
    row->setContentsMargins(8, 4, 8, 4);
    for (QCheckBox* b : boxes())
        row->addWidget(b);
    row->addStretch();
    // Inserting at the grid's own index pushes the grid down by one, which places the panel
    // directly above it.
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        main->insertWidget(main->indexOf(DBGrid), PanelFilter);

    LabelToday = new QLabel(PanelButton);
    LabelToday->setObjectName(QStringLiteral("LabelToday"));
    // Index 0 puts the date ahead of everything already in the button bar.
    if (auto* bar = qobject_cast<QBoxLayout*>(PanelButton->layout()))
        bar->insertWidget(0, LabelToday);
    resize(900, 520);
}

void TFormqoSYReminder::ApplyColors()
{
    TFormqoMaster::ApplyColors();
    qoPaintPanel(PanelFilter, Global->Setting->Color.FormLightColor);
}

// Finds the box's position and answers from offered_ at the same index; a box that is not one of
// the four gives false. Before FormShow has filled offered_, the answer says nothing about rights.
bool TFormqoSYReminder::Offered(const QCheckBox* Box) const
{
    const auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == Box)
            return offered_[i];
    return false;
}

void TFormqoSYReminder::FormShow()
{
    settingUp_ = true;
    AllowNew = false;
    AllowDelete = false;
    AllowEdit = true;
    ActionShow->setVisible(false);
    ActionEdit->setText(QStringLiteral("&Setting"));
    ButtonEdit->setText(ActionEdit->text());
    const QDate today = QDate::currentDate();
    LabelToday->setText(QStringLiteral("Tanggal : ") + DateText(today, QStringLiteral("d MMMM yyyy")));

    const TReminderSources& sources = ReminderSources();
    // A std::function converts to false while it is empty, so this records which modules have
    // filled their source.
    const std::array<bool, 4> present = {bool(sources.PurchaseOrderLines), bool(sources.SalesOrderLines),
                                         bool(sources.ReceivableOpenItems), bool(sources.PayableOpenItems)};
    TDBSettingInfo& s = *Global->SettingInfo;
    const std::array<int, 4> stored = {s.GetReminderShowPOOut(), s.GetReminderShowPOIn(),
                                       s.GetReminderShowPiutJT(), s.GetReminderShowHutJT()};
    const auto all = boxes();
    for (size_t i = 0; i < all.size(); ++i) {
        // The arrays present, stored, kPartMenus and offered_ share one index with boxes():
        // purchase orders, sales orders, receivables, payables. A new part or a changed order has
        // to be carried through all of them.
        offered_[i] = present[i] && DBUser->HasAnyRight(ActiveUser, kPartMenus[i]);
        all[i]->setVisible(offered_[i]);
        // Only a stored 1 ticks the box. This also happens to a hidden box, which is why
        // ReminderSQL tests offered_ besides the tick.
        all[i]->setChecked(stored[i] == 1);
    }

    // Both filters and the sort order use column 3, SisaWaktu, so the two operators together
    // describe a range of days left. With a stored default of 7 the upper condition is SisaWaktu
    // <= 7, which keeps an item due in 5 days and drops one due in 10.
    DefaultFilterFieldIdx1 = 3;
    DefaultFilterFieldIdx2 = 3;
    DefaultOrderFieldIdx = 3;
    PresetOperator1 = QStringLiteral(">=");
    PresetOperator2 = QStringLiteral("<=");
    PresetNumber2 = s.GetReminderSisaWaktuDefault();
    // Called after the rights, boxes and presets are in place, so that the base starts from them,
    // and before settingUp_ is released.
    TFormqoMaster::FormShow();
    settingUp_ = false;
}

// Joins the chosen parts and works out the day counts around them. A document of 1 March due on 31
// March has a JangkaWaktu of 30; with Today at 25 March its SisaWaktu is 6, and on 3 April it is
// -3, so overdue items are negative.
QString TFormqoSYReminder::ReminderSQL(const QDate& Today)
{
    const TReminderSources& sources = ReminderSources();
    QStringList parts;
    QString lines;
    // The builder stands last in the condition because it may prepare temporary tables and because
    // calling an empty source would throw; offered_ is true only where FormShow found it filled.
    // When it answers false, just this part is left out and the others still show. The same lines
    // variable serves each part in turn, as its text is copied into the part at once.
    if (CheckBoxPO->isChecked() && offered_[0] && sources.PurchaseOrderLines(Global, lines))
        parts << ordersPart(QStringLiteral("PPO"), lines, QStringLiteral("TPO"), QStringLiteral("MSup"),
                            QStringLiteral("PO Out belum terkirim u/ brg"), QStringLiteral("QtyLPB"),
                            QStringLiteral("QtyBeli"));
    if (CheckBoxSO->isChecked() && offered_[1] && sources.SalesOrderLines(Global, lines))
        parts << ordersPart(QStringLiteral("RSO"), lines, QStringLiteral("TSO"), QStringLiteral("MCust"),
                            QStringLiteral("PO In belum terkirim u/ brg"), QStringLiteral("QtySJ"),
                            QStringLiteral("QtyJual"));
    if (CheckBoxPiut->isChecked() && offered_[2] && sources.ReceivableOpenItems(Global, lines))
        parts << openItemsPart(QStringLiteral("RBP"), lines, QStringLiteral("qoARMCust"), QStringLiteral("MCust"),
                               QStringLiteral("MCust"),
                               QStringLiteral("       LEFT OUTER JOIN qoARMSales MSales ON (TableAll.IdMSales = "
                                              "MSales.IdMSales) ") + kCrLf,
                               QStringLiteral("Piutang jatuh tempo "));
    if (CheckBoxHut->isChecked() && offered_[3] && sources.PayableOpenItems(Global, lines))
        parts << openItemsPart(QStringLiteral("PBH"), lines, QStringLiteral("qoAPMSup"), QStringLiteral("MSup"),
                               QStringLiteral("MSup"), QString(), QStringLiteral("Hutang jatuh tempo "));
    const QString today = SqlDate(Today);
    if (parts.isEmpty())
        parts << QStringLiteral("SELECT '' as Jenis , '' as BuktiTrans, Cast(") + today +
                     QStringLiteral(" as DateTime) as TglTrans, Cast(") + today +
                     QStringLiteral(" as DateTime) as TglJT, '' as SupCust, '' as Keterangan ") + kCrLf;
    // The term runs from the document date to the due date.
    return QStringLiteral("SELECT Jenis , BuktiTrans, TglTrans, TglJT, ") + kCrLf +
           QStringLiteral("       Cast(DateDiff(TglJT, TglTrans) as Signed) as JangkaWaktu , ") + kCrLf +
           QStringLiteral("       Cast(DateDiff(TglJT, ") + today + QStringLiteral(") as Signed) as SisaWaktu, ") +
           kCrLf + QStringLiteral("       SupCust, Keterangan ") + kCrLf + QStringLiteral("  FROM ( ") +
           parts.join(QStringLiteral("UNION ALL ") + kCrLf) + QStringLiteral(") TableReminder");
}

void TFormqoSYReminder::GetSQL(QStringList& SQL)
{
    SQL.clear();
    // Takes the date anew each time the query is built, so the days left follow the calendar while
    // the window stays open.
    SQL << ReminderSQL(QDate::currentDate());
}

void TFormqoSYReminder::OpenRecord(int Mode)
{
    TFormqoMaster::OpenRecord(Mode);
    // Only Setting opens the settings, and only for a user who may change them.
    if (Mode != 2 || !DBUser->CanEdit(ActiveUser, MenuId))
        return;
    // The unique_ptr destroys the dialog when the function ends; without it the dialog would live
    // on as a child of this window until that is closed.
    std::unique_ptr<TFormqoSYSettingReminder> form(
        CreateForm<TFormqoSYSettingReminder>(this, Global, ActiveUser, MenuId));
    form->exec();
}

void TFormqoSYReminder::EnableActions()
{
    // The base goes first because the line below must have the last word on ActionEdit. OpenRecord
    // tests the same right again, so the action's state is not the only guard.
    TFormqoMaster::EnableActions();
    // Also on an empty list, but never without the right to change the settings.
    ActionEdit->setEnabled(DBUser->CanEdit(ActiveUser, MenuId));
}
