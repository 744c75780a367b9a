/*
 * Reports the giros of one register, incoming or outgoing, by their status against a due-date
 * limit. Filter() reads the register from the option buttons, and side() and shapeOf() turn it
 * into the column names, captions and template used everywhere else. The combo boxes carry meaning
 * by position: the status index is matched with constants, while the group and order indexes pick
 * sort keys from arrays, so item lists and arrays must change together. GetSettingSQL reports the
 * same group that GetMasterSQL sorts by.
 */
#include "cashbank/qoKBLStatusGiroForm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "cashbank/qoKBMGiro.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"

namespace {

// What the two registers' reports differ in, beyond their giro tables: the group keys and
// setting values (due date, party, bank or own account) and the template.
struct TStatusShape {
    // Used without a table name in the filters and the order, so the register's list query must
    // return columns of exactly these names.
    QString PartyKode, DrawnOnKode;        // "KdMCust", "KdMBank"
    // Sent as the value of SettingGroup by GetSettingSQL; these are texts, not columns.
    QString PartySetting, DrawnOnSetting;  // "MCust", "MBank"
    // Shown as items of the group and order lists; the party's also heads the second filter group.
    QString PartyItem, DrawnOnItem;        // "Customer", "Bank"
    QString Template;
};

// Both shapes are static, built on the first call and kept, so the returned reference stays valid.
// Filter 0 is the incoming register and any other value the outgoing one.
const TStatusShape& shapeOf(int Filter)
{
    static const TStatusShape masuk{"KdMCust", "KdMBank", "MCust", "MBank", "Customer", "Bank", "qoKBLStatusGiroM"};
    static const TStatusShape keluar{"KdMSup", "KdMRek", "MSup", "MRek", "Supplier", "Rekening", "qoKBLStatusGiroK"};
    return Filter == 0 ? masuk : keluar;
}

}  // namespace

TFormqoKBLStatusGiro::TFormqoKBLStatusGiro(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMGiroM(new TDBMGiroM(this, Global)),
      DBMGiroK(new TDBMGiroK(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMSup(new TDBMSup(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBLStatusGiro"));
    setWindowTitle(QStringLiteral("Laporan Status Giro"));

    RadioGroupFilter = new QGroupBox(QStringLiteral("Tampilkan"), this);
    RadioGroupFilter->setObjectName(QStringLiteral("RadioGroupFilter"));
    auto* buttons = new QButtonGroup(RadioGroupFilter);
    auto* row = new QHBoxLayout(RadioGroupFilter);
    RadioGiroMasuk = new QRadioButton(QStringLiteral("Giro Masuk"), RadioGroupFilter);
    RadioGiroMasuk->setObjectName(QStringLiteral("RadioGiroMasuk"));
    RadioGiroKeluar = new QRadioButton(QStringLiteral("Giro Keluar"), RadioGroupFilter);
    RadioGiroKeluar->setObjectName(QStringLiteral("RadioGiroKeluar"));
    // The ids repeat the values of Filter(): 0 incoming, 1 outgoing.
    buttons->addButton(RadioGiroMasuk, 0);
    buttons->addButton(RadioGiroKeluar, 1);
    row->addWidget(RadioGiroMasuk);
    row->addWidget(RadioGiroKeluar);
    row->addStretch();
    // idClicked answers a user's click but not setChecked, which is why SetFilter calls
    // filterClicked itself.
    connect(buttons, &QButtonGroup::idClicked, this, [this] { filterClicked(); });

    ComboBoxStatusGiro = new QComboBox(this);
    ComboBoxStatusGiro->setObjectName(QStringLiteral("ComboBoxStatusGiro"));
    auto* status = new QGridLayout;
    status->addWidget(new QLabel(QStringLiteral("Status Giro :"), this), 0, 0);
    status->addWidget(ComboBoxStatusGiro, 0, 1);
    status->setColumnStretch(1, 1);
    // The cast is not checked at run time: it relies on ShapeFilter having a box layout, which
    // insertWidget and addLayout need. The register choice goes to the top and the status row to
    // the bottom.
    auto* filters = static_cast<QBoxLayout*>(ShapeFilter->layout());
    filters->insertWidget(0, RadioGroupFilter);
    filters->addLayout(status);

    // The due-date limit alone: the start stays at the base's default, for the period text.
    HideStartDate();

    // The giro pickers by number and name, the party's by code and name, of the register shown.
    const auto giro = [this] { return Filter() == 0 ? DBMGiroM->Browse() : DBMGiroK->Browse(); };
    const auto party = [this] { return Filter() == 0 ? DBMCust->Browse() : DBMSup->Browse(); };
    // Both lookups ask Filter() when called, so switching the register needs no new pickers. The
    // giro's number and name are columns 1 and 2, the party's code and name columns 0 and 1.
    AddPicker(EditKode1, ButtonBrowseKode1, giro, 1);
    AddPicker(EditNama1, ButtonBrowseNama1, giro, 2, true);
    AddPicker(EditKode2, ButtonBrowseKode2, party, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, party, 1, true);
}

// Counts as incoming when neither button is checked.
int TFormqoKBLStatusGiro::Filter() const { return RadioGiroKeluar->isChecked() ? 1 : 0; }

// Any Item other than 1 selects the incoming register. Use this to change the register from code,
// so that the captions and lists follow.
void TFormqoKBLStatusGiro::SetFilter(int Item)
{
    (Item == 1 ? RadioGiroKeluar : RadioGiroMasuk)->setChecked(true);
    filterClicked();
}

const TqoGiroSide& TFormqoKBLStatusGiro::side() const
{
    return Filter() == 0 ? TqoGiroSide::Masuk() : TqoGiroSide::Keluar();
}

void TFormqoKBLStatusGiro::FormShow()
{
    // Cleared first because the form can be shown more than once and the items would pile up.
    // Their order has to agree with the status constants tested in GetMasterSQL.
    ComboBoxStatusGiro->clear();
    ComboBoxStatusGiro->addItems({QStringLiteral("Semua"), QStringLiteral("Belum Jatuh Tempo"),
                                  QStringLiteral("Sudah Jatuh Tempo/Belum Cair"), QStringLiteral("Sudah Cair"),
                                  QStringLiteral("Giro Tolakan")});
    SetFilter(0);
    TFormqoReport::FormShow();
    // The default status and today's date as the limit are set after the base's FormShow, so they
    // replace whatever it put there.
    ComboBoxStatusGiro->setCurrentIndex(BelumCair);
    EditTglAkhir->setDateTime(QDate::currentDate().startOfDay());
}

// Two of the group items and two of the order items name the party and the bank or account, which
// differ by register, so both lists are rebuilt. The user's group and order go back to the first
// item on each switch.
void TFormqoKBLStatusGiro::filterClicked()
{
    const TStatusShape& s = shapeOf(Filter());
    GroupBox1->setTitle(QStringLiteral("No. ") + side().Label);
    GroupBox2->setTitle(s.PartyItem);
    ComboBoxGroup->clear();
    // The same sequence as keys in GetMasterSQL and values in GetSettingSQL.
    ComboBoxGroup->addItems({QStringLiteral("Jatuh Tempo"), s.PartyItem, s.DrawnOnItem});
    ComboBoxOrder->clear();
    // The same sequence as orders in GetMasterSQL.
    ComboBoxOrder->addItems({QStringLiteral("No. Giro"), QStringLiteral("Jatuh Tempo"), s.PartyItem, s.DrawnOnItem});
    ComboBoxGroup->setCurrentIndex(0);
    ComboBoxOrder->setCurrentIndex(0);
}

void TFormqoKBLStatusGiro::GetMasterSQL(QStringList& Sql)
{
    const TqoGiroSide& g = side();
    const TStatusShape& s = shapeOf(Filter());
    QString list;
    // The register's own list query becomes the inner table, so the conditions and the order below
    // can name its output columns directly.
    if (Filter() == 0)
        DBMGiroM->BuildListSql(true, true, -1, QString(), -1, list);
    else
        DBMGiroK->BuildListSql(true, true, -1, QString(), -1, list);
    Sql << QStringLiteral("SELECT TableAll.* ") << QStringLiteral("FROM ( ") << list << QStringLiteral(") TableAll ")
        << QStringLiteral("WHERE (1 = 1) ");
    // A blank filter adds nothing, so a giro without a party still shows.
    AddLikeFilter(Sql, QStringLiteral("  AND ") + g.KodeField + QStringLiteral(" like "), EditKode1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND ") + g.NamaField + QStringLiteral(" like "), EditNama1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND ") + s.PartyKode + QStringLiteral(" like "), EditKode2->text());
    AddLikeFilter(Sql, QStringLiteral("  AND ") + g.PartyNama + QStringLiteral(" like "), EditNama2->text());
    const QDate limit = EditTglAkhir->date();
    // The date limit matters to the first two cases only; cleared and bounced giros are listed
    // whatever their due date.
    switch (ComboBoxStatusGiro->currentIndex()) {
    case BelumJatuhTempo:
        Sql << QStringLiteral("  AND (") + SqlAfterDay(QStringLiteral("TglJT"), limit) + QStringLiteral(") ");
        break;
    case BelumCair:
        // Due by the limit and still open: neither cleared nor bounced.
        Sql << QStringLiteral("  AND (") + SqlUpToDay(QStringLiteral("TglJT"), limit) + QStringLiteral(") AND (IsCair = ") + SqlBool(false) +
                   QStringLiteral(") AND (IsTolak = ") + SqlBool(false) + QStringLiteral(") ");
        break;
    case SudahCair:
        // A bounced giro also carries IsCair, as the next case shows, so IsTolak must be tested to
        // keep it out of the cleared ones.
        Sql << QStringLiteral("  AND (IsCair = ") + SqlBool(true) + QStringLiteral(") AND (IsTolak = ") +
                   SqlBool(false) + QStringLiteral(") ");
        break;
    case GiroTolakan:
        Sql << QStringLiteral("  AND (IsCair = ") + SqlBool(true) + QStringLiteral(") AND (IsTolak = ") +
                   SqlBool(true) + QStringLiteral(") ");
        break;
    // Semua ends here and adds no condition, so the limit does not narrow it either.
    default:
        break;
    }
    // The group key always leads the order, so the rows of one group stay together.
    const QString keys[] = {QStringLiteral("TglJT"), s.PartyKode, s.DrawnOnKode};
    // Each entry starts with a comma because it is appended to the group key. Incoming giros
    // grouped and ordered by customer give KdMCust, KdMCust, TglJT and the giro number; the
    // repeated key changes nothing. The number comes last in every entry, to settle ties.
    const QString orders[] = {QStringLiteral(", ") + g.KodeField,
                              QStringLiteral(", TglJT, ") + g.KodeField,
                              QStringLiteral(", ") + s.PartyKode + QStringLiteral(", TglJT, ") + g.KodeField,
                              QStringLiteral(", ") + s.DrawnOnKode + QStringLiteral(", TglJT, ") + g.KodeField};
    // qBound keeps the index within the arrays: an empty combo box returns -1, which becomes 0,
    // the due date.
    Sql << QStringLiteral("  ORDER BY ") + keys[qBound(0, ComboBoxGroup->currentIndex(), 2)] +
               orders[qBound(0, ComboBoxOrder->currentIndex(), 3)];
}

// Returns one row holding a constant, for example 'MCust' when incoming giros are grouped by
// customer. The index is bounded as in GetMasterSQL, so the setting and the order of the rows
// agree.
void TFormqoKBLStatusGiro::GetSettingSQL(QStringList& Sql)
{
    const TStatusShape& s = shapeOf(Filter());
    const QString values[] = {QStringLiteral("TglJT"), s.PartySetting, s.DrawnOnSetting};
    Sql << QStringLiteral("SELECT ") + SqlStr(values[qBound(0, ComboBoxGroup->currentIndex(), 2)]) +
               QStringLiteral(" as SettingGroup ");
}

void TFormqoKBLStatusGiro::BeforeShow()
{
    // The template follows the register, as the party and bank or account columns have different
    // names in each.
    LoadTemplateOrBuiltIn(shapeOf(Filter()).Template);
    SetCompanyTexts();
    SetPeriodText();
}
