#include "foundation/query/qoSQLName.h"

#include <QList>

QString SqlName(const QString& Name)
{
    QString s = Name;
    s.replace(u'`', QStringLiteral("``"));
    return u'`' + s + u'`';
}

QString GrantDbPattern(const QString& Database)
{
    QString s;
    s.reserve(Database.size() * 2);
    for (const QChar c : Database) {
        if (c == u'\\' || c == u'_' || c == u'%')
            s += u'\\';
        s += c;
    }
    return s;
}

QString SqlGrantDb(const QString& Database)
{
    return SqlName(GrantDbPattern(Database));
}

namespace {

bool hidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200b || c == 0x200c || c == 0x200d ||
           c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0xfeff;
}

}  // namespace

QString VisibleText(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    for (const char32_t c : Text.toUcs4()) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (hidden(c))
            out += (c < 0x100 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                   QString::number(uint(c), 16).toUpper().rightJustified(c < 0x100 ? 2 : 4, u'0');
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}
