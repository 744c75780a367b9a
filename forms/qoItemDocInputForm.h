#pragma once
#include <QList>
#include <functional>

#include "forms/qoTransInputForm.h"
#include "foundation/query/qoTable.h"
#include "platform/data/qoMemDataSetModel.h"

class QPushButton;
class TFormqoBrowse;
class TqoLookupField;
class TqoQuery;

// The entry window of a document whose lines each name an item (IdMBrg, KdMBrg, NmMBrg,
// KdMStn, NmMStn, and where the lines have them HasStock and NmMBrgShow), typed or drawn from
// another document (a source: an order, a delivery note, a quotation). What the stock and the
// sales item windows share:
//   - the line grid over a model the module gives (SetupLines), the line-delete question, the
//     line check before a post (CheckDetail) standing back while lines are loaded or drawn
//     (Loading) and while the save writes them;
//   - the drawing of a source's lines (DrawLines: the grid emptied, one new line per row),
//     the question before lines are replaced (ConfirmClearDetail), the source number's
//     look-up (AcceptSource), leave (SourceExit) and picker (TakePicked);
//   - the read-only cascade of source numbers and parties (ShowSources);
//   - the log text of an edit of a used or printed document (UsedOrPrintedActivity).
class TFormqoItemDocInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoItemDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    bool Loading = false;       // lines being loaded or drawn: no line checks, no totals
    bool ChangingKind = false;  // the kind switch empties the lines without asking

    // "Apakah anda yakin data Detail Barang akan dihapus ?" when the grid holds lines.
    bool ConfirmClearDetail();

    // One source document's number editor and picker button; Linked: a source is chosen.
    struct TqoDocSource {
        QWidget* Edit = nullptr;
        QPushButton* Button = nullptr;
        std::function<bool()> Linked;
    };

    // A source document whose lines this document's lines draw from (an order, a note, an
    // invoice, a receipt): its table and id, which name the lock row every document drawing
    // from it takes; the lines' column naming the source line; a statement answering per
    // source line (that column, KdMBrg, QtySaldo) what is left of it with this document left
    // out; and its name in the refusal ("PO In SO/24/03/0001"). Where the clerk may take more
    // than is open once asked, SeenField names the lines' column holding the open quantity
    // each line showed: only up to that must still be open, the rest was agreed to.
    struct TqoOpenSource {
        QString Table{};
        int Id = 0;
        QString LineField{};
        QString OpenSql{};
        QString What{};
        QString SeenField{};
    };
    // The lock row of a source document's open quantities.
    static QString SourceLockName(const QString& Table, int Id);

protected:
    // Inside the save's transaction, under the source's lock row: what the lines take of each
    // source line (summed over the lines naming it) against what is left of it, read again.
    // False with the refusal shown when a line takes more, or when it could not be read. A
    // source of Id 0 holds.
    bool SourceHolds(const TqoOpenSource& Source);

    // The values of a new line.
    virtual void NewLine(TqoMemDataSet& Lines) = 0;
    // The line check of the current line; false with Message, or without one after a No.
    virtual bool CheckDetail(QString& Message) = 0;
    // After lines were loaded or drawn (Loading is off again): the totals.
    virtual void LinesLoaded() {}
    // Loading on or off; a window whose helpers keep a state of their own follows it here.
    virtual void SetLoading(bool On) { Loading = On; }

    // The grid over Model (the window's, owning nothing else) with Columns; deletions ask
    // the line-delete question unless Loading or ChangingKind.
    void SetupLines(TqoMemDataSetModel* Model, const QList<TqoGridColumn>& Columns);
    // Replaces the lines by the rows of Sql (none when empty): each a new line with the
    // row's item, unit, HasStock and shown name where the line has them, then PerLine.
    void DrawLines(const QString& Sql, const std::function<void(TqoQuery&)>& PerLine);
    // The stored lines of Sql.
    void LoadLinesOf(const QString& Sql);
    // F4 on the grid: PickItem on the "KdMBrg" column. False when the grid has no focus.
    bool BrowseLineField();
    std::function<void()> PickItem;

    // The lookup of a source document's Number (LookUp): "<caption> <number> tidak ada." when
    // none was found, "... sudah dibatalkan." when it is void, nothing more after a failed
    // read's error; the focus back on Edit. The caption is Edit's on the window, so that the
    // words name the field the clerk sees. True when the number is taken: one typed and left
    // (SourceExit) once the lines standing may be replaced (ConfirmClearDetail).
    bool AcceptSource(TqoEdit* Edit, const QString& Number, TqoFind Found, bool Void);
    // Edit's caption and Number: how a refusal names a source document.
    static QString SourceWords(const TqoEdit* Edit, const QString& Number);
    // Message (none after a failed read's error) and the focus back on Edit; false.
    bool RefuseSource(TqoEdit* Edit, const QString& Message);
    // A typed source number: blank clears Chosen; else Read (number, record) looks it up and
    // AcceptSource judges it; a taken one becomes Chosen.
    template <class R>
    bool CheckSource(TqoEdit* Edit, const QString& Bukti, R& Chosen,
                     const std::function<bool(const QString&, R&)>& Read)
    {
        const QString bukti = Bukti.trimmed();
        if (bukti.isEmpty()) {
            Chosen.Clear();
            return true;
        }
        R found;
        const TqoFind result = LookUp(Global->Connection, SourceWords(Edit, bukti), [&] { return Read(bukti, found); });
        if (!AcceptSource(Edit, bukti, result, found.Void)) return false;
        Chosen = found;
        return true;
    }
    // An order's or a goods receipt's number, open ("IsTerealisasi = 0") and under Since (the
    // window's own rule, none when empty): as CheckSource, where one that stands under Since
    // alone, live, was used up by other documents, told so (UsedElsewhereText) rather than
    // "tidak ada". Read (number, condition, record) looks it up under the condition.
    template <class R>
    bool CheckOrder(TqoEdit* Edit, const QString& Bukti, R& Chosen, const QString& Since,
                    const std::function<bool(const QString&, const QString&, R&)>& Read)
    {
        const QString open = QStringLiteral("IsTerealisasi = 0") +
                             (Since.isEmpty() ? QString() : QStringLiteral(" AND ") + Since);
        const QString bukti = Bukti.trimmed();
        if (bukti.isEmpty()) {
            Chosen.Clear();
            return true;
        }
        R found;
        TqoFind result = LookUp(Global->Connection, SourceWords(Edit, bukti), [&] { return Read(bukti, open, found); });
        if (result == TqoFind::NotFound) {
            R any;
            const TqoFind since = LookUp(Global->Connection, SourceWords(Edit, bukti), [&] { return Read(bukti, Since, any); });
            if (since == TqoFind::Failed) return RefuseSource(Edit, QString());
            if (since == TqoFind::Found && !any.Void) return RefuseSource(Edit, UsedElsewhereText(SourceWords(Edit, bukti)));
        }
        if (!AcceptSource(Edit, bukti, result, found.Void)) return false;
        Chosen = found;
        return true;
    }
    // Leaving a source's number edit with a number other than Loaded: Choose looks it up and
    // draws. A number refused is told and stays in the edit; one found is taken when the lines
    // may be replaced (ConfirmClearDetail, asked by AcceptSource), else the edit gets Loaded
    // back. A blank number clears the source once the lines may go.
    void SourceExit(TqoEdit* Edit, const QString& Loaded, const std::function<void(const QString&)>& Choose);
    // After a source's picker: a chosen number into a writable Edit goes through Choose,
    // when the lines may be replaced.
    void TakePicked(TFormqoBrowse* Browse, TqoEdit* Edit, const std::function<void(const QString&)>& Choose);

    // The read-only cascade: each source is fixed when Frozen or an earlier source is linked;
    // the Parties (salesman, customer ...) when Frozen or any source, or Linked, is linked.
    void ShowSources(const QList<TqoDocSource>& Sources, const QList<TqoLookupField*>& Parties,
                     bool Frozen, bool Linked = false);
    // The log text of a save: "Create" in mode 1; an edit of a document later ones use
    // "Edit setelah nota terpakai", of a printed one "Edit setelah cetak", else "Edit".
    QString UsedOrPrintedActivity(bool InUse, int CountPrint) const;

    static QPushButton* BrowseButton(QWidget* Parent, const char* Name);
    static TqoEdit* NumberEdit(QWidget* Parent, const char* Name);

private:
    TqoMemDataSetModel* lineModel_ = nullptr;
    bool inSourceExit_ = false;
    bool askBeforeTaking_ = false;  // a typed number is being left: ask before it is taken
    bool declined_ = false;         // the lines were kept: the number was not taken
};
