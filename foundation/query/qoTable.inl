// The template half of qoTable.h; included at its end only.
#pragma once
#include <QStringList>

template <class R>
bool TqoTableOf<R>::InsertRow(R& Record)
{
    QStringList names, values;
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
    return UpdateSet(Info.Table, set.join(QStringLiteral(" ,")),
                     Info.IdField + QStringLiteral(" = ") + SqlInt(Record.*IdMember_));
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
    if (!OpenWhere(Condition))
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
    return getWhere(Info.Alias + u'.' + Info.IdField + QStringLiteral(" = ") + SqlInt(Id), Record);
}

template <class R>
bool TqoTableOf<R>::GetByKode(const QString& Kode, R& Record)
{
    return getWhere(Info.Alias + u'.' + Info.KodeField + QStringLiteral(" = ") + SqlStr(Kode),
                    Record);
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
