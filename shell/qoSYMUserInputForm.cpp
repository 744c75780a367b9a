/*
 * Edits one user record and keeps the level given to him within the acting user's own rank.
 * UserChanged reads that rank into OwnLevel, and both the level picker and the field's acceptance
 * test look it up through OwnRank each time they run, so a change of acting user takes effect
 * without rebuilding the field. LoadData fills the editors from the record, ValidateData checks
 * them, and CopyToRecord writes them back.
 */
#include "shell/qoSYMUserInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoPassword.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMUser.h"

TFormqoSYMUserInput::TFormqoSYMUserInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                         TMUser* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode), Record(Record)
{
    setWindowTitle(QStringLiteral("Master User"));
    DBLevel = new TDBMLevel(this, Global);
    BindTable(DBUser, Record);

    // User names keep their letter case.
    EditKode->SetUpperCase(false);
    SetCaption(LabelKode, QStringLiteral("User Name :"), true);

    LevelField = new TqoLookupField(this, Global, DBLevel, QStringLiteral("MLevel"));
    LevelField->Subject = QStringLiteral("Level User");
    LevelField->LabelNama->hide();
    LevelField->Browse = [this] {
        TFormqoBrowse* browse = LevelBrowse.Get(
            *DBLevel, TDBMLevel::ListSQL(true), {{QStringLiteral("Urutan"), QStringLiteral("OrderBy"), 3, 80}}, 3);
        // Set at each opening because the picker is kept between uses; the empty text removes the
        // condition an earlier acting user may have left.
        browse->Where2Text = OwnRank() != 0 ? QStringLiteral("OrderBy >= ") + SqlInt(OwnRank()) : QString();
        return browse;
    };
    // The rank rule of the levels: no level stronger than the acting user's own.
    LevelField->Accept = [this](const TqoRef& Row, QString& Message) {
        // Rank 0 accepts every level without reading it.
        if (OwnRank() == 0)
            return true;
        TMLevel level;
        // A level that cannot be read is refused, and no message is set for it here.
        if (!DBLevel->GetById(Row.Id, level))
            return false;
        // With an own rank of 3, levels ranked 3 and 5 pass and one ranked 2 is refused.
        if (level.OrderBy >= OwnRank())
            return true;
        Message = QStringLiteral("Hak akses level user ") + Row.Kode +
                  QStringLiteral(" lebih tinggi dari hak akses level anda.");
        return false;
    };
    EditKdMLevel = LevelField->Edit;
    ButtonBrowseMLevel = LevelField->ButtonBrowse;
    WatchEditor(EditKdMLevel);
    IdLayout->addWidget(NewCaption(QStringLiteral("Level :"), true), 2, 0);
    IdLayout->addWidget(LevelField, 2, 1, 1, 2);
    resize(560, 360);
    AllowSaveAs = true;
}

void TFormqoSYMUserInput::FormShow()
{
    // Comes before the base's FormShow so that the acting rank is known by the time the base
    // starts its work.
    UserChanged();
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoSYMUserInput::UserChanged()
{
    // The acting user's level decides what he may give, also after Alt+U.
    OwnLevel.Clear();
    // The result is not tested: OwnLevel was cleared just before, so a failed read cannot leave
    // the former user's rank in force.
    DBLevel->GetById(ActiveUser->IdMLevel, OwnLevel);
}

void TFormqoSYMUserInput::LoadData()
{
    TFormqoMasterInputSimple::LoadData();
    EditKode->setText(Record->KdMUser);
    EditNama->setText(Record->NmMUser);
    LevelField->SetId(Record->IdMLevel);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
}

// The checks stop at the first failure, which warns and puts the focus on the editor concerned, so
// the user meets one message at a time.
bool TFormqoSYMUserInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    // Returns false every time, so that a check can hand its result straight back.
    const auto refuse = [this](const QString& text, QWidget* editor) {
        Global->ShowWarning(text);
        editor->setFocus();
        return false;
    };
    const QString name = EditKode->text();
    if (name.trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Username")), EditKode);
    // Two characters are refused and three pass, which is why the message says more than 2.
    if (name.length() < 3)
        return refuse(QStringLiteral("Panjang %1 harus lebih dari %2 karakter.")
                          .arg(QStringLiteral("Username"), QStringLiteral("2")),
                      EditKode);
    if (Mode == 1 && DBUser->KodeExists(name))
        return refuse(ExistsText(QStringLiteral("Username ") + name), EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Nama User")), EditNama);
    if (EditKdMLevel->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Level User")), EditKdMLevel);
    return LevelField->Recheck();
}

void TFormqoSYMUserInput::CopyToRecord()
{
    Record->KdMUser = EditKode->text();
    Record->NmMUser = EditNama->text();
    Record->IdMLevel = LevelField->Id();
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->Aktif = CheckBoxAktif->isChecked();
    // Hashes the name from the record, so it must stay below the line that copies KdMUser. In
    // other modes Pwd keeps the value the record came with.
    if (Mode == 1)
        Record->Pwd = PasswordHash(Record->KdMUser);
}

