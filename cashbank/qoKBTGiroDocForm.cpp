/*
 * Gives the giro document lists their common behaviour: captions and SQL by kind and direction,
 * lock checks before a void or delete, and slip printing.
 */
#include "cashbank/qoKBTGiroDocForm.h"

TFormqoKBTGiroDoc::TFormqoKBTGiroDoc(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                     const TqoGiroDocKind& Kind_, int MK_)
    : TFormqoMaster(Owner, Global, User, MenuId, QString()), Kind(Kind_), MK(MK_)
{
    setWindowTitle(Kind.Caption(MK));
    LogJenisTrans = Kind.JenisTrans;
}

void TFormqoKBTGiroDoc::FormShow()
{
    // Set before the base call, so the base already finds them when it shows the window.
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    TFormqoMaster::FormShow();
    setWindowTitle(Kind.Caption(MK));
}

void TFormqoKBTGiroDoc::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << Statement();
}

bool TFormqoKBTGiroDoc::CheckDelete(const TqoRef& Row, QString& Message)
{
    // True counts void next documents too, so they block a delete but not a void.
    return Locked(Row, true, Message);
}

bool TFormqoKBTGiroDoc::CheckVoid(const TqoRef& Row, QString& Message)
{
    return Locked(Row, false, Message);
}

bool TFormqoKBTGiroDoc::VoidRow(int Id)
{
    return SetVoid(Id);
}

void TFormqoKBTGiroDoc::PrintRecord(int Mode)
{
    TFormqoMaster::PrintRecord(Mode);
    // Without a current row or a lines statement there is no slip, and only a report that returns
    // true is counted.
    const int id = CurrentField(Kind.IdField).AsInteger();
    if (id <= 0 || !LinesStatement)
        return;
    if (!OpenSlipQueries(Kind.Alias, Statement(), LinesStatement(), id))
        return;
    if (PrintSlipReport(Mode, Kind.Alias))
        CountPrint(Kind.Table, Kind.IdField, id, Kind.JenisTrans);
}
