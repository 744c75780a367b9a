/*
 * Lists the access levels and guards which of them the acting user may edit or delete. The
 * constructor ties the list to the level table and to the entry window, with a check that runs
 * before the window opens; CheckDelete applies the same rank rules to a deletion. Both rely on
 * TFormqoSYMLevelInput::MayChange, which itself tells the user why a level is refused.
 */
#include "shell/qoSYMLevelForm.h"

#include "foundation/qoGlobal.h"
#include "foundation/qoSYMLevel.h"
#include "shell/qoSYMLevelInputForm.h"

TFormqoSYMLevel::TFormqoSYMLevel(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoMaster(Owner, Global, User, MenuId, Name)
{
    setWindowTitle(QStringLiteral("Level Manager"));
    DBLevel = new TDBMLevel(this, Global);
    // An edit only of a level the acting user may change.
    ListOf<TFormqoSYMLevelInput>(DBLevel, &TMLevel::IdMLevel, QStringLiteral("Level"),
                                 [this](TMLevel& Level, int& Mode) {
                                     // Mode 2 is the edit; the other modes pass without the rank
                                     // test, so a level of higher rank can still be viewed.
                                     return Mode != 2 || TFormqoSYMLevelInput::MayChange(this->Global, *DBLevel, ActiveUser,
                                                                                         Level, false);
                                 });
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                            {QStringLiteral("Kode"), QStringLiteral("KdMLevel"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMLevel"), 1, 200},
                            {QStringLiteral("Urutan"), QStringLiteral("OrderBy"), 3, 60},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    DefaultFilterFieldIdx1 = 2;
    DefaultOrderFieldIdx = 3;
}

void TFormqoSYMLevel::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << TDBMLevel::ListSQL(false);
}

bool TFormqoSYMLevel::CheckDelete(const TqoRef& Row, QString& Message)
{
    TMLevel level;
    // The level is read again by id, so that the rules are applied to its stored rank and not to
    // what the list shows.
    if (!DBLevel->GetById(Row.Id, level) || !TFormqoSYMLevelInput::MayChange(Global, *DBLevel, ActiveUser, level, true)) {
        Message.clear();  // the refusal has been told
        return true;
    }
    return TFormqoMaster::CheckDelete(Row, Message);
}
