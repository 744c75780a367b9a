#pragma once
#include <QDateTime>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "forms/qoForm.h"
#include "forms/qoLookupField.h"
#include "foundation/query/qoTable.h"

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

// The record an entry window edits, bound to its table class by BindTable: what the save
// writes, the stamps, the document number, the record as the window showed it (against which
// the lost-update check compares the row inside the saving transaction), and the table's
// save of a master record. The pointers stay owned by the record.
struct TqoRecordBinding {
    TqoTable* Table = nullptr;
    int* Id = nullptr;
    int* IdMUserCreate = nullptr;
    QDateTime* TglCreate = nullptr;
    int* IdMUserUpdate = nullptr;
    QDateTime* TglUpdate = nullptr;
    int* CountEdit = nullptr;   // documents only
    QString* Number = nullptr;  // the code (a document's number), and its column
    QString NumberField;
    std::function<void()> Snapshot;              // takes the record as the window shows it
    std::function<std::function<void()>()> Keep;  // copies the record; the answer restores it
    std::function<bool(QString& Message)> RowUnchanged;
    std::function<bool(int Mode, int IdMUser, QString& Message, const std::function<bool()>& Extra)>
        Save;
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
    // Set by the list before the window shows, when it opens the record for viewing because
    // it may no longer change: the reason, shown while the window views and said to a save.
    QString ViewOnlyReason;
    // True while the save runs (line checks that a save makes itself stand back).
    bool Saving = false;
    // The three-letter code of the record's transaction-log rows; empty: none are written.
    QString LogCode;

    QWidget* PanelButton;
    QPushButton* ButtonSave;
    QPushButton* ButtonCancel;
    QWidget* PanelStatus;
    QLabel* LabelUser;
    QLabel* LabelChangeUser;
    QLabel* LabelCount;
    // Why the window only shows its record (a posted document), above the status line.
    QLabel* LabelViewOnly;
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
    // The base: Save shown unless viewing; the lookup fields read-only in view mode, their
    // add buttons shown by the acting user's add right on their masters' menus; every add
    // button of the window disabled and the reason shown while viewing.
    virtual void SetMode(int mode);
    // The save's first step: the editors into the bound record.
    virtual void CopyToRecord() {}
    virtual void ApplyColors();
    virtual void LoadData() {}
    // The base refuses a number editor whose typed text does not read (CheckInput), then
    // probes the connection (again once, when the probe found it lost and it came back).
    virtual bool ValidateData();
    virtual bool SaveData() { return true; }
    virtual void CancelData() {}
    virtual void UserChanged() {}
    // The base: the picker of the lookup field (TqoLookupField) whose edit has the focus.
    virtual void BrowseField();
    // The base: the master of the focused lookup field, with the add right on its menu; none
    // while viewing.
    virtual void AddMaster();
    // Windows with lines: when the grid has the focus and holds rows, the current line goes.
    virtual void DeleteDetail();

    // "Created by KODE at dd mmm yyyy [hh:nn]" or "Updated by ..."; see the .cpp.
    QString CreatedUpdatedText(int IdMUserCreate, int IdMUserUpdate, const QDateTime& TglCreate,
                               const QDateTime& TglUpdate);

    // F2: check, save, close. A failed check or save keeps the window and its input.
    void Save();
    // Alt+U: log in another user for this window, or log the other one off. A user without
    // any right on MenuId is refused; one who may not write in the mode the window was
    // opened in gets it for viewing only.
    void ChangeUser();
    // Whether the acting user may save in Mode on MenuId: add for a new record, edit or
    // re-edit for an edit; nothing in view mode.
    virtual bool MayWrite(int Mode);
    // The show handler: caption, labels, LoadData, SetMode, flags cleared.
    virtual void FormShow();

    // Watches an editor (line, memo, date, check and combo boxes) for changes: Modified.
    void WatchEditor(QWidget* Editor);
    // Limits each text editor to the characters its column of Table holds (qoLimitToColumns).
    void LimitToColumns(const QString& Table, const QList<std::pair<QWidget*, QString>>& Editors);
    // The text editors that write columns of the bound table, with their columns: on show
    // each is limited to its column's width. A module adds its own to the base's.
    virtual QList<std::pair<QWidget*, QString>> ColumnEditors() const { return {}; }
    // Binds the record and the table class it is saved through (call in the module's
    // constructor).
    template <class R>
    void BindTable(TqoTableOf<R>* Table, R* Record)
    {
        auto loaded = std::make_shared<R>(*Record);
        TqoRecordBinding b;
        b.Table = Table;
        b.Id = &(Record->*Table->IdMember());
        b.IdMUserCreate = &Record->IdMUserCreate;
        b.TglCreate = &Record->TglCreate;
        b.IdMUserUpdate = &Record->IdMUserUpdate;
        b.TglUpdate = &Record->TglUpdate;
        if constexpr (requires { Record->CountEdit; })
            b.CountEdit = &Record->CountEdit;
        if (Table->KodeMember()) {
            b.Number = &(Record->*Table->KodeMember());
            b.NumberField = Table->Info.KodeField;
        }
        b.Snapshot = [Record, loaded] { *loaded = *Record; };
        b.Keep = [Record] {
            auto copy = std::make_shared<R>(*Record);
            return std::function<void()>([Record, copy] { *Record = *copy; });
        };
        b.RowUnchanged = [Table, loaded](QString& Message) {
            return Table->RowUnchanged(*loaded, Message);
        };
        b.Save = [Table, Record, loaded](int Mode, int IdMUser, QString& Message,
                                         const std::function<bool()>& Extra) {
            return Table->SaveRow(*Record, Mode, *loaded, IdMUser, Message, Extra);
        };
        Binding_ = std::move(b);
    }
    const TqoRecordBinding& Binding() const { return Binding_; }
    // Documents: stamps the bound record: in mode 1 the creating user and time, in every
    // mode the updating user and time (the server's clock). Masters are stamped by their
    // table's save.
    void StampRecord();
    // Inside the saving transaction of an edit: locks the bound row and answers whether it
    // still holds every value the window read (not deleted, not void). Warns and answers
    // false when it does not or when the row could not be read.
    bool RowUnchanged();
    // The transaction-log row of a save (LogActivity), when LogCode is set; inside the
    // saving transaction.
    bool WriteLog();
    // The activity of that row: "Create" in mode 1, "Edit" else.
    virtual QString LogActivity() const;
    // Whether the acting user may add on a master's menu number (the key and the button of
    // an "add master" both ask this).
    bool MayAddMaster(int MasterMenuId);
    // Opens the entry window of a master for a new record, when the acting user may add on
    // that master's menu number; the new row is not taken into the calling field. The
    // master's window works under the master's menu number, whose rights govern its save.
    template <class TForm, class TRecord>
    void AddMasterWindow(int MasterMenuId)
    {
        if (!MayAddMaster(MasterMenuId)) return;
        TRecord record;
        std::unique_ptr<TForm> form(CreateForm<TForm>(this, Global, ActiveUser, MasterMenuId, &record, 1));
        form->exec();
    }

    // The lookup field Field adds its master through TForm: Shift+F3 on it and its add button,
    // shown to a user who may add on MasterMenuId.
    template <class TForm, class TRecord>
    void OfferAddMaster(TqoLookupField* Field, int MasterMenuId)
    {
        Field->MasterMenuId = MasterMenuId;
        Field->AddMaster = [this, MasterMenuId] { AddMasterWindow<TForm, TRecord>(MasterMenuId); };
    }

    // Replaces the lines with the rows of Sql (the grid's display held meanwhile).
    bool LoadLines(const QString& Sql);
    bool GridHasFocus() const;
    // Read-only state and its colour (FieldReadOnlyColor or FieldColor) of any editor; date
    // pickers, combo and check boxes are disabled instead.
    void SetEditorReadOnly(QWidget* Editor, bool ReadOnly);

    // Another text for a caption, with or without the "*" mark of a required field.
    static void SetCaption(QLabel* Caption, const QString& Text, bool Required = false);

    // The warning of a required field: "Field %s harus diisi.".
    static QString RequiredText(const QString& Caption);
    // "%s sudah pernah ada, data tidak bisa disimpan."
    static QString ExistsText(const QString& What);
    // What the window took while it was free and another document has used up since:
    // "<What> sudah dipakai oleh transaksi lain."
    static QString UsedElsewhereText(const QString& What);
    static const QString& ChangedElsewhereText;
    // A check or save cut off by a lost connection: nothing was saved.
    static const QString LostConnectionText;
    // A save whose COMMIT was cut off by a lost connection and took all the same, with the
    // number (or code) it was saved under.
    static QString SavedAfterLostConnectionText(const QString& Number);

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
    // Rights, check and save; when the connection dropped and came back after the check's
    // probe, says that nothing was saved.
    bool CheckAndSave();
    // MayWrite asked again right before a save (rights may have changed meanwhile); warns
    // and answers false when the acting user may not.
    bool RightsHold();
    // Called by a save that succeeded, and by Cancel: closes without the question.
    void CloseWithoutQuestion();
    // Puts ButtonSave and ButtonCancel (and any button a base inserts) into the tool bar.
    QList<QPushButton*> ToolButtons;
    void LayoutToolBar();
    // Creates the lines, their grid with its pop-up menu and the grid keys.
    void CreateLines();
    // The grid in FieldColor, its fixed cells in FormLightColor.
    void PaintLinesGrid();
    // A caption beside an editor, named Name; required ones carry the "*" mark.
    QLabel* NewCaption(const QString& Text, bool Required = false, const char* Name = nullptr);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Every way of closing other than Save and Cancel (the close button) comes here.
    void reject() override;

private:
    // The mode the window was opened in; Alt+U may only narrow it to viewing.
    int OpenedMode_;
    // SetMode's last mode was view.
    bool Viewing_ = false;
    // The connection's reconnect count once the check's probe succeeded.
    int Probed_ = 0;
    QString Caption_;
    TqoRecordBinding Binding_;
};
