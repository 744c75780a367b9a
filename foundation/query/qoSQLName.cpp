/*
 * Writes names so that they can stand in SQL as identifiers, and text so that a reader sees each
 * character that would otherwise not show. A database name in a GRANT needs two layers, the
 * pattern escapes first and the backticks around them.
 */
#include "foundation/query/qoSQLName.h"

#include <QChar>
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
        // In a GRANT, '_' and '%' are wildcards: unescaped, shop_1 would also cover shopA1.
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
    // The plain space shares its category with the no-break space and must leave before the
    // switch.
    if (c == u' ') return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
        return true;
    default:
        break;
    }
    // Shown as nothing though no format character: fillers, a grapheme joiner, variation selectors.
    return c == 0x034f || c == 0x115f || c == 0x1160 || c == 0x17b4 || c == 0x17b5 || c == 0x3164 || c == 0xffa0 ||
           (c >= 0x180b && c <= 0x180f) || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xe0100 && c <= 0xe01ef);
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
            out += (c < 0x100 ? QStringLiteral("\\x") : c < 0x10000 ? QStringLiteral("\\u") : QStringLiteral("\\U")) +
                   QString::number(uint(c), 16).toUpper().rightJustified(c < 0x100 ? 2 : c < 0x10000 ? 4 : 8, u'0');
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}
