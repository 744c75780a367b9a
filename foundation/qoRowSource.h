#pragma once
#include <QString>
#include <QVariant>

// The data-access layer's field type codes.
namespace TqoFieldType {
constexpr int String = 1;
constexpr int SmallInt = 2;
constexpr int Integer = 3;
constexpr int Boolean = 5;
constexpr int Float = 6;
constexpr int Currency = 7;
constexpr int BCD = 8;
constexpr int Date = 9;
constexpr int DateTime = 11;
constexpr int WideString = 24;
constexpr int LargeInt = 25;
}  // namespace TqoFieldType

// Rows of a result with named, typed columns, read in any order. Query classes and the
// in-memory data sets implement it; the Excel writers only read through it. Money
// arrives as exact decimal text.
class TqoRowSource {
public:
    virtual ~TqoRowSource() = default;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int field) const = 0;
    virtual int FieldType(int field) const = 0;
    virtual int RecordCount() const = 0;
    // record and field count from 0; a NULL is an invalid QVariant.
    virtual QVariant Value(int record, int field) const = 0;

    // Field names compare without regard to case, as the server's do; -1 when absent.
    int FieldIndex(const QString& name) const
    {
        for (int i = 0; i < FieldCount(); ++i)
            if (FieldName(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// A row source that runs an SQL text.
class TqoSqlRowSource : public TqoRowSource {
public:
    // false with the server's message when the statement fails.
    virtual bool Open(const QString& sql, QString& error) = 0;
    virtual void Close() = 0;
};
