/*
 * Declares a form that keeps three copies of its data apart: the editors, the GlobalInfo record
 * and the stored row. LoadData and ReadData move values between the first two, and SaveData calls
 * ReadData itself before writing. FormShow must run before the form is used, since it loads the
 * record and resets the flags that control closing.
 */
#pragma once
#include <QByteArray>
#include <QPointer>

#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYToolForm.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFormqoBrowse;
class TqoEdit;
class TqoGlobal;
class TqoLookupField;
class TqoMemo;

// The company profile: the company record (row 1), its logo, the company bank account on
// which customers pay, and four folders of the configuration file.
class TFormqoSYGlobalInfo : public TFormqoSYTool {
    Q_OBJECT
public:
    TFormqoSYGlobalInfo(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    // A copy of the user passed in; its id is stamped on the record as the last updater.
    TMUser User;
    int MenuId;
    // Refreshed by FormShow and ReadData only, so between them it can lag behind the editors.
    TGlobalInfo GlobalInfo;
    TDBGlobalInfo* DBGlobalInfo;
    TDBMUser* DBUser;
    // True once an editor or the logo changed since loading; it makes reject() ask. Filling
    // editors from code sets it too, so loading must end by clearing it.
    bool Modified = false;

    QTabWidget* PageControl;
    QPushButton* ButtonSave;
    QPushButton* ButtonCancel;

    TqoEdit *EditNmComp, *EditKelComp, *EditKecComp, *EditKotaComp, *EditKodePosComp, *EditPhone1Comp,
        *EditPhone2Comp, *EditFaxComp, *EditEmailComp;
    TqoMemo *EditAlamatComp, *EditProfileComp;
    QPushButton* ButtonRefreshProfileComp;
    QLabel* EditLogo;
    // A hidden editor holding the logo's path.
    QLineEdit* EditLogoFileName;
    QPushButton* ButtonBrowseLogo;
    QPushButton* ButtonClearLogo;
    TqoEdit *EditNPWP, *EditNmPajak, *EditKelPajak, *EditKecPajak, *EditKotaPajak, *EditKodePosPajak;
    TqoMemo *EditAlamatPajak, *EditProfilePajak;
    QPushButton* ButtonRefreshProfilePajak;
    TqoEdit *EditNmKirim, *EditKelKirim, *EditKecKirim, *EditKotaKirim, *EditKodePosKirim;
    TqoMemo *EditAlamatKirim, *EditProfileKirim;
    QPushButton* ButtonRefreshProfileKirim;
    TqoLookupField* RekInComp;  // the bank account customers pay into
    TqoEdit* EditKdMRekInComp;
    QPushButton* ButtonBrowseKdMRekInComp;
    QLabel* LabelKdMRekInComp;
    TqoEdit *EditXAMPPDir, *EditDLLPath, *EditReportPath, *EditTemplatePath, *EditImagePath;

    QAction *ActionSave, *ActionCancel, *ActionExit, *ActionBrowse, *ActionBrowseLogo, *ActionClearLogo,
        *ActionChangePage, *ActionChangeBackPage, *ActionRefreshProfileComp, *ActionRefreshProfilePajak,
        *ActionRefreshProfileKirim;

    void ApplyColors() override;
    void FormShow() override;
    void LoadData();
    void ReadData();
    // Returns false if any database step fails; the form then stays open.
    bool SaveData();
    void ActionSaveExecute();
    QString CreatedUpdatedText();
    void LoadFolders();
    QString ComposeProfileComp() const;
    QString ComposeProfilePajak() const;
    QString ComposeProfileKirim() const;
    void BrowseLogo();
    void ClearLogo();
    // Tag 1 XAMPP, 2 DLL, 3 Report, 4 Template.
    void BrowseFolder(int Tag);

public:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The logo file's bytes, encoded as in the file; empty means no logo.
    QByteArray logo_;
    QPointer<TFormqoBrowse> RekBrowse_;  // the account picker, made on first use
    // Set once closing is decided, so reject() does not ask again; FormShow clears it for the next
    // showing.
    bool closing_ = false;
    void showLogo();
    void refreshProfile(TqoMemo* Memo, const QString& What, const QString& Text);
    void closeWithoutQuestion();
};
