#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "forms/qoMasterForm.h"

class QAction;

// The list windows of goods receipts and delivery notes. Beside the base's actions: closing
// and re-opening a document by hand, and the actions that open the lists of the documents
// drawn from it or that it was drawn from, with their filter preset to its number.
class TFormqoINDocList : public TFormqoMaster {
    Q_OBJECT
public:
    using TFormqoMaster::TFormqoMaster;

    QAction* ActionTutup = nullptr;
    QAction* ActionBuka = nullptr;

    // One action opening another list (by its menu number) on this row.
    struct TLinkedList {
        QAction* Action = nullptr;
        int MenuId = 0;
        QString Field;    // the other list's filter field
        QString Column;   // this list's column that fills it
        QString Missing;  // "Data ... untuk <noun> ": told when the column is empty; empty: always opens
    };
    QList<TLinkedList> LinkedLists;

    // Takes the document's stock back (its stock hook), inside the void's or delete's
    // transaction.
    std::function<bool(int Id)> UnpostStock;

    void EnableActions() override;
    void UserChanged() override;
    // Both take the stock back first, under the row's lock; a void document has none left to
    // take, and one voided meanwhile on another workstation is not voided again.
    bool VoidRow(int Id) override;
    bool DeleteRow(int Id) override;
    // Tutup (true) or Buka on the current row: the rules checked again, the question, the
    // status change alone in one transaction (no log row), the list on the same row.
    void CloseRecord(bool Close);
    void ShowLinkedList(const TLinkedList& Link);

protected:
    // The pop-up menu gets a separator, then the two actions; Write changes the status of
    // the document Id inside the transaction.
    void AddCloseActions(const QString& TutupCaption, const QString& BukaCaption,
                         std::function<bool(int Id, bool Close)> Write);
    // A separator first when Separated.
    void AddLinkedList(const char* Name, const QString& Caption, int MenuId, const QString& Field,
                       const QString& Column, const QString& Missing, bool Separated);
    // What the document's kind adds to the rules of closing (a receipt of lent goods never).
    virtual bool MayClose() { return true; }
private:
    // The row's Void flag read under its lock (two workstations must not take its stock back
    // twice). False when it cannot be read.
    bool lockedVoid(int Id, bool& Void);
    // Rows, re-edit right, not void, Edit offered, not realised, and MayClose.
    bool closeAllowed();
    std::function<bool(int, bool)> writeClose_;
    int linksUser_ = -1;
};
