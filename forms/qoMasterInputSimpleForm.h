#pragma once
#include "forms/qoEntryForm.h"

class QCheckBox;
class QGridLayout;
class QTabWidget;
class TqoEdit;
class TqoMemo;

// The entry window of master data with one page of editors: code, name, remark and the
// "Aktif" box, plus whatever the module adds. Save (F2) checks, saves and closes; Save As
// (Shift+F2) stores the shown data under a new code; Cancel (F5, Alt+F4) closes without
// saving; closing a changed window asks first.
//
// A module window derives from it and
//   - takes (Owner, Global, User, MenuId, Record, Mode), keeps the record, creates its table
//     class, adds its editors to DetailLayout (WatchEditor each) and binds the record to the
//     table with BindTable(table, record);
//   - sets AllowSaveAs in FormShow before calling the base's FormShow, when it offers Save As;
//   - overrides LoadData (editors from the record, LabelUser := CreatedUpdatedText),
//     SetMode (its own editors: SetEditorReadOnly(e, mode == 3)), ValidateData (base first,
//     then RequiredText / ExistsText / "%s tidak ada." / "%s tidak aktif." with the focus on
//     the editor) and CopyToRecord (the editors into the record);
//   - SaveExtra for what it writes beside the row in the same transaction (lines, grants);
//     LogCode when its saves leave a transaction-log row;
//   - a TqoLookupField for each master it names (F4, Shift+F3, read-only in view mode are the
//     base's), OfferAddMaster<Form, Record>(field, menu) where it adds the master, and the
//     field's Recheck in ValidateData.
// The save itself is the base's: CopyToRecord, then one transaction through the table class
// (the stamps, in an edit the check that nobody changed the row since the window read it,
// the code checked again under the table's lock, the insert taking its id or the update),
// SaveExtra, the log row; a refusal warns and leaves the input and the record as they were.
class TFormqoMasterInputSimple : public TFormqoEntry {
    Q_OBJECT
public:
    TFormqoMasterInputSimple(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    bool AllowSaveAs = false;

    QPushButton* ButtonSaveAs;
    QAction* ActionSaveAs;
    TqoEdit* EditKode;
    TqoEdit* EditNama;
    TqoMemo* EditKeterangan;
    // The captions of the three, for windows that name them otherwise (SetCaption).
    QLabel* LabelKode;
    QLabel* LabelNama;
    QLabel* LabelKeterangan;
    QCheckBox* CheckBoxAktif;
    QFrame* ShapeId;
    QLabel* LabelId;
    QFrame* ShapeLineId;
    QFrame* ShapeDetail = nullptr;  // the page base has none
    QLabel* LabelDetail = nullptr;
    QFrame* ShapeLineDetail = nullptr;

    void SetMode(int mode) override;
    void ApplyColors() override;
    // The master save described above.
    bool SaveData() override;
    // Code, name and remark: the bound table's Kd... and Nm... columns, named after the
    // table (qoGLMPrk: KdMPrk, NmMPrk), and Keterangan.
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // The checks of code and name that every master makes after the base's, each refusal a
    // warning with the focus on its editor: an empty code ("Field <KodeCaption> harus
    // diisi."), in mode 1 a code a live row of the bound table holds ("<KodeCaption> <code>
    // sudah pernah ada, ..."), an empty name.
    bool ValidateKodeNama(const QString& KodeCaption, const QString& NamaCaption);

    // Shift+F2: the input box asks "Kode baru"; the data is checked and saved as a new record
    // (mode 1 meanwhile) and the window closes; a refused or failed save shows the old code.
    void SaveAs();

protected:
    enum class TDetailKind { Frame, Pages, Grid };
    TFormqoMasterInputSimple(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                             TDetailKind Kind);
    // Where module windows add their editors: rows of caption and editor under the name.
    QGridLayout* IdLayout;
    // The page base's page control, or the frame's or grid's area.
    QVBoxLayout* DetailLayout;
    QTabWidget* Pages = nullptr;

    void Cancel() override;
    bool CloseAnsweredNo() override;
    // What the window writes beside its row, inside the saving transaction.
    virtual bool SaveExtra() { return true; }
};
