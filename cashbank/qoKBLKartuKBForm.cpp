/*
 * Runs the ledger-card window for four kinds of account, chosen by option button. The kind decides
 * the captions, order items, pickers and template, and GetMasterSQL packs it with the editors'
 * texts into a TKartuKBFilter for KartuKBReportSql. The pickers are bound to the kind at the
 * moment they are set, so RadioGroupFilterClick has to run after each change of the choice,
 * including one made by code as in FormShow.
 */
#include "cashbank/qoKBLKartuKBForm.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBLKartuKB.h"
#include "cashbank/qoKBMBank.h"
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRek.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"

namespace {

// What the choice sets, in the order of the option buttons.
struct TKartuChoice {
    const char* Caption;
    const char* Group1;
    const char* Group2;
    // Order1 is the order by code and Order2 by name; GetMasterSQL takes combo index 1 as ByName,
    // so they cannot trade places.
    const char* Order1;
    const char* Order2;
    const char* Template;
};

// The position of a row is both the button's position and the value of TKartuKBKind: row 2 is
// "Giro Masuk" and TKartuKBKind::GiroMasuk is 2. A new kind must take the same place in both.
const TKartuChoice kChoices[] = {
    {"Kas", "Kas", "", "Kode Kas", "Nama Kas", "qoKBLKartuKas"},
    {"Bank", "Rekening", "Bank", "No. Rekening", "Nama", "qoKBLKartuBank"},
    {"Giro Masuk", "Giro Masuk", "Customer", "No. Giro", "Nama", "qoKBLKartuGiroM"},
    {"Giro Keluar", "Giro Keluar", "Supplier", "No. Giro", "Nama", "qoKBLKartuGiroK"},
};

}  // namespace

TFormqoKBLKartuKB::TFormqoKBLKartuKB(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMKas(new TDBMKas(this, Global)),
      DBMBank(new TDBMBank(this, Global)),
      DBMRek(new TDBMRek(this, Global)),
      DBMGiroM(new TDBMGiroM(this, Global)),
      DBMGiroK(new TDBMGiroK(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMSup(new TDBMSup(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBLKartuKB"));
    setWindowTitle(QStringLiteral("Kartu Kas / Bank / Giro"));
    QStringList items;
    for (const TKartuChoice& c : kChoices)
        items << QString::fromUtf8(c.Caption);
    // Must come before setPickers, which reads the choice from RadioButtons.
    RadioGroupFilter = NewOptionGroup(QStringLiteral("Tampilkan"), items, RadioButtons, [this] { RadioGroupFilterClick(); });

    EditKeterangan = NewFilterEdit("EditKeterangan");
    auto* note = new QGridLayout;
    note->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), 0, 0);
    note->addWidget(EditKeterangan, 0, 1);
    FilterBox()->addLayout(note);
    HideGroupChoice();

    // The buttons are connected once, here, and run whatever picker their editor has at the time.
    // setPickers is repeated at each change of kind and so registers the lookups without a button.
    for (auto [edit, button] : {std::pair{EditKode1, ButtonBrowseKode1}, std::pair{EditNama1, ButtonBrowseNama1},
                                std::pair{EditKode2, ButtonBrowseKode2}, std::pair{EditNama2, ButtonBrowseNama2}})
        connect(button, &QPushButton::clicked, this, [this, edit] { RunPicker(edit); });
    setPickers();
}

void TFormqoKBLKartuKB::setPickers()
{
    // The lambdas below hold a copy of this value, so a later change of the option does not reach
    // them until setPickers runs again.
    const TKartuKBKind kind = Kind();
    TLookupOf account = [this, kind]() -> TFormqoBrowse* {
        switch (kind) {
        case TKartuKBKind::Bank:
            return DBMRek->Browse();
        case TKartuKBKind::GiroMasuk:
            return DBMGiroM->Browse();
        case TKartuKBKind::GiroKeluar:
            return DBMGiroK->Browse();
        case TKartuKBKind::Kas:
            break;
        }
        return DBMKas->Browse();
    };
    TLookupOf party = [this, kind]() -> TFormqoBrowse* {
        switch (kind) {
        case TKartuKBKind::Bank:
            return DBMBank->Browse();
        case TKartuKBKind::GiroMasuk:
            return DBMCust->Browse();
        case TKartuKBKind::GiroKeluar:
            return DBMSup->Browse();
        case TKartuKBKind::Kas:
            break;
        }
        return nullptr;  // a cash account has no bank or party
    };
    // The giro pickers show the status before the number and name.
    const int first = kind == TKartuKBKind::GiroMasuk || kind == TKartuKBKind::GiroKeluar ? 1 : 0;
    // For a giro first is 1, so the number is taken from column 1 and the name from column 2; for
    // cash and bank accounts they are columns 0 and 1.
    AddPicker(EditKode1, nullptr, account, first);
    AddPicker(EditNama1, nullptr, account, first + 1, true);
    AddPicker(EditKode2, nullptr, party, 0);
    AddPicker(EditNama2, nullptr, party, 1, true);
}

// With no button checked the answer is Kas, so the result can index kChoices in every case.
TKartuKBKind TFormqoKBLKartuKB::Kind() const
{
    for (int i = 0; i < RadioButtons.size(); ++i)
        if (RadioButtons[i]->isChecked())
            return TKartuKBKind(i);
    return TKartuKBKind::Kas;
}

QString TFormqoKBLKartuKB::TemplateName() const
{
    return QString::fromUtf8(kChoices[int(Kind())].Template);
}

void TFormqoKBLKartuKB::FormShow()
{
    TFormqoReport::FormShow();
    RadioButtons[0]->setChecked(true);
    // Fills the order list and sets the pickers for Kas, as the button was set by code and not by
    // a click.
    RadioGroupFilterClick();
}

void TFormqoKBLKartuKB::RadioGroupFilterClick()
{
    const TKartuChoice& c = kChoices[int(Kind())];
    GroupBox1->setTitle(QString::fromUtf8(c.Group1));
    GroupBox2->setTitle(QString::fromUtf8(c.Group2));
    const bool second = Kind() != TKartuKBKind::Kas;
    GroupBox2->setEnabled(second);
    // Cash has no second group, so its editors are locked and emptied; the old text then does not
    // return as a filter when another kind is chosen. The editors of the first group keep their
    // text through a change of kind.
    for (TqoEdit* e : {EditKode2, EditNama2}) {
        e->SetReadOnly(!second);
        if (!second)
            e->clear();
    }
    // Emptied first, or the items of the previous kind would stay in front and shift the index
    // that GetMasterSQL reads.
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QString::fromUtf8(c.Order1), QString::fromUtf8(c.Order2)});
    ComboBoxOrder->setCurrentIndex(0);
    setPickers();
}

void TFormqoKBLKartuKB::GetMasterSQL(QStringList& Sql)
{
    const TKartuKBKind kind = Kind();
    // The opening is the balance at the end of the day before the period, so the kept figures may
    // reach no further than that: a period from 1 March asks for the last closing as of the end of
    // February.
    const QDate before = EditTglAwal->date().addDays(-1);
    // A month that cannot be read leaves none: the opening then sums every document.
    const TClosing kept = kind == TKartuKBKind::Kas || kind == TKartuKBKind::Bank ? AccountLastClosing(Global->Connection, before)
                                                                                  : TqoGiroSide::LastClosing(Global->Connection, before);
    // Designated initializers must follow the order in which TKartuKBFilter declares its members.
    // An order index other than 1, even -1 for no selection, means order by code.
    Sql << KartuKBReportSql({.Kind = kind,
                             .From = EditTglAwal->date(),
                             .To = EditTglAkhir->date(),
                             .Kode1 = EditKode1->text(),
                             .Nama1 = EditNama1->text(),
                             .Kode2 = EditKode2->text(),
                             .Nama2 = EditNama2->text(),
                             .Keterangan = EditKeterangan->text(),
                             .ByName = ComboBoxOrder->currentIndex() == 1,
                             .Kept = kept});
}

void TFormqoKBLKartuKB::BeforeShow()
{
    // Each kind has a template of its own, as the columns of the query differ between them.
    LoadTemplateOrBuiltIn(TemplateName());
    SetCompanyTexts();
    SetPeriodText();
}
