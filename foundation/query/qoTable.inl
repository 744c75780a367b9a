// The template half of qoTable.h; included at its end only.
#pragma once
#include <QStringList>

#include "foundation/query/qoTransaction.h"

template <class R>
bool TqoTableOf<R>::InsertRow(R& Record)
{
    QStringList names, values;
    if (!Info.AutoId) {
        names << Info.IdField;
        values << SqlInt(Record.*IdMember_);
    }
    for (const TqoColumn<R>& c : Columns()) {
        if (!c.Insert)
            continue;
        names << c.Name;
        values << c.Write(Record);
    }
    int id = 0;
    if (!InsertInto(Info.Table, names.join(QStringLiteral(", ")),
                    values.join(QStringLiteral(" ,")), id))
        return false;
    if (Info.AutoId)
        Record.*IdMember_ = id;
    return true;
}

template <class R>
bool TqoTableOf<R>::UpdateRow(const R& Record)
{
    QStringList set;
    for (const TqoColumn<R>& c : Columns())
        if (c.Update)
            set << c.Name + QStringLiteral(" = ") + c.Write(Record);
    return UpdateSet(Info.Table, set.join(QStringLiteral(" ,")), KeyWhere(Record.*IdMember_));
}

template <class R>
void TqoTableOf<R>::ReadRecord(R& Record)
{
    Record.*IdMember_ = FieldByName(Info.IdField).AsInteger();
    for (const TqoColumn<R>& c : Columns())
        if (c.Read)
            c.Read(Record, FieldByName(c.Name));
}

template <class R>
bool TqoTableOf<R>::getWhere(const QString& Condition, R& Record)
{
    if (!OpenWhere(Condition, Info.Reference))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(Record);
    Close();
    return found;
}

template <class R>
bool TqoTableOf<R>::GetById(int Id, R& Record)
{
    return getWhere(Info.IdField + QStringLiteral(" = ") + SqlInt(Id), Record);
}

template <class R>
bool TqoTableOf<R>::GetByKode(const QString& Kode, R& Record)
{
    return getWhere(Info.KodeField + QStringLiteral(" = ") + SqlStr(Kode), Record);
}

template <class R>
bool TqoTableOf<R>::RowUnchanged(const R& Loaded, QString& Message)
{
    Message.clear();
    if (!OpenForUpdate(Loaded.*IdMember_))
        return false;
    bool same = !Eof() && !(Info.SoftDelete && FieldByName(QStringLiteral("Hapus")).AsBoolean()) &&
                !(Info.HasVoid && FieldByName(QStringLiteral("Void")).AsBoolean());
    // Compared as the update would write them: exact to the last digit and letter, so two
    // saves within one second are told apart as well.
    R stored = Loaded;
    for (const TqoColumn<R>& c : Columns()) {
        if (!same)
            break;
        if (!c.Update || !c.Read)
            continue;
        c.Read(stored, FieldByName(c.Name));
        same = c.Write(stored) == c.Write(Loaded);
    }
    Close();
    if (!same)
        Message = ChangedElsewhereText;
    return same;
}

template <class R>
bool TqoTableOf<R>::WriteRow(R& Record, int Mode, QString&)
{
    return Mode == 1 ? InsertRow(Record) : UpdateRow(Record);
}

template <class R>
bool TqoTableOf<R>::saveSteps(R& Record, int Mode, const R& Loaded, int IdMUser,
                              QString& Message, const std::function<bool()>& Extra)
{
    const QDateTime now = ServerNow();
    Record.IdMUserUpdate = IdMUser;
    Record.TglUpdate = now;
    if (Mode == 1) {
        Record.IdMUserCreate = IdMUser;
        Record.TglCreate = now;
    }
    if (Mode != 1 && !RowUnchanged(Loaded, Message))
        return false;
    if (KodeMember_) {
        // Under the table's lock another workstation's new code is either committed and seen
        // here, or waits until this save has ended.
        const QString kode = Record.*KodeMember_;
        if (!LockTable(Info.Table))
            return false;
        const TqoFind found = FindKode(kode, Mode == 1 ? 0 : Record.*IdMember_);
        if (found == TqoFind::Failed)
            return false;
        if (found == TqoFind::Found) {
            Message = ExistsText(kode);
            return false;
        }
    }
    // The unique key over live codes is the last word: its refusal reads as the check's.
    QuietDuplicateKey = KodeMember_ != nullptr;
    const bool written = WriteRow(Record, Mode, Message);
    QuietDuplicateKey = false;
    if (!written) {
        if (KodeMember_ && DuplicateKey())
            Message = ExistsText(Record.*KodeMember_);
        return false;
    }
    return !Extra || Extra();
}

template <class R>
bool TqoTableOf<R>::SaveRow(R& Record, int Mode, const R& Loaded, int IdMUser,
                            QString& Message, const std::function<bool()>& Extra)
{
    Message.clear();
    const R before = Record;
    const auto attempt = [&] {
        TqoTransaction transaction(Connection);
        return transaction.Started() &&
               saveSteps(Record, Mode, Loaded, IdMUser, Message, Extra) && transaction.Commit();
    };
    // After a conflict the save runs once more from the record as it came.
    if (RunSave(Connection, attempt, [&] { Record = before; Message.clear(); }))
        return true;
    Record = before;
    return false;
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, int R::*M)
{
    return {Name, [M](const R& r) { return SqlInt(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsInteger(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, QString R::*M)
{
    return {Name, [M](const R& r) { return SqlStr(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsString(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, bool R::*M)
{
    return {Name, [M](const R& r) { return SqlBool(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsBoolean(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, QDateTime R::*M)
{
    return {Name, [M](const R& r) { return SqlDateTime(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsDateTime(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, QDate R::*M)
{
    return {Name, [M](const R& r) { return SqlDate(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsDate(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, Currency R::*M)
{
    return {Name, [M](const R& r) { return SqlCurr(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsCurrency(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Col(const QString& Name, double R::*M)
{
    return {Name, [M](const R& r) { return SqlFloat(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsFloat(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Rate(const QString& Name, double R::*M)
{
    return {Name, [M](const R& r) { return SqlRate(r.*M); },
            [M](R& r, const TqoField& f) { r.*M = f.AsFloat(); }};
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Day(const QString& Name, QDateTime R::*M)
{
    TqoColumn<R> c = Col(Name, M);
    c.Write = [M](const R& r) { return SqlDate(r.*M); };
    return c;
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Kept(TqoColumn<R> C)
{
    C.Update = false;
    return C;
}

template <class R>
TqoColumn<R> TqoTableOf<R>::Shown(TqoColumn<R> C)
{
    C.Insert = C.Update = false;
    return C;
}

template <class R>
QList<TqoColumn<R>> TqoTableOf<R>::Stamps()
{
    return {Kept(Col(QStringLiteral("IdMUserCreate"), &R::IdMUserCreate)),
            Kept(Col(QStringLiteral("TglCreate"), &R::TglCreate)),
            Col(QStringLiteral("IdMUserUpdate"), &R::IdMUserUpdate),
            Col(QStringLiteral("TglUpdate"), &R::TglUpdate)};
}

template <class R>
QList<TqoColumn<R>> TqoTableOf<R>::MasterColumns() const
{
    return QList<TqoColumn<R>>{Col(Info.KodeField, KodeMember_), Col(Info.NamaField, NamaMember_),
                               Col(QStringLiteral("Aktif"), &R::Aktif),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)} +
           Stamps();
}
