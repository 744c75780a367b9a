// The amount in words of reports and slips at the edges of the money range.
#include <QVariant>
#include <gtest/gtest.h>

#include "foundation/qoCurrency.h"
#include "foundation/qoReportWords.h"
#include "platform/report/ReportValue.h"

namespace {

// Indonesian words of a whole number of up to fifteen digits and of two decimals, spelt group
// by group, apart from the program's own speller.
QString spell999(int n)
{
    static const char* units[] = {"", "satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan"};
    QStringList w;
    if (n >= 100) w << (n / 100 == 1 ? QStringLiteral("seratus") : QString::fromLatin1(units[n / 100]) + " ratus");
    const int t = n % 100;
    if (t == 10) w << "sepuluh";
    else if (t == 11) w << "sebelas";
    else if (t > 11 && t < 20) w << QString::fromLatin1(units[t % 10]) + "belas";
    else {
        if (t >= 20) w << QString::fromLatin1(units[t / 10]) + "puluh";
        if (t % 10) w << QString::fromLatin1(units[t % 10]);
    }
    return w.join(' ');
}

QString spell(const QString& whole, int cents)
{
    static const char* scales[] = {"", "ribu", "juta", "milyar", "triliun"};
    QStringList w;
    const int groups = int((whole.size() + 2) / 3);
    for (int g = 0; g < groups; ++g) {
        const int end = int(whole.size()) - 3 * (groups - 1 - g);
        const int n = whole.mid(std::max(0, end - 3), end - std::max(0, end - 3)).toInt();
        const int scale = groups - 1 - g;
        if (n == 0) continue;
        if (n == 1 && scale == 1) w << "seribu";
        else w << spell999(n) + (scale ? QStringLiteral(" ") + scales[scale] : QString());
    }
    if (cents) w << "koma" << spell999(cents % 10 ? cents : cents / 10);
    return w.join(' ');
}

}  // namespace

TEST(AmountInWords, TheLargestAmountIsSaidAndOnePastItRefused)
{
    const Currency max = Currency::Max();
    const QString whole = QString::number(max.units());
    const int cents = int(max.raw() % Currency::Scale / 100);
    ASSERT_EQ(whole.size(), 15);
    const QString expected = spell(whole, cents);
    EXPECT_EQ(AmountInWordsText(max.toSql()), expected);
    EXPECT_EQ(AmountInWordsValue(ReportValue::fromDecimalText(max.toSql())), expected);
    EXPECT_EQ(AmountInWordsText((-max).toSql()), QStringLiteral("minus ") + expected);
    // An exact value of a report, its text, and a value of a data set column read as double.
    const QVariant past[] = {ReportValue::fromDecimalText(QStringLiteral("922337203685477.5808")),
                             QVariant(QStringLiteral("922337203685477.5808")),
                             QVariant(QStringLiteral("-922337203685477.5808")),
                             QVariant(999999999999999.0), QVariant(-1e300)};
    for (const QVariant& amount : past) {
        QString error;
        EXPECT_EQ(AmountInWordsValue(amount, &error), QString()) << amount.toString().toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("melebihi batas"))) << error.toStdString();
    }
    QString error;
    EXPECT_EQ(AmountInWordsText(QStringLiteral("sejuta"), &error), QString());
    EXPECT_TRUE(error.contains(QStringLiteral("bukan angka"))) << error.toStdString();
    // Within the range nothing is refused.
    error.clear();
    EXPECT_EQ(AmountInWordsValue(QVariant(999999999999.99), &error), spell(QStringLiteral("999999999999"), 99));
    EXPECT_EQ(error, QString());
}
