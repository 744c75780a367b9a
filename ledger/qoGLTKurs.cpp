/*
 * Keeps dated exchange rates per currency and finds the one that holds on a given day. Statement
 * builders supply the lists and the rates as of a date, for use here or inside a caller's larger
 * query. WriteRow turns a new rate for a day that already has one into an update. The lookups
 * share this object's single open query, so each reads what it needs and closes it before another
 * is opened.
 */
#include "ledger/qoGLTKurs.h"

#include <QStringList>

#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kTable = QStringLiteral("qoGLTKurs");

QString listSql()
{
    QString s;
    TDBTKurs::BuildListSql(s);
    return s;
}

// Matches only a live rate of exactly this date, unlike openRateAt, which also accepts earlier
// ones. WriteRow, RateExists and GetIdByTgl all use this one test, so they agree on what counts as
// the same day.
QString sameDay(int IdMCurrency, const QDateTime& Date)
{
    return QStringLiteral("SELECT * FROM qoGLTKurs TKurs WHERE IdMCurrency = ") +
           SqlInt(IdMCurrency) + QStringLiteral(" AND TglTKurs = ") + SqlDate(Date) +
           QStringLiteral(" AND Hapus = 0");
}

}  // namespace


TDBTKurs::TDBTKurs(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "TKurs", .IdField = "IdTKurs", .Noun = "kurs",
                  .HasAktif = false},
                 &TTKurs::IdTKurs)
{
}

QList<TqoColumn<TTKurs>> TDBTKurs::Columns() const
{
    using R = TTKurs;
    // The four columns wrapped in Shown come from the joined currency table and are not fields of
    // qoGLTKurs; BuildListSql must go on selecting them under these names.
    return QList<TqoColumn<R>>{Col(QStringLiteral("IdMCurrency"), &R::IdMCurrency),
                               Day(QStringLiteral("TglTKurs"), &R::TglTKurs),
                               Col(QStringLiteral("IdMCurrencyDefault"), &R::IdMCurrencyDefault),
                               Col(QStringLiteral("Kurs"), &R::Kurs),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan),
                               Shown(Col(QStringLiteral("KdMCurrency"), &R::KdMCurrency)),
                               Shown(Col(QStringLiteral("NmMCurrency"), &R::NmMCurrency)),
                               Shown(Col(QStringLiteral("KdMCurrencyDefault"), &R::KdMCurrencyDefault)),
                               Shown(Col(QStringLiteral("NmMCurrencyDefault"), &R::NmMCurrencyDefault))} +
           Stamps();
}

QString TDBTKurs::SelectSql() const
{
    return listSql();
}

void TDBTKurs::BuildListSql(QString& SQL)
{
    // The conditions on the joined tables make the outer joins act as inner ones: a rate drops out
    // when its currency or its default currency is deleted or not found, as NULL never equals 0.
    SQL = QStringLiteral(
        "SELECT TKurs.*\n"
        ", MCurrency.KdMCurrency, MCurrency.NmMCurrency\n"
        ", MCurrencyDefault.KdMCurrency as KdMCurrencyDefault, MCurrencyDefault.NmMCurrency as "
        "NmMCurrencyDefault\n"
        "FROM qoGLTKurs TKurs\n"
        "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TKurs.IdMCurrency = MCurrency.IdMCurrency)\n"
        "LEFT OUTER JOIN qoGLMCurrency MCurrencyDefault ON (TKurs.IdMCurrencyDefault = "
        "MCurrencyDefault.IdMCurrency)\n"
        "WHERE TKurs.Hapus = 0\n"
        "AND MCurrency.Hapus = 0\n"
        "AND MCurrencyDefault.Hapus = 0\n");
}

void TDBTKurs::CurrencyListSQL(QString& SQL)
{
    // Takes the latest live rate of each currency with no upper date limit, so a rate dated ahead
    // counts already. A currency without a rate stays in the list with rate 1 and the date
    // 2000-1-1.
    SQL = QStringLiteral(
        "SELECT MCurrency.*\n"
        ", Coalesce(TKurs.TglTKurs, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglTKurs, "
        "Coalesce(TKurs.Kurs, 1) as Kurs\n"
        "FROM qoGLMCurrency MCurrency\n"
        "LEFT OUTER JOIN (SELECT IdMCurrency, TglTKurs, Kurs FROM qoGLTKurs TKurs WHERE Hapus = "
        "0 AND TglTKurs = (SELECT Max(TglTKurs) FROM qoGLTKurs WHERE IdMCurrency = "
        "TKurs.IdMCurrency AND Hapus = 0) ) TKurs ON (MCurrency.IdMCurrency = "
        "TKurs.IdMCurrency)\n"
        "WHERE MCurrency.Hapus = 0\n");
}

// With rates on the 10th and the 25th and AsOf the 20th, KLast yields the 10th and the outer join
// fetches that day's Kurs. A currency with no live rate by then gives no row at all, which is what
// CheckRatesAt looks for.
QString TDBTKurs::RateAtSql(const QDate& AsOf)
{
    // A rate dated any time of the day AsOf holds on that day. Grouped by the rate's own key
    // (its rows unchanged) the statement is read once into a table of one row per currency;
    // merged into the caller's statement it would be joined again for every row there.
    return QStringLiteral(
               "SELECT TKurs.IdMCurrency, TKurs.TglTKurs, TKurs.Kurs FROM qoGLTKurs TKurs "
               "INNER JOIN (SELECT IdMCurrency, Max(TglTKurs) as TglTKurs FROM qoGLTKurs "
               "WHERE Hapus = 0 AND TglTKurs < %1 GROUP BY IdMCurrency) KLast "
               "ON (TKurs.IdMCurrency = KLast.IdMCurrency AND TKurs.TglTKurs = KLast.TglTKurs) "
               "WHERE TKurs.Hapus = 0 "
               "GROUP BY TKurs.IdTKurs, TKurs.IdMCurrency, TKurs.TglTKurs, TKurs.Kurs")
        .arg(SqlDate(AsOf.addDays(1)));
}

// Rows must be a SELECT that yields IdMCurrency, because it is placed inside the second query as a
// derived table. False has two meanings: with an empty Message a query failed, with a text some
// currencies used in Rows have no rate by AsOf.
bool TDBTKurs::CheckRatesAt(const QString& Rows, const QDate& AsOf, QString& Message)
{
    Message.clear();
    // The live foreign currencies without a rate come first: mostly there are none, and the
    // rows need not be read at all.
    if (!OpenSQL(QStringLiteral("SELECT MCurrency.IdMCurrency FROM qoGLMCurrency MCurrency "
                                "LEFT OUTER JOIN (") +
                 RateAtSql(AsOf) +
                 QStringLiteral(") TKurs ON (MCurrency.IdMCurrency = TKurs.IdMCurrency) "
                                "WHERE MCurrency.Hapus = 0 AND MCurrency.IsDefault = 0 AND TKurs.IdMCurrency IS NULL")))
        return false;
    QStringList ids;
    for (; !Eof(); Next())
        ids << SqlInt(FieldByName(QStringLiteral("IdMCurrency")).AsInteger());
    Close();
    // Besides saving the second query, this return keeps an empty IN () out of it, which MySQL
    // rejects.
    if (ids.isEmpty())
        return true;
    if (!OpenSQL(QStringLiteral("SELECT MCurrency.KdMCurrency FROM qoGLMCurrency MCurrency WHERE MCurrency.IdMCurrency IN "
                                "(SELECT DISTINCT TRows.IdMCurrency FROM (") +
                 Rows + QStringLiteral(") TRows WHERE TRows.IdMCurrency IN (") + ids.join(QStringLiteral(", ")) +
                 QStringLiteral(")) ORDER BY MCurrency.KdMCurrency")))
        return false;
    QStringList codes;
    for (; !Eof(); Next())
        codes << FieldByName(QStringLiteral("KdMCurrency")).AsString();
    Close();
    if (codes.isEmpty())
        return true;
    // Names all the missing currencies at once, in code order, so they can be entered in one go.
    Message = QStringLiteral("Kurs %1 per tanggal %2 belum ada.")
                  .arg(codes.join(QStringLiteral(", ")), DateText(AsOf, QStringLiteral("d MMMM yyyy")));
    return false;
}

bool TDBTKurs::CheckKurs(Currency Kurs, QString& Message)
{
    // Tests the rate as rounded to two decimals: 0.004 becomes 0 and is refused, while 0.01
    // passes.
    if (RoundCurr(Kurs, 2) > Currency(0))
        return true;
    Message = QStringLiteral("Kurs harus lebih besar dari 0.");
    return false;
}

bool TDBTKurs::WriteRow(TTKurs& K, int Mode, QString& Message)
{
    if (!CheckKurs(K.Kurs, Message))
        return false;
    // Only mode 1, a new rate, goes through the same-day lookup below; other modes leave the
    // writing to the base class.
    if (Mode != 1)
        return TqoTableOf::WriteRow(K, Mode, Message);
    // The lock comes before the lookup, so that no other session can add a rate for the same day
    // between the lookup and the insert. If either step fails, nothing is written.
    if (!LockTable(kTable) || !OpenSQL(sameDay(K.IdMCurrency, K.TglTKurs)))
        return false;
    const int existing = Eof() ? 0 : FieldByName(QStringLiteral("IdTKurs")).AsInteger();
    Close();
    if (existing == 0)
        return InsertRow(K);
    // The existing row is overwritten instead of a second one being added. If that day's rate has
    // id 7, K takes the id 7, and the caller finds it there afterwards.
    K.IdTKurs = existing;
    return UpdateRow(K);
}

bool TDBTKurs::RateExists(int IdMCurrency, const QDateTime& Date)
{
    // A failed query also gives false, so the result alone does not prove that the day has no
    // rate.
    if (!OpenSQL(sameDay(IdMCurrency, Date)))
        return false;
    const bool found = !Eof();
    Close();
    return found;
}

int TDBTKurs::GetIdByTgl(int IdMCurrency, const QDateTime& Date)
{
    if (!OpenSQL(sameDay(IdMCurrency, Date)))
        return 0;
    // 0 stands for no rate on that day as well as for a failed query.
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdTKurs")).AsInteger();
    Close();
    return id;
}

// Leaves the query open on success: the caller reads the first row, the newest rate up to the day
// of Date, and must then call Close. Since it builds on the list statement, rates of deleted
// currencies are not found.
bool TDBTKurs::openRateAt(int IdMCurrency, const QDateTime& Date)
{
    return OpenSQL(QStringLiteral("SELECT * FROM ( ") + listSql() + QStringLiteral(" ) TKurs WHERE IdMCurrency = ") +
                   SqlInt(IdMCurrency) + QStringLiteral(" AND ") + SqlUpToDay(QStringLiteral("TglTKurs"), Date.date()) +
                   QStringLiteral(" ORDER BY TglTKurs DESC"));
}

std::optional<Currency> TDBTKurs::RateAt(int IdMCurrency, const QDateTime& Date)
{
    if (!openRateAt(IdMCurrency, Date))
        return std::nullopt;
    // No rate up to that day counts as 1, whereas nullopt is kept for a failed query; callers must
    // not treat the two alike.
    const Currency rate = Eof() ? Currency(1) : FieldByName(QStringLiteral("Kurs")).AsCurrency();
    Close();
    return rate;
}

std::optional<double> TDBTKurs::RateValueAt(int IdMCurrency, const QDateTime& Date)
{
    if (!openRateAt(IdMCurrency, Date))
        return std::nullopt;
    // Picks the same row as RateAt but converts the field's text straight to a double, without
    // passing through Currency.
    const double rate = Eof() ? 1.0 : FieldByName(QStringLiteral("Kurs")).AsString().toDouble();
    Close();
    return rate;
}

bool TDBTKurs::CheckInUse(int, QString&, int, const QDateTime&)
{
    return false;
}
