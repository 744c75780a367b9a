/*
 * Supplies what the entry windows of business partners share: the payment terms, the office
 * address page, the mailing address page, and helpers for lookup rows and contact boxes. The
 * constructor fills the two address pages but only creates the payment editors; a derived window
 * places them with AddCaraBayarRows. The mailing address is composed from the name and the office
 * editors by AlamatBlock, either on request through RefreshAlamatSurat, which asks before
 * replacing text, or through ComposeAlamatSuratWhereDue, which does not. WatchPageEditors and
 * SetPageEditorsReadOnly find editors by walking the pages, so they reach only those that exist
 * when they are called.
 */
#include "forms/qoPartyInputForm.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "foundation/qoGlobal.h"
#include "platform/ui/qoTextLimit.h"

// Credit is the caption of the third way of payment, the one word here that differs between kinds
// of partner.
TFormqoPartyInput::TFormqoPartyInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                                     const QString& Credit)
    : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode)
{
    PageControl->setTabText(0, QStringLiteral("Informasi Umum"));
    ComboBoxCaraBayar = new QComboBox(TabDetail);
    ComboBoxCaraBayar->setObjectName(QStringLiteral("ComboBoxCaraBayar"));
    // The index of an entry is the Kind that ShowCaraBayar expects: 0 cash, 1 DP, 2 credit.
    // Reordering the entries would show the wrong editors.
    ComboBoxCaraBayar->addItems({QStringLiteral("Tunai"), QStringLiteral("DP"), Credit});
    EditCaraBayarDPP = new TqoIntegerEdit(TabDetail);
    EditCaraBayarDPP->setObjectName(QStringLiteral("EditCaraBayarDPP"));
    EditCaraBayarDPP->SetAllowNeg(false);
    EditCaraBayarDPP->SetDisplayFormat(QStringLiteral("#,##0 %"));
    EditCaraBayarTempo = new TqoIntegerEdit(TabDetail);
    EditCaraBayarTempo->setObjectName(QStringLiteral("EditCaraBayarTempo"));
    EditCaraBayarTempo->SetAllowNeg(false);
    EditCaraBayarTempo->SetDisplayFormat(QStringLiteral("#,##0 hari"));
    LabelCaraBayarDPP = NewCaption(QStringLiteral("DP :"), false, "LabelCaraBayarDPP");
    LabelCaraBayarTempo = NewCaption(QStringLiteral("Tempo :"), false, "LabelCaraBayarTempo");

    // ---- "Kantor"
    QGridLayout* grid = AddPage("TabKantor", QStringLiteral("Kantor"), &TabKantor);
    EditAlamat = NewMemo(TabKantor, "EditAlamat", 255);
    EditKel = NewEdit(TabKantor, QStringLiteral("EditKel"));
    EditKec = NewEdit(TabKantor, QStringLiteral("EditKec"));
    EditKota = NewEdit(TabKantor, QStringLiteral("EditKota"));
    EditKodePos = NewEdit(TabKantor, QStringLiteral("EditKodePos"));
    EditPhone1 = NewEdit(TabKantor, QStringLiteral("EditPhone1"));
    EditPhone2 = NewEdit(TabKantor, QStringLiteral("EditPhone2"));
    EditEmail = NewEdit(TabKantor, QStringLiteral("EditEmail"));
    const QList<std::pair<const char*, QWidget*>> kantor{
        {"Alamat :", EditAlamat},     {"Kel :", EditKel},          {"Kec :", EditKec},
        {"Kota :", EditKota},         {"Kode POS :", EditKodePos}, {"Telp 1 :", EditPhone1},
        {"Telp 2 :", EditPhone2},     {"Email :", EditEmail}};
    AddRows(grid, kantor);
    // The row below the last editor takes the spare height, so the rows stay together at the top
    // of the page.
    grid->setRowStretch(int(kantor.size()), 1);

    // ---- "Alamat Surat"
    grid = AddPage("TabAlamatSurat", QStringLiteral("Alamat Surat"), &TabAlamatSurat);
    EditAlamatSurat = NewMemo(TabAlamatSurat, "EditAlamatSurat", 1000);
    // The block fills its page: the page names it.
    qoSetFieldCaption(EditAlamatSurat, QStringLiteral("Alamat Surat"));
    // The page's button merely triggers this action and follows its enabled state, so
    // SetPageEditorsReadOnly needs to switch the action alone.
    ActionRefreshAlamatSurat = new QAction(QStringLiteral("Refresh"), this);
    ActionRefreshAlamatSurat->setObjectName(QStringLiteral("ActionRefreshAlamatSurat"));
    connect(ActionRefreshAlamatSurat, &QAction::triggered, this, [this] { RefreshAlamatSurat(); });
    CheckBoxAutoRefreshAlamatSurat = new QCheckBox(QStringLiteral("Auto Refresh"), TabAlamatSurat);
    CheckBoxAutoRefreshAlamatSurat->setObjectName(QStringLiteral("CheckBoxAutoRefreshAlamatSurat"));
    grid->addWidget(EditAlamatSurat, 0, 0);
    grid->addWidget(RefreshRow(TabAlamatSurat, "ButtonRefreshAlamatSurat", ActionRefreshAlamatSurat,
                               CheckBoxAutoRefreshAlamatSurat),
                    1, 0);
    // As wide as the page (its second column stays empty), so a long line of the block is not
    // wrapped into what looks like two.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
}

// Puts the three payment rows into Grid from Row on and returns the next free row: starting at 2
// it fills 2, 3 and 4 and returns 5. Row moves on with the editor, not the caption, which keeps
// the two side by side.
int TFormqoPartyInput::AddCaraBayarRows(QGridLayout* Grid, int Row)
{
    Grid->addWidget(NewCaption(QStringLiteral("Cara Pembayaran :")), Row, 0);
    Grid->addWidget(ComboBoxCaraBayar, Row++, 1, Qt::AlignLeft);
    Grid->addWidget(LabelCaraBayarDPP, Row, 0);
    Grid->addWidget(EditCaraBayarDPP, Row++, 1, Qt::AlignLeft);
    Grid->addWidget(LabelCaraBayarTempo, Row, 0);
    Grid->addWidget(EditCaraBayarTempo, Row++, 1, Qt::AlignLeft);
    return Row;
}

// Shows the editors that belong to a way of payment and sets the hidden ones to 0, so no stale
// figure stays behind in them. With (2, 30, 14) the DP editor is hidden and holds 0 while the term
// shows 14. The combo box itself is not changed here.
void TFormqoPartyInput::ShowCaraBayar(int Kind, int DPP, int Tempo)
{
    // A combo box without a selection has index -1; the editors then stay as they are.
    if (Kind < 0 || Kind > 2)
        return;
    const bool dp = Kind == 1, tempo = Kind == 1 || Kind == 2;
    LabelCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->SetValue(dp ? DPP : 0);
    LabelCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->SetValue(tempo ? Tempo : 0);
}

// Adds a caption and a lookup field for another master to the first page and returns the field for
// further setup. Browse must return a window, as its result is used without a null test.
TqoLookupField* TFormqoPartyInput::AddLookupRow(QGridLayout* Grid, int Row, TqoTable* Table, const QString& Stem,
                                                const QString& Caption, const QString& Subject,
                                                std::function<TFormqoBrowse*()> Browse)
{
    auto* f = new TqoLookupField(TabDetail, Global, Table, Stem);
    f->Subject = Subject;
    // Wrapped so that the filter text is emptied at every opening, and a browse window that is
    // reused does not start with an earlier search.
    f->Browse = [Browse = std::move(Browse)] {
        TFormqoBrowse* browse = Browse();
        browse->FilterText.clear();
        return browse;
    };
    // The field sits on the first page, so that page is brought forward on a refusal; otherwise
    // the user could be on another page and not see the editor concerned.
    connect(f, &TqoLookupField::Refused, this, [this] { PageControl->setCurrentWidget(TabDetail); });
    WatchEditor(f->Edit);
    Grid->addWidget(NewCaption(Caption, true), Row, 0);
    Grid->addWidget(f, Row, 1, 1, 2);
    return f;
}

// Fills Edits with the three editors of the box and leaves it to the caller to place the box. N
// keeps captions and object names apart: 1 gives "Kontak 1" with EditCP1, EditCP1Phone and
// EditCP1Email.
QWidget* TFormqoPartyInput::NewContactBox(QWidget* Parent, int N, ContactEdits& Edits)
{
    const QString n = QString::number(N);
    auto* box = new QGroupBox(QStringLiteral("Kontak ") + n, Parent);
    auto* g = new QGridLayout(box);
    Edits = {NewEdit(box, QStringLiteral("EditCP") + n), NewEdit(box, QStringLiteral("EditCP") + n + QStringLiteral("Phone")),
             NewEdit(box, QStringLiteral("EditCP") + n + QStringLiteral("Email"))};
    AddRows(g, {{"Nama :", Edits.Nama}, {"Telp :", Edits.Phone}, {"Email :", Edits.Email}});
    return box;
}

// Numbers its rows from 0, so it is meant for a grid that is still empty; a second call on the
// same grid would put its widgets into occupied cells.
void TFormqoPartyInput::AddRows(QGridLayout* Grid, const QList<std::pair<const char*, QWidget*>>& Rows)
{
    int row = 0;
    for (const auto& [caption, editor] : Rows) {
        // A memo is several lines high, so its caption is aligned with the first line instead of
        // the middle.
        const bool memo = qobject_cast<TqoMemo*>(editor) != nullptr;
        Grid->addWidget(NewCaption(QLatin1String(caption)), row, 0, memo ? Qt::AlignTop : Qt::Alignment());
        Grid->addWidget(editor, row++, 1);
    }
}

TqoMemo* TFormqoPartyInput::NewMemo(QWidget* Parent, const char* Name, int MaxLength)
{
    auto* m = new TqoMemo(Parent);
    m->setObjectName(QLatin1String(Name));
    m->SetMaxLength(MaxLength);
    return m;
}

// Box moves into the new row widget, which becomes its parent through the layout. Action stays
// with its owner.
QWidget* TFormqoPartyInput::RefreshRow(QWidget* Parent, const char* Name, QAction* Action, QCheckBox* Box)
{
    auto* row = new QWidget(Parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QStringLiteral("Refresh"), row);
    button->setObjectName(QLatin1String(Name));
    // In a dialog an auto-default button would be pressed by Enter, which here could start
    // replacing the address.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, Action, &QAction::trigger);
    // Runs on later changes only: the state of the action at this moment is not copied, so an
    // action passed in disabled would get an enabled button.
    QObject::connect(Action, &QAction::changed, button, [button, Action] { button->setEnabled(Action->isEnabled()); });
    layout->addWidget(button);
    layout->addWidget(Box);
    layout->addStretch(1);
    return row;
}

// Composes an address of up to five parts, each ended by a line break, the last one too. "Toko A",
// "Jl. Melati 5", Kel "Sukajadi", no Kec, "Bandung" and "40161" give the lines "Toko A", "Jl.
// Melati 5", "Kel.Sukajadi" and "Bandung 40161". A null Phone1 leaves the phone line out; when
// Phone1 is given, Phone2 must be given as well, as it is then read without a test.
QString TFormqoPartyInput::AlamatBlock(const QString& Nama, const QString& Alamat, const QString& Kel,
                                       const QString& Kec, const QString& Kota, const QString& KodePos,
                                       const QString* Phone1, const QString* Phone2)
{
    const auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    // Second follows First after Sep, the separator only between two filled pieces.
    const auto joined = [&](const QString& First, const QString& Sep, const QString& Second) {
        // First is tested with isEmpty, not blank, so callers turn a piece of mere spaces into an
        // empty string beforehand. Otherwise the separator would follow nothing visible.
        QString line = First;
        if (!blank(Second)) {
            if (!line.isEmpty())
                line += Sep;
            line += Second;
        }
        return line;
    };
    // Alamat goes in as one entry, so the line breaks typed inside it are kept.
    QStringList lines{Nama.trimmed(), Alamat.trimmed(),
                      joined(blank(Kel) ? QString() : QStringLiteral("Kel.") + Kel, QStringLiteral(", "),
                             blank(Kec) ? QString() : QStringLiteral("Kec.") + Kec)
                          .trimmed(),
                      joined(blank(Kota) ? QString() : Kota, QStringLiteral(" "), KodePos).trimmed()};
    if (Phone1) {
        // One number alone appears without the dash, whichever of the two it is, and the "Phone :
        // " label is added only when there is a number to follow it.
        const QString phone = joined(blank(*Phone1) ? QString() : *Phone1, QStringLiteral(" - "), *Phone2).trimmed();
        if (!phone.isEmpty())
            lines << QStringLiteral("Phone : ") + phone;
    }
    // Parts left blank are skipped, so they leave no gap in the block; if all are blank the result
    // is an empty string.
    QString block;
    for (const QString& line : lines)
        if (!blank(line))
            block += line + u'\n';
    return block;
}

// Reads the editors and not the record, so unsaved changes of name and address are included. The
// phone texts need local variables because AlamatBlock takes their addresses.
QString TFormqoPartyInput::BuildAlamatSurat() const
{
    const QString phone1 = EditPhone1->text(), phone2 = EditPhone2->text();
    return AlamatBlock(EditNama->text(), EditAlamat->toPlainText(), EditKel->text(), EditKec->text(),
                       EditKota->text(), EditKodePos->text(), &phone1, &phone2);
}

// Asks only when there is text to lose, and any answer but Yes keeps it. What names the block in
// the question.
void TFormqoPartyInput::RefreshBlock(TqoMemo* Block, const QString& What, const QString& Composed)
{
    if (!Block->toPlainText().trimmed().isEmpty() &&
        Global->Confirm(QStringLiteral("%1 sudah ada. Dilanjutkan ?").arg(What)) != TqoDialogService::Yes)
        return;
    Block->setPlainText(Composed);
}

void TFormqoPartyInput::RefreshAlamatSurat()
{
    RefreshBlock(EditAlamatSurat, QStringLiteral("Alamat surat"), BuildAlamatSurat());
}

// Replaces without asking, unlike the Refresh action. With "Auto Refresh" off a block that has
// text is left alone; with it on, text typed by hand is overwritten too. The result reflects the
// editors at the time of the call, so a later change of address is not in it until the next
// composition.
void TFormqoPartyInput::ComposeAlamatSuratWhereDue()
{
    if (EditAlamatSurat->toPlainText().trimmed().isEmpty() || CheckBoxAutoRefreshAlamatSurat->isChecked())
        EditAlamatSurat->setPlainText(BuildAlamatSurat());
}

// The search goes through all levels, so editors inside contact boxes are found as well. It has to
// run after the pages are filled. Except names the editors a window wants left out.
void TFormqoPartyInput::WatchPageEditors(const QList<QWidget*>& Except)
{
    for (QWidget* w : PageControl->findChildren<QWidget*>())
        if (w != EditKeterangan && !Except.contains(w) &&
            (qobject_cast<TqoEdit*>(w) || qobject_cast<TqoMemo*>(w) || qobject_cast<QCheckBox*>(w) ||
             qobject_cast<QComboBox*>(w) || qobject_cast<TqoNumberEdit*>(w)))
            WatchEditor(w);
}

// Switches the text, memo and number editors in both directions: false makes them editable again.
// Editors in Except are not touched, so the caller decides their state.
void TFormqoPartyInput::SetPageEditorsReadOnly(bool View, const QList<QWidget*>& Except)
{
    for (QWidget* e : PageControl->findChildren<QWidget*>())
        if (e != EditKeterangan && !Except.contains(e) &&
            (qobject_cast<TqoEdit*>(e) || qobject_cast<TqoMemo*>(e) || qobject_cast<TqoNumberEdit*>(e)))
            SetEditorReadOnly(e, View);
    // Qt's combo and check boxes have no read-only state and are disabled instead. Only the ones
    // created in this class are handled, so a window that adds others to its pages must switch
    // those itself.
    ComboBoxCaraBayar->setEnabled(!View);
    CheckBoxAutoRefreshAlamatSurat->setEnabled(!View);
    ActionRefreshAlamatSurat->setEnabled(!View);
}
