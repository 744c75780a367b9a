#pragma once
#include <QMap>
#include <QPair>

#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBTTransfer.h"
#include "forms/qoTransInputForm.h"

class QPushButton;
class TDBMCurrency;
class TDBTKurs;
class TqoMemDataSetModel;

// The entry window of a document whose lines each name a means of payment (cash, bank, giro,
// opening down payment, down-payment document or ledger account) with an amount in the
// default currency: receipts and payments, giro replacements. A code typed or picked gives
// the line the means, its currency, the rate of the document's date and, for a giro or down
// payment, what is left of it as its amount; taking more is asked about. The save locks every
// giro and down payment the document spends and reads it again.
//
// A document window derives from it, calls InitLines with its lines table, and states
// DocumentId (and LineCondition when the picker offers less than every available means).
class TFormqoKBTMeansInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoKBTMeansInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode, int LineSide,
                         const QString& Code);

    const QString Code;  // the document's code: every balance shown leaves this document out
    TDBMRef* DBMRefD;    // line means of LineSide, ledger accounts included
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    TMRef MRefD;  // the line means last taken
    TqoMemDataSetModel* Lines;
    Currency Total;  // the lines' sum, rounded to two decimals

    void FormShow() override;
    void SetMode(int mode) override;
    // The base's checks, then the total within the range of money.
    bool ValidateData() override;
    void BrowseField() override;

    // A code typed or picked for the current line (Kind first, then any kind): false (the line
    // unchanged) when no means under LineCondition has the code.
    bool TakeLineMeans(const QString& Kind, const QString& Kode);
    // One line: code, remark, amount not below 0, and for a giro or down payment the balance
    // question when the document's lines of that means take more than is left.
    bool CheckDetail(QString& Message);
    void SumDetail();
    // Every line goes, without the per-line question.
    void ClearDetail();

    // Kinds whose balance a document spends: giros and down payments.
    static bool Spends(const QString& Kind);
    // The id of the document shown (0 for a new one).
    virtual int DocumentId() const = 0;
    // The condition on the means list the line picker and a typed code keep to.
    virtual QString LineCondition() const;

protected:
    // The "Tambah Master Giro" button beside the header's giro: the entry window of the giro
    // master of MenuId (804 incoming, 805 outgoing) in mode 1, also by Shift+F3 in GiroEditor;
    // shown to an acting user who may add there.
    QPushButton* AddGiroButton(int MenuId, QWidget* GiroEditor);
    void AddMaster() override;
    // The line data set's fields and grid columns of Table's lines.
    void InitLines(const TDBTMeansD& Table);
    // The lines' statement of the document shown, then the total.
    void LoadMeansLines(const TDBTMeansD& Table);
    // The balances the save will hold the document against (as the line check showed them,
    // else as they are now); the end of a derived ValidateData.
    void NoteSpentMeans();
    // Inside the saving transaction: every giro and down payment the document spends, locked
    // and read again; refused when another save has spent it since this window read it.
    bool ApplyEffects() override;

    using TMeansKey = QPair<QString, int>;  // kind, id (the lines' ids negative)
    struct TSpent {
        TDBMRef* Lookup = nullptr;  // where its balance is read
        QString Kode;
        double Kurs = 1;
        Currency Jml;
        Currency Seen;  // the balance read by the last validation
    };
    // The giros and down payments the document spends, each with what it is given: the lines'.
    virtual QMap<TMeansKey, TSpent> spentMeans() const;

private:
    QMap<TMeansKey, TSpent> Spent_;
    QMap<TMeansKey, Currency> Checked_;  // the balance each line check read, by means
    bool ClearingLines_ = false;
    QPushButton* ButtonAddMGiro_ = nullptr;
    QWidget* GiroEditor_ = nullptr;
    int GiroMenuId_ = 0;
    QString LineIdField_, HeaderIdField_;
    void newLine();
};
