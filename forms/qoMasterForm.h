#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

#include "forms/qoDocTable.h"
#include "forms/qoForm.h"
#include "forms/qoListParts.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoReadStep.h"
#include "foundation/query/qoTable.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/report/Report.h"
#include "platform/report/ReportMemoryDataset.h"
#include "foundation/qoSYMUser.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class TqoDataGrid;
class TqoFilterRow;
class TqoGlobal;
class TqoGridQuery;
class TqoSlipExcel;

// The base list window of every module: the rows of the module's query in a grid, two filter
// rows joined by AND or OR, one order column, a row limit, the toolbar and the rights rules,
// and New, Open, Delete, Void and Change Code on the rows of one table.
//
// What a module list provides (its constructor, after the base one):
//   - setWindowTitle(its caption);
//   - DataSource->SetColumns({...}): the grid's columns in grid order, each with its title,
//     the result column it shows, the field type code (it decides the filter kind), width,
//     and where it differs from the type's, display format and alignment;
//   - DesignSQL: its list SELECT, which the base GetSQL hands out; or override GetSQL;
//   - ListOf<TEntryForm>(Table, &TRecord::IdField, "Noun"): the table whose rows the list
//     shows, its entry window (for New, Edit and Show) and the noun of its questions
//     ("Apakah anda yakin data Noun 'KODE' akan dihapus ?"); LogJenisTrans for documents.
// Its show handler (an override of FormShow) sets the Allow flags, the default indices and
// ChangeCodeColumn and then calls TFormqoMaster::FormShow. Where a module differs it overrides
// the checks (CheckDelete, CheckVoid), the writes (DeleteRow, VoidRow), RecordLabel, or
// hands ListOf a preparation of the record (defaults of a new one, view mode for an edit it
// refuses). Every window is made through CreateForm<T>(Owner, Global, User, MenuId, Name)
// and shown with exec().
//
// Writes: every write runs in one transaction on the shared connection, rolls back when a
// step fails, and reloads the list (RefreshLocate) only after the commit.
class TFormqoMaster : public TFormqo {
    Q_OBJECT
public:
    TFormqoMaster(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                  const QString& Name = QString());
    ~TFormqoMaster() override;
    void initialize() override;

    const TMUser& User;
    QStringList SQL;
    bool Resetting = false;
    bool Printing = false;
    bool FilterChanged = false;
    int TimerTicks = 0;
    TqoGlobal* Global;
    TMUser ActiveUser;
    TDBMUser* DBUser;
    int MenuId;
    TqoSlipExcel* SlipExcel;
    QString BaseCaption;
    bool DebugMode = false;
    int DefaultFilterFieldIdx1 = 1;
    int DefaultFilterFieldIdx2 = 1;
    int DefaultOrderFieldIdx = 1;
    QString PresetField1, PresetField2;
    QString PresetOperator1, PresetOperator2;
    QString PresetText1, PresetText2;
    int PresetNumber1 = 0, PresetNumber2 = 0;
    QString ChangeCodeColumn;
    bool AllowNew = true;
    bool AllowEdit = true;
    bool AllowVoid = false;
    bool AllowDelete = true;
    bool AllowPrint = false;
    bool AllowSaveToExcel = false;
    bool AllowChangeCode = false;

    // The module's list SELECT handed out by the base GetSQL (the query's design SQL).
    QString DesignSQL;

    // Controls (object names as here).
    QWidget* PanelButton;
    TqoDataGrid* DBGrid;
    TqoDataGridModel* DataSource;
    TqoGridQuery* Query;
    QWidget* PanelSearch;
    TqoFilterRow* FilterRow1;
    TqoFilterRow* FilterRow2;
    QComboBox* ComboBoxAndOr;
    QComboBox* ComboBoxOrderField;
    QComboBox* ComboBoxOrderMode;
    QLineEdit* EditMaxRecords;
    QLabel* LabelFilter;
    QLabel* LabelOrderBy;
    QLabel* LabelMaxRecord;
    QWidget* PanelStatus;
    QLabel* LabelFound;
    QLabel* LabelChangeUser;
    QTimer* Timer;
    QMenu* PopupMenu;
    QPushButton *ButtonNew, *ButtonEdit, *ButtonVoid, *ButtonDelete, *ButtonPrint, *ButtonSaveToExcel,
        *ButtonExit;
    QAction *ActionNew, *ActionEdit, *ActionShow, *ActionVoid, *ActionDelete, *ActionPrint,
        *ActionSaveToExcel, *ActionChangeCode, *ActionClose, *ActionRefresh, *ActionOnEnter,
        *ActionChangeUser, *ActionGoToGrid, *ActionMoveFirst, *ActionMovePrev, *ActionMoveNext,
        *ActionMoveLast, *ActionDebug, *ActionDesignReport;

    // Printing: QueryMaster, QueryDetail and QueryGlobalInfo feed the slip report's data sets
    // "frxDBDatasetMaster", "frxDBDatasetDetail" and "frxDBDatasetGlobalInfo"; QuerySettingInfo,
    // when a slip opened it, "frxDBDatasetSettingInfo" (and the "<sd>" tags of an Excel slip).
    TqoGridQuery* QueryMaster;
    TqoGridQuery* QueryDetail;
    TqoGridQuery* QueryGlobalInfo;
    TqoGridQuery* QuerySettingInfo;
    Report frxReportSlip;
    ReportMemoryDataset frxDBDatasetMaster;
    ReportMemoryDataset frxDBDatasetDetail;
    ReportMemoryDataset frxDBDatasetGlobalInfo;
    ReportMemoryDataset frxDBDatasetSettingInfo;
    // The slip report's picture objects that receive the company logo.
    QStringList SlipLogoObjects{QStringLiteral("ImageLogo")};

    // The layout file's section of this window.
    QString LayoutSection() const;

    virtual void FormShow();
    void FormClose();
    // Reload with the current filters and select the first row whose FieldName equals Value.
    void RefreshLocate(const QString& FieldName, const QVariant& Value);
    void Refresh();
    // The statement of a load, with the filter rows or without them (Esc); empty: none built.
    QString FilterSQL(bool WithFilters);
    void LoadWithFilters();
    void LoadWithoutFilters();
    void TimerTimer();
    void TitleClick(int Column);
    // Alt+U: another user acts in this window (refused for one without any right on MenuId),
    // or the other one logs off and the logged user acts again.
    void ChangeUser();
    void ChangeCodeClick();
    void PrintClick(bool SaveToExcel);

    // The current row (-1 without one) and a column of it, read from the list's query.
    int CurrentRow() const;
    TqoField CurrentField(const QString& FieldName);
    // For a delete: FieldName of the row to select afterwards, the next one, or the previous
    // one when the current row is the last; invalid with fewer than two rows.
    QVariant NextRowValue(const QString& FieldName);

    // ---- the rows of one table
    // The table the list's rows are of; its Info.IdField is a column of the list.
    TqoTable* ListTable = nullptr;
    // How the questions name a row (RecordLabel): "<RecordNoun> '<code>'".
    QString RecordNoun;
    // Documents: the transaction-log code under which Delete and Void write their rows.
    QString LogJenisTrans;
    // Shows the entry window on the row Id in Mode (0 and 1 for a new record) and answers
    // the record's id afterwards: 0 when a new one was not saved or the row could not be read.
    std::function<int(int Id, int Mode)> OpenEntry;

    // Documents: ListOf, with a void document or one in a posted period opened for viewing
    // (also from Edit), and Void and Delete refused with the posted message of Table;
    // Prepare as ListOf's, after that.
    template <class TForm, class R>
    void ListOfDocument(TqoDocTableOf<R>* Table, int R::*IdMember, const QString& Noun,
                        std::type_identity_t<std::function<bool(R& Record, int& Mode)>> Prepare = {})
    {
        ListOf<TForm>(Table, IdMember, Noun, [Table, IdMember, Prepare](R& Record, int& Mode) {
            QString message;
            if (Mode == 2 && (Record.Void || Table->CheckPosted(Record.*IdMember,
                                                                Record.*Table->KodeMember(), message)))
                Mode = 3;
            return !Prepare || Prepare(Record, Mode);
        });
        DocumentPosted = [Table](const TqoRef& Row, QString& Message) {
            return Table->CheckPosted(Row.Id, Row.Kode, Message);
        };
    }
    // Set by ListOf's Prepare that opens a row for viewing because it may no longer change:
    // the reason the entry window shows (else a document's posted message).
    QString ViewReason;
    // For ListOf's Prepare: the row opens for viewing, its window saying Why.
    void OpenForViewing(int& Mode, const QString& Why)
    {
        Mode = 3;
        ViewReason = Why;
    }
    // Documents (ListOfDocument): true when the row lies in a posted period, with the message.
    std::function<bool(const TqoRef& Row, QString& Message)> DocumentPosted;
    // Documents whose effects another save weighs (a giro's state, what is left of a giro or
    // down payment): the lock rows (TqoDBMySQL::LockName) the entry window's save takes for
    // what the row Id's effects change, added to Names; false when they could not be read.
    // Void and Delete take them, after the row's own lock and in the order of their names,
    // before the row's check is read again: a save weighing the same on another workstation
    // waits for the void or is waited for (on a cluster: meets it at COMMIT as a conflict).
    std::function<bool(int Id, QStringList& Names)> EffectLocks;

    // The list shows Table's rows and opens TForm (Owner, Global, User, MenuId, Record, Mode)
    // on them; Prepare, when given, sees the record before the window does (a new one's
    // defaults; Mode may become 3, and ViewReason say why) and may refuse it (false: nothing
    // opens).
    template <class TForm, class R>
    void ListOf(TqoTableOf<R>* Table, int R::*IdMember, const QString& Noun,
                std::type_identity_t<std::function<bool(R& Record, int& Mode)>> Prepare = {})
    {
        ListTable = Table;
        RecordNoun = Noun;
        OpenEntry = [this, Table, IdMember, Prepare](int Id, int Mode) {
            R record;
            std::unique_ptr<TForm> form;
            {
                // The row and what is read of it before the window shows are no save: one that
                // cannot be read now is said once, in a read's words, and opens nothing.
                const TqoReadStep step(Global->Connection, RowReadName(Id));
                if (Mode != 1 && !Table->GetById(Id, record))
                    return 0;
                ViewReason.clear();
                if (Prepare && !Prepare(record, Mode))
                    return 0;
                form.reset(CreateForm<TForm>(this, Global, &ActiveUser, MenuId, &record, Mode));
                if constexpr (requires { form->ViewOnlyReason; })
                    if (Mode == 3) form->ViewOnlyReason = ViewReason.isEmpty() ? PostedText(Table, record) : ViewReason;
                // A stored row read in part (whether it may still change, say) is not opened on
                // a guess: the clerk was told, and opens it again.
                if (step.Told() && Mode != 1)
                    return 0;
            }
            form->exec();
            return record.*IdMember;
        };
    }

    // A document of Table in a posted period: the table's posted message; empty otherwise
    // (and for rows of masters).
    template <class R>
    static QString PostedText(TqoTableOf<R>* Table, const R& Record)
    {
        auto* documents = dynamic_cast<TqoDocTableOf<R>*>(Table);
        QString message;
        if (!documents || !documents->KodeMember() ||
            !documents->CheckPosted(Record.*documents->IdMember(), Record.*documents->KodeMember(), message))
            return QString();
        return message;
    }

    // "<RecordNoun> '<code>'" (the code alone without a noun) of the questions.
    virtual QString RecordLabel(const TqoRef& Row);
    // What a read of the row Id, opening its entry window, is named by should it fail: the
    // current row as the questions name it, else the list's title.
    QString RowReadName(int Id);
    // Before Delete: true refuses, with the warning in Message (empty when an error has been
    // shown). The base runs the table's in-use rules, which refuse when they cannot run; a
    // document's, its posted check.
    virtual bool CheckDelete(const TqoRef& Row, QString& Message);
    // Before Void: the same; the base refuses only a document in a posted period.
    virtual bool CheckVoid(const TqoRef& Row, QString& Message);
    // Inside the transaction: the base deletes softly (or for good, without Hapus); documents
    // undo their effects first. The log row follows when LogJenisTrans is set.
    virtual bool DeleteRow(int Id);
    // Inside the transaction: documents mark the row void and undo its effects.
    virtual bool VoidRow(int Id);

    // The virtual operations, in the order of their slots. New, Open, Void, Delete and
    // Change Code of the base act on ListTable; a list without one overrides them.
    virtual void GetSQL(QStringList& SQL);
    // The entry window on a new record; the list then goes to it when it was saved.
    virtual void NewRecord();
    // The entry window on the current row; the list then goes to it again.
    virtual void OpenRecord(int Mode);
    // Check, question, void and log row in one transaction, the list on the same row.
    virtual void VoidRecord();
    // Check, question, delete and log row in one transaction, the list on the next row (the
    // previous one after the last).
    virtual void DeleteRecord();
    virtual void PrintRecord(int Mode) { Q_UNUSED(Mode); }
    // Show the prepared slip report in the preview; true only when the user printed or
    // exported from there (looking alone is no print).
    virtual bool PrintSlip();
    virtual bool PreviewSlip();
    // The slip report into an Excel file the user chooses; false when cancelled or failed.
    virtual bool ExportToExcel();
    // A code no other live row holds becomes the current row's, checked and written under the
    // table's lock; a code in use is refused with "Kode <code> sudah pernah ada, ...".
    virtual void ChangeCode(const QString& NewCode);
    virtual void UserChanged() {}
    virtual void DebugChanged() {}
    virtual void EnableActions();
    virtual void ApplyColors();

    // Helpers of the modules' PrintRecord.
    // Documents: the slip template Path_Report + "Slip" + ObjectName + ".fr3" (or the built-in
    // one) on the three print queries, the company logo in "ImageLogo", then by Mode PrintSlip
    // (0), PreviewSlip (1) or ExportToExcel (2). True when printed or saved; an error is shown
    // and counts as no print.
    bool PrintSlipReport(int Mode, const QString& ObjectName);
    // Documents: the slip on the open print queries into a copy of the xlsx template
    // Path_Template + TemplateName + ".xlsx" through the slip filler, FileName proposed; the
    // queries are closed afterwards. True when saved.
    bool ExportSlipToExcel(const QString& TemplateName, const QString& FileName);
    // One workbook of a slip written as several (the invoice and its receipt).
    struct TSlipWorkbook {
        QString TemplateName{};
        QString FileName{};
        bool WithDetail = true;  // false: the "<dd>" tags get no lines
    };
    // Documents: each workbook in turn as ExportSlipToExcel; all of them or none: when one is
    // not written (cancelled, no template, failed) the ones written before it are removed.
    // "Save To Excel selesai." once, after the last; the queries are closed afterwards.
    bool ExportSlipsToExcel(const QList<TSlipWorkbook>& Books);
    // The proposed name of a document's Excel slip: Prefix + the number ('/' as '-') + "_" +
    // At as yyyymmdd_hhnn, only letters, digits, '.', '_' and '-' kept.
    static QString SlipFileName(const QString& Prefix, const QString& Bukti, const QDateTime& At);
    // Documents: after a print, in one transaction, CountPrint + 1 on the row and the log row
    // "Print"; then RefreshLocate on the row. False (rolled back) when a step failed.
    bool CountPrint(const QString& Table, const QString& IdField, int Id, const QString& JenisTrans);
    // Master lists with Save to Excel (mode 2): the list's current statement into the slip
    // report Path_Report + TemplateName + ".fr3", exported; on success the log row
    // "SaveToFile" with Id 0. True when saved and logged.
    bool SaveListToExcel(const QString& TemplateName, const QString& JenisTrans);
    // Documents: opens the slip's master query (the row Id of ListSql under Alias, with its
    // date Tgl<Alias> as Tgl<Alias>Str and the acting user's code and name) and its detail
    // query (the lines of LinesSql under Alias + "D", by their ids). ExtraColumns ("X.Col, "
    // each) and ExtraJoins (whole lines) bring a slip's columns of other tables. False, both
    // closed, when the row is gone or a statement failed.
    bool OpenSlipQueries(const QString& Alias, const QString& ListSql, const QString& LinesSql, int Id,
                         const QString& ExtraColumns = QString(), const QString& ExtraJoins = QString());
    // Documents: opens QuerySettingInfo on the company's receiving bank account of the settings
    // item Item (KdMRek, NmMRek, KdMBank, NmMBank, blank when unset). False when it failed.
    bool OpenSlipBankAccount(const QString& Item);
    // Opens a print query, showing its text first in debug mode ("Print", Prompt).
    bool OpenPrintQuery(TqoGridQuery* Query, const QString& Text, const QString& Prompt);
    // The Excel display formats of the slip report's texts (day/month order, no "-" for zero).
    void PrepareExcelFormats();

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The current row of ListTable; false when there is none or it could not be read.
    bool currentRow(TqoRef& Row);
    // The current row, its check (Void or Delete) and the question; false when refused.
    bool confirmRow(TqoRef& Row, bool Void);
    // The company, master and detail data sets from the print queries.
    void fillSlipDatasets();
    // A write of one row in one transaction, with the log row of documents.
    bool writeRow(const std::function<bool()>& Step, int Id, const QString& Activity);
    // Inside the void's or delete's transaction: the row's own lock, then EffectLocks'.
    bool lockEffects(int Id);
    void load(bool withFilters);
    void resetFilters();
    void applyPresets();
    void typed();
    void loadNow();
    void applyAllowFlags();
    void enableActions();
    void moveTo(int row);
    bool shownOnce_ = false;
    bool closing_ = false;
    bool loading_ = false;  // load() sets the actions itself once the rows are in
    TqoFilterCase FilterCase_;
};
