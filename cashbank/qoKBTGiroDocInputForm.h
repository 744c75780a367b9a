#pragma once
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBTGiroDoc.h"
#include "forms/qoStdCtrls.h"
#include "forms/qoTransInputForm.h"
#include "foundation/qoCurrency.h"

class TqoMemDataSetModel;

// The entry window every giro document shares: number, date, remark and one line per giro of
// the direction's register, picked many at once (F4 on the giro column) or typed by number.
// A giro is taken only when the status of the register, computed without this document, meets
// GiroCondition and the giro is not void ("Giro No. <number> tidak ada."); it stands at most
// once among the lines. The save re-reads every giro's status under the giro's lock row
// inside its transaction, the row a settlement spending the giro takes too, so a giro
// another workstation took or changed meanwhile refuses the save.
//
// A document window derives from it, binds its record (BindDocument), adds its own header
// editors, and states GiroCondition, CopyToRecord and its own LoadData and ValidateData
// (each calling this base).
class TFormqoKBTGiroDocInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoKBTGiroDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                           const TqoGiroDocKind& Kind, int MK);

    const TqoGiroDocKind& Kind;
    const int MK;
    TDBTGiroDocD* DBTLines;
    TDBMGiroM* DBMGiroM;  // incoming giros; its multi-row picker appends to the lines
    TDBMGiroK* DBMGiroK;  // outgoing giros
    TqoMemDataSetModel* Lines;
    Currency Total;  // the lines' Nominal

    void FormShow() override;
    // The lines of the stored document, the pickers' status without it, the total.
    void LoadData() override;
    // F4 on the giro column: the multi-row picker of the register under GiroCondition.
    void BrowseField() override;

    // The condition on the status columns a giro must meet to be taken.
    virtual QString GiroCondition() const = 0;
    // A number typed into the giro column of the current line; false, with the warning
    // shown, when it is refused (the line keeps its previous giro).
    bool TakeGiro(const QString& Kode);
    // The current line names a giro ("Field No. Giro harus diisi.").
    bool CheckDetail(QString& Message);
    void ShowTotal();
    // The base's checks, then the total within the range of money.
    bool ValidateData() override;
    // Every line goes, without the per-line question.
    void ClearDetail();
    // With lines: "Apakah anda yakin data Detail  akan dihapus ?"; true to go on.
    bool ConfirmClearDetail();

protected:
    // The giros of the stored document: its lines are written anew, and a giro left out
    // changes its state too.
    bool ReverseEffects() override;
    // Under the lock rows of every giro the document names now or named before (in the
    // order of their names, as every save and void of them takes them), each giro's status
    // read again: one another workstation took or changed meanwhile refuses the save.
    bool ApplyEffects() override;
    // The header every giro document shares, shown (a new one "<Auto Generate>" in the default
    // currency at rate 1) and copied back (direction, date, currency, remark).
    template <class R>
    void ShowGiroDocument(R& Record, QString R::*Bukti, QDateTime R::*Tgl)
    {
        if (Mode == 1) {
            Record.*Bukti = AutoGenerateText;
            Record.IdMCurrency = DefaultCurrency();
            Record.Kurs = 1;
        }
        ShowDocument(Record.*Bukti, Record.*Tgl, Record.Keterangan);
        LabelUser->setText(CreatedUpdatedText(Record.IdMUserCreate, Record.IdMUserUpdate, Record.TglCreate,
                                              Record.TglUpdate));
        LabelCount->setText(EditPrintCountText(Record.CountEdit, Record.CountPrint));
        LabelVoid1->setVisible(Record.Void);
        LabelVoid2->setVisible(Record.Void);
    }
    template <class R>
    void CopyGiroDocument(R& Record, QDateTime R::*Tgl)
    {
        Record.MK = MK;
        Record.*Tgl = EditTgl->dateTime();
        Record.IdMCurrency = DefaultCurrency();
        Record.Kurs = 1;
        Record.Keterangan = EditKeterangan->toPlainText();
    }
    int DefaultCurrency();

private:
    bool ClearingLines = false;
    QStringList storedLocks_;
    int documentId() const;
    void newLine();
    // The giro of the register by id or number, with its status without this document and
    // Condition; false when none (or void) or the look-up failed.
    struct Giro {
        int Id = 0;
        QString Kode, Nama, Keterangan;
        Currency Nominal;
    };
    bool findGiro(int Id, const QString& Kode, const QString& Condition, Giro& Found);
    void putGiro(const Giro& G);
    // Another line than the current one names the giro.
    bool standsElsewhere(int IdMGiro) const;
};
