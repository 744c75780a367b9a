#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

#include "foundation/qoCurrency.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

namespace ledgertest {

using ombrit::test::exec;
using ombrit::test::scalar;

inline int count(const QString& sql)
{
    return scalar(sql).toInt();
}

inline QDateTime at(int y, int m, int d, int h = 0, int n = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n));
}

// Fills a line data set as the entry window does, from its detail statement.
inline void load(TqoMemDataSet& Lines, const QString& sql)
{
    QSqlDatabase db = ombrit::test::openConnection();
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(sql)) << qPrintable(sql);
    ASSERT_TRUE(Lines.LoadFromQuery(q));
}

inline Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// One line of a journal data set as the entry window leaves it.
struct Line {
    int IdTJurnalD = 0;
    int IsNew = 1;
    qint64 IdMPrkD = 0;
    qint64 IdMPrkK = 0;
    const char* JmlD = "0";
    const char* JmlK = "0";
    QString Keterangan;
};

inline void append(TqoMemDataSet& L, const Line& l)
{
    ASSERT_TRUE(L.Append());
    L.FieldByName(QStringLiteral("IsNew")).SetAsInteger(l.IsNew);
    L.FieldByName(QStringLiteral("IdTJurnalD")).SetAsInteger(l.IdTJurnalD ? l.IdTJurnalD
                                                                           : L.RecordCount());
    L.FieldByName(QStringLiteral("IdMPrkD")).SetAsInteger(l.IdMPrkD);
    L.FieldByName(QStringLiteral("IdMPrkK")).SetAsInteger(l.IdMPrkK);
    L.FieldByName(QStringLiteral("JmlD")).SetAsCurrency(money(l.JmlD).raw());
    L.FieldByName(QStringLiteral("JmlK")).SetAsCurrency(money(l.JmlK).raw());
    L.FieldByName(QStringLiteral("Keterangan")).SetAsString(l.Keterangan);
    ASSERT_TRUE(L.Post()) << qPrintable(L.LastError());
}

}  // namespace ledgertest
