#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "ledger/qoGLMJenisPrk.h"
#include "ledger/qoGLMPrk.h"

class QPushButton;

// The entry window of one ledger account, with its account type picked by code, lookup or
// a new type. It writes the saved values, and a new account's id, back into its record.
class TFormqoGLMPrkInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    // The menu number of the account types, whose add right the new-type action asks.
    static constexpr int JenisPrkMenuId = 905;

    TFormqoGLMPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMPrk* Record,
                       int Mode);

    TMPrk* Record;
    TDBMPrk* DBMPrk;
    TMJenisPrk MJenisPrk;  // the chosen type
    TDBMJenisPrk* DBMJenisPrk;
    TqoEdit* EditKdMJenisPrk;
    QLabel* LabelNmMJenisPrk;
    QAction* ActionBrowseMJenisPrk;
    QAction* ActionAddMJenisPrk;
    QPushButton* ButtonBrowseMJenisPrk;
    QPushButton* ButtonAddMJenisPrk;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;
    void AddMaster() override;

    // The type named by the code as typed becomes the chosen type; an unknown or inactive
    // one is refused with a warning, clears the choice and takes the focus back.
    bool CheckJenisPrk(const QString& Kode);
    void BrowseMJenisPrk();
    void AddMJenisPrk();

protected:
    void CopyToRecord() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showJenisPrk();
    bool checking_ = false;
};
