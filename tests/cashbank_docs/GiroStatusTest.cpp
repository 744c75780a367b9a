// The status of a giro of either register computed from its opening state and the documents
// that name it: one table of fixtures through registered, used, cleared, bounced, replaced and
// void, with dates and the caller's document left out; reads by id and number with the status
// filled in, and the two pickers.
#include <gtest/gtest.h>

#include "cashbank/qoKBMGiro.h"
#include "forms/qoBrowseForm.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/cashbank_docs/GiroTables.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

// The tests write giros through the two registers and the documents that name them as plain SQL
// rows, then compare what the registers' own queries and reads return. Fixture statements carry
// placeholders in braces, which fill() turns into the tables and direction of one register, so a
// single case runs against both. All tests share the fixture's database, its target data set and
// its dialog log, so SetUp has to empty the tables before any giro is saved. The table-driven test
// checks the list SQL as text wrapped in an outer query, while the other two go through the record
// reads and the browse forms.
constexpr int kClerk = 7;

// The placeholders of a register in the fixtures: {G} the giro id, {MK} and {OTHER} the
// register's direction and the other, {PH}/{PD}/{PID}/{PTGL} the payment tables of the party.
struct Register {
    int MK;
    QString PH, PD, PID, PTGL, Caller;
};
// The values are positional, in the order MK, PH, PD, PID, PTGL, Caller. All but the first are
// strings, so the compiler would not notice two of them swapped.
const Register kMasuk{1, "qoARTBPiut", "qoARTBPiutDB", "IdTBPiut", "TglTBPiut", "RBP"};
const Register kKeluar{0, "qoAPTBHut", "qoAPTBHutDB", "IdTBHut", "TglTBHut", "PBH"};

// Two kinds of marker share the text: %1 to %5 are filled by pay(), and those in braces stay in
// place until fill() knows the register and the giro's id.
const char* const kPay = "INSERT INTO {PH} ({PID}, {PTGL}, Kurs, Void, Hapus) VALUES (%1, '%2', %3, %4, %5)";
const char* const kPayLine = "INSERT INTO {PD} ({PID}, JenisMRef, IdMRef, Jml) VALUES (%1, 'G', {G}, %2)";

// Gives two statements joined by a semicolon, header first and then the line that names the giro.
// Callers split on that semicolon, so no value may contain one. The rate sits on the header and
// the amount on the line: Jml 100 at Kurs 2.5 counts as 250 used.
QString pay(int Id, double Jml, const char* Tgl = "2024-05-10", double Kurs = 1, int Void = 0, int Hapus = 0)
{
    return QString(kPay).arg(Id).arg(QLatin1String(Tgl)).arg(Kurs).arg(Void).arg(Hapus) + u';' +
           QString(kPayLine).arg(Id).arg(Jml);
}

// One row of the table: the statements run after the giro is saved, the arguments for the list
// query, and the row expected back. The setup texts may use every placeholder of fill() and also
// {R}, the register's letter, which the test loop replaces.
struct Case {
    const char* name;
    QStringList setup;
    QString asOf;        // empty: any date
    QString caller;      // a caller code, or "{CALLER}" for the register's payment
    // Code and id work as a pair: a document is left out only when both match. Payment 1 stays
    // counted for the caller KTR with id 1, because KTR is not the payment's code.
    int callerId = -1;
    // Amounts are written without trailing zeros, as statusOf() trims them. An empty StatusGiro
    // still leaves its separator, so an ordinary giro's text ends in a bar.
    const char* expected;  // JmlPakai|JmlGanti|Saldo|KurangGanti|IsCair|IsTolak|StatusGiro
};

class GiroStatusTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and both registers take the address of the
    // global and of the target, so these must stay above them.
    GlobalFixture f;
    TqoMemDataSet target;
    // The comma expression adds both fields while the fixture is being built, before the registers
    // receive the target. The order fixes the column numbers the picker test reads: 0 is the id, 1
    // the number.
    const int targetFields = (target.AddField("IdMGiro", TqoFieldKind::Integer),
                              target.AddField("KdMGiro", TqoFieldKind::String));
    TDBMGiroM masuk{nullptr, &f.global(), &target};
    TDBMGiroK keluar{nullptr, &f.global(), &target};

    // Besides running before each test, this is called again for each case of the status table, so
    // it must work on tables that already hold rows.
    void SetUp() override
    {
        for (const char* t : kGiroTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        // These master rows have the ids that save() puts on its giros, and their names come back
        // in the description checked by the read test.
        exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')");
        exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera')");
        exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank) VALUES (1, '123-456', 'PT Kita', 1)");
        exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')");
        // qoGLMPrk is not in kGiroTables, so its other rows stay and only the fixture's own
        // account is removed, before it is inserted afresh.
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 9005");
        exec("INSERT INTO qoGLMPrk (IdMPrk, Periode, KdMPrk, NmMPrk) VALUES (9005, 0, '1104', 'Giro Masuk')");
        f.dialogs.clear();
    }

    // Saves a new giro in the register of MK and returns the id that SaveRow put into the record.
    // A refused save is reported with its message, but the method still returns, so the caller
    // goes on with whatever id the record holds.
    int save(int MK, const QString& Kode, Currency Nominal = 1000)
    {
        QString message;
        if (MK == 1) {
            TMGiroM r;
            r.KdMGiroM = Kode, r.NmMGiroM = "Giro " + Kode, r.IdMBank = 1, r.IdMCust = 1, r.IdMPrk = 9005;
            // The description test looks for this due date, as "JT. 03" and the year.
            r.Nominal = Nominal, r.TglJT = QDateTime(QDate(2024, 6, 3), QTime());
            EXPECT_TRUE(masuk.SaveRow(r, 1, r, kClerk, message)) << qPrintable(message);
            return r.IdMGiroM;
        }
        TMGiroK r;
        r.KdMGiroK = Kode, r.NmMGiroK = "Giro " + Kode, r.IdMRek = 1, r.IdMSup = 1, r.IdMPrk = 9005;
        r.Nominal = Nominal, r.TglJT = QDateTime(QDate(2024, 6, 3), QTime());
        EXPECT_TRUE(keluar.SaveRow(r, 1, r, kClerk, message)) << qPrintable(message);
        return r.IdMGiroK;
    }
    // Works on its own copy of the text, so the case table stays reusable for the second register.
    // The closing brace is part of each key, which keeps {PD} from matching inside {PID}. {R} is
    // left alone here.
    static QString fill(QString S, const Register& R, int Giro)
    {
        return S.replace("{G}", SqlInt(Giro))
            .replace("{MK}", SqlInt(R.MK))
            .replace("{OTHER}", SqlInt(1 - R.MK))
            .replace("{PH}", R.PH)
            .replace("{PD}", R.PD)
            .replace("{PID}", R.PID)
            .replace("{PTGL}", R.PTGL)
            .replace("{CALLER}", R.Caller);
    }
    const TqoGiroSide& side(int MK) const { return MK == 1 ? masuk.Side : keluar.Side; }
    // Wraps a list query as a derived table and joins the giro's status columns into one text, in
    // the order of Case::expected.
    static QString statusOf(const QString& Sql, const TqoGiroSide& S, int Giro)
    {
        const auto n = [](const char* C) {
            // Zeros go first, then the point: 1000.0000 becomes "1000." and then "1000", and
            // 0.0000 becomes "0". This relies on the column having decimals, since a plain 1000
            // would shrink to "1".
            return QStringLiteral("TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM %1))").arg(QLatin1String(C));
        };
        return scalarText("SELECT CONCAT_WS('|', " + n("JmlPakai") + ", " + n("JmlGanti") + ", " + n("Saldo") + ", " +
                          n("KurangGanti") + ", IsCair, IsTolak, StatusGiro) FROM (" +
                          Sql + ") x WHERE " + S.IdField + " = " + SqlInt(Giro));
    }
};

TEST_F(GiroStatusTest, StatusFollowsTheDocumentsOfItsOwnRegisterOnly)
{
    // Every case starts from a nominal of 1000. Saldo is the nominal less what was used: 400 paid
    // and 600 passed on leave 0. KurangGanti counts only once the giro bounced, and is the nominal
    // less what was replaced: 300 replaced leaves 700, even where nothing was used. Tolak wins
    // over Cair when both flags are set. A void giro keeps JmlPakai and its flags, but Saldo and
    // KurangGanti are both 0. An opening state marked IsTolak reports IsCair as well, while a
    // bounce document alone does not.
    const Case cases[] = {
        {"registered", {}, {}, {}, -1, "0|0|1000|0|0|0|"},
        {"opening state used",
         {"UPDATE qoKBTSAGiro{R} SET JmlPakai = 250 WHERE IdMGiro{R} = {G}"}, {}, {}, -1, "250|0|750|0|0|0|"},
        {"paid and passed on",
         {pay(1, 400), "INSERT INTO qoKBTTransfer (IdTTransfer, MK) VALUES (9, {OTHER})",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) VALUES (9, 'G', {G}, 600)"},
         {}, {}, -1, "1000|0|0|0|0|0|"},
        {"the caller's payment left out",
         {pay(1, 400), "INSERT INTO qoKBTTransfer (IdTTransfer, MK) VALUES (9, {OTHER})",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) VALUES (9, 'G', {G}, 600)"},
         {}, "{CALLER}", 1, "600|0|400|0|0|0|"},
        {"the caller's transfer left out",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, MK) VALUES (9, {OTHER})",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) VALUES (9, 'G', {G}, 600)"},
         {}, "KTR", 9, "0|0|1000|0|0|0|"},
        {"another caller code leaves nothing out", {pay(1, 400)}, {}, "KTR", 1, "400|0|600|0|0|0|"},
        {"foreign currency payment at its rate", {pay(1, 100, "2024-05-10", 2.5)}, {}, {}, -1, "250|0|750|0|0|0|"},
        {"taken in as the transfer's means",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, MK, JenisMRef, IdMRef, Total) VALUES (9, {MK}, 'G', {G}, 300)"},
         {}, {}, -1, "300|0|700|0|0|0|"},
        {"the other direction's header is not its use",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, MK, JenisMRef, IdMRef, Total) VALUES (9, {OTHER}, 'G', {G}, 300)"},
         {}, {}, -1, "0|0|1000|0|0|0|"},
        {"a means line of another kind",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, MK) VALUES (9, {OTHER})",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) VALUES (9, 'K', {G}, 600)"},
         {}, {}, -1, "0|0|1000|0|0|0|"},
        {"after AsOf not counted", {pay(1, 400, "2024-05-11")}, "2024-05-10", {}, -1, "0|0|1000|0|0|0|"},
        {"on AsOf counted", {pay(1, 400, "2024-05-10")}, "2024-05-10", {}, -1, "400|0|600|0|0|0|"},
        {"void payment", {pay(1, 400, "2024-05-10", 1, 1)}, {}, {}, -1, "0|0|1000|0|0|0|"},
        {"deleted payment", {pay(1, 400, "2024-05-10", 1, 0, 1)}, {}, {}, -1, "0|0|1000|0|0|0|"},
        {"cleared",
         {pay(1, 1000), "INSERT INTO qoKBTCairGiro (IdTCairGiro, MK) VALUES (3, {MK})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (3, {G})"},
         {}, {}, -1, "1000|0|0|0|1|0|Cair"},
        {"clearing of the other register",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, MK) VALUES (3, {OTHER})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (3, {G})"},
         {}, {}, -1, "0|0|1000|0|0|0|"},
        {"clearing deleted",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, MK, Hapus) VALUES (3, {MK}, 1)",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (3, {G})"},
         {}, {}, -1, "0|0|1000|0|0|0|"},
        {"clearing left out as the caller",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, MK) VALUES (3, {MK})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (3, {G})"},
         {}, "KCG", 3, "0|0|1000|0|0|0|"},
        {"bounced and partly replaced",
         {pay(1, 1000), "INSERT INTO qoKBTCairGiro (IdTCairGiro, MK) VALUES (3, {MK})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (3, {G})",
          "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, MK) VALUES (4, {MK})",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (4, {G})",
          "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, MK, IdMGiro, TotalGanti) VALUES (5, {MK}, {G}, 300)"},
         {}, {}, -1, "1000|300|0|700|1|1|Tolak"},
        {"bounced and fully replaced",
         {pay(1, 1000), "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, MK) VALUES (4, {MK})",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (4, {G})",
          "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, MK, IdMGiro, TotalGanti) VALUES (5, {MK}, {G}, 300), "
          "(6, {MK}, {G}, 700)"},
         {}, {}, -1, "1000|1000|0|0|0|1|Tolak"},
        {"a replacement left out as the caller",
         {"INSERT INTO qoKBTTolakGiro (IdTTolakGiro, MK) VALUES (4, {MK})",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (4, {G})",
          "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, MK, IdMGiro, TotalGanti) VALUES (5, {MK}, {G}, 300), "
          "(6, {MK}, {G}, 700)"},
         {}, "KGG", 6, "0|300|1000|700|0|1|Tolak"},
        {"replaces another giro",
         {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, MK, IdMGiro) VALUES (5, {MK}, 99)",
          "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml) VALUES (5, 'G', {G}, 450)"},
         {}, {}, -1, "450|0|550|0|0|0|"},
        {"opening state bounced with part replaced",
         {"UPDATE qoKBTSAGiro{R} SET IsTolak = 1, JmlPakai = 1000, JmlGanti = 200 WHERE IdMGiro{R} = {G}"},
         {}, {}, -1, "1000|200|0|800|1|1|Tolak"},
        {"opening state cleared",
         {"UPDATE qoKBTSAGiro{R} SET IsCair = 1, JmlPakai = 1000 WHERE IdMGiro{R} = {G}"}, {}, {}, -1,
         "1000|0|0|0|1|0|Cair"},
        {"void keeps its use but no balance",
         {pay(1, 400), "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, MK) VALUES (4, {MK})",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (4, {G})",
          "UPDATE qoKBMGiro{R} SET Void = 1 WHERE IdMGiro{R} = {G}"},
         {}, {}, -1, "400|0|0|0|0|1|Tolak"},
    };
    for (const Register& reg : {kMasuk, kKeluar}) {
        const TqoGiroSide& s = side(reg.MK);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reg.MK == 1 ? " (masuk)" : " (keluar)"));
            // The framework runs SetUp once per test, not per case, so it is repeated here;
            // otherwise the documents of one case would count in the next.
            SetUp();
            const int giro = save(reg.MK, "G-1");
            // A second giro with documents of its own that must never show on the first.
            const int other = save(reg.MK, "G-2");
            // Only the header half of pay() is used here; the line follows as its own statement.
            // Id 77 matches no case's document or callerId, and the date lies before every AsOf,
            // so these 5 count in each case.
            exec(fill(pay(77, 5, "2024-05-01"), reg, other).split(u';').first());
            exec(fill(QString(kPayLine).arg(77).arg(5), reg, other));
            // A setup entry from pay() holds two statements, which are sent one at a time. {R}
            // becomes M for MK 1 and K for MK 0, completing names such as qoKBMGiroM.
            for (const QString& stmt : c.setup)
                for (const QString& one : fill(stmt, reg, giro).replace("{R}", reg.MK ? "M" : "K").split(u';'))
                    ASSERT_TRUE(exec(one)) << qPrintable(one);
            // An empty asOf becomes a null date, which sets no limit. Otherwise the time is
            // midnight, and a payment dated that same day still counts.
            const QDateTime asOf = c.asOf.isEmpty() ? QDateTime() : QDateTime(QDate::fromString(c.asOf, Qt::ISODate), QTime());
            const QString caller = fill(c.caller, reg, giro);
            QString all, one;
            if (reg.MK == 1) {
                // The id -1 asks for all giros, so this query also holds the second one, which is
                // checked further down.
                masuk.BuildListSql(false, true, asOf, -1, caller, c.callerId, all);
                masuk.BuildListSql(false, true, asOf, giro, caller, c.callerId, one);
            } else {
                keluar.BuildListSql(false, true, asOf, -1, caller, c.callerId, all);
                keluar.BuildListSql(false, true, asOf, giro, caller, c.callerId, one);
            }
            EXPECT_EQ(statusOf(all, s, giro), c.expected);
            // The id pushed into every term gives the same row, and only that one.
            EXPECT_EQ(statusOf(one, s, giro), c.expected);
            EXPECT_EQ(scalarText("SELECT COUNT(*) FROM (" + one + ") x"), "1");
            // Whatever the case did to the first giro, the second shows only its own payment: 1000
            // less 5 is 995.
            EXPECT_EQ(statusOf(all, s, other), "5|0|995|0|0|0|");
        }
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Reads by id and by number fill the record's status and description; a condition on the
// status columns filters; a void giro is found, a deleted one is not.
TEST_F(GiroStatusTest, ReadsFillTheStatusAndTakeTheCallersCondition)
{
    const int giro = save(1, "G-1");
    exec("INSERT INTO qoARTBPiut (IdTBPiut, Kurs) VALUES (1, 1)");
    exec("INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'G', " + SqlInt(giro) + ", 400)");
    TMGiroM r;
    ASSERT_TRUE(masuk.GetById(giro, r));
    EXPECT_EQ(r.KdMGiroM, "G-1");
    EXPECT_EQ(r.JmlPakai, Currency(400));
    EXPECT_EQ(r.Saldo, Currency(600));
    EXPECT_EQ(r.KurangGanti, Currency());
    EXPECT_FALSE(r.IsCair);
    EXPECT_EQ(r.StatusGiro, "");
    // Only the start and end are compared, which leaves the month's spelling between day and year
    // out of the test.
    EXPECT_TRUE(r.KeteranganMGiro.startsWith("Toko Sejahtera, BCA JT. 03 ")) << qPrintable(r.KeteranganMGiro);
    EXPECT_TRUE(r.KeteranganMGiro.endsWith(" 2024"));

    TMGiroM byKode;
    ASSERT_TRUE(masuk.GetByKode("G-1", "RBP", 1, QString(), byKode));
    // Payment 1 is named as the caller's own document, so its 400 are not counted and the full
    // 1000 is free again.
    EXPECT_EQ(byKode.Saldo, Currency(1000));
    // The giro exists, but without a caller its balance is 600, so the added condition turns the
    // read into a miss.
    EXPECT_FALSE(masuk.GetByKode("G-1", QString(), -1, "Saldo = 0", byKode));
    // The condition is judged on the balance with the caller's payment left out, 1000 against a
    // nominal of 1000; with the payment counted, 600 would fail it.
    EXPECT_TRUE(masuk.GetByIdEx(giro, "RBP", 1, "Saldo = Nominal AND IsCair = 0", byKode));
    EXPECT_FALSE(masuk.GetByKode("G-9", byKode));

    ASSERT_TRUE(masuk.SetVoid(giro, kClerk));
    ASSERT_TRUE(masuk.GetById(giro, r));
    EXPECT_TRUE(r.Void);
    // 600 were still unused, yet voiding takes the balance to 0.
    EXPECT_EQ(r.Saldo, Currency());
    ASSERT_TRUE(masuk.SetHapus(giro, kClerk));
    EXPECT_FALSE(masuk.GetById(giro, r));
    EXPECT_FALSE(masuk.GetByKode("G-1", r));

    TMGiroK k;
    const int keluarId = save(0, "K-1");
    ASSERT_TRUE(keluar.GetById(keluarId, k));
    // An outgoing giro is described by supplier and account number, where an incoming one has
    // customer and bank code.
    EXPECT_TRUE(k.KeteranganMGiro.startsWith("CV Pemasok, 123-456 JT. 03 ")) << qPrintable(k.KeteranganMGiro);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// The pickers show live, non-void giros with balances as if the caller's document did not
// exist; the multi picker appends each picked giro to its target once.
TEST_F(GiroStatusTest, PickersLeaveOutVoidGirosAndTheCallersDocument)
{
    const int used = save(1, "G-1");
    const int voided = save(1, "G-2");
    const int third = save(1, "G-3");
    ASSERT_TRUE(masuk.SetVoid(voided, kClerk));
    exec("INSERT INTO qoARTBPiut (IdTBPiut, Kurs) VALUES (1, 1)");
    exec("INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'G', " + SqlInt(used) + ", 1000)");
    // Reads the balances straight from the form's FromText, without loading the form. Sorting by
    // number makes the text predictable, and FLOOR drops the decimals.
    const auto saldo = [](TFormqoBrowse* b) {
        return scalarText("SELECT GROUP_CONCAT(" + b->KodeFieldName + ", '=', FLOOR(Saldo) ORDER BY " + b->KodeFieldName +
                          ") FROM " + b->FromText);
    };
    TFormqoBrowse* single = masuk.Browse();
    // The register hands out the same form on each call, which is why the later SetBrowseSql shows
    // through this pointer.
    EXPECT_EQ(single, masuk.Browse());
    EXPECT_EQ(single->TargetDataSet, nullptr);
    // A fully used giro stays in the list with balance 0; only the void G-2 is missing.
    EXPECT_EQ(saldo(single), "G-1=0,G-3=1000");
    // This has to stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(single->Fields.VisibleFields().size(), 11);
    EXPECT_EQ(single->Fields.VisibleFields().at(single->DefaultFilterFieldIdx)->Caption, "Kode");
    EXPECT_EQ(single->Fields.VisibleFields().at(4)->Caption, "Customer");
    masuk.SetBrowseSql("RBP", 1);
    EXPECT_EQ(saldo(single), "G-1=1000,G-3=1000");
    EXPECT_EQ(keluar.Browse()->Fields.VisibleFields().at(3)->Caption, "Rek");

    TFormqoBrowse* multi = masuk.BrowseMulti();
    EXPECT_NE(multi, single);
    EXPECT_EQ(multi->TargetDataSet, &target);
    // The multi picker has its own query: the caller given to the single picker just before has
    // not changed it.
    EXPECT_EQ(saldo(multi), "G-1=0,G-3=1000");
    masuk.SetBrowseMultiSql("RBP", 1);
    EXPECT_EQ(saldo(multi), "G-1=1000,G-3=1000");
    // Both giros pass only because payment 1 is left out; with it counted, G-1 would have 0
    // against 1000 and one row would remain.
    multi->Where2Text = "Saldo = Nominal";
    multi->FormShow();
    multi->LoadWithoutFilters();
    ASSERT_EQ(multi->DataSource->rowCount(), 2);
    multi->SelectAll();
    // The second call is deliberate: it must add nothing, so the target still holds each giro
    // once.
    multi->SelectAll();
    QStringList picked;
    for (int r = 0; r < target.RecordCount(); ++r)
        picked << TqoField(target.Value(r, 1)).AsString() + "#" + TqoField(target.Value(r, 0)).AsString();
    // The order in which rows were appended is not under test, so the list is sorted before it is
    // compared.
    picked.sort();
    EXPECT_EQ(picked, (QStringList{"G-1#" + SqlInt(used), "G-3#" + SqlInt(third)}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

}  // namespace
