#pragma once
#include <QGroupBox>
#include <QList>

class QRadioButton;

// The account-type filter above the lists of account types and accounts: "Semua" and the
// five type codes in one row. ItemIndex 0 is "Semua", 1 to 5 the type codes.
class TqoTipePrkRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TqoTipePrkRadioGroup(QWidget* Owner);

    // (Re)fills the entries from AccountGroupNames and selects "Semua".
    void Fill();
    int ItemIndex() const;
    void SetItemIndex(int Index);
    QList<QRadioButton*> Buttons;

signals:
    // The user picked an entry.
    void Clicked();
};
