/*
 * Formats dates with the program's own month names by rewriting the format before QLocale sees it.
 */
#include "foundation/qoDateText.h"

#include <QLocale>

#include "foundation/qoConstant.h"

QString MonthName(int Month)
{
    return Month >= 1 && Month <= 12 ? QString::fromLatin1(MonthNames[size_t(Month - 1)]) : QString();
}

QString ShortMonthName(int Month)
{
    return MonthName(Month).left(3);
}

QString DateText(const QDate& Date, const QString& Format)
{
    if (!Date.isValid())
        return QString();
    // The month names go in as quoted text; everything else is the format as it stands.
    QString format;
    for (qsizetype i = 0; i < Format.size();) {
        const QChar c = Format.at(i);
        // Quoted text is copied with its quotes, so an M inside it stays a letter; an unclosed
        // quote runs to the end.
        if (c == u'\'') {
            const qsizetype end = Format.indexOf(u'\'', i + 1);
            const qsizetype next = end < 0 ? Format.size() : end + 1;
            format += Format.mid(i, next - i);
            i = next;
            continue;
        }
        qsizetype run = 1;
        while (c == u'M' && i + run < Format.size() && Format.at(i + run) == u'M')
            ++run;
        if (c == u'M' && run >= 3) {
            const qsizetype named = run >= 4 ? 4 : 3;
            // The quotes keep toString from reading the name's letters as format letters: in
            // March, "d MMM yyyy" becomes "d 'Mar' yyyy". A fifth M is left for the next round.
            format += u'\'' + (named == 4 ? MonthName(Date.month()) : ShortMonthName(Date.month())) + u'\'';
            i += named;
            continue;
        }
        format += Format.mid(i, run);
        i += run;
    }
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(Date, format);
}
