#pragma once
#include <functional>
#include <initializer_list>
#include <utility>

#include "forms/qoDocTable.h"
#include "forms/qoEntryForm.h"
#include "foundation/query/qoDocLines.h"

class QGridLayout;
class QHBoxLayout;
class TqoDateTimePicker;
class TqoGridFooter;
class TqoEdit;
class TqoMemo;

// The entry window of a document: a header (number, date, the module's parties and amounts,
// a remark) and a grid of lines held in ClientDataSet until the save. F2 saves, F5 and
// Alt+F4 close through the close question, Alt+F7 switches the diagnostic mode.
//
// A module window derives from it and
//   - takes (Owner, Global, User, MenuId, Record, Mode), keeps the record, creates its table
//     classes, adds header editors to MasterLayout (WatchEditor each), declares the line
//     fields of ClientDataSet and the grid's columns, sets LineCodeField and LogCode, and
//     binds the record to its header's table class with BindDocument (the table names the
//     number's column as its code, and Void; the lines' table class writes the lines);
//   - LoadData: ShowDocument(number, date, remark), its own editors, LabelUser :=
//     CreatedUpdatedText, LabelCount := EditPrintCountText, the void labels, LoadLines with
//     its line query, the totals (totals of line columns go under their columns through
//     GridFooter->Place);
//   - ValidateData: the base first (connection, the line being typed, number, lock date),
//     then its own checks with ShowWarning and the focus on the editor;
//   - the steps of the standard save, each inside the one transaction: CopyToRecord
//     (editors into the record, before it), DrawNumber (the next number for the record's
//     date), InsertHeader (the id from the insert), UpdateHeader, DeleteLines, InsertLines
//     (from ClientDataSet under the record's id), ReverseEffects and ApplyEffects; the
//     bound document takes all but CopyToRecord and the effects by itself.
class TFormqoTransInput : public TFormqoEntry {
    Q_OBJECT
public:
    // "<Caption> harus lebih besar dari atau sama dengan 0."
    static QString NotBelowZeroText(const QString& Caption);
    TFormqoTransInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    static const QString AutoGenerateText;  // "<Auto Generate>"

    bool Cancelling = false;
    bool DebugMode = false;
    // The line field whose blank value marks a line being typed as empty (dropped).
    QString LineCodeField;

    QFrame* ShapeMaster;
    QLabel* LabelMaster;
    QFrame* ShapeLineMaster;
    TqoEdit* EditBukti;
    TqoDateTimePicker* EditTgl;
    // The captions of number, date and remark, for windows that name them otherwise.
    QLabel* LabelBukti;
    QLabel* LabelTgl;
    QLabel* LabelKeterangan;
    QFrame* ShapeDetail;
    QLabel* LabelDetail;
    QFrame* ShapeLineDetail;
    TqoGridFooter* GridFooter;  // under DBGrid, empty until a module places totals in it
    TqoMemo* EditKeterangan;
    QLabel* LabelCaptionTotal;
    QLabel* LabelTotal;
    QLabel* LabelVoid1;
    QLabel* LabelVoid2;
    QAction* ActionDebug;

    void SetMode(int mode) override;
    // A printed document is edited only with the right to re-edit.
    bool MayWrite(int mode) override;
    void ApplyColors() override;
    bool ValidateData() override;
    // The standard save sequence (see the class comment); true without a bound record.
    bool SaveData() override;
    virtual void DebugChanged() {}
    void FormShow() override;
    // Number and remark: the bound number column and Keterangan.
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // A total as the labels show it ("1.234,50", "(5,00)"), or "melebihi batas" when its
    // arithmetic went past the range of money.
    static QString AmountText(Currency Amount);
    // " Edit: 2x  Print: 1x " and so on; empty when neither counter is above 0.
    static QString EditPrintCountText(int CountEdit, int CountPrint);
    // "Periode Maret 2024 sudah diposting." for the lock date 1 April 2024.
    static QString PostedText(const QDate& LockDate);
    // Fills the header's own editors; in mode 1 the number shows "<Auto Generate>".
    void ShowDocument(const QString& Number, const QDateTime& Tgl, const QString& Keterangan);

protected:
    QGridLayout* MasterLayout;
    // Under the lines: the remark, the void labels and the total.
    QHBoxLayout* BottomLayout;

    // BindTable, and the steps of the standard save that every document takes alike: the
    // number drawn for the record's date Tgl, the header inserted or updated through Table,
    // the lines deleted and inserted from ClientDataSet through Lines. A window overrides a
    // step only where its document differs.
    template <class R>
    void BindDocument(TqoDocTableOf<R>* Table, TqoDocLines* Lines, R* Record, QDateTime R::*Tgl)
    {
        BindTable(Table, Record);
        const auto id = [Table, Record] { return Record->*Table->IdMember(); };
        Document.DrawNumber = [this, Table, Record, Tgl] {
            QString message;
            const QString number = Table->NextBukti(Record->*Tgl, message);
            if (!message.isEmpty()) Global->ShowWarning(message);
            return number;
        };
        Document.InsertHeader = [Table, Record, id](int& NewId) {
            if (!Table->InsertRow(*Record)) return false;
            NewId = id();
            return true;
        };
        Document.UpdateHeader = [Table, Record] { return Table->UpdateRow(*Record); };
        Document.DeleteLines = [Lines, id] { return Lines->DeleteLines(id()); };
        Document.InsertLines = [this, Lines, id] { return Lines->InsertLines(id(), *ClientDataSet); };
    }

    void Cancel() override;
    bool CloseAnsweredNo() override { return true; }

    // The line still being typed: posted when its code is given, dropped when blank.
    bool SettleLines();
    // Totals by name (the caption the warning gives): false, with Currency::RangeText of the
    // first whose arithmetic went past the range of money, so the save stops before a
    // statement the server would refuse and the input stays.
    bool AmountsInRange(std::initializer_list<std::pair<QString, Currency>> Amounts);
    // Lines whose every amount of Fields is 0 (there being any) make a document of nothing:
    // false with "Nilai <What> masih 0 semua, data tidak bisa disimpan." and the focus on the
    // grid.
    bool LinesHoldAmounts(const QStringList& Fields, const QString& What);
    // The same with what makes one line (by row) hold an amount.
    bool LinesHoldAmounts(const std::function<bool(int Row)>& Holds, const QString& What);
    // A money document (a settlement, down payment or correction of either side, a cash, bank
    // or giro document) names its lines, the amount columns of each and their caption: one with
    // no line, or with every amount 0, settles and pays nothing and is refused at save, after
    // the window's own checks, with "Field <What> harus diisi." or "Nilai <What> masih 0 semua,
    // data tidak bisa disimpan." and the focus on the grid.
    struct TqoAmountColumns {
        TqoMemDataSet* Lines;
        QStringList Fields;
    };
    void MoneyDocument(const QString& What, const QList<TqoAmountColumns>& Amounts);
    // Whether a line of the money document holds an amount other than 0.
    bool MoneyMoves() const;
    // LabelTotal as "Total : " and AmountText.
    void ShowTotalLabel(Currency Total);
    // While the grid has the focus, its current cell moves to the current line's FieldName
    // (where a line check found something missing).
    void SelectLineColumn(const QString& FieldName);
    // The current line's FieldName below 0: NotBelowZeroText of the title of its grid column
    // in Message, the cell selected (SelectLineColumn); false. True when it is not below 0.
    bool LineNotBelowZero(const QString& FieldName, QString& Message);
    // In mode 1: a number that already exists among live documents (Ok false when the
    // check could not run). By the bound table's code unless overridden.
    virtual bool NumberExists(const QString& Number, bool& Ok);

    // The bound document's steps (BindDocument); without it, nothing is written.
    virtual QString DrawNumber() { return Document.DrawNumber ? Document.DrawNumber() : QString(); }
    virtual bool InsertHeader(int& NewId) { return Document.InsertHeader && Document.InsertHeader(NewId); }
    virtual bool UpdateHeader() { return Document.UpdateHeader && Document.UpdateHeader(); }
    virtual bool DeleteLines() { return Document.DeleteLines && Document.DeleteLines(); }
    virtual bool InsertLines() { return Document.InsertLines && Document.InsertLines(); }
    virtual bool ReverseEffects() { return true; }
    virtual bool ApplyEffects() { return true; }

private:
    struct {
        QString What;
        QList<TqoAmountColumns> Amounts;
    } Money_;
    bool refuseNoMoney();
    struct {
        std::function<QString()> DrawNumber;
        std::function<bool(int&)> InsertHeader;
        std::function<bool()> UpdateHeader, DeleteLines, InsertLines;
    } Document;
    bool writeDocument(bool AutoNumber);
    bool takeNumber(bool AutoNumber);
};
