#pragma once
#include <QString>
#include <functional>

#include "ledger/qoGLMPrk.h"
#include "platform/data/qoMemDataSetModel.h"

class TqoGlobal;
class TqoMemDataSet;

// The select-list tail of such lines' statements: ", MPrkD.KdMPrk as KdMPrkD, ..." for the
// code and name of both sides.
QString PrkLinesColumns();
// The two joins of the live chart onto the lines under Alias (by IdMPrkD and IdMPrkK), each
// ending in a line break.
QString PrkLinesJoins(const QString& Alias);
// Declares KdMPrkD, NmMPrkD, KdMPrkK and NmMPrkK in a line data set.
void DefinePrkFields(TqoMemDataSet& Lines);

// The line grid of the ledger's account lines (journal templates, memorial journals): each
// line names one account of the live chart, on the debit side (IdMPrkD, KdMPrkD, NmMPrkD)
// or on the credit side (IdMPrkK, KdMPrkK, NmMPrkK). A code typed into either side is
// looked up and fills the line; filling one side empties the other.
class TqoGLPrkLines : public TqoMemDataSetModel {
    Q_OBJECT
public:
    TqoGLPrkLines(TqoMemDataSet* Lines, TqoGlobal* Global, QObject* Parent);

    TqoGlobal* Global;
    TDBMPrk* DBPrk;  // owned by the window, so its lookup is the window's
    // The accounts of the current line's two sides, as last looked up.
    TqoRef MPrkD, MPrkK;
    // The amount of each side (journals); empty for lines without amounts.
    QString JmlDField, JmlKField;
    // Templates: a line's note becomes its account's name whenever the account changes.
    bool NoteFromAccount = false;

    // A code into one side of the current line, upper case and trimmed. False, with the
    // warning "Kode Akun <code> tidak ada.", when no live account has it, and false without
    // it when the look-up failed (its error has been shown); the line keeps its code then.
    // A blank code empties that side.
    bool TakeKode(bool Debit, const QString& Kode);
    // The lookup of the active accounts for one side (F4 or the column's button); a picked
    // account completes the line as a typed code does.
    void Pick(bool Debit);
    // The lookup of the grid column's side, when the column is a code column.
    void PickAt(int Column);
    // "Nama Akun : " and the name of the current line's account (debit first).
    QString AccountText();

signals:
    void AccountChanged();

private:
    void clearSide(bool Debit);
};

// One account column of a document's lines (IdMPrk, KdMPrk, NmMPrk) served in a grid Model:
// a code typed or picked is looked up in the live chart ("Kode Akun <code> tidak ada."), a
// blank one clears the line's account; SetAccount gives a new line its default account.
class TqoPrkColumn : public QObject {
    Q_OBJECT
public:
    TqoPrkColumn(TqoMemDataSetModel* Model, TqoGlobal* Global, QObject* Parent);

    TqoGlobal* const Global;
    TDBMPrk* const DBPrk;
    // Makes the current line ready for writing (a fresh line gets its defaults); false when not.
    std::function<bool()> PrepareLine;

    bool TakeKode(const QString& Kode);
    // The live account of the id IdMPrk reads (the settings' default) into the current line,
    // none when there is no such account.
    void SetAccount(const std::function<int()>& IdMPrk);
    // The lookup of the accounts; a picked one completes the line as a typed code does.
    void Pick();
    // "Nama Akun : " and the name of the current line's account.
    QString AccountText() const;

signals:
    void AccountChanged();

private:
    void write(const TqoRef& Account, const QString& Kode);
    TqoMemDataSetModel* const Model;
};
