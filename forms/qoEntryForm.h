#pragma once
#include <QDateTime>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <memory>

#include "forms/qoForm.h"

class QAction;
class QFrame;
class QMenu;
class TqoEntryGrid;
class TqoMemDataSet;
class TqoMemDataSetModel;
class TqoQuery;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TqoGlobal;
class TDBMUser;
struct TMUser;

// The columns every master and document row carries, bound to the fields of the module's
// record. With them the base stamps the record on save and tells, inside the saving
// transaction, whether another workstation changed, voided or deleted the row since the
// window showed it. Table and KeyField name the row; the pointers stay owned by the record.
struct TqoRecordBinding {
    QString Table;
    QString KeyField;
    int* Id = nullptr;
    int* IdMUserCreate = nullptr;
    QDateTime* TglCreate = nullptr;
    int* IdMUserUpdate = nullptr;
    QDateTime* TglUpdate = nullptr;
    int* CountEdit = nullptr;  // documents only
    QString* Number = nullptr; // documents: the number, and its column
    QString NumberField;
    bool HasVoid = false;      // documents: a void row is not saved over
};

// The frame that master and document entry windows share: tool bar with Save and Cancel,
// status line, caption, colours, the keys, the user switch, the close question and the
// sequence check, save, close. Constructor arguments (Owner, Global, User, MenuId, Mode),
// Mode 1 new, 2 edit, 3 view; built in two steps through CreateForm.
class TFormqoEntry : public TFormqo {
    Q_OBJECT
public:
    TFormqoEntry(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);
    ~TFormqoEntry() override;
    // ApplyColors, then ActiveUser loaded from the database by User's id.
    void initialize() override;

    TMUser* User;  // not owned
    bool Closing = false;
    bool Busy = false;
    TqoGlobal* Global;
    TMUser* ActiveUser;
    TDBMUser* DBUser;
    int MenuId;
    int Mode;
    bool Modified = false;

    QWidget* PanelButton;
    QPushButton* ButtonSave;
    QPushButton* ButtonCancel;
    QWidget* PanelStatus;
    QLabel* LabelUser;
    QLabel* LabelChangeUser;
    QLabel* LabelCount;
    QFrame* ShapeLineBottom;

    QAction* ActionSave;
    QAction* ActionCancel;
    QAction* ActionExit;
    QAction* ActionChangeUser;
    QAction* ActionBrowse;
    QAction* ActionAddMaster;

    // The detail lines of the windows that have them (null in the others): Query reads the
    // lines into ClientDataSet, which DBGrid edits through DataSource until the save.
    TqoQuery* Query = nullptr;
    TqoMemDataSet* ClientDataSet = nullptr;
    TqoMemDataSetModel* DataSource = nullptr;
    TqoEntryGrid* DBGrid = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* ActionExitNextGrid = nullptr;
    QAction* ActionExitPrevGrid = nullptr;
    QAction* ActionDeleteDetail = nullptr;

    // Virtual operations; modules call the base first.
    virtual void SetMode(int mode);
    virtual void ApplyColors();
    virtual void LoadData() {}
    // The base refuses a number editor whose typed text does not read (CheckInput), then
    // probes the connection.
    virtual bool ValidateData();
    virtual bool SaveData() { return true; }
    virtual void CancelData() {}
    virtual void UserChanged() {}
    virtual void BrowseField() {}
    virtual void AddMaster() {}
    // Windows with lines: when the grid has the focus and holds rows, the current line goes.
    virtual void DeleteDetail();

    // "Created by KODE at dd mmm yyyy [hh:nn]" or "Updated by ..."; see the .cpp.
    QString CreatedUpdatedText(int IdMUserCreate, int IdMUserUpdate, const QDateTime& TglCreate,
                               const QDateTime& TglUpdate);

    // F2: check, save, close. A failed check or save keeps the window and its input.
    void Save();
    // Alt+U: log in another user for this window, or log the other one off.
    void ChangeUser();
    // The show handler: caption, labels, LoadData, SetMode, flags cleared.
    virtual void FormShow();

    // Watches an editor (line, memo, date, check and combo boxes) for changes: Modified.
    void WatchEditor(QWidget* Editor);
    // Limits each text editor to the characters its column of Table holds (qoLimitToColumns).
    void LimitToColumns(const QString& Table, const QList<std::pair<QWidget*, QString>>& Editors);
    // The text editors that write columns of the bound table, with their columns: on show
    // each is limited to its column's width. A module adds its own to the base's.
    virtual QList<std::pair<QWidget*, QString>> ColumnEditors() const { return {}; }
    // Binds the record's common columns (call in the module's constructor).
    void BindRecord(const TqoRecordBinding& Binding) { Binding_ = Binding; }
    const TqoRecordBinding& Binding() const { return Binding_; }
    // Stamps the bound record: in mode 1 the creating user and time, in every mode the
    // updating user and time (the server's clock).
    void StampRecord();
    // Inside the saving transaction of an edit: locks the bound row and answers whether it
    // still holds what the window showed (same last update, not deleted, not void). Warns and
    // answers false when it does not or when the row could not be read.
    bool RowUnchanged();
    // Whether the acting user may add on a master's menu number (the key and the button of
    // an "add master" both ask this).
    bool MayAddMaster(int MasterMenuId);
    // Opens the entry window of a master for a new record, when the acting user may add on
    // that master's menu number; the new row is not taken into the calling field.
    template <class TForm, class TRecord>
    void AddMasterWindow(int MasterMenuId)
    {
        if (!MayAddMaster(MasterMenuId)) return;
        TRecord record;
        std::unique_ptr<TForm> form(CreateForm<TForm>(this, Global, ActiveUser, MenuId, &record, 1));
        form->exec();
    }

    // Replaces the lines with the rows of Sql (the grid's display held meanwhile).
    bool LoadLines(const QString& Sql);
    bool GridHasFocus() const;
    // Read-only state and its colour (FieldReadOnlyColor or FieldColor) of any editor; date
    // pickers, combo and check boxes are disabled instead.
    void SetEditorReadOnly(QWidget* Editor, bool ReadOnly);

    // The warning of a required field: "Field %s harus diisi.".
    static QString RequiredText(const QString& Caption);
    // "%s sudah pernah ada, data tidak bisa disimpan."
    static QString ExistsText(const QString& What);
    static const QString ChangedElsewhereText;

protected:
    // What the window shows between the tool bar and the status line.
    QVBoxLayout* BodyLayout;
    // Cancel (F5, Alt+F4) differs between master and document windows.
    virtual void Cancel() = 0;
    // The close question "Simpan data ini ke database ?" when input changed: true lets the
    // window close. Yes saves and closes only when the save succeeded.
    virtual bool CanClose();
    // The close question answered No: master windows cancel, documents simply close.
    virtual bool CloseAnsweredNo() = 0;
    // The check and the save under Busy; false when ignored, refused or failed.
    bool TrySave();
    // Called by a save that succeeded, and by Cancel: closes without the question.
    void CloseWithoutQuestion();
    // Puts ButtonSave and ButtonCancel (and any button a base inserts) into the tool bar.
    QList<QPushButton*> ToolButtons;
    void LayoutToolBar();
    // Creates the lines, their grid with its pop-up menu and the grid keys.
    void CreateLines();
    // The grid in FieldColor, its fixed cells in FormLightColor.
    void PaintLinesGrid();
    // A caption beside an editor; required ones carry the "*" mark.
    QLabel* NewCaption(const QString& Text, bool Required = false);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Every way of closing other than Save and Cancel (the close button) comes here.
    void reject() override;

private:
    QString Caption_;
    TqoRecordBinding Binding_;
    // What the bound record held when the window showed it.
    int LoadedIdMUserUpdate_ = 0;
    QDateTime LoadedTglUpdate_;
    int LoadedCountEdit_ = 0;
};
