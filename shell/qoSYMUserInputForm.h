#pragma once
#include "forms/qoBrowseForm.h"
#include "forms/qoMasterInputSimpleForm.h"
#include "foundation/qoSYMLevel.h"

class QPushButton;
class TqoLookupField;

// The user entry window: user name, name, level, remark and active box. A new user's
// password is his user name; an edit leaves the password alone.
class TFormqoSYMUserInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoSYMUserInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMUser* Record,
                        int Mode);

    TMUser* Record;    // the list's
    TMLevel OwnLevel;  // the acting user's level
    TDBMLevel* DBLevel;

    TqoLookupField* LevelField;  // the level given to the user
    TqoEdit* EditKdMLevel;
    QPushButton* ButtonBrowseMLevel;

    void FormShow() override;
    void LoadData() override;
    bool ValidateData() override;
    void UserChanged() override;
    // The editors into the record; a new user's first password is the user name, kept as
    // its hash only.
    void CopyToRecord() override;
    // The acting rank: the OrderBy of the acting user's level, 10 when it cannot be read.
    int OwnRank() const { return OwnLevel.OrderBy; }

private:
    // The picker of active levels, made on first use.
    TqoMasterLookup LevelBrowse;
};
