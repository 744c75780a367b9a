// Statements of a different shape for the same rows, compared on generated books of both
// sides: every kind of item and down payment, void and deleted ones, two currencies, terms of
// every kind, settlements that pay items fully, partly or not at all (some void or deleted),
// down payments spent by payments, transfers and giro replacements. The open items a due or
// ageing report keeps, narrowed inside each kind, against the whole union narrowed after; one
// partner's position against that partner's row of every partner's position; the card's
// description of a settled correction against the corrections' numbers grouped apart.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <set>

#include "foundation/qoGLPosting.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "payables/qoAPTRef.h"
#include "posting/qoGLRunPosting.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// The tables of one side: qo<Mod>M<Party>, qo<Mod>TSA<Party>, qo<Mod>T<Sale>, ... .
struct SideTables {
    const char* Mod;
    const char* Party;
    const char* Sale;
    const char* Ret;
    const char* Kor;
    const char* Pay;
    const char* Credit;  // the position's column Jml<Credit>
};

// A statement written for any side (@Mod, @Party, @Sale, @Ret, @Kor, @Pay) made one side's.
QString forSide(QString s, const SideTables& t)
{
    return s.replace("@Mod", t.Mod).replace("@Party", t.Party).replace("@Sale", t.Sale).replace("@Ret", t.Ret)
        .replace("@Kor", t.Kor).replace("@Pay", t.Pay);
}

// A book generated from row numbers: 13 parties (every third in the second currency, two
// deleted, one of them without documents), 40 opening notes (every fourth a down payment),
// 300 invoices, 60 returns, 30 corrections of two lines each, 24 down payments, a settlement
// for most items (every fourth also spending a down payment), 30 transfers and 30 giro
// replacements naming down payments, in both directions.
QStringList generatedBook(const SideTables& t)
{
    QStringList l{
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1), "
        "(2, 'USD', 'Dollar', 0)",
        "INSERT INTO qo@ModM@Party (IdM@Party, KdM@Party, NmM@Party, IdMCurrencyDefault, Hapus) SELECT seq, "
        "CONCAT('P-', seq), CONCAT('Pihak ', seq), IF(seq MOD 3 = 0, 2, 1), seq IN (11, 13) FROM seq_1_to_13",
        "INSERT INTO qo@ModTDP@Party (IdTDP@Party, BuktiTDP@Party, TglTDP@Party, IdM@Party, Total, IdMCurrency, Kurs, Void, "
        "Hapus) SELECT seq, CONCAT('DP-', seq), DATE_ADD('2023-12-20', INTERVAL seq * 13 MOD 330 DAY), 1 + seq MOD 12, 500 + "
        "10 * seq, IF((1 + seq MOD 12) MOD 3 = 0, 2, 1), IF((1 + seq MOD 12) MOD 3 = 0, 14800, 1), seq MOD 9 = 0, seq MOD 14 "
        "= 0 FROM seq_1_to_24",
        "INSERT INTO qo@ModTSA@Party (IdTSA@Party, IdM@Party, TglTSA@Party, IsDP, BuktiTSA@Party, TglNota, TglJT, Jml, "
        "IdMCurrency, Kurs, Hapus) SELECT seq, 1 + seq MOD 12, DATE_ADD('2023-12-01', INTERVAL seq DAY), seq MOD 4 = 0, "
        "CONCAT('SA-', seq), DATE_ADD('2023-12-01', INTERVAL seq - seq MOD 20 DAY), DATE_ADD('2023-12-01', INTERVAL seq "
        "+ seq MOD 45 DAY), 100 * seq, IF((1 + seq MOD 12) MOD 3 = 0, 2, 1), IF((1 + seq MOD 12) MOD 3 = 0, 15000, 1), "
        "seq MOD 13 = 0 FROM seq_1_to_40",
        "INSERT INTO qo@ModT@Sale (IdT@Sale, BuktiT@Sale, TglT@Sale, IdM@Party, CaraBayar, CaraBayarTempo, Netto, PPNV, "
        "IdMCurrency, Kurs, Void, Hapus) SELECT seq, CONCAT('T-', seq), DATE_ADD('2024-01-01', INTERVAL seq * 7 MOD 365 "
        "DAY), 1 + seq MOD 12, seq MOD 3, seq MOD 5 * 15, 1100 + seq * 13, 100 + seq, IF((1 + seq MOD 12) MOD 3 = 0, 2, "
        "1), IF((1 + seq MOD 12) MOD 3 = 0, 15500, 1), seq MOD 17 = 0, seq MOD 19 = 0 FROM seq_1_to_300",
        "INSERT INTO qo@ModT@Ret (IdT@Ret, BuktiT@Ret, TglT@Ret, IdM@Party, IdT@Sale, CaraBayar, CaraBayarTempo, Netto, "
        "PPNV, IdMCurrency, Kurs, Void, Hapus) SELECT r.seq, CONCAT('R-', r.seq), DATE_ADD(s.TglT@Sale, INTERVAL r.seq "
        "MOD 9 DAY), s.IdM@Party, s.IdT@Sale, r.seq MOD 3, r.seq MOD 4 * 10, 110 + r.seq, 10, s.IdMCurrency, s.Kurs, "
        "r.seq MOD 11 = 0, r.seq MOD 23 = 0 FROM seq_1_to_60 r JOIN qo@ModT@Sale s ON (s.IdT@Sale = r.seq * 5)",
        // Two lines a correction: one on an invoice, one on an opening note or a return.
        "INSERT INTO qo@ModT@KorD (IdT@Kor, JenisTRef, IdTRef, Jml, Keterangan) SELECT k.seq, IF(l.seq = 1, 'T', IF(k.seq "
        "MOD 2 = 0, 'S', 'R')), IF(l.seq = 1, k.seq * 9, IF(k.seq MOD 2 = 0, 1 + k.seq MOD 40, 1 + k.seq MOD 60)), "
        "IF((k.seq + l.seq) MOD 3 = 0, -20 - Cast(k.seq as SIGNED), 20 + k.seq), CONCAT('baris ', l.seq) FROM seq_1_to_30 k "
        "JOIN seq_1_to_2 l",
        "INSERT INTO qo@ModT@Kor (IdT@Kor, BuktiT@Kor, TglT@Kor, IdM@Party, TotalKoreksi, IdMCurrency, Kurs, Void, Hapus) "
        "SELECT seq, CONCAT('K-', seq), DATE_ADD('2024-02-01', INTERVAL seq * 11 MOD 300 DAY), 1 + seq MOD 12, (SELECT "
        "sum(d.Jml) FROM qo@ModT@KorD d WHERE d.IdT@Kor = seq), IF((1 + seq MOD 12) MOD 3 = 0, 2, 1), IF((1 + seq MOD 12) "
        "MOD 3 = 0, 15200, 1), seq MOD 7 = 0, seq MOD 13 = 0 FROM seq_1_to_30",
    };
    // A settlement for each item of a kind, numbered from Base: the whole of every second one,
    // a part of the others; every few void or deleted.
    const auto settle = [&l](const QString& Jenis, const QString& Table, const QString& Key, const QString& Tgl,
                             const QString& Whole, int Base) {
        const QString amount = QStringLiteral("IF(%1 MOD 2 = 0, %2, (%2) / 4)").arg(Key, Whole);
        l << QStringLiteral("INSERT INTO qo@ModT@Pay (IdT@Pay, BuktiT@Pay, TglT@Pay, IdM@Party, TotalNota, IdMCurrency, "
                            "Kurs, Void, Hapus) SELECT %1 + %2, CONCAT('P-', %1 + %2), DATE_ADD(%3, INTERVAL %2 MOD 50 "
                            "DAY), IdM@Party, %4, IdMCurrency, Kurs, %2 MOD 29 = 0, %2 MOD 31 = 0 FROM %5 WHERE %2 MOD 5 <> 4")
                 .arg(Base)
                 .arg(Key, Tgl, amount, Table);
        l << QStringLiteral("INSERT INTO qo@ModT@PayDI (IdT@Pay, JenisTRef, IdTRef, Jml) SELECT %1 + %2, '%3', %2, %4 FROM "
                            "%5 WHERE %2 MOD 5 <> 4")
                 .arg(Base)
                 .arg(Key, Jenis, amount, Table);
    };
    settle("S", "qo@ModTSA@Party", "IdTSA@Party", "TglTSA@Party", "Jml", 0);
    settle("T", "qo@ModT@Sale", "IdT@Sale", "TglT@Sale", "Netto", 1000);
    settle("R", "qo@ModT@Ret", "IdT@Ret", "TglT@Ret", "-1 * Netto", 2000);
    settle("K", "qo@ModT@Kor", "IdT@Kor", "TglT@Kor", "TotalKoreksi", 3000);
    // Down payments (opening ones are the notes 4, 8, ..., 40) spent by payments, given back
    // by transfers and spent by giro replacements; a line of another kind counts for none.
    const QString advance = QStringLiteral("IF(%1 MOD 3 = 0, 'S', IF(%1 MOD 3 = 1, 'D', 'K')), IF(%1 MOD 3 = 0, 4 * (1 + %1 "
                                           "MOD 10), 1 + %1 MOD 24)");
    l << QStringLiteral("INSERT INTO qo@ModT@PayDB (IdT@Pay, JenisMRef, IdMRef, Jml) SELECT IdT@Pay, %1, 50 FROM "
                        "qo@ModT@Pay WHERE IdT@Pay MOD 4 = 0")
             .arg(advance.arg("IdT@Pay"));
    for (const QString doc : {QStringLiteral("Transfer"), QStringLiteral("GantiGiro")}) {
        l << QStringLiteral("INSERT INTO qoKBT%1 (IdT%1, BuktiT%1, TglT%1, MK, Kurs, Void, Hapus) SELECT seq, CONCAT('%1-', "
                            "seq), DATE_ADD('2024-01-05', INTERVAL seq * 17 MOD 320 DAY), seq MOD 2, 1, seq MOD 10 = 0, seq "
                            "MOD 15 = 0 FROM seq_1_to_30")
                 .arg(doc);
        l << QStringLiteral("INSERT INTO qoKBT%1D (IdT%1, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs) SELECT seq, %2, 30 * "
                            "seq, 1, IF(seq MOD 7 = 0, 0, IF(seq MOD 2 = 0, 15000, 1)) FROM seq_1_to_30")
                 .arg(doc, advance.arg("seq"));
    }
    for (QString& s : l)
        s = forSide(s, t);
    return l;
}

struct Side {
    const char* Name;
    SideTables Tables;
    const qoAR::TRefSide& (*Ref)();
    void (*Posisi)(int Id, const QDate& Tgl, QString& SQL);
    void (*Kartu)(int Id, const QDate& From, const QDate& To, QString& SQL);  // both balances
};

const Side kSides[] = {
    {"customer", {"AR", "Cust", "Jual", "RJual", "KorPiut", "BPiut", "Piut"}, &qoAR::TRefSide::Customer, &TDBMCust::BuildPosisiSql,
     [](int Id, const QDate& From, const QDate& To, QString& SQL) { TDBMCust::BuildKartuSql(Id, true, From, To, true, SQL); }},
    {"supplier", {"AP", "Sup", "Beli", "RBeli", "KorHut", "BHut", "Hut"}, &qoAP::TDBTRef::Supplier, &TDBMSup::BuildPosisiSql,
     [](int Id, const QDate& From, const QDate& To, QString& SQL) { TDBMSup::BuildKartuSql(Id, true, true, From, To, SQL); }},
};

void PrintTo(const Side& s, std::ostream* os)
{
    *os << s.Name;
}

class GeneratedBookTest : public ::testing::TestWithParam<Side> {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    void SetUp() override
    {
        const SideTables& t = GetParam().Tables;
        for (const QString& table :
             {QStringLiteral("qoGLMCurrency"), QStringLiteral("qo%1M%2"), QStringLiteral("qo%1TSA%2"), QStringLiteral("qo%1TDP%2"),
              QStringLiteral("qo%1T%3"), QStringLiteral("qo%1T%4"), QStringLiteral("qo%1T%5"), QStringLiteral("qo%1T%5D"),
              QStringLiteral("qo%1T%6"), QStringLiteral("qo%1T%6DI"), QStringLiteral("qo%1T%6DB"), QStringLiteral("qoKBTTransfer"),
              QStringLiteral("qoKBTTransferD"), QStringLiteral("qoKBTGantiGiro"), QStringLiteral("qoKBTGantiGiroD")}) {
            const QString name = QString(table).replace("%1", t.Mod).replace("%2", t.Party).replace("%3", t.Sale)
                                     .replace("%4", t.Ret).replace("%5", t.Kor).replace("%6", t.Pay);
            ASSERT_TRUE(clearTable(name)) << qPrintable(name);
        }
        for (const QString& s : generatedBook(t))
            ASSERT_TRUE(exec(s)) << qPrintable(s);
    }
};

TEST_P(GeneratedBookTest, NarrowedInsideEachKindAsTheWholeUnionNarrowedAfter)
{
    qoAR::TDBTRef refs(nullptr, &g, true, GetParam().Ref());
    const QString order = QStringLiteral(" ORDER BY JenisTRef, IdTRef");
    const QString whole = QStringLiteral("SELECT * FROM (") + refs.BuildRefSql(QString(), -1, QString(), -1) +
                          QStringLiteral(") TRef WHERE 1 = 1");
    const QString party = QStringLiteral("qo%1M%2").arg(GetParam().Tables.Mod, GetParam().Tables.Party);
    const QString id = QStringLiteral("IdM") + GetParam().Tables.Party, code = QStringLiteral("KdM") + GetParam().Tables.Party;
    const QString some = QStringLiteral("Hapus = 0 AND %1 like 'P-1%'").arg(code);
    const QString ofSome = QStringLiteral(" AND %1 IN (SELECT %1 FROM %2 WHERE %3)").arg(id, party, some);
    const struct {
        const char* name;
        qoAR::TRefFilter filter;
        QString after;  // the same on the union's columns
    } cases[] = {
        {"open", {.From = {}, .To = {}, .DueBefore = {}, .Open = true}, " AND Saldo <> 0"},
        {"dated in a quarter",
         {.From = QDate(2024, 2, 1), .To = QDate(2024, 4, 30), .DueBefore = {}, .Open = false},
         " AND TglTRef >= '2024-02-01' AND TglTRef < '2024-05-01'"},
        {"open, dated over the turn of the year",
         {.From = QDate(2023, 12, 10), .To = QDate(2024, 1, 8), .DueBefore = {}, .Open = true},
         " AND TglTRef >= '2023-12-10' AND TglTRef < '2024-01-09' AND Saldo <> 0"},
        {"open, dated from a day on", {.From = QDate(2024, 6, 3), .To = {}, .DueBefore = {}, .Open = true},
         " AND TglTRef >= '2024-06-03' AND Saldo <> 0"},
        {"due before a day", {.From = {}, .To = {}, .DueBefore = QDate(2024, 3, 16), .Open = false},
         " AND TglJT < '2024-03-16'"},
        {"open and due before a day", {.From = {}, .To = {}, .DueBefore = QDate(2024, 7, 1), .Open = true},
         " AND TglJT < '2024-07-01' AND Saldo <> 0"},
        {"open, due and dated", {.From = QDate(2024, 1, 1), .To = QDate(2024, 3, 31), .DueBefore = QDate(2024, 3, 1),
                                 .Open = true},
         " AND TglTRef >= '2024-01-01' AND TglTRef < '2024-04-01' AND TglJT < '2024-03-01' AND Saldo <> 0"},
        {"open, of some parties", {.From = {}, .To = {}, .DueBefore = {}, .Open = true, .Party = some},
         " AND Saldo <> 0" + ofSome},
        {"of some parties, dated and due",
         {.From = QDate(2024, 1, 15), .To = QDate(2024, 9, 30), .DueBefore = QDate(2024, 8, 1), .Open = false, .Party = some},
         " AND TglTRef >= '2024-01-15' AND TglTRef < '2024-10-01' AND TglJT < '2024-08-01'" + ofSome},
    };
    std::set<QString> kinds;
    for (const auto& c : cases) {
        const Rows want = openRows(g, whole + c.after + order);
        const Rows got = openRows(g, QStringLiteral("SELECT * FROM (") + refs.BuildRefSqlOf(c.filter) +
                                         QStringLiteral(") TRef") + order);
        ASSERT_FALSE(want.empty()) << c.name;
        EXPECT_EQ(got, want) << c.name;
        for (const auto& r : want)
            kinds.insert(r.at("JenisTRef") + (r.at("IdMCurrency") == "2" ? "$" : ""));
    }
    // The book reaches every kind in both currencies, so each kind's narrowing was compared.
    EXPECT_EQ(kinds, (std::set<QString>{"K", "K$", "R", "R$", "S", "S$", "T", "T$"}));
}

TEST_P(GeneratedBookTest, OnePartnersPositionAsItsRowOfEveryPartners)
{
    bool dp = false, credit = false;
    for (const QDate day : {QDate(2023, 12, 31), QDate(2024, 2, 29), QDate(2024, 6, 30), QDate(2024, 12, 31), QDate(2025, 3, 1)}) {
        QString all;
        GetParam().Posisi(-1, day, all);
        for (int id = 1; id <= 14; ++id) {
            QString one;
            GetParam().Posisi(id, day, one);
            const Rows want = openRows(g, QStringLiteral("SELECT * FROM (%1) x WHERE IdM%2 = %3").arg(all, GetParam().Tables.Party).arg(id));
            EXPECT_EQ(openRows(g, one), want) << qPrintable(day.toString(Qt::ISODate)) << " " << id;
            for (const auto& r : want)
                for (const auto& [column, value] : r) {
                    dp = dp || (column.startsWith("JmlDP") && value.toDouble() != 0);
                    credit = credit || (!column.startsWith("JmlDP") && column.startsWith("Jml") && value.toDouble() != 0);
                }
        }
        // The deleted partner without documents is left out, the one with documents kept.
        EXPECT_EQ(openRows(g, QStringLiteral("SELECT * FROM (%1) x WHERE IdM%2 IN (11, 13)").arg(all, GetParam().Tables.Party)).size(), 1u);
    }
    EXPECT_TRUE(dp && credit);
}

// An opening note and an opening down payment entered on 1 January for old documents of 10
// February are in the books from January on, in the position, the card and the open items
// alike; the note ages and falls due by its old note's dates.
TEST_P(GeneratedBookTest, AnOpeningRowCountsFromItsEntryAndAgesFromItsNote)
{
    const SideTables& t = GetParam().Tables;
    for (const char* sql :
         {"INSERT INTO qo@ModM@Party (IdM@Party, KdM@Party, NmM@Party, IdMCurrencyDefault, Hapus) VALUES (20, 'P-20', "
          "'Pihak Dua Puluh', 1, 0)",
          "INSERT INTO qo@ModTSA@Party (IdTSA@Party, IdM@Party, TglTSA@Party, IsDP, BuktiTSA@Party, TglNota, TglJT, Jml, "
          "IdMCurrency, Kurs, Hapus) VALUES (100, 20, '2024-01-01', 0, 'SA-100', '2024-02-10', '2024-03-10', 500, 1, 1, 0), "
          "(101, 20, '2024-01-01', 1, 'SA-101', '2024-02-10', '2024-02-10', 300, 1, 1, 0)"})
        ASSERT_TRUE(exec(forSide(sql, t))) << sql;
    qoAR::TDBTRef refs(nullptr, &g, true, GetParam().Ref());
    const struct {
        QDate day;
        const char* position;  // JmlDP/Jml<Credit>
        QStringList items;     // the opening note: number|dated|due|balance
        QStringList card;      // the month's movements up to the day: number|entered|note date|amount
    } cases[] = {
        {QDate(2023, 12, 31), "0/0", {}, {}},
        {QDate(2024, 1, 31), "300/500", {"SA-100|2024-02-10|2024-03-10|500"},
         {"SA-100|2024-01-01|2024-02-10|500", "SA-101|2024-01-01|2024-02-10|-300"}},
        {QDate(2024, 2, 29), "300/500", {"SA-100|2024-02-10|2024-03-10|500"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        QString posisi;
        GetParam().Posisi(20, c.day, posisi);
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(CAST(JmlDP AS DOUBLE), '/', CAST(Jml%1 AS DOUBLE)) FROM (%2) x")
                                 .arg(t.Credit, posisi)),
                  c.position);
        EXPECT_EQ(rowTexts(QStringLiteral("SELECT CONCAT_WS('|', BuktiTRef, DATE(TglTRef), DATE(TglJT), CAST(Saldo AS "
                                          "DOUBLE)) FROM (") +
                           refs.BuildRefSqlAsOf(QStringLiteral("S"), 100, c.day, QString(), 0) + QStringLiteral(") x")),
                  c.items);
        QString card;
        GetParam().Kartu(20, QDate(c.day.year(), c.day.month(), 1), c.day, card);
        EXPECT_EQ(rowTexts(QStringLiteral("SELECT CONCAT_WS('|', BuktiTrans, DATE(TglTrans), DATE(TglNota), CAST(Jml AS "
                                          "DOUBLE)) FROM (") +
                           card + QStringLiteral(") x WHERE IdTrans <> 0 ORDER BY BuktiTrans")),
                  c.card);
    }
}

TEST_P(GeneratedBookTest, CardNamesWhatEachSettledCorrectionCorrects)
{
    // Each settled correction's numbers grouped on their own, beside the card's line.
    const SideTables& t = GetParam().Tables;
    const QString expected =
        QString("SELECT d.IdT@PayDI, Concat('Pembayaran dari Nota CN/DN No. ', k.BuktiT@Kor, ' untuk Nota ', n.Nos) as Text FROM "
                "qo@ModT@PayDI d JOIN qo@ModT@Pay m ON (m.IdT@Pay = d.IdT@Pay) JOIN qo@ModT@Kor k ON (k.IdT@Kor = d.IdTRef) "
                "JOIN (SELECT kd.IdT@Kor, GROUP_CONCAT(DISTINCT Coalesce(a.BuktiTSA@Party, s.BuktiT@Sale, r.BuktiT@Ret) ORDER BY "
                "Coalesce(a.BuktiTSA@Party, s.BuktiT@Sale, r.BuktiT@Ret)) as Nos FROM qo@ModT@KorD kd LEFT JOIN qo@ModTSA@Party a "
                "ON (kd.JenisTRef = 'S' AND a.IdTSA@Party = kd.IdTRef) LEFT JOIN qo@ModT@Sale s ON (kd.JenisTRef = 'T' AND "
                "s.IdT@Sale = kd.IdTRef) LEFT JOIN qo@ModT@Ret r ON (kd.JenisTRef = 'R' AND r.IdT@Ret = kd.IdTRef) GROUP BY "
                "kd.IdT@Kor) n ON (n.IdT@Kor = k.IdT@Kor) WHERE d.JenisTRef = 'K' AND m.Hapus = 0 AND m.Void = 0 AND m.IdM@Party "
                "= %1 AND m.TglT@Pay >= '2024-01-01' AND m.TglT@Pay < '2025-01-01' ORDER BY 1")
            .replace("@Mod", t.Mod).replace("@Party", t.Party).replace("@Sale", t.Sale).replace("@Ret", t.Ret)
            .replace("@Kor", t.Kor).replace("@Pay", t.Pay);
    int compared = 0;
    for (int id = 1; id <= 12; ++id) {
        QString card;
        GetParam().Kartu(id, QDate(2024, 1, 1), QDate(2024, 12, 31), card);
        QStringList got, want;
        for (const auto& r : openRows(g, "SELECT IdTransD, Keterangan FROM (" + card +
                                             ") x WHERE Keterangan LIKE 'Pembayaran dari Nota CN/DN%' ORDER BY 1"))
            got << r.at("IdTransD") + "|" + r.at("Keterangan");
        for (const auto& r : openRows(g, expected.arg(id)))
            want << r.at(QStringLiteral("IdT%1DI").arg(t.Pay)) + "|" + r.at("Text");
        EXPECT_EQ(got, want) << id;
        compared += int(want.size());
    }
    EXPECT_GT(compared, 0);
}

// Months posted one after another keep their open items (the run's own writer and undo); the
// due and ageing readings from the last kept month, and from each earlier one, give what every
// document gives, also once the open months change and months are taken out and posted again.
TEST_P(GeneratedBookTest, DueAndAgeingFromKeptMonthsAsFromEveryDocument)
{
    const SideTables& t = GetParam().Tables;
    const qoAR::TRefSide& side = GetParam().Ref();
    for (const QString& table : {QStringLiteral("qoGLPosting"), QStringLiteral("qoGLTutup"), side.ClosingTable})
        ASSERT_TRUE(clearTable(table));
    // Items paid in two parts across month ends (a second quarter of every invoice the first
    // payment left open, some late on a month's last day), an invoice late on a month end
    // paid that night and the next morning.
    for (const char* sql : {
             "INSERT INTO qo@ModT@Pay (IdT@Pay, BuktiT@Pay, TglT@Pay, IdM@Party, TotalNota, IdMCurrency, Kurs, Void, Hapus) "
             "SELECT 5000 + IdT@Sale, CONCAT('Q-', IdT@Sale), IF(IdT@Sale MOD 4 = 3, LAST_DAY(TglT@Sale) + INTERVAL 23 "
             "HOUR, TglT@Sale + INTERVAL 35 DAY), IdM@Party, Netto / 4, IdMCurrency, Kurs, 0, 0 FROM qo@ModT@Sale WHERE "
             "IdT@Sale MOD 6 = 3",
             "INSERT INTO qo@ModT@PayDI (IdT@Pay, JenisTRef, IdTRef, Jml) SELECT 5000 + IdT@Sale, 'T', IdT@Sale, Netto / 4 "
             "FROM qo@ModT@Sale WHERE IdT@Sale MOD 6 = 3",
             "INSERT INTO qo@ModT@Sale (IdT@Sale, BuktiT@Sale, TglT@Sale, IdM@Party, CaraBayar, CaraBayarTempo, Netto, PPNV, "
             "IdMCurrency, Kurs, Void, Hapus) VALUES (900, 'T-900', '2024-03-31 22:00:00', 2, 2, 30, 5000, 500, 1, 1, 0, 0)",
             "INSERT INTO qo@ModT@Pay (IdT@Pay, BuktiT@Pay, TglT@Pay, IdM@Party, TotalNota, IdMCurrency, Kurs, Void, Hapus) "
             "VALUES (5901, 'Q-5901', '2024-03-31 23:30:00', 2, 1000, 1, 1, 0, 0), (5902, 'Q-5902', '2024-04-01', 2, 1500, 1, "
             "1, 0, 0)",
             "INSERT INTO qo@ModT@PayDI (IdT@Pay, JenisTRef, IdTRef, Jml) VALUES (5901, 'T', 900, 1000), (5902, 'T', 900, 1500)",
             // A correction in the second currency late on a month end, a third of it paid the next day.
             "INSERT INTO qo@ModT@Kor (IdT@Kor, BuktiT@Kor, TglT@Kor, IdM@Party, TotalKoreksi, IdMCurrency, Kurs, Void, Hapus) "
             "VALUES (900, 'K-900', '2024-04-30 20:00:00', 3, 300, 2, 15200, 0, 0)",
             "INSERT INTO qo@ModT@Pay (IdT@Pay, BuktiT@Pay, TglT@Pay, IdM@Party, TotalNota, IdMCurrency, Kurs, Void, Hapus) "
             "VALUES (5903, 'Q-5903', '2024-05-01', 3, 100, 2, 15200, 0, 0)",
             "INSERT INTO qo@ModT@PayDI (IdT@Pay, JenisTRef, IdTRef, Jml) VALUES (5903, 'K', 900, 100)"})
        ASSERT_TRUE(exec(forSide(sql, t))) << sql;

    const QString some = QStringLiteral("Hapus = 0 AND KdM%1 like 'P-1%'").arg(t.Party);
    // The due list up to a day (before, on and after month ends), the ageing over ranges
    // around them, the party boxes; and a reading of settled items too, which kept months
    // leave to every document.
    std::vector<std::pair<QString, qoAR::TRefFilter>> cases;
    for (const QDate day : {QDate(2023, 12, 31), QDate(2024, 1, 30), QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 3, 31),
                            QDate(2024, 4, 1), QDate(2024, 6, 29), QDate(2024, 6, 30), QDate(2024, 7, 1), QDate(2024, 12, 31)})
        cases.push_back({"due " + day.toString(Qt::ISODate), {.From = {}, .To = {}, .DueBefore = day.addDays(1), .Open = true}});
    for (const auto& [from, to] : std::vector<std::pair<QDate, QDate>>{
             {{}, {}},
             {QDate(2023, 12, 1), QDate(2024, 1, 31)},
             {QDate(2024, 2, 1), QDate(2024, 2, 29)},
             {QDate(2024, 1, 15), QDate(2024, 3, 15)},
             {QDate(2024, 3, 31), QDate(2024, 3, 31)},
             {QDate(2024, 6, 25), QDate(2024, 7, 5)},
             {QDate(2024, 7, 1), QDate(2024, 12, 31)},
             {QDate(2024, 5, 1), {}},
             {{}, QDate(2024, 4, 30)}})
        cases.push_back({"aged " + from.toString(Qt::ISODate) + ".." + to.toString(Qt::ISODate),
                         {.From = from, .To = to, .DueBefore = {}, .Open = true}});
    cases.push_back({"due, of some parties", {.From = {}, .To = {}, .DueBefore = QDate(2024, 5, 1), .Open = true, .Party = some}});
    cases.push_back({"aged, of some parties",
                     {.From = QDate(2024, 1, 1), .To = QDate(2024, 8, 31), .DueBefore = {}, .Open = true, .Party = some}});
    cases.push_back({"settled ones too", {.From = QDate(2024, 1, 1), .To = QDate(2024, 3, 31), .DueBefore = {}, .Open = false}});

    qoAR::TDBTRef refs(nullptr, &g, true, side);
    const QString order = QStringLiteral(") TRef ORDER BY JenisTRef, IdTRef");
    const auto read = [&](const qoAR::TRefFilter& Filter, const TClosing& Kept) {
        return openRows(g, QStringLiteral("SELECT * FROM (") + refs.BuildRefSqlOf(Filter, Kept) + order);
    };
    // Every reading from the last kept month and from each kept month before it against
    // every document.
    std::vector<TClosing> posted;
    const auto expectSame = [&](const char* When) {
        SCOPED_TRACE(When);
        TClosing last;
        ASSERT_TRUE(refs.LastKept(last));
        std::vector<TClosing> from{last};
        for (const TClosing& c : posted)
            if (c.Exists() && c.Periode != last.Periode)
                from.push_back(c);
        for (const auto& [name, filter] : cases) {
            const Rows want = read(filter, {});
            EXPECT_FALSE(want.empty()) << qPrintable(name);
            for (const TClosing& c : from)
                EXPECT_EQ(read(filter, c), want) << qPrintable(name) << " from period " << c.Periode;
        }
    };

    TRunPosting run(nullptr, &g);
    run.Writers.clear();
    for (const TClosingWriter& w : ClosingWriters())
        if (w.Caption == side.ClosingName)
            run.Writers << w;
    ASSERT_EQ(run.Writers.size(), 1);
    // A month's period row and, unless it was posted before the writer existed, its open
    // items, as the run writes them in its transaction.
    const auto post = [&](int Periode, const QDate& First, bool Figures) {
        TqoTransaction tr(g.Connection);
        const QDate end = First.addMonths(1).addDays(-1);
        ASSERT_TRUE(tr.Started() && run.ExecSQL(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (%1, %2, 1)")
                                                    .arg(Periode)
                                                    .arg(SqlDate(First))) &&
                    (!Figures || run.WriteClosings(Periode, end)) && tr.Commit());
        posted.push_back(Figures ? TClosing{Periode, end} : TClosing{});
    };
    // Reset and cancel alike: the undo takes the month's kept rows out with its period row.
    const auto unpost = [&](int Periode) {
        TqoTransaction tr(g.Connection);
        ASSERT_TRUE(tr.Started() && run.ClearClosings(Periode) &&
                    run.ExecSQL(QStringLiteral("DELETE FROM qoGLPosting WHERE Periode = %1").arg(Periode)) && tr.Commit());
        std::erase_if(posted, [&](const TClosing& c) { return c.Periode == Periode; });
    };
    const auto kept = [&](int Periode) {
        return openRows(g, QStringLiteral("SELECT * FROM %1 WHERE Periode = %2 ORDER BY JenisTRef, IdTRef")
                               .arg(side.ClosingTable)
                               .arg(Periode));
    };

    // December posted before the writer existed, January to June with it, but April without
    // (May starts from March's rows then).
    post(1, QDate(2023, 12, 1), false);
    for (int m = 1; m <= 6; ++m)
        post(1 + m, QDate(2024, m, 1), m != 4);
    // Settled items are not kept; every kind in both currencies is, in some month.
    ASSERT_TRUE(openRows(g, QStringLiteral("SELECT * FROM %1 WHERE Saldo = 0").arg(side.ClosingTable)).empty());
    std::set<QString> kinds;
    for (const auto& r : openRows(g, QStringLiteral("SELECT JenisTRef, IdMCurrency FROM ") + side.ClosingTable))
        kinds.insert(r.at("JenisTRef") + (r.at("IdMCurrency") == "2" ? "$" : ""));
    EXPECT_EQ(kinds, (std::set<QString>{"K", "K$", "R", "R$", "S", "S$", "T", "T$"}));
    expectSame("posted to June");

    // The kept rows are what is read: a payment changed in them shows.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET JmlBayar = JmlBayar + 1 WHERE Periode = 7 AND JenisTRef = 'T' ORDER BY "
                                    "IdTRef LIMIT 1")
                         .arg(side.ClosingTable)));
    TClosing last;
    ASSERT_TRUE(refs.LastKept(last));
    EXPECT_EQ(last.Periode, 7);
    EXPECT_NE(read(cases[9].second, last), read(cases[9].second, {}));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET JmlBayar = JmlBayar - 1 WHERE Periode = 7 AND JenisTRef = 'T' ORDER BY "
                                    "IdTRef LIMIT 1")
                         .arg(side.ClosingTable)));

    // The open months change: a kept item paid in full in July, July's first payments voided
    // or deleted, a new invoice in July.
    for (const QString& sql : {
             QStringLiteral("INSERT INTO qo@ModT@Pay (IdT@Pay, BuktiT@Pay, TglT@Pay, IdM@Party, TotalNota, IdMCurrency, Kurs, "
                            "Void, Hapus) SELECT 9000, 'Q-9000', '2024-07-02', K.IdM@Party, K.Saldo, K.IdMCurrency, 1, 0, 0 FROM "
                            "%1 K WHERE K.Periode = 7 AND K.JenisTRef = 'T' ORDER BY K.IdTRef LIMIT 1")
                 .arg(side.ClosingTable),
             QStringLiteral("INSERT INTO qo@ModT@PayDI (IdT@Pay, JenisTRef, IdTRef, Jml) SELECT 9000, 'T', K.IdTRef, K.Saldo FROM "
                            "%1 K WHERE K.Periode = 7 AND K.JenisTRef = 'T' ORDER BY K.IdTRef LIMIT 1")
                 .arg(side.ClosingTable),
             QStringLiteral("UPDATE qo@ModT@Pay SET Void = 1 WHERE TglT@Pay >= '2024-07-01' AND Void = 0 AND Hapus = 0 ORDER BY "
                            "IdT@Pay LIMIT 2"),
             QStringLiteral("UPDATE qo@ModT@Pay SET Hapus = 1 WHERE TglT@Pay >= '2024-07-01' AND Void = 0 AND Hapus = 0 ORDER BY "
                            "IdT@Pay DESC LIMIT 2"),
             QStringLiteral("INSERT INTO qo@ModT@Sale (IdT@Sale, BuktiT@Sale, TglT@Sale, IdM@Party, CaraBayar, CaraBayarTempo, "
                            "Netto, PPNV, IdMCurrency, Kurs, Void, Hapus) VALUES (901, 'T-901', '2024-07-01', 3, 2, 10, 700, 70, "
                            "2, 15500, 0, 0)")})
        ASSERT_TRUE(exec(forSide(sql, t))) << qPrintable(sql);
    expectSame("July changed");

    // June and May taken out, May posted again from March's rows, then everything out.
    const Rows may = kept(6);
    unpost(7);
    unpost(6);
    EXPECT_TRUE(kept(6).empty());
    expectSame("June and May taken out");
    post(6, QDate(2024, 5, 1), true);
    EXPECT_EQ(kept(6), may);
    expectSame("May posted again");
    for (int p = 6; p >= 1; --p)
        unpost(p);
    ASSERT_TRUE(refs.LastKept(last));
    EXPECT_FALSE(last.Exists());
    expectSame("nothing posted");
}

INSTANTIATE_TEST_SUITE_P(BothSides, GeneratedBookTest, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<Side>& i) { return std::string(i.param.Name); });

}  // namespace
