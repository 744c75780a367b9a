#pragma once
#include <QPointer>

#include "forms/qoMasterInputSimpleForm.h"
#include "foundation/qoSYMLevel.h"

class QToolButton;
class TFormqoBrowse;

// The user entry window: user name, name, level, remark and active box. A new user's
// password is his user name; an edit leaves the password alone.
class TFormqoSYMUserInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoSYMUserInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMUser* Record,
                        int Mode);

    TMUser* Record;    // the list's
    TMLevel Level;     // the level chosen for the user
    TMLevel OwnLevel;  // the acting user's level
    TDBMLevel* DBLevel;

    TqoEdit* EditKdMLevel;
    QToolButton* ButtonBrowseMLevel;
    QAction* ActionBrowseMLevel;

    void FormShow() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;
    void UserChanged() override;

    // Reads the level with Id into Level (cleared when there is none) unless Id is -1, and
    // shows its code.
    void ShowLevel(TMLevel& Level, int Id);
    bool CheckLevel(const QString& Kode, TMLevel& Level);
    void BrowseLevel();
    // The editors into the record; a new user's first password is the user name, kept as
    // its hash only.
    void CopyToRecord() override;
    // The acting rank: the OrderBy of the acting user's level, 10 when it cannot be read.
    int OwnRank() const { return OwnLevel.OrderBy; }

private:
    void EditKdMLevelExit();
    // The picker of active levels, made on first use.
    TFormqoBrowse* LevelBrowse();
    QPointer<TFormqoBrowse> LevelBrowse_;
};
