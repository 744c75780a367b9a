#pragma once
// What the posting tests share: amounts, periods, a period's ledger and the fixed-asset
// register as text.
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
#include "posting/qoGLRunPosting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

inline Currency C(const char* Text)
{
    return Currency::fromString(QString::fromLatin1(Text));
}

// An account of the live chart with its opening balance (positive on its normal side).
struct TFixtureAccount {
    int id, jenis;
    const char *kode, *nama, *saldoAwal;
};

// The five account types (id = type) and the chart with one opening row per account.
inline void seedChart(std::initializer_list<TFixtureAccount> Accounts, const char* OpeningUpdate,
                      const char* OpeningNote)
{
    for (int t = 1; t <= 5; ++t)
        exec(QString("INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, "
                     "Aktif) VALUES (%1, '%1', 'Jenis %1', '%1', 1)")
                 .arg(t));
    for (const auto& a : Accounts) {
        exec(QString("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) "
                     "VALUES (0, %1, '%2', '%3', %4, 1)")
                 .arg(a.id)
                 .arg(QLatin1String(a.kode), QLatin1String(a.nama))
                 .arg(a.jenis));
        exec(QString("INSERT INTO qoGLTSAPrk (IdMPrk, Jml, TglUpdate, Keterangan) VALUES "
                     "(%1, %2, '%3', '%4')")
                 .arg(a.id)
                 .arg(QLatin1String(a.saldoAwal), QLatin1String(OpeningUpdate), QLatin1String(OpeningNote)));
    }
}

// Every message the dialogs showed, one a line, for a failure's report.
inline QString shownTexts(const ScriptedDialogs& Dialogs)
{
    QStringList all;
    for (const auto& m : Dialogs.shown)
        all << m.text;
    return all.join(u'\n');
}

// The one value of a query as an amount.
inline Currency sumOf(const QString& Sql)
{
    return Currency::fromString(scalarText(Sql));
}

inline TPosting period(int Periode, int Year, int Month)
{
    TPosting p;
    p.Periode = Periode;
    p.Tgl = QDateTime(QDate(Year, Month, 1), QTime(0, 0));
    return p;
}

// Every ledger row of a period as text, the run's clock left out.
inline QStringList ledgerOf(int Periode)
{
    return rowTexts(QString("SELECT IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, TglTrans, "
                            "IF(JenisTrans IN ('TPA', 'TTB', 'TTH'), NULL, TglCreate), OrderBy, Jml, "
                            "IdMCurrency, Kurs, Keterangan FROM qoGLLJurnalHrn WHERE Periode = %1 "
                            "ORDER BY JenisTrans, IdTrans, OrderBy, IdTransD, IdMPrk, Jml")
                        .arg(Periode));
}

// What the posting windows log of period P: Activity now.
inline bool logPeriode(TqoQuery& Query, int P, const QString& Activity)
{
    return Query.ExecSQL(QString("INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, Tgl, Activity) VALUES ('%1', %2, NOW(), '%3')")
                             .arg(TRunPosting::LogCode())
                             .arg(P)
                             .arg(Activity));
}

// The period run, marked posted and logged inside the run's transaction (as the posting window
// does), and taken back with its row, logged; Writers replace the program's closing writers
// when given.
inline bool postPeriode(TqoGlobal& Global, const TPosting& p, std::optional<QList<TClosingWriter>> Writers = {})
{
    TRunPosting r(nullptr, &Global);
    if (Writers)
        r.Writers = *Writers;
    return r.Run(p, [&] {
        return r.ExecSQL(QString("REPLACE INTO qoGLPosting (Periode, Tgl, Posted) VALUES (%1, '%2', 1)")
                             .arg(p.Periode)
                             .arg(p.Tgl.date().toString(Qt::ISODate))) &&
               logPeriode(r, p.Periode, TRunPosting::PostedActivity());
    });
}

inline bool unpostPeriode(TqoGlobal& Global, const TPosting& p, std::optional<QList<TClosingWriter>> Writers = {})
{
    TRunPosting r(nullptr, &Global);
    if (Writers)
        r.Writers = *Writers;
    return r.Undo(p, [&] {
        return r.ExecSQL(QString("DELETE FROM qoGLPosting WHERE Periode = %1").arg(p.Periode)) &&
               logPeriode(r, p.Periode, TRunPosting::TakenBackActivity());
    });
}

inline QStringList registerRows()
{
    return rowTexts("SELECT IdMFixedAsset, PeriodeDepresiasi, AkkDepresiasi, NilaiBuku "
                    "FROM qoGLMFixedAsset ORDER BY IdMFixedAsset");
}

}  // namespace ombrit::test
