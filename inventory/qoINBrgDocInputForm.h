#pragma once
#include <functional>

#include "forms/qoTransInputForm.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoTable.h"
#include "platform/data/qoMemDataSetModel.h"

class QPushButton;
class TFormqoBrowse;
class TDBMBrg;
class TqoINBrgLines;
class TqoQuery;

// The entry window of a stock document drawn from another document (goods receipt,
// delivery note): item lines with a total quantity, a confirm before the lines are emptied,
// the lines drawn from a source's query, and the item picker on the "Kode" column. The
// window declares the line fields, calls SetupLines with its columns, and gives NewLine and
// CheckDetail.
class TFormqoINBrgDocInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoINBrgDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    TDBMBrg* DBMBrg;  // mode 0: every item
    TqoINBrgLines* Lines = nullptr;
    qint64 TotalQty = 0;
    bool Loading = false;       // lines being loaded or drawn: no line checks, no totals
    bool ChangingKind = false;  // the kind switch empties the lines without asking

    // "Apakah anda yakin data Detail Barang akan dihapus ?" when the grid holds lines.
    bool ConfirmClearDetail();
    void SumQty();
    // "Total Qty : " and the sum, a negative one in brackets.
    void ShowTotal();

    // A price or discount of a source line as a whole number, halves to the even one.
    static Currency WholeReference(Currency Value);

protected:
    // The values of a new line (a cleared line record).
    virtual void NewLine(TqoMemDataSet& Lines) = 0;
    // The line check of the current line; false with Message, or without one after a No.
    virtual bool CheckDetail(QString& Message) = 0;

    void SetupLines(const QList<TqoGridColumn>& Columns);
    // Replaces the lines by the rows of Sql (none when empty): each a new line with the
    // row's item, unit, HasStock and shown name where the line has them, then PerLine.
    void DrawLines(const QString& Sql, const std::function<void(TqoQuery&)>& PerLine);
    // The source row's HrgStn, DiscP, DiscV (each + Suffix) into the line's reference
    // columns, as whole numbers.
    void TakeReferences(TqoQuery& Source, const QString& Suffix);
    // F4 on the grid: the item picker on the "Kode" column. False when the grid has no focus.
    bool BrowseLineField();
    void LoadLinesOf(const QString& Sql);

    // The lookup of a source document's number (LookUp): "<What> tidak ada." when none was
    // found, "<What> sudah dibatalkan." when it is void, nothing more after a failed read's
    // error; the focus back on Edit. True when the number is taken.
    bool AcceptSource(TqoEdit* Edit, const QString& What, TqoFind Found, bool Void);
    // Leaving a source's number edit with a number other than Loaded: the lines may be
    // replaced (ConfirmClearDetail) and Choose looks it up and draws; otherwise the edit
    // gets Loaded back.
    void SourceExit(TqoEdit* Edit, const QString& Loaded, const std::function<void(const QString&)>& Choose);
    // After a source's picker: a chosen number into a writable Edit goes through Choose,
    // when the lines may be replaced.
    void TakePicked(TFormqoBrowse* Browse, TqoEdit* Edit, const std::function<void(const QString&)>& Choose);

    static QPushButton* BrowseButton(QWidget* Parent, const char* Name);
    static TqoEdit* NumberEdit(QWidget* Parent, const char* Name);

private:
    bool inSourceExit_ = false;
};
