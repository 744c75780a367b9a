/*
 * Proves by real statements and catalogue queries that the schema holds what the program relies
 * on: exact money, unique live codes, the collation of text columns and a primary key on every
 * table. The Schema tests take their connection from openConnection and work on real tables, so
 * what they count depends on the rows present when they start. Some empty a table first, while the
 * one that walks kKeyTables needs those tables empty already. The SqlScript test stands apart: it
 * runs no statement and checks how a script is cut into them.
 */
#include <QSqlQuery>
#include <algorithm>
#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

TEST(SqlScript, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    // Of the seven semicolons in this text only two separate statements: the one after the closing
    // bracket of CREATE TABLE and the one after the INSERT. The others stand in the three kinds of
    // comment or inside quotes, where '' is a quote within the text and must not end it. The last
    // statement has no semicolon and still has to come out.
    const QStringList s = splitSqlScript(
        "-- head; comment\nCREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n"
        "/* block; */ INSERT INTO a VALUES ('it''s;');\n# hash; comment\nSELECT 1");
    // A wrong count stops the test, because the indexes below would run past the end of the list.
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[0].startsWith("CREATE TABLE a"));
    EXPECT_TRUE(s[0].contains("DEFAULT ';'"));
    EXPECT_TRUE(s[1].endsWith("VALUES ('it''s;')"));
    // Equality, not startsWith: the # comment before the statement and the line break after it
    // must both be gone.
    EXPECT_EQ(s[2], "SELECT 1");
}

namespace {

// One key table per subsystem, with an insert of the shape the program writes.
struct KeyTable {
    // Spelled as the program spells it; the test lowers it before looking it up in the list of
    // tables.
    const char* table;
    // Must add exactly one row. Columns it does not name are left to the schema, so a new required
    // column without a default makes the insert fail here.
    const char* insert;
};

// A table added here must hold no rows when the test starts, since the test expects a count of 1
// after the insert.
const KeyTable kKeyTables[] = {
    {"qoSYGlobalInfo", "INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp, LastVersion) VALUES (1, 'PT Contoh', '1.0.0.1')"},
    {"qoSYSettingInfo", "INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkLabaDitahan', 7)"},
    {"qoSYLogTrans", "INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, IdMUser, Activity, Tgl) VALUES ('GTJ', 1, 1, 'Create', NOW())"},
    {"qoSYMUser", "INSERT INTO qoSYMUser (KdMUser, NmMUser, IdMLevel, Pwd) VALUES ('ADMIN', 'Administrator', 1, '$argon2id$x')"},
    {"qoSYMLevel", "INSERT INTO qoSYMLevel (NmMLevel, OrderBy) VALUES ('Administrator', 1)"},
    {"qoGLMPrk", "INSERT INTO qoGLMPrk (Periode, KdMPrk, NmMPrk) VALUES (0, '1-1000', 'Kas')"},
    {"qoGLTJurnal", "INSERT INTO qoGLTJurnal (BuktiTJurnal, TglTJurnal) VALUES ('JM/2026/12/0001', '2026-12-13')"},
    {"qoGLLJurnalHrn", "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, TglTrans, OrderBy, Jml) VALUES (1, 1, 'GTJ', 1, 1, '2026-12-13', 1, 1250000.5)"},
    {"qoINMBrg", "INSERT INTO qoINMBrg (KdMBrg, NmMBrg) VALUES ('BRG-001', 'Semen 50 kg')"},
    {"qoINLFIFO", "INSERT INTO qoINLFIFO (IdMBrg, IdTrans, IdTransD, JenisTrans, TglTrans, Qty, HPP) VALUES (1, 1, 1, 'IPB', '2026-12-01', 10, 51000.25)"},
    {"qoKBMKas", "INSERT INTO qoKBMKas (KdMKas, NmMKas) VALUES ('KAS-01', 'Kas Besar')"},
    {"qoKBTTransfer", "INSERT INTO qoKBTTransfer (BuktiTTransfer, TglTTransfer) VALUES ('KM/2026/12/0001', '2026-12-13')"},
    {"qoARMCust", "INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('C-001', 'Toko Makmur')"},
    {"qoARTJual", "INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust) VALUES ('FJ/2026/12/0001', '2026-12-13', 1)"},
    {"qoAPMSup", "INSERT INTO qoAPMSup (KdMSup, NmMSup) VALUES ('S-001', 'CV Sumber')"},
    {"qoAPTBeli", "INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup) VALUES ('PB/2026/12/0001', '2026-12-13', 1)"},
};

}  // namespace

TEST(Schema, EverySubsystemHasItsTablesAndTheyTakeRows)
{
    QSqlDatabase db = openConnection();
    const QStringList tables = tableNames(db);
    for (const char* prefix : {"qosy", "qogl", "qoin", "qokb", "qoar", "qoap"}) {
        // startsWith minds letter case, so the lower-case prefixes match only because tableNames
        // gives lower-case names.
        const auto n = std::count_if(tables.begin(), tables.end(),
                                     [&](const QString& t) { return t.startsWith(prefix); });
        EXPECT_GE(n, 3) << prefix;
    }
    for (const KeyTable& k : kKeyTables) {
        // Names the table in every failure of this round, as the same checks run for each entry.
        SCOPED_TRACE(k.table);
        EXPECT_TRUE(tables.contains(QString(k.table).toLower()));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(k.insert)) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QString("SELECT COUNT(*) FROM %1").arg(k.table)));
        ASSERT_TRUE(q.next());
        // Counts the whole table, so a row seeded by the schema would fail this as surely as a
        // lost insert.
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
}

TEST(Schema, MoneyIsExactAndTableNamesIgnoreCase)
{
    QSqlDatabase db = openConnection();
    // Has to come before the query is made: a query takes its precision policy from the connection
    // when it is created. With high precision the driver hands numbers over as text instead of
    // rounding them to a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QSqlQuery q(db);
    // The amount has 18 significant digits, more than a double can keep, so a floating-point
    // column or a conversion on the way would change its last decimals.
    ASSERT_TRUE(q.exec("INSERT INTO qoGLTJurnalD (IdTJurnal, IdMPrkD, JmlD) VALUES (99, 1, 12345678901234.5678)"))
        << q.lastError().text().toStdString();
    // The rights tables are spelled in lower case by some statements and mixed case by others.
    ASSERT_TRUE(q.exec("SELECT JmlD FROM QOGLTJURNALD WHERE IdTJurnal = 99"));
    ASSERT_TRUE(q.next());
    // Compared as text, because a comparison as double would hide the very loss looked for.
    EXPECT_EQ(q.value(0).toString(), "12345678901234.5678");
}

// Codes compare without letter case yet every character stays itself: under
// utf8mb4_general_ci all characters beyond the basic plane (every emoji) were equal.
TEST(Schema, TextColumnsTellEveryCharacterApartButNotLetterCase)
{
    QSqlDatabase db = openConnection();
    QSqlQuery q(db);
    // Columns that hold no text have a NULL collation and are left out. Each row that remains is a
    // text column that departs from the common collation.
    ASSERT_TRUE(q.exec("SELECT TABLE_NAME, COLUMN_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = Database() AND COLLATION_NAME IS NOT NULL "
                       "AND COLLATION_NAME <> 'utf8mb4_uca1400_ai_ci'"));
    QStringList others;
    while (q.next())
        others << q.value(0).toString() + "." + q.value(1).toString() + " " + q.value(2).toString();
    // The log-in name alone (and its live copy for the key) is compared exactly.
    others.sort();
    // The full list is compared, so a new text column with another collation fails here with its
    // table and name. LogInFormTest relies on the exact comparison when it refuses "Budi" for the
    // user "budi".
    EXPECT_EQ(others, (QStringList{"qosymuser.KdLive utf8mb4_bin", "qosymuser.KdMUser utf8mb4_bin"}));

    // The two four-byte characters already meet the unique key here: if the collation held them
    // equal, the second row would be refused as a duplicate of the first.
    ASSERT_TRUE(q.exec("INSERT INTO qoGLMPrk (Periode, KdMPrk, NmMPrk) VALUES "
                       "(0, '\xF0\x9F\x98\x80', 'Senyum'), (0, '\xF0\x9F\x8E\x89', 'Pesta'), (0, 'KAS', 'Kas')"));
    struct Case {
        const char* condition;
        // The NmMPrk of every row the condition should match, in the order of the name.
        QStringList names;
    } cases[] = {
        {"KdMPrk = '\xF0\x9F\x98\x80'", {"Senyum"}},
        {"KdMPrk = '\xF0\x9F\x8E\x89'", {"Pesta"}},
        {"KdMPrk LIKE '%\xF0\x9F\x98\x80%'", {"Senyum"}},
        {"KdMPrk = 'kas'", {"Kas"}},
        {"Upper(KdMPrk) LIKE '%A%'", {"Kas"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(q.exec(QString("SELECT NmMPrk FROM qoGLMPrk WHERE ") + c.condition + " ORDER BY NmMPrk"))
            << q.lastError().text().toStdString();
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        // Compares the complete result, so a row matched by mistake fails as well as a row missed.
        EXPECT_EQ(names, c.names) << c.condition;
    }
}

// A code stands on one live row at a time: a second live row with it is refused by the key,
// a deleted row (and a period's copy of the chart) frees it.
TEST(Schema, LiveCodesAreUnique)
{
    QSqlDatabase db = openConnection();
    QSqlQuery q(db);
    struct Case {
        const char* table;
        const char* columns;  // the code first
        const char* values;   // after the code
    } cases[] = {
        {"qoGLMJenisPrk", "KdMJenisPrk, NmMJenisPrk", "'Jenis'"},
        {"qoGLMPrk", "KdMPrk, NmMPrk, Periode", "'Akun', 0"},
        {"qoGLMCurrency", "KdMCurrency, NmMCurrency", "'Mata uang'"},
        {"qoGLMTemplate", "KdMTemplate, NmMTemplate", "'Template'"},
        {"qoGLMFixedAsset", "KdMFixedAsset, NmMFixedAsset", "'Aset'"},
        {"qoGLTJurnal", "BuktiTJurnal, Keterangan", "'Jurnal'"},
        {"qoSYMLevel", "KdMLevel, NmMLevel", "'Level'"},
        {"qoSYMUser", "KdMUser, NmMUser", "'User'"},
        {"qoINMStn", "KdMStn, NmMStn", "'Satuan'"},
        {"qoINMJenisBrg", "KdMJenisBrg, NmMJenisBrg", "'Jenis'"},
        {"qoINMMerk", "KdMMerk, NmMMerk", "'Merk'"},
        {"qoINMKategoriBrg", "KdMKategoriBrg, NmMKategoriBrg", "'Kategori'"},
        {"qoINTPenyesuaian", "BuktiTPenyesuaian, Keterangan", "'Penyesuaian'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // For the chart this gives INSERT INTO qoGLMPrk (KdMPrk, NmMPrk, Periode) VALUES
        // ('KODE-1', 'Akun', 0). The code has to be the first column, as 'KODE-1' is always the
        // first value.
        const QString insert = QString("INSERT INTO %1 (%2) VALUES ('KODE-1', %3)")
                                   .arg(c.table, c.columns, c.values);
        // Really deletes the rows, unlike the update of Hapus below, so nothing left from before
        // can clash with the code.
        ASSERT_TRUE(q.exec(QString("DELETE FROM %1").arg(c.table)));
        ASSERT_TRUE(q.exec(insert)) << q.lastError().text().toStdString();
        EXPECT_FALSE(q.exec(insert));
        // 1062 is the server's error for a duplicate key. Without this check an insert refused for
        // any other reason would pass as proof of uniqueness.
        EXPECT_EQ(q.lastError().nativeErrorCode(), "1062");
        // The row stays in the table and is only marked, so the insert that follows succeeds only
        // if the key leaves marked rows out.
        ASSERT_TRUE(q.exec(QString("UPDATE %1 SET Hapus = 1").arg(c.table)));
        EXPECT_TRUE(q.exec(insert)) << q.lastError().text().toStdString();
    }
    // The chart's period copies repeat the live codes.
    ASSERT_TRUE(q.exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk) SELECT 3, IdMPrk, KdMPrk "
                       "FROM qoGLMPrk WHERE Periode = 0"))
        << q.lastError().text().toStdString();
}

// A cluster refuses to delete from a table without a primary key and may order its rows
// differently on each node: every table has one. Where the table had none, it is invisible,
// so the statements that name no columns read and write what they always did.
TEST(Schema, EveryTableHasAPrimaryKeyAndKeylessStatementsStillFit)
{
    QSqlDatabase db = openConnection();
    // Group_Concat over no rows is NULL, which Coalesce turns into the empty text expected. When
    // tables lack a key, the failure message lists their names.
    EXPECT_EQ(scalarText("SELECT Coalesce(Group_Concat(t.TABLE_NAME), '') FROM information_schema.TABLES t "
                         "WHERE t.TABLE_SCHEMA = Database() AND t.TABLE_TYPE = 'BASE TABLE' AND NOT EXISTS "
                         "(SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c WHERE c.TABLE_SCHEMA = "
                         "t.TABLE_SCHEMA AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY')",
                         db),
              "");
    // Values for the last seven columns, which the tables below have in common; the tenth of Qty
    // and the price are checked again further down.
    const char* layer = "1, 7, 8, 'IPB', '2026-12-01', 10, 51000.2500";
    for (const char* table : {"qoINLFIFO", "qoARTJualDF", "qoAPTRBeliDF", "qoINTPenyesuaianDF"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(exec(QString("DELETE FROM %1").arg(table), db));
        QSqlQuery q(db);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(q.exec(QString("SELECT * FROM %1").arg(table)));
        // SELECT * leaves invisible columns out, so this is the number of values an INSERT without
        // a column list must supply.
        const int columns = q.record().count();
        // A plain INSERT ... VALUES and INSERT ... SELECT of exactly the visible columns.
        QStringList values;
        // Fills whatever columns stand before the common seven: a table of nine visible columns
        // would get "3, 3" and then the layer.
        for (int i = 0; i < columns - 7; ++i)
            values << "3";
        values << layer;
        ASSERT_TRUE(exec(QString("INSERT INTO %1 VALUES (%2)").arg(table, values.join(", ")), db));
        // Doubles the one row to two. This works because the invisible key is not part of SELECT *
        // and so is not copied, which would make a duplicate.
        ASSERT_TRUE(exec(QString("INSERT INTO %1 SELECT * FROM %1").arg(table), db));
        ASSERT_TRUE(q.exec(QString("SELECT * FROM %1").arg(table)));
        EXPECT_EQ(q.record().count(), columns);
        int rows = 0;
        while (q.next()) {
            ++rows;
            // The price is the last visible column; a key that became visible at the end would
            // show up here instead.
            EXPECT_EQ(q.value(columns - 1).toString(), "51000.2500");
        }
        EXPECT_EQ(rows, 2);
        // Matches both rows through the Qty of the layer, which shows that rows alike in every
        // visible column can be deleted together.
        ASSERT_TRUE(exec(QString("DELETE FROM %1 WHERE Qty = 10").arg(table), db));
        EXPECT_EQ(scalarText(QString("SELECT COUNT(*) FROM %1").arg(table), db), "0");
    }
}
