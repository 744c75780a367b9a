#pragma once
#include <QGroupBox>
#include <QList>
#include <QString>

class QRadioButton;
class TFormqoMaster;

// The account-type filter above the lists of account types and accounts: "Semua" and the
// five type codes in one row. ItemIndex 0 is "Semua", 1 to 5 the type codes.
class TqoTipePrkRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Above the list's grid; a pick reloads the list.
    explicit TqoTipePrkRadioGroup(TFormqoMaster* List);

    // (Re)fills the entries from AccountGroupNames and selects "Semua"; each show of the
    // list does.
    void Fill();
    int ItemIndex() const;
    void SetItemIndex(int Index);
    // The line the list's statement gets for the picked type ("     AND <Column> = 2"),
    // nothing for "Semua".
    QString Condition(const QString& Column) const;
    QList<QRadioButton*> Buttons;

signals:
    // The user picked an entry.
    void Clicked();

protected:
    void showEvent(QShowEvent* Event) override;
};
