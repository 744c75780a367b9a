#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "shell/qoDocListForm.h"

class QAction;

// The list windows of goods receipts and delivery notes. Beside the document list's actions:
// closing and re-opening a document by hand.
class TFormqoINDocList : public TFormqoDocList {
    Q_OBJECT
public:
    using TFormqoDocList::TFormqoDocList;

    QAction* ActionTutup = nullptr;
    QAction* ActionBuka = nullptr;

    void EnableActions() override;
    // Tutup (true) or Buka on the current row: the rules checked again, the question, the
    // status change alone in one transaction (no log row), the list on the same row.
    void CloseRecord(bool Close);

protected:
    // The pop-up menu gets a separator, then the two actions; Write changes the status of
    // the document Id inside the transaction.
    void AddCloseActions(const QString& TutupCaption, const QString& BukaCaption,
                         std::function<bool(int Id, bool Close)> Write);
    // What the document's kind adds to the rules of closing (a receipt of lent goods never).
    virtual bool MayClose() { return true; }
private:
    // Rows, re-edit right, not void, Edit offered, not realised, and MayClose.
    bool closeAllowed();
    std::function<bool(int, bool)> writeClose_;
};
