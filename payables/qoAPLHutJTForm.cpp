/*
 * Builds the report of open payable items that fall due up to a chosen end date. FormShow fills
 * the choice boxes, and the two SQL methods later read them by position, so the entries there and
 * the lookup tables here must keep the same order. GetMasterSQL wraps the item query of DBTRef in
 * an outer select that adds supplier, currency and rate, then filters and sorts it. GetSettingSQL
 * passes the chosen grouping and the default currency code as a separate one-row query.
 */
#include "payables/qoAPLHutJTForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "parties/qoAPMSup.h"
#include "payables/qoAPTRef.h"

// The order of the pickers decides what the boxes mean: the first fills the supplier boxes, read
// in GetMasterSQL as EditKode1 and EditNama1, the second the currency boxes EditKode2 and
// EditNama2. Swapping them would filter suppliers by a currency code.
TFormqoAPLHutJT::TFormqoAPLHutJT(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBTRef(new qoAP::TDBTRef(this, Global, true)),
      DBMSup(new TDBMSup(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPLHutJT"));
    setWindowTitle(QStringLiteral("Laporan Hutang Jatuh Tempo"));
    HideStartDate();
    SetPeriodCaptions(QString(), QStringLiteral("Jatuh Tempo s/d Tgl :"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    GroupBox2->setTitle(QStringLiteral("Mata Uang"));
    ComboBoxJenis = NewKindChoice();
    const auto supplier = [this] { return DBMSup->Browse(); };
    const auto currency = [this] { return DBMCurrency->Browse(); };
    AddGroupPickers(supplier, currency);
}

void TFormqoAPLHutJT::FormShow()
{
    // Clearing before filling keeps a second show of the form from doubling the entries.
    ComboBoxJenis->clear();
    ComboBoxJenis->addItems({QStringLiteral("Semua"), QStringLiteral("Pembelian"), QStringLiteral("Retur Pembelian"),
                             QStringLiteral("CN/DN Hutang")});
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal Jatuh tempo"), QStringLiteral("Supplier"), QStringLiteral("Mata Uang")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Tanggal Jatuh tempo"), QStringLiteral("Tanggal Transaksi"), QStringLiteral("No. Bukti"),
                             QStringLiteral("Kode Supplier"), QStringLiteral("Nama Supplier")});
    TFormqoReport::FormShow();
    // Entry 0, "Semua", adds no condition on the kind of item.
    ComboBoxJenis->setCurrentIndex(0);
}

// Appends one complete statement to Sql, or nothing when LastKept fails. The due limit is the day
// after the end date: for 31 January, DueBefore is 1 February.
void TFormqoAPLHutJT::GetMasterSQL(QStringList& Sql)
{
    // Every item due up to the end of that day, however long ago; the supplier boxes narrow
    // the items inside the union too.
    qoAR::TRefFilter items{.From = {}, .To = {}, .DueBefore = EditTglAkhir->date().addDays(1), .Open = true};
    QStringList party;
    AddLikeFilter(party, QStringLiteral(" AND KdMSup like "), EditKode1->text());
    AddLikeFilter(party, QStringLiteral(" AND NmMSup like "), EditNama1->text());
    // Each party fragment starts with " AND ", so a condition has to stand before it. With both
    // boxes blank, Party stays unset.
    if (!party.isEmpty())
        items.Party = QStringLiteral("Hapus = 0") + party.join(QString());
    // The values LastKept puts in kept go into the item query, so without them no statement is
    // built.
    TClosing kept;
    if (!DBTRef->LastKept(kept))
        return;
    // The left joins keep an item that has no currency or rate row: its currency reads as empty
    // text, its rate as 1 and the rate's date as 1 January 2000. The two-argument arg call fills
    // both places in one pass, so a percent sign in the currency code is not taken for a
    // placeholder.
    QStringList sql{QStringLiteral("SELECT TableAll.* "),
                    QStringLiteral("     , MSup.KdMSup, MSup.NmMSup "),
                    QStringLiteral("     , Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency "),
                    QStringLiteral("     , Coalesce(TKurs.TglTKurs, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglKurs "),
                    QStringLiteral("     , Coalesce(TKurs.Kurs, 1) as NilaiKurs "),
                    QStringLiteral("     , %1 as IdMCurrencyDefault, %2 as KdMCurrencyDefault ")
                        .arg(SqlInt(DBMCurrency->DefaultId()), SqlStr(DBMCurrency->DefaultCode())),
                    QStringLiteral("FROM ( ") + DBTRef->BuildRefSqlOf(items, kept) +
                        QStringLiteral(") TableAll "),
                    QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (TableAll.IdMSup = MSup.IdMSup) "),
                    QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TableAll.IdMCurrency = MCurrency.IdMCurrency) "),
                    QStringLiteral("LEFT OUTER JOIN (") + TDBTKurs::RateAtSql(EditTglAkhir->date()) +
                        QStringLiteral(") TKurs ON (TableAll.IdMCurrency = TKurs.IdMCurrency) "),
                    QStringLiteral("WHERE TableAll.Saldo <> 0 ")};
    // A blank box adds nothing; an item whose currency row is missing stays unless a currency
    // is asked for.
    if (!EditKode2->text().trimmed().isEmpty() || !EditNama2->text().trimmed().isEmpty()) {
        AddLikeFilter(sql, QStringLiteral("  AND MCurrency.KdMCurrency like "), EditKode2->text());
        AddLikeFilter(sql, QStringLiteral("  AND MCurrency.NmMCurrency like "), EditNama2->text());
        // This stands inside the condition because a missing currency row gives NULL here, and
        // NULL = 0 would drop the item even when no currency was asked for.
        sql << QStringLiteral("  AND MCurrency.Hapus = 0");
    }
    AddLikeFilter(sql, QStringLiteral("  AND MSup.KdMSup like "), EditKode1->text());
    AddLikeFilter(sql, QStringLiteral("  AND MSup.NmMSup like "), EditNama1->text());
    // This is applied without condition, so an item whose supplier row is missing or has Hapus set
    // drops out despite the left join.
    sql << QStringLiteral("  AND MSup.Hapus = 0");
    // Indexed by the position in ComboBoxJenis; entry 1, "Pembelian", covers the two kinds S and
    // T. A box with no selection gives -1 and, like 0, adds no condition.
    static const char* const kinds[] = {"", "  AND (TableAll.JenisTRef = 'S' OR TableAll.JenisTRef = 'T')",
                                        "  AND (TableAll.JenisTRef = 'R')", "  AND (TableAll.JenisTRef = 'K')"};
    if (const int k = ComboBoxJenis->currentIndex(); k > 0 && k < 4)
        sql << QLatin1String(kinds[k]);
    const QString jt = QStringLiteral("TableAll.TglJT"), t = QStringLiteral("TableAll.TglTRef"),
                  b = QStringLiteral("TableAll.BuktiTRef"), c = QStringLiteral("MSup.KdMSup"), n = QStringLiteral("MSup.NmMSup"),
                  m = QStringLiteral("MCurrency.KdMCurrency");
    // The row is the grouping and the column the ordering. The group's key comes first in each
    // list, so the rows of a group arrive together. Grouping 1 with ordering 2 gives MSup.KdMSup,
    // TableAll.BuktiTRef, TableAll.TglTRef.
    const QList<QList<QStringList>> order{
        {{jt, t, b}, {jt, t, b}, {jt, b, t}, {jt, c, t, b}, {jt, n, t, b}},
        {{c, jt, t, b}, {c, t, b}, {c, b, t}, {c, c, t, b}, {c, n, t, b}},
        {{m, jt, t, b}, {m, t, b}, {m, b, t}, {m, c, t, b}, {m, n, t, b}},
    };
    // A box without a selection returns -1, which the bound turns into 0, the due date.
    const QList<QStringList> row = order.value(qBound(0, ComboBoxGroup->currentIndex(), 2));
    sql << QStringLiteral("ORDER BY ") + row.value(qBound(0, ComboBoxOrder->currentIndex(), 4)).join(QStringLiteral(", "));
    Sql << sql;
}

void TFormqoAPLHutJT::GetSettingSQL(QStringList& Sql)
{
    // In the order of ComboBoxGroup and of the rows of the order table in GetMasterSQL: choice 2
    // sorts by currency and reports MCurr. A new grouping needs an entry in all three.
    static const char* const groups[] = {"TglJT", "MSup", "MCurr"};
    Sql << QStringLiteral("SELECT ") + SqlStr(QLatin1String(groups[qBound(0, ComboBoxGroup->currentIndex(), 2)])) +
               QStringLiteral(" as SettingGroup, ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault");
}

void TFormqoAPLHutJT::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoAPLHutJT"));
    SetCompanyTexts();
    SetPeriodText();
}
