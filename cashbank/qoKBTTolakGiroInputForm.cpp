/*
 * Connects the shared giro document window to a bounce record: it binds the tables, limits the
 * giros on offer, and moves the header between record and editors.
 */
#include "cashbank/qoKBTTolakGiroInputForm.h"

// Record_ is read for its direction while the bases are being built, so it must not be null and
// its MK must already be set.
TFormqoKBTTolakGiroInput::TFormqoKBTTolakGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                   TTTolakGiro* Record_, int Mode)
    : TFormqoKBTGiroDocInput(Owner, Global, User, MenuId, Mode, TqoGiroDocKind::Penolakan(), Record_->MK),
      Record(Record_),
      DBTTolakGiro(new TDBTTolakGiro(this, Global, Record_->MK))
{
    setObjectName(QStringLiteral("FormqoKBTTolakGiroInput"));
    BindDocument(DBTTolakGiro, DBTLines, Record, &TTTolakGiro::TglTTolakGiro);
}

QString TFormqoKBTTolakGiroInput::GiroCondition() const
{
    return QStringLiteral("(Saldo = 0) AND (IsCair = 1) AND (IsTolak = 0)");
}

void TFormqoKBTTolakGiroInput::LoadData()
{
    ShowGiroDocument(*Record, &TTTolakGiro::BuktiTTolakGiro, &TTTolakGiro::TglTTolakGiro);
    TFormqoKBTGiroDocInput::LoadData();
}

void TFormqoKBTTolakGiroInput::CopyToRecord()
{
    CopyGiroDocument(*Record, &TTTolakGiro::TglTTolakGiro);
}
