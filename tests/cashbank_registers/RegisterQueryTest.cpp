// The giro position and card and the cash-flow rows on the real server, over one small book
// of documents inserted row by row: every register's card continues its position, every
// account's cash flow closes at its balance, and the rows a clerk reads carry the amounts
// and descriptions of their documents.
#include <gtest/gtest.h>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMRef.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

const char* const kTables[] = {
    "qoKBMKas", "qoKBMRek", "qoKBTSAKas", "qoKBTSARek", "qoAPTDPSup", "qoAPTDPSupD", "qoARTDPCust",
    "qoARTDPCustD", "qoAPTBHut", "qoAPTBHutDB", "qoARTBPiut", "qoARTBPiutDB", "qoKBTTransfer",
    "qoKBTTransferD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoKBTCairGiro", "qoKBTCairGiroD",
    "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBMGiroM", "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK",
    "qoARMCust", "qoAPMSup", "qoAPTSASup", "qoARTSACust", "qoGLMPrk"};

const QDate kFrom(2024, 3, 15), kTo(2024, 3, 31);

// A decimal without trailing zeros.
QString trimmed(const QString& Column)
{
    return QStringLiteral("TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM %1))").arg(Column);
}

QStringList sorted(QStringList Rows)
{
    Rows.sort();
    return Rows;
}

// Two cash accounts, two bank accounts, two giros of each register, a customer, a supplier
// and a ledger account; no document yet.
class RegisterQueryTest : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        for (const char* t : kTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        for (const char* stmt : {
                 "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas) VALUES (1, 'KAS-1', 'Kas Besar'), (2, 'KAS-2', 'Kas Kecil')",
                 "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek) VALUES (1, '111-000', 'PT Kita'), (2, '222-000', 'PT Kita')",
                 "INSERT INTO qoKBTSAKas (IdMKas, TglTSAKas, Jml) VALUES (1, '2024-01-01', 1000), (2, '2024-01-01', 0)",
                 "INSERT INTO qoKBTSARek (IdMRek, TglTSARek, Jml) VALUES (1, '2024-01-01', 0), (2, '2024-03-20', 2000)",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera')",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')",
                 "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk) VALUES (0, 7, '4-100', 'Pendapatan Lain')",
                 "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMCust, Nominal) VALUES (1, 'GM-1', 1, 1000), "
                 "(2, 'GM-2', 1, 500)",
                 "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMSup, IdMRek, Nominal) VALUES (1, 'GK-1', 1, 1, 1000), "
                 "(2, 'GK-2', 1, 1, 500)",
                 "INSERT INTO qoKBTSAGiroM (IdMGiroM, TglTSAGiroM) VALUES (1, '2024-01-01'), (2, '2024-01-01')",
                 "INSERT INTO qoKBTSAGiroK (IdMGiroK, TglTSAGiroK) VALUES (1, '2024-01-01'), (2, '2024-01-01')"})
            ASSERT_TRUE(exec(QString::fromUtf8(stmt))) << stmt;
    }

    static void run(const QStringList& Statements)
    {
        for (const QString& s : Statements)
            ASSERT_TRUE(exec(s)) << qPrintable(s);
    }
};

// ---- giro position and card ------------------------------------------------------------

// One register: its table class, the MK of its documents and how its texts name it.
struct Register {
    const TqoGiroSide& side;
    int mk;
    const char* pay;         // the settlement lines, header and its party
    const char* payLine;
    const char* settleText;  // the card's settlement description
    const char* partyText;   // " dari Customer Toko Sejahtera"
    const char* into;        // the description of a receipt (payment) line into the giro
};

const Register kRegisters[] = {
    {TqoGiroSide::Masuk(), 1, "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, Kurs, Void, Hapus) VALUES {H}",
     "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES {L}",
     "Pembayaran Piutang dari Customer Toko Sejahtera", " dari Customer Toko Sejahtera", "Giro masuk dari "},
    {TqoGiroSide::Keluar(), 0, "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, Kurs, Void, Hapus) VALUES {H}",
     "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml) VALUES {L}",
     "Pembayaran Hutang ke Supplier CV Pemasok", " ke Supplier CV Pemasok", "Giro keluar ke "},
};

QString posisi(const TqoGiroSide& Side, int Id, const QDate& AsOf)
{
    return Side.PosisiSql(Id == -1 ? QString() : QStringLiteral("= ") + SqlInt(Id), AsOf);
}
QString kartu(const TqoGiroSide& Side, int Id)
{
    return Side.KartuSql(Id == -1 ? QString() : QStringLiteral("= ") + SqlInt(Id), kFrom, kTo);
}
QString amounts()
{
    QStringList a;
    for (const char* c : {"JmlPakai", "JmlCair", "JmlTolak", "JmlGanti"})
        a << trimmed(QLatin1String(c));
    return QStringLiteral("CONCAT(") + a.join(QStringLiteral(", '/', ")) + u')';
}

// The giro life of a register: 1 used in a settlement on the 10th (before the card's
// period), cleared on the 20th, bounced on the 22nd and replaced by two lines (one of 0);
// 2 taken in by a cash/bank document of two lines and partly passed on by another; a void
// and a deleted document that count for nothing.
QStringList giroBook(const Register& R)
{
    const QString mk = QString::number(R.mk), other = QString::number(1 - R.mk);
    return {
        QString::fromUtf8(R.pay).replace("{H}", "(1, 'P-1', '2024-03-10', 1, 2, 0, 0), (2, 'P-2', '2024-03-16', 1, 1, 1, 0), "
                                                "(3, 'P-3', '2024-03-16', 1, 1, 0, 1)"),
        QString::fromUtf8(R.payLine).replace("{L}", "(1, 'G', 1, 500), (2, 'G', 1, 7), (3, 'G', 1, 9)"),
        "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES (1, 'C-1', '2024-03-20', " +
            mk + ", 2)",
        "INSERT INTO qoKBTCairGiroD (IdTCairGiroD, IdTCairGiro, IdMGiro) VALUES (1, 1, 1)",
        "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, MK) VALUES (1, 'T-1', '2024-03-22', " +
            mk + ")",
        "INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES (1, 1, 1)",
        "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, MK, IdMGiro, TotalGanti) VALUES "
        "(1, 'R-1', '2024-03-25', " + mk + ", 1, 300)",
        "INSERT INTO qoKBTGantiGiroD (IdTGantiGiroD, IdTGantiGiro, JenisMRef, IdMRef, Jml, Kurs) VALUES "
        "(1, 1, 'K', 1, 300, 2), (2, 1, 'B', 1, 0, 1)",
        // Giro 2 taken in by a document of two lines (the lines in the default currency
        // already: the rate is not applied again), then passed on in part.
        "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs) VALUES "
        "(1, 'KT-1', '2024-03-18', " + mk + ", 'G', 2, 100, 5), (2, 'KT-2', '2024-03-19', " + other + ", 'K', 1, 120, 1)",
        "INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, Kurs, Keterangan) VALUES "
        "(1, 1, 'K', 2, 300, 5, 'tunai'), (2, 1, 'P', 7, 200, 5, 'lain'), (3, 2, 'G', 2, 120, 1, 'terus')",
    };
}

TEST_F(RegisterQueryTest, GiroCardContinuesItsPositionLineByLine)
{
    for (const Register& r : kRegisters) {
        SCOPED_TRACE(r.side.Label.toStdString());
        SetUp();
        run(giroBook(r));
        const QString key = r.side.IdField;
        const QString all = kartu(r.side, -1);
        // Position as of the 31st, with both flags.
        EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', " + key + ", " + amounts() + ", IsCair, IsTolak) FROM (" +
                           posisi(r.side, -1, kTo) + ") p ORDER BY 1"),
                  (QStringList{"1|1000/1000/1000/300|1|1", "2|620/0/0/0|0|0"}));
        for (int id : {1, 2}) {
            SCOPED_TRACE(id);
            // Opening line plus the period's lines give the position as of the last day.
            QStringList sums;
            for (const char* c : {"JmlPakai", "JmlCair", "JmlTolak", "JmlGanti"})
                sums << trimmed(QStringLiteral("sum(%1)").arg(QLatin1String(c)));
            EXPECT_EQ(scalarText("SELECT CONCAT_WS('/', " + sums.join(", ") + ") FROM (" + kartu(r.side, id) + ") k"),
                      scalarText("SELECT CONCAT_WS('/', " + amounts() + ") FROM (" + posisi(r.side, id, kTo) + ") p"));
            // A restricted card is the whole card's lines of that giro.
            EXPECT_EQ(sorted(rowTexts("SELECT CONCAT_WS('|', IdTrans, IdTransD, " + amounts() + ", Keterangan) FROM (" +
                                      kartu(r.side, id) + ") k")),
                      sorted(rowTexts("SELECT CONCAT_WS('|', IdTrans, IdTransD, " + amounts() + ", Keterangan) FROM (" +
                                      all + ") k WHERE " + key + " = " + SqlInt(id))));
        }
        // The lines a clerk reads: the settlement of the 10th is in the opening line only;
        // the clearing and bounce carry the nominal, the replacement each of its lines (the
        // one of 0 too) without applying its rate again; the document into giro 2 one line
        // per document line, described by the line's means.
        const QString day = QStringLiteral("15 Mar 2024");
        const QString party = QString::fromUtf8(r.partyText);
        const QString no = r.mk == 1 ? "GM-1" : "GK-1";
        EXPECT_EQ(sorted(rowTexts("SELECT CONCAT_WS('|', " + key + ", BuktiTrans, " + amounts() + ", Keterangan) FROM (" +
                                  all + ") k")),
                  sorted({"1||1000/0/0/0|Saldo Awal per " + day,
                          "2||0/0/0/0|Saldo Awal per " + day,
                          "1|C-1|0/1000/0/0|Pencairan giro No. " + no + party,
                          "1|T-1|0/0/1000/0|Tolakan giro No. " + no + party,
                          "1|R-1|0/0/0/300|Penggantian giro No. " + no + party,
                          "1|R-1|0/0/0/0|Penggantian giro No. " + no + party,
                          "2|KT-1|300/0/0/0|" + QString::fromUtf8(r.into) + "Kas Kecil tunai",
                          "2|KT-1|200/0/0/0|" + QString::fromUtf8(r.into) + "Pendapatan Lain lain",
                          "2|KT-2|120/0/0/0|" + QString(r.mk == 1 ? "Giro masuk " : "Giro keluar ") + "terus"}));
    }
}

TEST_F(RegisterQueryTest, GiroOpeningStateCountsByItsStatus)
{
    struct Case {
        const char* name;
        const char* state;     // SET of qoKBTSAGiro{S}
        const char* position;  // of giro 1 as of the 31st
        const char* card;      // its line in the card (empty: none in the period)
    } cases[] = {
        {"new, partly used before the start", "TglTSAGiro{S} = '2024-01-01', JmlPakai = 250", "250/0/0/0|0|0", ""},
        {"cleared, dated inside the period", "TglTSAGiro{S} = '2024-03-20', IsCair = 1, JmlPakai = 5",
         "1000/1000/0/0|1|0", "1000/1000/0/0|Saldo Awal Giro{S} {NO} (Cair)"},
        {"bounced, part replaced", "TglTSAGiro{S} = '2024-03-20', IsCair = 1, IsTolak = 1, JmlGanti = 200",
         "1000/1000/1000/200|1|1", "1000/1000/1000/200|Saldo Awal Giro{S} {NO} (Tolak)"},
        {"dated after the period", "TglTSAGiro{S} = '2024-04-01', JmlPakai = 250", "0/0/0/0|0|0", ""},
    };
    for (const Register& r : kRegisters) {
        const QString s = r.mk == 1 ? "M" : "K", no = r.mk == 1 ? "GM-1" : "GK-1";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + s.toStdString());
            SetUp();
            run({QStringLiteral("UPDATE qoKBTSAGiro%1 SET %2 WHERE IdMGiro%1 = 1").arg(s, QString::fromUtf8(c.state).replace("{S}", s))});
            EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', " + amounts() + ", IsCair, IsTolak) FROM (" + posisi(r.side, 1, kTo) +
                                 ") p"),
                      QString::fromUtf8(c.position));
            const QStringList lines = rowTexts("SELECT CONCAT_WS('|', " + amounts() + ", Keterangan) FROM (" +
                                               kartu(r.side, 1) + ") k WHERE BuktiTrans = 'Saldo Awal Giro'");
            EXPECT_EQ(lines, QString::fromUtf8(c.card).isEmpty()
                                 ? QStringList()
                                 : QStringList{QString::fromUtf8(c.card).replace("{S}", s).replace("{NO}", no)});
        }
    }
}

// ---- cash-flow rows --------------------------------------------------------------------

// Documents of every kind before and inside the period, with clearings, a bounce and a
// replacement of both registers.
QStringList cashBook()
{
    return {
        "UPDATE qoKBTSAKas SET Jml = 1000 WHERE IdMKas = 1",
        "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, TglTDPSup, IdMSup, Kurs) VALUES (1, 'DS-1', '2024-03-10', 1, 2)",
        "INSERT INTO qoAPTDPSupD (IdTDPSup, JenisMRef, IdMRef, Jml) VALUES (1, 'K', 1, 10), (1, 'B', 1, 20)",
        "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, TglTDPCust, IdMCust, Kurs) VALUES (1, 'DC-1', '2024-03-16', 1, 3)",
        "INSERT INTO qoARTDPCustD (IdTDPCust, JenisMRef, IdMRef, Jml) VALUES (1, 'K', 2, 10), (1, 'P', 7, 99)",
        "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, Kurs) VALUES (1, 'BH-1', '2024-03-17', 1, 1)",
        "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml) VALUES (1, 'B', 2, 40)",
        "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, Kurs, Void) VALUES "
        "(1, 'BP-1', '2024-03-17', 1, 1, 0), (2, 'BP-2', '2024-03-17', 1, 1, 1)",
        "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'B', 1, 7), (2, 'B', 1, 700)",
        // A receipt into cash account 1 from bank account 2 and a ledger account; a payment
        // out of bank account 2 in a foreign currency into cash account 2.
        "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs, Keterangan) "
        "VALUES (1, 'KT-1', '2024-03-18', 1, 'K', 1, 100, 1, 'setoran'), (2, 'KT-2', '2024-03-14', 0, 'B', 2, 3, 10, 'bayar'), "
        "(3, 'KT-3', '2024-03-19', 1, 'G', 1, 50, 1, 'giro')",
        "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs, Keterangan) VALUES "
        "(1, 'B', 2, 60, 1, 'tarik'), (1, 'P', 7, 40, 1, 'bunga'), (2, 'K', 2, 30, 10, 'isi'), (3, 'K', 1, 50, 1, 'x')",
        // Incoming giro 1 cleared into bank account 2 and bounced; outgoing giro 1 cleared out
        // of bank account 1; the bounced one replaced by cash 1 and bank 1.
        "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
        "(1, 'C-1', '2024-03-20', 1, 2), (2, 'C-2', '2024-03-12', 0, 1), (3, 'C-3', '2024-03-21', 1, 1)",
        "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1), (2, 1), (3, 2)",
        "UPDATE qoKBTCairGiro SET Void = 1 WHERE IdTCairGiro = 3",
        "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, MK) VALUES (1, 'T-1', '2024-03-22', 1)",
        "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 1)",
        "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, MK, IdMGiro, TotalGanti) VALUES "
        "(1, 'R-1', '2024-03-25', 1, 1, 1000)",
        "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'K', 1, 600, 2), (1, 'B', 1, 400, 1)",
    };
}

QString flow(TqoGlobal& Global, const QString& Kind, int Id = -1)
{
    TDBMRef ref(nullptr, &Global, 1, true, true, true);
    QString sql;
    EXPECT_TRUE(ref.BuildKartuSql(Kind, Id, kFrom, kTo, sql));
    return sql;
}

QString balance(char Jenis, int Id, const QDate& AsOf)
{
    return scalarText("SELECT " + trimmed("Jml") + " FROM (" + AccountPosisiSql(Jenis, Id, AsOf) + ") p");
}

TEST_F(RegisterQueryTest, CashFlowOfEveryAccountClosesAtItsBalance)
{
    run(cashBook());
    const struct {
        const char* kind;
        QStringList accounts;  // "J|Id" the rows may name
    } kinds[] = {{"K", {"K|1", "K|2"}}, {"B", {"B|1", "B|2"}}, {"", {"B|1", "B|2", "K|1", "K|2"}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::string("kind ") + k.kind);
        const QString sql = flow(f.global(), QString::fromUtf8(k.kind));
        // Each kind names only its own accounts, every one of them (an opening row each).
        EXPECT_EQ(rowTexts("SELECT DISTINCT CONCAT(JenisMRef, '|', IdMRef) FROM (" + sql + ") x ORDER BY 1"), k.accounts);
        for (const QString& a : k.accounts) {
            const char jenis = a.at(0).toLatin1();
            const int id = a.mid(2).toInt();
            SCOPED_TRACE(a.toStdString());
            const QString where = " WHERE JenisMRef = " + SqlStr(a.left(1)) + " AND IdMRef = " + SqlInt(id);
            EXPECT_EQ(scalarText("SELECT " + trimmed("sum(Jml)") + " FROM (" + sql + ") x" + where),
                      balance(jenis, id, kTo));
            EXPECT_EQ(scalarText("SELECT " + trimmed("Jml") + " FROM (" + sql + ") x" + where + " AND IdTrans = 0 AND "
                                 "BuktiTrans = ''"),
                      balance(jenis, id, kFrom.addDays(-1)));
            // One account of a kind: that account's rows of the whole flow.
            if (*k.kind)
                EXPECT_EQ(sorted(rowTexts("SELECT CONCAT_WS('|', IdTrans, IdTransD, Jml, Keterangan) FROM (" +
                                          flow(f.global(), QString::fromUtf8(k.kind), id) + ") x")),
                          sorted(rowTexts("SELECT CONCAT_WS('|', IdTrans, IdTransD, Jml, Keterangan) FROM (" + sql + ") x" +
                                          where)));
        }
    }
    // Figures checked by hand: cash 1 opens with 1000 - 20; bank 2 opens with -30 (the
    // payment of 3 at rate 10) and closes with 2000 opening balance, -40, -60 into cash 1,
    // +1000 cleared giro and -1000 as it bounced.
    EXPECT_EQ(balance('K', 1, kFrom.addDays(-1)), "980");
    EXPECT_EQ(balance('B', 2, kTo), "1870");
}

TEST_F(RegisterQueryTest, CashFlowRowsOfOneReceiptAndOfTheGiroDocuments)
{
    run(cashBook());
    const QString sql = flow(f.global(), QString());
    // A receipt into cash account 1 with a bank line and a ledger line: two rows on the cash
    // account, one on the bank account; a giro clearing is a movement of its bank account
    // (the one before the period in its opening row, the void one nowhere), the bounce takes
    // it back out; the replacement moves cash and bank at the amounts of its lines.
    const QStringList rows = rowTexts("SELECT CONCAT_WS('|', JenisMRef, IdMRef, BuktiTrans, " + trimmed("Jml") +
                                      ", Keterangan) FROM (" + sql +
                                      ") x WHERE BuktiTrans IN ('KT-1', 'KT-2', 'C-1', 'C-2', 'C-3', 'T-1', 'R-1') ORDER BY 1");
    EXPECT_EQ(rows, (QStringList{
                        "B|1|R-1|400|Penggantian giro No. GM-1 dari Customer Toko Sejahtera",
                        "B|2|C-1|1000|Pencairan Giro No. GM-1 dari Customer Toko Sejahtera",
                        "B|2|KT-1|-60|Kas keluar  (tarik) setoran",
                        "B|2|T-1|-1000|Tolakan Giro No. GM-1 dari Customer Toko Sejahtera",
                        "K|1|KT-1|40|Kas masuk dari Pendapatan Lain bunga",
                        "K|1|KT-1|60|Kas masuk dari Rekening No. 222-000 tarik",
                        "K|1|R-1|600|Penggantian giro No. GM-1 dari Customer Toko Sejahtera",
                    }));
    // Opening rows in the period, the opening balance of bank 2 dated inside it, and the texts
    // of the opening rows by kind.
    const QString day = QStringLiteral("15 Mar 2024");
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', JenisMRef, IdMRef, BuktiTrans, " + trimmed("Jml") + ", Keterangan) FROM (" +
                       sql + ") x WHERE Keterangan LIKE 'Saldo Awal%' ORDER BY 1"),
              (QStringList{"B|1||-1040|Saldo Awal per " + day, "B|2||-30|Saldo Awal per " + day,
                           "B|2|Saldo Awal Rek|2000|Saldo Awal Rek 222-000", "K|1||980|Saldo Awal Kas per " + day,
                           "K|2||30|Saldo Awal Kas per " + day}));
    QString none;
    TDBMRef ref(nullptr, &f.global(), 1, true, true, true);
    EXPECT_FALSE(ref.BuildKartuSql(QStringLiteral("G"), -1, kFrom, kTo, none));
    EXPECT_TRUE(none.isEmpty());
}

// The opening rows of the cards and of the cash flow name their day with the Indonesian
// month, whatever language the machine runs in.
TEST_F(RegisterQueryTest, OpeningRowsNameTheMonthInIndonesian)
{
    const struct {
        QDate from;
        const char* day;
    } cases[] = {{QDate(2026, 12, 1), "1 Des 2026"}, {QDate(2025, 5, 2), "2 Mei 2025"}, {QDate(2025, 8, 9), "9 Agu 2025"}};
    for (const auto& c : cases) {
        const QString day = QString::fromUtf8(c.day);
        SCOPED_TRACE(c.day);
        const auto openings = [&](const QString& Sql) {
            return rowTexts("SELECT DISTINCT Keterangan FROM (" + Sql + ") x WHERE Keterangan LIKE 'Saldo Awal%' ORDER BY 1");
        };
        EXPECT_EQ(openings(AccountKartuSql('K', -1, c.from, c.from.addDays(20))), QStringList{"Saldo Awal per " + day});
        EXPECT_EQ(openings(TqoGiroSide::Masuk().KartuSql(QString(), c.from, c.from.addDays(20))),
                  QStringList{"Saldo Awal per " + day});
        QString flowSql;
        ASSERT_TRUE(CashFlowSql(QString(), -1, c.from, c.from.addDays(20), flowSql));
        EXPECT_EQ(openings(flowSql), (QStringList{"Saldo Awal Kas per " + day, "Saldo Awal per " + day}));
    }
}

}  // namespace
