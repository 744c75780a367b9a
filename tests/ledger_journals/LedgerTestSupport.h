#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "foundation/qoCurrency.h"
#include "foundation/qoSYMUser.h"
#include "forms/qoStdCtrls.h"
#include "ledger/qoGLTJurnal.h"
#include "ledger/qoGLTJurnalInputForm.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

namespace ledgertest {

using ombrit::test::exec;
using ombrit::test::scalar;

inline int count(const QString& sql)
{
    return ombrit::test::scalar(sql).toInt();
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

// The accounts' codes stand for their ids, as an account chosen in the grid leaves them.
inline void append(TqoMemDataSet& L, const Line& l)
{
    ASSERT_TRUE(L.Append());
    L.FieldByName(QStringLiteral("IsNew")).SetAsInteger(l.IsNew);
    L.FieldByName(QStringLiteral("IdTJurnalD")).SetAsInteger(l.IdTJurnalD ? l.IdTJurnalD
                                                                           : L.RecordCount());
    L.FieldByName(QStringLiteral("IdMPrkD")).SetAsInteger(l.IdMPrkD);
    L.FieldByName(QStringLiteral("IdMPrkK")).SetAsInteger(l.IdMPrkK);
    if (l.IdMPrkD)
        L.FieldByName(QStringLiteral("KdMPrkD")).SetAsString(QString::number(l.IdMPrkD));
    if (l.IdMPrkK)
        L.FieldByName(QStringLiteral("KdMPrkK")).SetAsString(QString::number(l.IdMPrkK));
    L.FieldByName(QStringLiteral("JmlD")).SetAsCurrency(money(l.JmlD).raw());
    L.FieldByName(QStringLiteral("JmlK")).SetAsCurrency(money(l.JmlK).raw());
    L.FieldByName(QStringLiteral("Keterangan")).SetAsString(l.Keterangan);
    ASSERT_TRUE(L.Post()) << qPrintable(L.LastError());
}

// Saves a journal through its entry window (menu 911) as the user of that id, as a clerk
// does: in mode 1 the record's date, note and number (when not the automatic one) are typed,
// then Fill types the rest (lines into the window's ClientDataSet, changed editors), then F2.
// True when the window closed saved; the record then holds what was stored.
inline bool saveInWindow(TqoGlobal& G, int IdMUser, TTJurnal& J, int Mode,
                         const std::function<void(TFormqoGLTJurnalInput&)>& Fill = {})
{
    TMUser user;
    TDBMUser(nullptr, &G).GetById(IdMUser, user);
    const TTJurnal typed = J;
    std::unique_ptr<TFormqoGLTJurnalInput> w(
        CreateForm<TFormqoGLTJurnalInput>(nullptr, &G, &user, 911, &J, Mode));
    w->show();
    if (Mode == 1) {
        if (typed.BuktiTJurnal.compare(TDBTJurnal::AutoBukti, Qt::CaseInsensitive) != 0)
            w->EditBukti->setText(typed.BuktiTJurnal);
        w->EditTgl->setDateTime(typed.TglTJurnal);
        w->EditKeterangan->setPlainText(typed.Keterangan);
    }
    if (Fill)
        Fill(*w);
    w->ActionSave->trigger();
    return !w->isVisible();
}

// The lines of a new journal, typed into its window.
inline std::function<void(TFormqoGLTJurnalInput&)> withLines(const std::vector<Line>& Lines)
{
    return [Lines](TFormqoGLTJurnalInput& w) {
        for (const Line& l : Lines)
            append(*w.ClientDataSet, l);
    };
}

}  // namespace ledgertest
