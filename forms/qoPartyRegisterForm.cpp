/*
 * Lets the user choose a kind of document and filters, and turns them into the report's SQL. The
 * kind chosen in ComboBoxJenis decides the statements, the template, the caption of group box 2
 * and the number picker, all through Jenis(). The constructor builds the controls and pickers,
 * FormShow fills the lists, and the Get...SQL methods read the controls when they are called.
 */
#include "forms/qoPartyRegisterForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"

// Side is kept as a reference, so the caller's object has to outlive the window.
TFormqoPartyRegister::TFormqoPartyRegister(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           const TqoRegisterSide& Side_)
    : TFormqoReport(Owner, Global, User, MenuId), Side(Side_)
{
    setObjectName(Side.Name);
    setWindowTitle(Side.Title);
    GroupBox1->setTitle(Side.Party);
    // The drop-down is still empty here, so the caption comes from Side.First.
    AsNumberGroup(GroupBox2, Side.Kinds.at(Side.First).Caption);
    CheckBoxShowVoid = new QCheckBox(QStringLiteral("Tampilkan Transaksi Void"), this);
    CheckBoxShowVoid->setObjectName(QStringLiteral("CheckBoxShowVoid"));
    FilterBox()->addWidget(CheckBoxShowVoid);

    ComboBoxJenis = new QComboBox(this);
    ComboBoxJenis->setObjectName(QStringLiteral("ComboBoxJenis"));
    if (auto* setting = ShapeSetting->findChild<QGridLayout*>()) {
        setting->addWidget(new QLabel(QStringLiteral("Tampilkan :"), this), 2, 0);
        setting->addWidget(ComboBoxJenis, 2, 1);
    }
    connect(ComboBoxJenis, &QComboBox::currentIndexChanged, this, [this] { ComboBoxJenisChange(); });

    const TLookupOf party = Side.PartyPicker(this, Global);
    AddPicker(EditKode1, ButtonBrowseKode1, party, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, party, 1, true);
    for (const TqoRegisterKind& k : Side.Kinds)
        Documents_ << k.Picker(this, Global);
    // The kind is looked up when the picker is asked for, so it follows the drop-down; Documents_
    // has the order of Side.Kinds.
    AddPicker(EditKode2, ButtonBrowseKode2, [this] { return Documents_.at(Jenis())(); }, 0);
}

// Clearing the drop-down gives index -1 and still fires its change signal; falling back to
// Side.First keeps kind() within the list, provided First is a valid index.
int TFormqoPartyRegister::Jenis() const
{
    const int i = ComboBoxJenis->currentIndex();
    return i >= 0 && i < Side.Kinds.size() ? i : Side.First;
}

// Each show starts again from the default kind; the lists are cleared first, or a second show
// would double their entries.
void TFormqoPartyRegister::FormShow()
{
    ComboBoxJenis->clear();
    for (const TqoRegisterKind& k : Side.Kinds)
        ComboBoxJenis->addItem(k.Caption);
    ComboBoxJenis->setCurrentIndex(Side.First);
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal"), Side.Party});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    TFormqoReport::FormShow();
}

void TFormqoPartyRegister::ComboBoxJenisChange()
{
    GroupBox2->setTitle(kind().Caption);
}

// For the suffix "TDPCust" the documents are selected as TDPCust and the lines as TDPCustD, both
// filtered on TglTDPCust. Each wrapped statement therefore has to supply Void, the partner's code
// and name, and the number and date columns. A ticked box selects void documents alone, not both
// sorts.
QString TFormqoPartyRegister::registerSql(const QString& Statement, bool Header) const
{
    const TqoRegisterKind& k = kind();
    const QString bukti = QStringLiteral("Bukti") + k.Suffix, tgl = QStringLiteral("Tgl") + k.Suffix;
    QStringList sql{QStringLiteral("SELECT * FROM ( \n") + Statement + QStringLiteral(") ") + k.Suffix +
                        (Header ? QString() : QStringLiteral("D")),
                    QStringLiteral("WHERE Void = ") + SqlBool(CheckBoxShowVoid->isChecked())};
    AddLikeFilter(sql, QStringLiteral("  AND Kd") + Side.Alias + QStringLiteral(" like "), EditKode1->text());
    AddLikeFilter(sql, QStringLiteral("  AND Nm") + Side.Alias + QStringLiteral(" like "), EditNama1->text());
    if (Header)
        AddLikeFilter(sql, QStringLiteral("  AND ") + bukti + QStringLiteral(" like "), EditKode2->text());
    sql << DateRangeLine(tgl, EditTglAwal->date(), EditTglAkhir->date())
        << OrderLine({QStringLiteral("Kd") + Side.Alias}, bukti, tgl);
    return sql.join(u'\n');
}

void TFormqoPartyRegister::GetMasterSQL(QStringList& Sql)
{
    Sql << registerSql(kind().List(), true);
}

void TFormqoPartyRegister::GetDetail1SQL(QStringList& Sql)
{
    Sql << registerSql(kind().Lines(), false);
}

// Sql stays untouched when Means is unset, as calling an empty std::function throws.
void TFormqoPartyRegister::GetDetail2SQL(QStringList& Sql)
{
    // Only a payment has means of payment.
    if (kind().Means)
        Sql << registerSql(kind().Means(), false);
}

void TFormqoPartyRegister::GetSettingSQL(QStringList& Sql)
{
    // Index 1 groups by partner, giving for example 'MCust'; any other index, even -1, gives
    // 'Tgl'.
    Sql << QStringLiteral("SELECT ") +
               SqlStr(ComboBoxGroup->currentIndex() == 1 ? Side.Alias : QStringLiteral("Tgl")) +
               QStringLiteral(" as SettingGroup ")
        << QStringLiteral("     , ") + SqlStr(Side.BaseCurrencyCode(Global)) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoPartyRegister::BeforeShow()
{
    LoadTemplateOrBuiltIn(kind().Template);
    SetCompanyTexts();
    SetPeriodText();
}
