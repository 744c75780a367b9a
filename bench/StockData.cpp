/*
 * Fills a MariaDB database with the stock documents of a made-up trading company and writes by
 * hand the statement for its stock position. stockData() is the way in: it keeps one result per
 * period, makes the database unless the mark of finished data is found in it, counts the rows and
 * opens the program's connection. Generator works in stages, masters, purchasing, selling and
 * finish, and later documents are drawn from the rows of earlier ones. The random-looking values
 * are CRC32 hashes of a tag and a key, so the same stages in the same order give the same rows
 * again.
 */
#include "bench/StockData.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "foundation/qoGlobal.h"

namespace bench {

namespace {

// Raised whenever the generated rows change, so that an older database is made again.
constexpr int Version = 2;
// The Item in qoSYSettingInfo whose Value is years * 100 + Version, so 3 years at version 2 is
// stored as 302. finish() writes it and finished() compares it, so both must build the number the
// same way.
constexpr const char* Marker = "BenchStockData";

// Documents per year made from nothing; the drawn ones follow from these.
struct Made {
    // Seeds the hashes of this kind: made() appends -t, -v and -r for the time, the flags and the
    // partner. Two kinds sharing a tag would get the same draws for the same n.
    const char* tag;
    int perYear;
};
// made() multiplies these counts by the years: Notes gives 7,000 headers for 1 year and 21,000 for
// 3, about 7 % of them void or deleted.
constexpr Made PurchaseOrders{"PO", 1800}, SalesOrders{"SO", 3000}, Receipts{"IPB", 4200},
    Notes{"ISJ", 7000}, Loans{"PJM", 300}, Samples{"KC", 200}, ReturnNotes{"SJR", 300},
    CustomerReturns{"RTJ", 300}, Purchases{"PBL", 1500}, Invoices{"RJL", 3000},
    Adjustments{"IPY", 250};

// The position in this list matters: finish() walks it by index and takes the number prefix and
// the line table at the same index, so a table added here needs its partner at the same place in
// prefixes and in LineTables.
const QStringList HeaderTables{"qoAPTPO",   "qoARTSO",   "qoINTLPB",   "qoINTSJ",    "qoAPTBeli",
                               "qoARTJual", "qoARTRJual", "qoAPTRBeli", "qoINTPenyesuaian"};
// Same order as HeaderTables. documentLines() also adds up the row counts of these tables.
const QStringList LineTables{"qoAPTPOD",   "qoARTSOD",   "qoINTLPBD",   "qoINTSJD",    "qoAPTBeliD",
                             "qoARTJualD", "qoARTRJualD", "qoAPTRBeliD", "qoINTPenyesuaianD"};

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// A value of 0 .. 2^32-1 drawn from Tag and the key expression.
QString hash(const QString& tag, const QString& key)
{
    // Signed: differences of hashed values go below zero.
    return QStringLiteral("CAST(CRC32(CONCAT('%1', %2)) AS SIGNED)").arg(tag, key);
}

// How far a source document was taken by the documents drawn from it, 0 .. 99: below 3 never,
// 3 and 4 half of each line, from 5 whole.
QString drawn(const QString& tag, const QString& key)
{
    // The test that draws a header and the one that halves its lines must use the same tag and the
    // same source id, or a document would be drawn by one number and filled by another. The text
    // has no brackets around it, which is fine before a comparison because MOD binds tighter.
    return hash(tag + QStringLiteral("-o"), key) + QStringLiteral(" MOD 100");
}

// The quantity a drawn line takes of its source line d: half of it for the half-taken sources.
QString half(const QString& tag, const QString& key)
{
    // DIV drops the fraction: a line of 7 in a half-taken source gives 3 and leaves 4, and a line
    // of 1 gives 0, which drawnLines() then leaves out.
    return QStringLiteral("IF(%1 < 5, d.Qty DIV 2, d.Qty)").arg(drawn(tag, key));
}

// The item's purchase price: Rp 1,000 .. 500,000 in thousands; sales take a quarter more.
QString price(const QString& item)
{
    // Depends on the item alone, so each statement that needs the price works out the same one
    // without storing it. A hash of 1234 gives 1234 MOD 500 = 234 and so a price of 235,000.
    return QStringLiteral("1000 * (1 + ") + hash(QStringLiteral("p"), item) + QStringLiteral(" MOD 500)");
}

// Runs the INSERT and UPDATE statements of one generation on a connection that it borrows. The
// helpers come in pairs: headers() with lines() for documents made from nothing, drawnHeaders()
// with drawnLines() for those taken from a source. Each pair runs headers first, since the lines
// are selected from the headers already in the table.
class Generator {
public:
    // Keeps references to db and error, so both must outlive the generator.
    Generator(QSqlDatabase& db, int years, QString& error) : db_(db), years_(years), error_(error)
    {
        // The period ends with 2023 whatever its length: 1 year starts on 2023-01-01 and has 365
        // days, 3 years start on 2021-01-01 and have 1,095.
        start_ = QDate(2024 - years, 1, 1);
        days_ = int(start_.daysTo(QDate(2024, 1, 1)));
    }

    bool run();

private:
    // The bench:: is needed: inside the class a plain exec would find this one-argument member and
    // hide the function of the namespace.
    bool exec(const QString& sql) { return bench::exec(db_, sql, error_); }

    // Four values in the order IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate. The column
    // lists of the INSERT statements must name them in that order.
    static QString audit(const QString& at)
    {
        return QStringLiteral("1, %1, 1, %1").arg(at);
    }

    // N documents over the period in date order, at office hours: x.n, x.t (date-time),
    // x.v (0 .. 99: below 4 void, 4 to 6 deleted) and x.r (a hash for the partner).
    QString made(const Made& m) const
    {
        // The day is (seq - 1) * days DIV n, which spreads the documents evenly and stays inside
        // the period: with 1,800 orders in 365 days the first falls on day 0 and the last on 1799
        // * 365 DIV 1800 = 364, December 31. The time is 28,800 seconds, 08:00, plus at most
        // 35,999, so 17:59:59 at the latest.
        const int n = m.perYear * years_;
        const QString tag = L(m.tag);
        return QStringLiteral("(SELECT seq n, TIMESTAMP('%1') + INTERVAL ((seq - 1) * %2 DIV %3) DAY "
                              "+ INTERVAL (28800 + %4 MOD 36000) SECOND t, %5 MOD 100 v, %6 r "
                              "FROM seq_1_to_%3) x")
            .arg(start_.toString(Qt::ISODate))
            .arg(days_)
            .arg(n)
            .arg(hash(tag + QStringLiteral("-t"), QStringLiteral("seq")),
                 hash(tag + QStringLiteral("-v"), QStringLiteral("seq")),
                 hash(tag + QStringLiteral("-r"), QStringLiteral("seq")));
    }

    // Headers of a made kind: Columns get Values (over x), then the audit and the flags.
    bool headers(const char* Table, const char* DateColumn, const QString& Columns, const QString& Values,
                 const Made& m)
    {
        // The id is not in the column list, so the table numbers the rows itself, and ORDER BY x.n
        // inserts them in date order. Later hashes are keyed on these ids, so another order here
        // would change the documents drawn from them. The two comparisons give 1 or 0 for Void and
        // Hapus, and no row gets both.
        return exec(QStringLiteral("INSERT INTO %1 (%2, %3, IdMUserCreate, TglCreate, IdMUserUpdate, "
                                   "TglUpdate, Void, Hapus) SELECT x.t, %4, %5, x.v < 4, x.v BETWEEN 4 AND 6 "
                                   "FROM %6 ORDER BY x.n")
                        .arg(L(Table), L(DateColumn), Columns, Values, audit(QStringLiteral("x.t")), made(m)));
    }

    // Headers drawn from the live rows of Source (alias s) that Where takes, a few days
    // later; 7 % of them get a void or deleted copy beside the live one.
    bool drawnHeaders(const char* Table, const char* DateColumn, const QString& Columns, const QString& Values,
                      const char* Source, const char* Key, const char* SourceDate, const QString& Where)
    {
        // The date is the source's plus 0 to 7 days and up to an hour, so a drawn document is not
        // older than its source. LEAST holds it inside the period: a source of December 28 at
        // 10:00 moved by 5 days would land in 2024 and is put at 2023-12-31 23:59:59 instead.
        const QString key = QStringLiteral("s.") + L(Key), tag = L(Table);
        const QString at = QStringLiteral("LEAST(s.%1 + INTERVAL (%2 MOD 8) DAY + INTERVAL (%3 MOD 3600) SECOND, "
                                          "TIMESTAMP('2023-12-31 23:59:59'))")
                               .arg(L(SourceDate), hash(tag + QStringLiteral("-d"), key),
                                    hash(tag + QStringLiteral("-s"), key));
        // The join to seq_1_to_2 gives each source row copy 1, which is live, and for 7 in 100 a
        // copy 2, which is void when the source id is even and deleted when it is odd. So one draw
        // gives a source at most one live document. Where and the date are evaluated in the inner
        // query, where s is the source table; Values are evaluated in the outer one, where s also
        // has Copy and At.
        return exec(QStringLiteral("INSERT INTO %1 (%2, %3, IdMUserCreate, TglCreate, IdMUserUpdate, "
                                   "TglUpdate, Void, Hapus) SELECT s.At, %4, %5, s.Copy = 2 AND s.%6 MOD 2 = 0, "
                                   "s.Copy = 2 AND s.%6 MOD 2 = 1 FROM (SELECT s.*, c.seq Copy, %7 At "
                                   "FROM %8 s JOIN seq_1_to_2 c ON (c.seq = 1 OR %9 MOD 100 < 7) "
                                   "WHERE s.Hapus = 0 AND s.Void = 0 AND %10) s ORDER BY s.%6, s.Copy")
                        .arg(L(Table), L(DateColumn), Columns, Values, audit(QStringLiteral("s.At")), L(Key), at,
                             L(Source), hash(tag + QStringLiteral("-x"), key))
                        .arg(Where));
    }

    // One to eight lines for each header Where takes: Id, l, b (a stocked item, the popular
    // ones more often), q (1 .. MaxQty) and p (the item's price) for Values; Qty is QtyExpr.
    bool lines(const char* Table, const char* Key, const char* Header, const QString& Where, int MaxQty,
               const QString& Columns, const QString& Values, const QString& QtyExpr = QStringLiteral("q"))
    {
        // The header's id seeds the number of lines, and the id with the line number, such as
        // '17-3', seeds the item and the quantity, so the lines of one document differ from each
        // other.
        const QString key = QStringLiteral("h.") + L(Key), tag = L(Table), line = QStringLiteral("CONCAT(h.%1, '-', s.seq)").arg(L(Key));
        // The hash divided by 2^32 lies from 0 to just under 1, and the power of 1.5 pulls it
        // towards 0: a value of 0.25 gives 4500 * 0.125, so k = 562. Half of the draws fall on
        // about the first 1,591 of the 4,500 values of k, which makes the low item ids the popular
        // ones.
        const QString inner =
            QStringLiteral("SELECT %1 Id, s.seq l, FLOOR(4500 * POW(%2 / 4294967296, 1.5)) k, 1 + %3 MOD %4 q "
                           "FROM %5 h JOIN seq_1_to_8 s ON (s.seq <= 1 + %6 MOD 8) WHERE %7")
                .arg(key, hash(tag + QStringLiteral("-b"), line), hash(tag + QStringLiteral("-q"), line))
                .arg(MaxQty)
                .arg(L(Header), hash(tag + QStringLiteral("-n"), key), Where);
        // k + k DIV 9 + 1 steps over each tenth id, the cost items that masters() makes: k = 8
        // gives 9, k = 9 gives 11 and the highest, 4499, gives 4999. The queries are nested
        // because b needs k and p needs b, and a column alias cannot be used beside its own
        // definition. Qty takes QtyExpr while Values still see the plain q, which the adjustments
        // rely on.
        return exec(QStringLiteral("INSERT INTO %1 (%2, IdMBrg, Qty, %3) SELECT Id, b, %4, %5 FROM "
                                   "(SELECT z.*, %6 p FROM (SELECT Id, l, k + k DIV 9 + 1 b, q FROM (%7) y) z) w "
                                   "ORDER BY Id, l")
                        .arg(L(Table), L(Key), Columns, QtyExpr, Values, price(QStringLiteral("z.b")), inner));
    }

    // Lines of the headers of Header that Where takes, copied from the Source lines of the
    // document their header names by SourceKey: the reference columns Refs (of the source
    // line), the item, q = Qty over d (the source line) and h, and Values over the source
    // line's columns, q and p (the item's price). Lines of no quantity are left out.
    bool drawnLines(const char* Table, const char* Key, const char* Header, const char* Source,
                    const char* SourceKey, const char* Refs, const QString& Qty, const QString& Columns,
                    const QString& Values, const QString& Where)
    {
        // Refs serves both as insert columns and as select columns, so the names must be the same
        // in the source and the target line table. Its first name must be the source line's own
        // id, because the rows are ordered by it: 'IdTLPBD, IdTPOD' orders by IdTLPBD.
        const QString refs = L(Refs);
        // The void and deleted copies get lines too when Where takes them, as Where looks at the
        // header's reference and not at its flags. Where must take just the headers that still
        // lack lines, or a second run over the same table would give older documents their lines
        // twice.
        return exec(QStringLiteral("INSERT INTO %1 (%2, %3, IdMBrg, Qty, %4) SELECT Drawn, %3, IdMBrg, q, %5 FROM "
                                   "(SELECT h.%2 Drawn, d.*, %6 p, %7 q FROM %8 h JOIN %9 d ON (d.%10 = h.%10) "
                                   "WHERE %11) x WHERE q > 0 ORDER BY Drawn, %12")
                        .arg(L(Table), L(Key), refs, Columns, Values, price(QStringLiteral("d.IdMBrg")), Qty,
                             L(Header), L(Source))
                        .arg(L(SourceKey), Where, refs.section(u',', 0, 0)));
    }

    // The stages return false at the first statement that fails, with the reason left in error_.
    // What was inserted before stays in the database, but without the mark, so finished() does not
    // accept it.
    bool masters();
    bool purchasing();
    bool selling();
    bool finish();

    QSqlDatabase& db_;
    int years_;
    QString& error_;
    QDate start_;
    int days_ = 0;
};

bool Generator::masters()
{
    // The day before the period, 2022-12-31 for 1 year, so the master rows and the opening stock
    // are older than the first document.
    const QString stamp = QStringLiteral("TIMESTAMP('%1')").arg(start_.addDays(-1).toString(Qt::ISODate));
    const QString a = audit(stamp);
    // The other stages draw ids from ranges that must match the row counts here: 5,000 items in
    // lines(), 300 customers, 100 suppliers and 10 sales people. Only the items and the currency
    // get their ids from the statement; the rest are numbered by their tables, so the ranges hold
    // just when these start empty and count from 1.
    const QStringList steps{
        QStringLiteral("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
                       "VALUES (1, 'IDR', 'Rupiah', 1, 1)"),
        QStringLiteral("INSERT INTO qoINMStn (KdMStn, NmMStn, IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, "
                       "Aktif) SELECT ELT(seq, 'PCS', 'BOX', 'KG', 'LTR', 'SET'), ELT(seq, 'Pieces', 'Box', "
                       "'Kilogram', 'Liter', 'Set'), %1, 1 FROM seq_1_to_5")
            .arg(a),
        QStringLiteral("INSERT INTO qoINMJenisBrg (KdMJenisBrg, NmMJenisBrg, IdMUserCreate, TglCreate, "
                       "IdMUserUpdate, TglUpdate, Aktif) SELECT ELT(seq, 'BRG', 'SPR', 'BYA'), ELT(seq, "
                       "'Barang dagang', 'Suku cadang', 'Biaya'), %1, 1 FROM seq_1_to_3")
            .arg(a),
        QStringLiteral("INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, NmMKategoriBrg, IdMUserCreate, TglCreate, "
                       "IdMUserUpdate, TglUpdate, Aktif) SELECT CONCAT('K', LPAD(seq, 2, '0')), "
                       "CONCAT('Kategori ', seq), %1, 1 FROM seq_1_to_50")
            .arg(a),
        QStringLiteral("INSERT INTO qoINMMerk (KdMMerk, NmMMerk, IdMUserCreate, TglCreate, IdMUserUpdate, "
                       "TglUpdate, Aktif) SELECT CONCAT('M', LPAD(seq, 2, '0')), CONCAT('Merk ', seq), %1, 1 "
                       "FROM seq_1_to_30")
            .arg(a),
        // Every tenth id is a cost item.
        QStringLiteral("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, Barcode, IdMStn, IdMJenisBrg, "
                       "IdMKategoriBrg, IdMMerk, MinStock, MaxStock, HasStock, IdMUserCreate, TglCreate, "
                       "IdMUserUpdate, TglUpdate, Aktif) SELECT seq, CONCAT('K', LPAD(c, 2, '0'), '-', "
                       "LPAD(seq, 5, '0')), CONCAT(IF(seq MOD 10 = 0, 'Biaya ', 'Barang '), seq), "
                       "CONCAT('899', LPAD(seq, 10, '0')), 1 + seq MOD 5, IF(seq MOD 10 = 0, 3, 1 + seq MOD 2), c, "
                       "1 + %1 MOD 30, IF(seq MOD 10 = 0, 0, 10), IF(seq MOD 10 = 0, 0, 500), seq MOD 10 <> 0, %2, 1 "
                       "FROM (SELECT seq, 1 + %3 MOD 50 c FROM seq_1_to_5000) x ORDER BY seq")
            .arg(hash(QStringLiteral("merk"), QStringLiteral("seq")), a,
                 hash(QStringLiteral("cat"), QStringLiteral("seq"))),
        // The opening row of every item, dated the day before the period.
        QStringLiteral("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty, HPP, SubTotal, IdMUserCreate, TglCreate, "
                       "IdMUserUpdate, TglUpdate) SELECT seq, %1, q, p, q * p, %2 FROM (SELECT seq, "
                       "IF(seq MOD 10 = 0, 0, %3 MOD 100) q, %4 p FROM seq_1_to_5000) x ORDER BY seq")
            .arg(stamp, a, hash(QStringLiteral("sa"), QStringLiteral("seq")), price(QStringLiteral("seq"))),
        QStringLiteral("INSERT INTO qoARMCust (KdMCust, NmMCust, Kota, IdMUserCreate, TglCreate, IdMUserUpdate, "
                       "TglUpdate, Aktif) SELECT CONCAT('C', LPAD(seq, 4, '0')), CONCAT('Pelanggan ', seq), "
                       "ELT(1 + seq MOD 5, 'Jakarta', 'Bandung', 'Surabaya', 'Medan', 'Semarang'), %1, 1 "
                       "FROM seq_1_to_300")
            .arg(a),
        QStringLiteral("INSERT INTO qoAPMSup (KdMSup, NmMSup, Kota, IdMUserCreate, TglCreate, IdMUserUpdate, "
                       "TglUpdate, Aktif) SELECT CONCAT('S', LPAD(seq, 4, '0')), CONCAT('Pemasok ', seq), "
                       "ELT(1 + seq MOD 3, 'Jakarta', 'Tangerang', 'Bekasi'), %1, 1 FROM seq_1_to_100")
            .arg(a),
        QStringLiteral("INSERT INTO qoARMSales (KdMSales, NmMSales, IdMUserCreate, TglCreate, IdMUserUpdate, "
                       "TglUpdate, Aktif) SELECT CONCAT('SL', LPAD(seq, 2, '0')), CONCAT('Sales ', seq), %1, 1 "
                       "FROM seq_1_to_10")
            .arg(a)};
    // Stops at the first failure, so that error_ keeps the message of the statement that caused
    // it.
    for (const QString& s : steps)
        if (!exec(s))
            return false;
    return true;
}

// Makes the orders, the receipts and the purchases, in that order, since each step reads rows the
// earlier ones inserted.
bool Generator::purchasing()
{
    // cost and costValues belong together: four columns and their four values, with the purchase
    // price as both price and cost. The drawn purchases use the same columns but take the price
    // from the receipt line.
    const QString cost = QStringLiteral("HrgStn, SubTotal, HPP, HPPTotal");
    const QString costValues = QStringLiteral("p, p * q, p, p * q");
    // The && chain fixes the order and ends at the first failure. The conditions keep the two
    // origins apart: a reference other than 0 marks a drawn header, and 0 one of its own. half()
    // is keyed on h.IdTLPB, the receipt's id carried by the purchase, so it sees the number that
    // was tested on s.IdTLPB. A receipt at 4 is purchased, and of a line of 9 the purchase takes 4
    // and leaves 5; a receipt at 2 gets no purchase.
    return
        // Purchase orders, 3 % never received.
        headers("qoAPTPO", "TglTPO", QStringLiteral("IdMSup, IdMCurrency, Kurs"),
                QStringLiteral("1 + x.r MOD 100, 1, 1"), PurchaseOrders) &&
        lines("qoAPTPOD", "IdTPO", "qoAPTPO", QStringLiteral("1"), 40, QStringLiteral("HrgStn, SubTotal"),
              QStringLiteral("p, p * q")) &&
        // Receipts from the orders, with the orders' lines, then receipts of their own.
        drawnHeaders("qoINTLPB", "TglTLPB", QStringLiteral("JenisTLPB, IdTPO, IdMSup"),
                     QStringLiteral("0, s.IdTPO, s.IdMSup"), "qoAPTPO", "IdTPO", "TglTPO",
                     drawn(QStringLiteral("PO"), QStringLiteral("s.IdTPO")) + QStringLiteral(" >= 3")) &&
        drawnLines("qoINTLPBD", "IdTLPB", "qoINTLPB", "qoAPTPOD", "IdTPO", "IdTPOD", QStringLiteral("d.Qty"),
                   QStringLiteral("HrgStnAcuan"), QStringLiteral("HrgStn"), QStringLiteral("h.IdTPO <> 0")) &&
        headers("qoINTLPB", "TglTLPB", QStringLiteral("JenisTLPB, IdTPO, IdMSup"),
                QStringLiteral("0, 0, 1 + x.r MOD 100"), Receipts) &&
        lines("qoINTLPBD", "IdTLPB", "qoINTLPB", QStringLiteral("h.JenisTLPB = 0 AND h.IdTPO = 0"), 40,
              QStringLiteral("HrgStnAcuan"), QStringLiteral("p")) &&
        // Purchases from the receipts (3 % none, 2 % half), then purchases of their own.
        drawnHeaders("qoAPTBeli", "TglTBeli", QStringLiteral("IdTLPB, IdTPO, IdMSup, IdMCurrency, Kurs"),
                     QStringLiteral("s.IdTLPB, s.IdTPO, s.IdMSup, 1, 1"), "qoINTLPB", "IdTLPB", "TglTLPB",
                     QStringLiteral("s.JenisTLPB = 0 AND ") + drawn(QStringLiteral("LPB"), QStringLiteral("s.IdTLPB")) +
                         QStringLiteral(" >= 3")) &&
        drawnLines("qoAPTBeliD", "IdTBeli", "qoAPTBeli", "qoINTLPBD", "IdTLPB", "IdTLPBD, IdTPOD",
                   half(QStringLiteral("LPB"), QStringLiteral("h.IdTLPB")), cost,
                   QStringLiteral("HrgStnAcuan, q * HrgStnAcuan, HrgStnAcuan, q * HrgStnAcuan"),
                   QStringLiteral("h.IdTLPB <> 0")) &&
        headers("qoAPTBeli", "TglTBeli", QStringLiteral("IdTLPB, IdTPO, IdMSup, IdMCurrency, Kurs"),
                QStringLiteral("0, 0, 1 + x.r MOD 100, 1, 1"), Purchases) &&
        lines("qoAPTBeliD", "IdTBeli", "qoAPTBeli", QStringLiteral("h.IdTLPB = 0"), 40, cost, costValues);
}

// Makes the sales side, the loans, the returns and the adjustments. It adds receipts of JenisTLPB
// 1 and 2 to the table purchasing() has filled, so its conditions on that table name the kind.
bool Generator::selling()
{
    const QString sale = QStringLiteral("HrgStn, SubTotal, HPP, HPPTotal");
    const QString noteHeader = QStringLiteral("JenisTSJ, IdTSO, IdMSales, IdMCust, IdMSup");
    // Makes the headers and lines of one JenisTSJ. The test on IdTSO = 0 keeps the lines off the
    // notes drawn from sales orders, which have kind 0 as well and already have theirs.
    const auto note = [&](const Made& m, int kind, int maxQty) {
        // Two values, for IdMCust and IdMSup in that order. Kind 1 goes to a supplier and leaves
        // the customer 0, the other kinds the reverse; its lines are also at the purchase price
        // and not a quarter above it.
        const QString partner = kind == 1 ? QStringLiteral("0, 1 + x.r MOD 100") : QStringLiteral("1 + x.r MOD 300, 0");
        return headers("qoINTSJ", "TglTSJ", noteHeader,
                       QStringLiteral("%1, 0, 1 + x.r MOD 10, %2").arg(kind).arg(partner), m) &&
               lines("qoINTSJD", "IdTSJ", "qoINTSJ", QStringLiteral("h.JenisTSJ = %1 AND h.IdTSO = 0").arg(kind),
                     maxQty, QStringLiteral("HrgStnAcuan"), kind == 1 ? QStringLiteral("p") : QStringLiteral("p * 1.25"));
    };
    // Returns and invoices test the same number of a loan, below 90 and from 90 on, so no loan is
    // both returned and invoiced, and a kept one is invoiced whole because 90 is above the
    // half-taken range. In the adjustments q runs from 1 to 21 and Qty is q - 11: q = 3 takes 8
    // out of stock, and q = 11 moves nothing and sets Nilai, 20,000 for item 23. The conditions of
    // '1' are right for tables that just one step fills.
    return
        // Sales orders, 3 % never delivered; notes from them, then notes of every kind of their own.
        headers("qoARTSO", "TglTSO", QStringLiteral("IdMSales, IdMCust, IdMCurrency, Kurs"),
                QStringLiteral("1 + x.r MOD 10, 1 + x.r MOD 300, 1, 1"), SalesOrders) &&
        lines("qoARTSOD", "IdTSO", "qoARTSO", QStringLiteral("1"), 16, QStringLiteral("HrgStn, SubTotal"),
              QStringLiteral("p * 1.25, p * 1.25 * q")) &&
        drawnHeaders("qoINTSJ", "TglTSJ", noteHeader, QStringLiteral("0, s.IdTSO, s.IdMSales, s.IdMCust, 0"),
                     "qoARTSO", "IdTSO", "TglTSO",
                     drawn(QStringLiteral("SO"), QStringLiteral("s.IdTSO")) + QStringLiteral(" >= 3")) &&
        drawnLines("qoINTSJD", "IdTSJ", "qoINTSJ", "qoARTSOD", "IdTSO", "IdTSOD", QStringLiteral("d.Qty"),
                   QStringLiteral("HrgStnAcuan"), QStringLiteral("HrgStn"), QStringLiteral("h.IdTSO <> 0")) &&
        note(Notes, 0, 16) && note(Loans, 2, 5) && note(Samples, 3, 3) && note(ReturnNotes, 1, 5) &&
        // Customers' returns received, and 90 % of the loans coming back whole (the kept ones
        // are drawn from 90 on, clear of the half-invoiced notes below 5).
        headers("qoINTLPB", "TglTLPB", QStringLiteral("JenisTLPB, IdMCust, IdMSales"),
                QStringLiteral("1, 1 + x.r MOD 300, 1 + x.r MOD 10"), CustomerReturns) &&
        lines("qoINTLPBD", "IdTLPB", "qoINTLPB", QStringLiteral("h.JenisTLPB = 1"), 4,
              QStringLiteral("HrgStnAcuan"), QStringLiteral("p * 1.25")) &&
        drawnHeaders("qoINTLPB", "TglTLPB", QStringLiteral("JenisTLPB, IdTSJ, IdMCust, IdMSales"),
                     QStringLiteral("2, s.IdTSJ, s.IdMCust, s.IdMSales"), "qoINTSJ", "IdTSJ", "TglTSJ",
                     QStringLiteral("s.JenisTSJ = 2 AND ") + drawn(QStringLiteral("SJ"), QStringLiteral("s.IdTSJ")) +
                         QStringLiteral(" < 90")) &&
        drawnLines("qoINTLPBD", "IdTLPB", "qoINTLPB", "qoINTSJD", "IdTSJ", "IdTSJD", QStringLiteral("d.Qty"),
                   QStringLiteral("HrgStnAcuan"), QStringLiteral("HrgStnAcuan"), QStringLiteral("h.JenisTLPB = 2")) &&
        // Invoices from the sales notes (3 % none, 2 % half) and from the loans kept, then
        // invoices of their own.
        drawnHeaders("qoARTJual", "TglTJual",
                     QStringLiteral("IdTSJ, IdTSO, IdMSales, IdMCust, IdMCurrency, Kurs"),
                     QStringLiteral("s.IdTSJ, s.IdTSO, s.IdMSales, s.IdMCust, 1, 1"), "qoINTSJ", "IdTSJ", "TglTSJ",
                     QStringLiteral("((s.JenisTSJ = 0 AND %1 >= 3) OR (s.JenisTSJ = 2 AND %1 >= 90))")
                         .arg(drawn(QStringLiteral("SJ"), QStringLiteral("s.IdTSJ")))) &&
        drawnLines("qoARTJualD", "IdTJual", "qoARTJual", "qoINTSJD", "IdTSJ", "IdTSJD, IdTSOD",
                   half(QStringLiteral("SJ"), QStringLiteral("h.IdTSJ")), sale,
                   QStringLiteral("HrgStnAcuan, q * HrgStnAcuan, p, q * p"), QStringLiteral("h.IdTSJ <> 0")) &&
        headers("qoARTJual", "TglTJual", QStringLiteral("IdTSJ, IdMSales, IdMCust, IdMCurrency, Kurs"),
                QStringLiteral("0, 1 + x.r MOD 10, 1 + x.r MOD 300, 1, 1"), Invoices) &&
        lines("qoARTJualD", "IdTJual", "qoARTJual", QStringLiteral("h.IdTSJ = 0"), 16, sale,
              QStringLiteral("p * 1.25, p * 1.25 * q, p, p * q")) &&
        // Sales returns from the customers' returns, purchase returns from the notes back to suppliers.
        drawnHeaders("qoARTRJual", "TglTRJual", QStringLiteral("IdTLPB, IdMSales, IdMCust, IdMCurrency, Kurs"),
                     QStringLiteral("s.IdTLPB, s.IdMSales, s.IdMCust, 1, 1"), "qoINTLPB", "IdTLPB", "TglTLPB",
                     QStringLiteral("s.JenisTLPB = 1 AND ") + drawn(QStringLiteral("LPB"), QStringLiteral("s.IdTLPB")) +
                         QStringLiteral(" >= 3")) &&
        drawnLines("qoARTRJualD", "IdTRJual", "qoARTRJual", "qoINTLPBD", "IdTLPB", "IdTLPBD",
                   half(QStringLiteral("LPB"), QStringLiteral("h.IdTLPB")), sale,
                   QStringLiteral("HrgStnAcuan, q * HrgStnAcuan, p, q * p"), QStringLiteral("1")) &&
        drawnHeaders("qoAPTRBeli", "TglTRBeli", QStringLiteral("IdTSJ, IdMSup, IdMCurrency, Kurs"),
                     QStringLiteral("s.IdTSJ, s.IdMSup, 1, 1"), "qoINTSJ", "IdTSJ", "TglTSJ",
                     QStringLiteral("s.JenisTSJ = 1 AND ") + drawn(QStringLiteral("SJ"), QStringLiteral("s.IdTSJ")) +
                         QStringLiteral(" >= 3")) &&
        drawnLines("qoAPTRBeliD", "IdTRBeli", "qoAPTRBeli", "qoINTSJD", "IdTSJ", "IdTSJD",
                   half(QStringLiteral("SJ"), QStringLiteral("h.IdTSJ")), sale,
                   QStringLiteral("HrgStnAcuan, q * HrgStnAcuan, HrgStnAcuan, q * HrgStnAcuan"), QStringLiteral("1")) &&
        // Adjustments: stock in and out (-10 .. 10), a zero quantity is a value-only line; their
        // numbers are unique among live rows from the start.
        headers("qoINTPenyesuaian", "TglTPenyesuaian", QStringLiteral("BuktiTPenyesuaian, Keterangan"),
                QStringLiteral("CONCAT('PY-', x.n), 'Stock opname'"), Adjustments) &&
        lines("qoINTPenyesuaianD", "IdTPenyesuaian", "qoINTPenyesuaian", QStringLiteral("1"), 21,
              QStringLiteral("HrgStn, SubTotal, HPP, HPPTotal, Nilai"),
              QStringLiteral("p, (q - 11) * p, p, (q - 11) * p, IF(q = 11, 5000 * (1 + b MOD 10), 0)"),
              QStringLiteral("q - 11"));
}

// Closes documents, numbers them, sums their lines and refreshes the statistics, then writes the
// mark. It needs the rows of all the earlier stages.
bool Generator::finish()
{
    // Apart from loan returns and samples, only documents from 5 on are closed, so the untouched
    // and the half-taken ones stay open and leave a remainder for the position to work out.
    QStringList steps{
        // Closed by hand: 60 % of the receipts and notes taken whole, 90 % of the samples.
        QStringLiteral("UPDATE qoINTLPB SET StatusTLPB = 1 WHERE %1 MOD 10 < 6 AND (JenisTLPB = 2 OR %2 >= 5)")
            .arg(hash(QStringLiteral("LPB-c"), QStringLiteral("IdTLPB")), drawn(QStringLiteral("LPB"), QStringLiteral("IdTLPB"))),
        QStringLiteral("UPDATE qoINTSJ SET StatusTSJ = 1 WHERE %1 MOD 10 < IF(JenisTSJ = 3, 9, 6) AND "
                       "(JenisTSJ = 3 OR %2 >= 5)")
            .arg(hash(QStringLiteral("SJ-c"), QStringLiteral("IdTSJ")), drawn(QStringLiteral("SJ"), QStringLiteral("IdTSJ")))};
    // Numbers as the windows draw them, unique through the id.
    const char* prefixes[] = {"PO/", "SO/", "PB/", "SJ/", "BL/", "JL/", "RJ/", "RB/", "PY/"};
    // The index ties the header table to its prefix and its line table.
    for (int i = 0; i < HeaderTables.size(); ++i) {
        // Dropping the first four characters gives the ending that the columns share: qoAPTPO
        // gives TPO, and from it BuktiTPO, TglTPO and IdTPO.
        const QString t = HeaderTables[i], s = t.mid(4);
        // Order 123 of March 2023 becomes PO/23/03/000123. LPAD also cuts longer text, so the
        // numbers are unique by id up to 999,999.
        steps << QStringLiteral("UPDATE %1 SET Bukti%2 = CONCAT('%3', DATE_FORMAT(Tgl%2, '%y/%m/'), LPAD(Id%2, 6, '0'))")
                     .arg(t, s, L(prefixes[i]));
        // Receipts, notes and adjustments are left without totals. For the others a line sum of
        // 1,000,000 gives 110,000 in PPNV and 1,110,000 in Netto. The inner join passes over a
        // header with no lines, which can happen when all its quantities were halved to 0; it
        // keeps the defaults of its columns.
        if (t != QStringLiteral("qoINTLPB") && t != QStringLiteral("qoINTSJ") && t != QStringLiteral("qoINTPenyesuaian"))
            steps << QStringLiteral("UPDATE %1 h JOIN (SELECT Id%2, SUM(SubTotal) s FROM %3 GROUP BY Id%2) t ON "
                                    "(t.Id%2 = h.Id%2) SET h.Bruto = t.s, h.DPP = t.s, h.PPNP = 11, "
                                    "h.PPNV = ROUND(t.s * 0.11, 2), h.Netto = t.s + ROUND(t.s * 0.11, 2)")
                         .arg(t, s, LineTables[i]);
    }
    // After a bulk load the optimizer's statistics can be stale. Refreshing them here lets both
    // sides of the comparison be planned from the real contents.
    steps << QStringLiteral("ANALYZE TABLE qoINMBrg, qoINTSABrg, ") + HeaderTables.join(QStringLiteral(", ")) +
                 QStringLiteral(", ") + LineTables.join(QStringLiteral(", "));
    // Last: the mark of finished data.
    steps << QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)")
                 .arg(L(Marker))
                 .arg(years_ * 100 + Version);
    // A failure ends the loop before the last statement, so incomplete data is not marked as
    // finished.
    for (const QString& s : steps)
        if (!exec(s))
            return false;
    return true;
}

bool Generator::run()
{
    // The stages must keep this order: the hashes are keyed on ids the tables hand out, so
    // swapping two stages would change the data even if each statement still ran.
    return masters() && purchasing() && selling() && finish();
}

bool finished(QSqlDatabase& db, const QString& database, int years)
{
    // The table is named with its database, so the connection needs none selected. If the database
    // or the table does not exist the query fails, which counts as not finished, just like a
    // missing mark or one of another version.
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT Value FROM %1.qoSYSettingInfo WHERE Item = '%2'").arg(database, L(Marker))) &&
           q.next() && q.value(0).toInt() == years * 100 + Version;
}

}  // namespace

// Every item's position written by hand, in the program's columns (physical quantity,
// invoiced quantity, cost value): each kind summed per item first, the open receipts and
// notes against their consumption pre-summed per (document, item) in derived tables, then
// the sums of each item added up. One statement. With KeptPeriode the kept figures of that
// month stand for every dated row before Since; Items (ids, commas between) reads those alone.
namespace {
// Builds one SELECT of UNION ALL branches with the columns IdMBrg, Qty, QtyReal and Total. An
// invalid Since, a KeptPeriode of 0 and empty Items each switch their part off.
QString stockPosition(const QDate& AsOf, int KeptPeriode, const QDate& Since, const QString& Items)
{
    // Compares with the start of the next day so that the whole of AsOf counts, whatever the time
    // of the document: 2023-12-31 gives < '2024-01-01'.
    const QString upTo = QStringLiteral(" < '%1'").arg(AsOf.addDays(1).toString("yyyy-MM-dd"));
    // The dated kinds count from Since on; the open receipts and notes are read whole.
    const auto dated = [&](const char* Column) {
        // Since has to be the first day after the kept month; an earlier one would count rows
        // twice, once in the kept figures and once here.
        return QString::fromLatin1(Column) + upTo +
               (Since.isValid() ? QStringLiteral(" AND %1 >= '%2'").arg(QLatin1String(Column), Since.toString("yyyy-MM-dd"))
                                : QString());
    };
    const auto item = [&Items](const char* Column) {
        return Items.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(Column), Items);
    };
    const QString lineItem = item("d.IdMBrg");
    // One branch for a kind that moves both the physical and the invoiced quantity. Sign is empty
    // for stock coming in and "-" for stock going out, and applies to the three sums. The columns
    // must keep their order, because UNION ALL matches them by position and takes the names from
    // the first branch.
    const auto perItem = [&](const char* Lines, const char* Header, const char* Key, const char* Tgl,
                             const char* Sign, const char* Total = "d.HPPTotal") {
        return QStringLiteral("SELECT d.IdMBrg, %5SUM(d.Qty) AS Qty, %5SUM(d.Qty), %5SUM(%7) FROM %1 d JOIN %2 m "
                              "ON m.%3 = d.%3 WHERE m.Hapus = 0 AND m.Void = 0 AND %4%6 GROUP BY d.IdMBrg")
            .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key),
                 dated(QByteArray("m.").append(Tgl).constData()), QLatin1String(Sign), lineItem, QLatin1String(Total));
    };
    // What the live documents of a kind took from each source document, one row per (Ref, item),
    // so joining it does not multiply the source's lines. It is bounded by AsOf but not by Since:
    // an open document may have been partly consumed before Since, and its remainder needs all of
    // that.
    const auto consumed = [&](const char* Lines, const char* Header, const char* Key, const char* Tgl,
                              const char* Ref, const QString& Extra = QString()) {
        return QStringLiteral("(SELECT m.%5, d.IdMBrg, SUM(d.Qty) AS Qty FROM %1 d JOIN %2 m ON m.%3 = d.%3 "
                              "WHERE m.Hapus = 0 AND m.Void = 0 AND m.%4%6%7 GROUP BY m.%5, d.IdMBrg)")
            .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key), QLatin1String(Tgl),
                 QLatin1String(Ref), upTo, Extra + lineItem);
    };
    // Filled per join: %1 is the alias of the derived table and %2 the key of the source document.
    const QString on = QStringLiteral(" ON %1.%2 = m.%2 AND %1.IdMBrg = d.IdMBrg");
    // The branch of zeros gives a row to items that never moved. Open receipts and notes change
    // Qty alone, hence their 0, 0. A receipt of 9 with 4 purchased adds 5 here, and the purchase
    // adds the other 4. An open note of 10 with 4 invoiced takes 6, and the invoice 4. A loan of 5
    // returned whole takes 5 while its return adds 5. If 3 came back and 4 were invoiced out of 5,
    // the rest is below 0, so the note takes just the 3 returned, which leaves the 4 invoiced.
    return QStringLiteral("SELECT IdMBrg, SUM(Qty) AS Qty, SUM(QtyReal) AS QtyReal, SUM(Total) AS Total FROM (\n"
                          "SELECT IdMBrg, 0 AS Qty, 0 AS QtyReal, 0 AS Total FROM qoINMBrg WHERE Hapus = 0") +
           item("IdMBrg") + QStringLiteral("\n UNION ALL ") +
           (KeptPeriode > 0
                ? QStringLiteral("SELECT t.IdMBrg, SUM(t.Qty), SUM(t.QtyReal), SUM(t.Total) FROM qoINLStockTutup t "
                                 "LEFT JOIN qoINMBrg b ON b.IdMBrg = t.IdMBrg WHERE t.Periode = %1 AND "
                                 "(t.Sumber = 1 OR b.Hapus = 0)%2 GROUP BY t.IdMBrg\n UNION ALL ")
                      .arg(KeptPeriode)
                      .arg(item("t.IdMBrg"))
                : QString()) +
           QStringLiteral("SELECT s.IdMBrg, SUM(s.Qty), SUM(s.Qty), SUM(s.SubTotal) FROM qoINTSABrg s JOIN qoINMBrg b "
                          "ON b.IdMBrg = s.IdMBrg WHERE b.Hapus = 0 AND ") +
           dated("s.TglTSABrg") + item("s.IdMBrg") + QStringLiteral(" GROUP BY s.IdMBrg\n UNION ALL ") +
           perItem("qoAPTBeliD", "qoAPTBeli", "IdTBeli", "TglTBeli", "") + QStringLiteral("\n UNION ALL ") +
           perItem("qoARTRJualD", "qoARTRJual", "IdTRJual", "TglTRJual", "") +
           QStringLiteral("\n UNION ALL ") + perItem("qoARTJualD", "qoARTJual", "IdTJual", "TglTJual", "-") +
           QStringLiteral("\n UNION ALL ") +
           perItem("qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "TglTRBeli", "-") +
           QStringLiteral("\n UNION ALL ") +
           perItem("qoINTPenyesuaianD", "qoINTPenyesuaian", "IdTPenyesuaian", "TglTPenyesuaian", "",
                   "IF(d.Qty <> 0, d.HPPTotal, d.Nilai)") +
           QStringLiteral("\n UNION ALL SELECT d.IdMBrg, SUM(GREATEST(d.Qty - COALESCE(b.Qty, 0) - "
                          "COALESCE(r.Qty, 0), 0)), 0, 0 FROM qoINTLPBD d JOIN qoINTLPB m ON m.IdTLPB = d.IdTLPB "
                          "LEFT JOIN ") +
           consumed("qoAPTBeliD", "qoAPTBeli", "IdTBeli", "TglTBeli", "IdTLPB") + QStringLiteral(" b") +
           on.arg("b", "IdTLPB") + QStringLiteral(" LEFT JOIN ") +
           consumed("qoARTRJualD", "qoARTRJual", "IdTRJual", "TglTRJual", "IdTLPB") +
           QStringLiteral(" r") + on.arg("r", "IdTLPB") +
           QStringLiteral(" WHERE m.Hapus = 0 AND m.Void = 0 AND m.StatusTLPB = 0 AND m.JenisTLPB <> 2 "
                          "AND m.TglTLPB") +
           upTo + lineItem +
           QStringLiteral(" GROUP BY d.IdMBrg\n UNION ALL SELECT d.IdMBrg, SUM(d.Qty), 0, 0 FROM qoINTLPBD d "
                          "JOIN qoINTLPB m ON m.IdTLPB = d.IdTLPB JOIN ") +
           consumed("qoINTSJD", "qoINTSJ", "IdTSJ", "TglTSJ", "IdTSJ", QStringLiteral(" AND m.StatusTSJ = 0")) +
           QStringLiteral(" s") + on.arg("s", "IdTSJ") +
           QStringLiteral(" WHERE m.Hapus = 0 AND m.Void = 0 AND m.JenisTLPB = 2 AND m.TglTLPB") + upTo + lineItem +
           QStringLiteral(" GROUP BY d.IdMBrg\n UNION ALL SELECT d.IdMBrg, -SUM(IF(d.Qty - COALESCE(l.Qty, 0) - "
                          "COALESCE(j.Qty, 0) - COALESCE(r.Qty, 0) >= 0, d.Qty - COALESCE(j.Qty, 0) - "
                          "COALESCE(r.Qty, 0), COALESCE(l.Qty, 0))), 0, 0 FROM qoINTSJD d JOIN qoINTSJ m ON "
                          "m.IdTSJ = d.IdTSJ LEFT JOIN ") +
           consumed("qoINTLPBD", "qoINTLPB", "IdTLPB", "TglTLPB", "IdTSJ") + QStringLiteral(" l") +
           on.arg("l", "IdTSJ") + QStringLiteral(" LEFT JOIN ") +
           consumed("qoARTJualD", "qoARTJual", "IdTJual", "TglTJual", "IdTSJ") + QStringLiteral(" j") +
           on.arg("j", "IdTSJ") + QStringLiteral(" LEFT JOIN ") +
           consumed("qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "TglTRBeli", "IdTSJ") + QStringLiteral(" r") +
           on.arg("r", "IdTSJ") +
           QStringLiteral(" WHERE m.Hapus = 0 AND m.Void = 0 AND m.StatusTSJ = 0 AND m.TglTSJ") + upTo + lineItem +
           QStringLiteral(" GROUP BY d.IdMBrg\n) H GROUP BY IdMBrg");
}
}  // namespace

// A negative Item stands for every item; 0 is taken as an id and not as "all".
QString handStockPosition(const QDate& AsOf, int KeptPeriode, const QDate& Since, int Item)
{
    return stockPosition(AsOf, KeptPeriode, Since, Item < 0 ? QString() : QString::number(Item));
}

// The same statement for a list of ids, where an empty list stands for every item.
QString handStockPosition(const QDate& AsOf, const QString& Items, int KeptPeriode, const QDate& Since)
{
    return stockPosition(AsOf, KeptPeriode, Since, Items);
}

// Adds up the counts that stockData() stored. These are whole tables, so lines of void and deleted
// documents are included.
qint64 StockData::documentLines() const
{
    qint64 n = 0;
    for (const QString& t : LineTables) {
        const auto it = rows.find(t);
        // A table without an entry counts as 0, as when the setup ended before the rows were
        // counted.
        n += it == rows.end() ? 0 : it->second;
    }
    return n;
}

// Each period has a database of its own, ombrit_bench_stock_3y for 3 years, so making one leaves
// the other in place.
QString stockDatabase(int Years)
{
    return QStringLiteral("ombrit_bench_stock_%1y").arg(Years);
}

// The statements name their tables without a database, so db must be open on the target one, with
// the schema in place and the tables empty.
bool generateStock(QSqlDatabase& db, int Years, QString& error)
{
    return Generator(db, Years, error).run();
}

// Callers must check error or global before using the result, since a failed setup is returned as
// well. The reference stays valid while the map holds the entry, also when another period is
// added.
StockData& stockData(int Years)
{
    static std::map<int, std::unique_ptr<StockData>> made;
    auto& slot = made[Years];
    // A failed setup is kept too, so later benchmarks get the same error at once and do not try
    // again.
    if (slot)
        return *slot;
    // The new slot is already in the map, so a size of 1 means the first period asked for, and the
    // hook is registered once. It destroys the entries, and the connections they hold, at that
    // point instead of leaving them to the end of the static map.
    if (made.size() == 1)
        atExit([] { made.clear(); });
    slot = std::make_unique<StockData>();
    StockData& d = *slot;
    d.database = stockDatabase(Years);
    if (!haveServer()) {
        d.error = QStringLiteral("no database server: start one with scripts/db start DIR and load DIR/env");
        return d;
    }
    // The name of a connection used just for checking, generating and counting; the benchmarks run
    // on d.global.
    const QString setup = QStringLiteral("bench_stock_setup");
    {
        // The block ends the life of db before removeDatabase() below, because Qt requires that no
        // QSqlDatabase object still uses a connection when it is removed.
        QSqlDatabase db = rawConnection(setup);
        if (!db.open()) {
            d.error = QStringLiteral("cannot connect");
            return d;
        }
        // A finished database is used again as it is, so the generation is paid for once and not
        // on each run.
        if (!finished(db, d.database, Years)) {
            std::fprintf(stderr, "generating %d year(s) of stock documents into %s ...\n", Years,
                         qPrintable(d.database));
            QElapsedTimer t;
            t.start();
            if (!createDatabase(db, d.database, d.error) || !generateStock(db, Years, d.error))
                return d;
            // Set only when the data was made in this run.
            d.seconds = double(t.elapsed()) / 1000.0;
            std::fprintf(stderr, "generated in %.1f s\n", d.seconds);
        }
        // Counted in the database and not while generating, so the figures are there for a reused
        // one as well.
        for (const QString& t : QStringList{"qoINMBrg", "qoINTSABrg"} + HeaderTables + LineTables)
            d.rows[t] = rowCount(db, d.database, t);
        db.close();
    }
    QSqlDatabase::removeDatabase(setup);
    // The last step: after any earlier return global is still empty, which is what BM_StockData
    // tests.
    d.global = connect(d.database, d.error);
    return d;
}

namespace {

// The generated data's figures: rows of every table, and the seconds it took when made in this run.
void BM_StockData(benchmark::State& state)
{
    // The work happens here, ahead of the empty timing loop, so the time the benchmark reports
    // says nothing about the generation; generated_s holds that.
    StockData& d = stockData(int(state.range(0)));
    for (auto _ : state) {
    }
    if (!d.global) {
        state.SkipWithError(d.error.toStdString().c_str());
        return;
    }
    for (const auto& [table, n] : d.rows)
        state.counters[table.toStdString()] = double(n);
    state.counters["lines"] = double(d.documentLines());
    state.counters["generated_s"] = d.seconds;
}

}  // namespace

}  // namespace bench

// The arguments are the years. One iteration is enough, as the loop has no body and the figures
// are counters.
BENCHMARK(bench::BM_StockData)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
