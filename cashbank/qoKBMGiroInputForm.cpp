/*
 * Builds and runs the entry window for one giro of either register, with what differs between the
 * two supplied as a shape value. The base constructor makes the lookups and editors from that
 * shape, SetMode locks them by mode and by use, and ValidateData refuses incomplete input.
 * SaveExtra checks the use again under the giro's lock and keeps the ledger account as the next
 * proposal. The two window classes at the end supply the register's table, record members and
 * shape.
 */
#include "cashbank/qoKBMGiroInputForm.h"

#include <QCheckBox>
#include <QPushButton>

#include "cashbank/qoKBAccountInputForm.h"
#include "cashbank/qoKBMBank.h"
#include "cashbank/qoKBMBankInputForm.h"
#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBMRek.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMPrk.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "shell/qoSYModuleServices.h"

// Runs before the derived template has set Record and Table, so nothing here may call the
// register's virtual methods. The lookups reach their tables through Shape instead, which is why
// it is filled in the initializer list.
TFormqoKBMGiroInputBase::TFormqoKBMGiroInputBase(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                 int Mode, TqoGiroWindowShape Shape_)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      DBMPrk(new TDBMPrk(this, Global)),
      Shape(std::move(Shape_))
{
    setWindowTitle(QStringLiteral("Master Giro ") + Shape.Word);
    // Giros are voided, never made inactive.
    CheckBoxAktif->hide();
    SetCaption(LabelKode, QStringLiteral("Kode :"), true);
    SetCaption(LabelNama, QStringLiteral("Nama :"), true);
    const auto lookup = [this](const TqoGiroWindowShape::Lookup& L) {
        auto* f = new TqoLookupField(this, this->Global, L.Table, L.Stem);
        f->Subject = L.Subject;
        f->Browse = L.Browse;
        f->ButtonBrowse->setToolTip(QStringLiteral("Browse"));
        f->ButtonAdd->setToolTip(QStringLiteral("Add Master"));
        WatchEditor(f->Edit);
        return f;
    };
    DrawnOn = lookup(Shape.DrawnOn);
    Party = lookup(Shape.Party);
    // The ledger account lookup is the same for both registers, so it is described here and not in
    // the shape.
    Akun = lookup({QStringLiteral("Kode Akun :"), QStringLiteral("Kode Akun"), QStringLiteral("Kode Akun"),
                   QStringLiteral("MPrk"), DBMPrk, [this] { return DBMPrk->Browse(); }, MPrkMenuId});
    Akun->InactiveSubject = QStringLiteral("Kode akun");
    OfferRegisteredAddMaster(this, Akun, MPrkMenuId);
    EditNominal = new TqoFloatEdit(this);
    EditNominal->setObjectName(QStringLiteral("EditNominal"));
    EditTglJT = new TqoDateTimePicker(this);
    EditTglJT->setObjectName(QStringLiteral("EditTglJT"));
    EditTglJT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditTglJT->setCalendarPopup(true);
    WatchEditor(EditNominal);
    WatchEditor(EditTglJT);
    auto* grid = new QGridLayout;
    int row = 0;
    // Caption and field share a row: the caption uses the current number and row advances only
    // when the field is placed, so the next call starts one row lower.
    const auto add = [&](const QString& Caption, QWidget* Field, bool Required) {
        grid->addWidget(NewCaption(Caption, Required), row, 0);
        grid->addWidget(Field, row++, 1);
    };
    add(Shape.DrawnOn.Caption, DrawnOn, true);
    add(Shape.Party.Caption, Party, true);
    add(QStringLiteral("Kode Akun :"), Akun, true);
    add(QStringLiteral("Nominal :"), EditNominal, false);
    add(QStringLiteral("Jatuh Tempo :"), EditTglJT, false);
    EditNominal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    EditTglJT->setMaximumWidth(120);
    DetailLayout->insertLayout(0, grid);
}

void TFormqoKBMGiroInputBase::FormShow()
{
    AllowSaveAs = true;
    EditNominal->SetReadOnlyColor(Global->Setting->Color.FieldReadOnlyColor);
    TFormqoMasterInputSimple::FormShow();
}

// Mode 1 is a new giro, 3 is view only, and another mode edits an existing one. The number can be
// typed only for a new giro. Editing a giro in use still leaves its name, ledger account, nominal,
// due date and notes open, while what it is drawn on and its party are locked.
void TFormqoKBMGiroInputBase::SetMode(int mode)
{
    // A check that cannot run counts as use.
    InUse = mode != 1 && GiroInUse();
    // SaveExtra compares against these ids, so the lookups must already hold the stored giro when
    // SetMode runs.
    OpenedDrawnOn = DrawnOn->Id();
    OpenedParty = Party->Id();
    TFormqoMasterInputSimple::SetMode(mode);
    const bool view = mode == 3;
    SetEditorReadOnly(EditKode, mode != 1);
    SetEditorReadOnly(EditNama, view);
    SetEditorReadOnly(Akun->Edit, view);
    SetEditorReadOnly(EditNominal, view);
    SetEditorReadOnly(EditKeterangan, view);
    // The browse button is disabled along with the text, because picking from the list would
    // change the value just as typing does.
    for (TqoLookupField* frozen : {DrawnOn, Party}) {
        SetEditorReadOnly(frozen->Edit, view || InUse);
        frozen->ButtonBrowse->setEnabled(!view && !InUse);
    }
    SetEditorReadOnly(EditTglJT, view);
    (mode == 1 ? static_cast<QWidget*>(EditKode) : EditNama)->setFocus();
}

bool TFormqoKBMGiroInputBase::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    const QString kode = EditKode->text().trimmed();
    if (kode.isEmpty())
        return Refuse(RequiredText(QStringLiteral("No. Giro ") + Shape.Word), EditKode);
    // Checked only for a new giro: the number is read-only in the other modes, and an existing
    // giro would find itself.
    if (Mode == 1 && GiroKodeExists(EditKode->text()))
        return Refuse(ExistsText(QStringLiteral("Giro ") + Shape.Word + QStringLiteral(" No. ") + EditKode->text()),
                      EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return Refuse(RequiredText(QStringLiteral("Nama Giro ") + Shape.Word), EditNama);
    // Checked in this order, stopping at the first refusal. An empty field is told here; when
    // Recheck fails, the save stops without a further message from this method.
    const std::pair<TqoLookupField*, QString> fields[] = {
        {DrawnOn, Shape.DrawnOn.Required}, {Party, Shape.Party.Required}, {Akun, QStringLiteral("Kode Akun")}};
    for (const auto& [field, required] : fields) {
        if (field->Edit->text().trimmed().isEmpty())
            return Refuse(RequiredText(required), field->Edit);
        if (!field->Recheck())
            return false;
    }
    return true;
}

bool TFormqoKBMGiroInputBase::SaveExtra()
{
    // A new giro cannot be in documents yet, so only an edit takes the lock and repeats the check.
    if (Mode != 1) {
        Currency saldo;
        // GiroInUse also answers true when its read fails. Comparing the error count before and
        // after tells a failed read from real use, so the user is not told that other documents
        // use the giro when the database did not answer.
        const int errors = Global->Connection->Errors();
        if (!TDBMRef::LockedGiroSaldo(Global, GiroSide(), GiroId(), saldo))
            return false;
        const bool used = GiroInUse();
        if (Global->Connection->Errors() != errors)
            return false;
        // With a stored nominal of 600,000 and 700,000 already used, the balance is -100,000 and
        // the save is refused. A used giro is refused as well when its bank, own account or party
        // differs from what the window opened with, since the use may have begun after SetMode
        // locked the fields.
        if (used && (saldo < Currency() || DrawnOn->Id() != OpenedDrawnOn || Party->Id() != OpenedParty)) {
            Global->ShowWarning(UsedElsewhereText(QStringLiteral("Giro No. ") + EditKode->text().trimmed()));
            return false;
        }
    }
    // An edit updates the proposal too, and LoadData reads it for the next new giro. If the
    // setting cannot be written, SaveExtra fails with it.
    return (Global->SettingInfo->*Shape.SetDefault)(SavedIdMPrk());
}

namespace {

// A lookup of the shape on a table made here; the window takes the table as its child.
template <class T>
TqoGiroWindowShape::Lookup lookupOn(T* Table, const char* Caption, const char* Required, const char* Subject,
                                    const char* Stem, int AddMenuId)
{
    // The picker keeps a plain pointer to the table, so it works only while the table lives; the
    // window constructors ensure that by becoming its parent.
    return {QString::fromUtf8(Caption), QString::fromUtf8(Required), QString::fromUtf8(Subject), QString::fromUtf8(Stem),
            Table, [Table] { return Table->Browse(); }, AddMenuId};
}

// The menu ids 802 and 302 appear again where the constructor offers the add windows, so a change
// has to be made in both places. The same holds for 803 and 201 in keluarShape.
TqoGiroWindowShape masukShape(TqoGlobal* Global)
{
    return {QStringLiteral("Masuk"),
            lookupOn(new TDBMBank(nullptr, Global), "Bank :", "Bank", "Kode Bank", "MBank", 802),
            lookupOn(new TDBMCust(nullptr, Global), "Customer :", "Customer", "Kode Customer", "MCust", 302),
            &TDBSettingInfo::GetIdMPrkGiroMDefault, &TDBSettingInfo::SetIdMPrkGiroMDefault};
}

TqoGiroWindowShape keluarShape(TqoGlobal* Global)
{
    return {QStringLiteral("Keluar"),
            lookupOn(new TDBMRek(nullptr, Global), "Rek :", "No. Rekening", "No. Rekening", "MRek", 803),
            lookupOn(new TDBMSup(nullptr, Global), "Supplier :", "Supplier", "Kode Supplier", "MSup", 201),
            &TDBSettingInfo::GetIdMPrkGiroKDefault, &TDBSettingInfo::SetIdMPrkGiroKDefault};
}

}  // namespace

// DBMBank and DBMCust are the tables masukShape made, taken back from the shape by static_cast.
// The casts are unchecked, so they hold only while the shape puts exactly these types in DrawnOn
// and Party.
TFormqoKBMGiroMInput::TFormqoKBMGiroMInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TMGiroM* Record, int Mode)
    : TFormqoKBMGiroInputOf(
          Owner, Global, User, MenuId, Record, Mode, new TDBMGiroM(nullptr, Global),
          {&TMGiroM::IdMGiroM, &TMGiroM::KdMGiroM, &TMGiroM::NmMGiroM, &TMGiroM::IdMBank, &TMGiroM::IdMCust},
          masukShape(Global)),
      DBMBank(static_cast<TDBMBank*>(Shape.DrawnOn.Table)),
      DBMCust(static_cast<TDBMCust*>(Shape.Party.Table))
{
    setObjectName(QStringLiteral("FormqoKBMGiroMInput"));
    for (QObject* table : {static_cast<QObject*>(Table), static_cast<QObject*>(DBMBank), static_cast<QObject*>(DBMCust)})
        table->setParent(this);
    // The bank window's class is named directly, while the customer window is asked for by menu id
    // alone, so this code needs no knowledge of its class.
    OfferAddMaster<TFormqoKBMBankInput, TMBank>(DrawnOn, 802);
    OfferRegisteredAddMaster(this, Party, 302);
}

TFormqoKBMGiroKInput::TFormqoKBMGiroKInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TMGiroK* Record, int Mode)
    : TFormqoKBMGiroInputOf(
          Owner, Global, User, MenuId, Record, Mode, new TDBMGiroK(nullptr, Global),
          {&TMGiroK::IdMGiroK, &TMGiroK::KdMGiroK, &TMGiroK::NmMGiroK, &TMGiroK::IdMRek, &TMGiroK::IdMSup},
          keluarShape(Global)),
      DBMRek(static_cast<TDBMRek*>(Shape.DrawnOn.Table)),
      DBMSup(static_cast<TDBMSup*>(Shape.Party.Table))
{
    setObjectName(QStringLiteral("FormqoKBMGiroKInput"));
    for (QObject* table : {static_cast<QObject*>(Table), static_cast<QObject*>(DBMRek), static_cast<QObject*>(DBMSup)})
        table->setParent(this);
    OfferRegisteredAddMaster(this, DrawnOn, 803);
    OfferRegisteredAddMaster(this, Party, 201);
}
