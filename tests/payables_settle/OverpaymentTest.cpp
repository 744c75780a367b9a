// An overpaid invoice or purchase on either side: it stays among the party's open items at its
// negative balance, so a payment or receipt can take the overpayment back and a correction
// can name it; each saved through its window, after which the party owes nothing.
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPTBHutInputForm.h"
#include "payables/qoAPTKorHutInputForm.h"
#include "payables/qoAPTRef.h"
#include "receivables/qoARTBPiutInputForm.h"
#include "receivables/qoARTKorPiutInputForm.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// A window of a side made over a record it keeps alive.
template <class W, class R>
std::unique_ptr<W> make(TqoGlobal& G, TMUser& User, int Menu, std::shared_ptr<void>& Keep)
{
    // The window gets only a raw pointer, so Keep has to own the record. A shared_ptr of void
    // still destroys it as an R, because the deleter is fixed where the pointer is made.
    auto record = std::make_shared<R>();
    Keep = record;
    return std::unique_ptr<W>(CreateForm<W>(nullptr, &G, &User, Menu, record.get(), 1));
}

// The strings are pieces of table and column names that sided() puts into the statements. Payment
// and Correction return the base window types, so one test body drives both sides.
struct Side {
    const char* Name;
    const char* Mod;
    const char* Party;
    const char* Sale;
    const char* Ret;
    const char* Pay;
    const char* Kor;
    // Held as a function pointer and called only in offered() and owed(); building kSides
    // therefore runs none of it during static initialization.
    const qoAR::TRefSide& (*Ref)();
    std::function<std::unique_ptr<TFormqoSettleInput>(TqoGlobal&, TMUser&, std::shared_ptr<void>&)> Payment;
    std::function<std::unique_ptr<TFormqoCorrectionInput>(TqoGlobal&, TMUser&, std::shared_ptr<void>&)> Correction;
    bool (*SetAccount)(TqoGlobal&, int);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Side.
// Without it a failing parameter is printed as raw bytes.
void PrintTo(const Side& s, std::ostream* os)
{
    *os << s.Name;
}

// Rows are filled by position and must follow the order of the members of Side. Two swapped
// strings would still compile and show up only as failing SQL.
const Side kSides[] = {
    {"customer", "AR", "Cust", "Jual", "RJual", "BPiut", "KorPiut", &qoAR::TRefSide::Customer,
     [](TqoGlobal& G, TMUser& U, std::shared_ptr<void>& K) {
         return std::unique_ptr<TFormqoSettleInput>(make<TFormqoARTBPiutInput, TTBPiut>(G, U, 322, K));
     },
     [](TqoGlobal& G, TMUser& U, std::shared_ptr<void>& K) {
         return std::unique_ptr<TFormqoCorrectionInput>(make<TFormqoARTKorPiutInput, TTKorPiut>(G, U, 323, K));
     },
     [](TqoGlobal& G, int Id) { return G.SettingInfo->SetIdMPrkKoreksiPiutang(Id); }},
    {"supplier", "AP", "Sup", "Beli", "RBeli", "BHut", "KorHut", &qoAP::TDBTRef::Supplier,
     [](TqoGlobal& G, TMUser& U, std::shared_ptr<void>& K) {
         return std::unique_ptr<TFormqoSettleInput>(make<TFormqoAPTBHutInput, TTBHut>(G, U, 222, K));
     },
     [](TqoGlobal& G, TMUser& U, std::shared_ptr<void>& K) {
         return std::unique_ptr<TFormqoCorrectionInput>(make<TFormqoAPTKorHutInput, TTKorHut>(G, U, 223, K));
     },
     [](TqoGlobal& G, int Id) { return G.SettingInfo->SetIdMPrkKoreksiHutang(Id); }},
};

class OverpaymentTest : public ::testing::TestWithParam<Side> {
protected:
    GlobalFixture f;
    // Initialized from f, so f must stay declared above it.
    TqoGlobal& g = f.global();
    TMUser user;

    // The side's names put into a statement (@Mod, @Party, @Sale, @Ret, @Pay, @Kor).
    QString sided(QString s) const
    {
        // The replacements edit the by-value copy in place. No placeholder is the beginning of
        // another, so their order does not matter, and suffixes survive: qo@ModT@PayDI becomes
        // qoARTBPiutDI for the customer and qoAPTBHutDI for the supplier.
        const Side& p = GetParam();
        return s.replace("@Mod", p.Mod).replace("@Party", p.Party).replace("@Sale", p.Sale).replace("@Ret", p.Ret)
            .replace("@Pay", p.Pay)
            .replace("@Kor", p.Kor);
    }

    // P-1 was invoiced NT-1 (1,000) and paid 1,200 for it in cash.
    void SetUp() override
    {
        // Emptied first because the rows below use fixed ids and the tests count on finding only
        // their own documents. A fatal failure here keeps the test body from running.
        for (const char* t : {"qoGLMCurrency", "qoGLTKurs", "qoGLMPrk", "qoKBMKas", "qo@ModM@Party", "qo@ModTSA@Party",
                              "qo@ModT@Sale", "qo@ModT@Ret", "qo@ModT@Pay", "qo@ModT@PayDI", "qo@ModT@PayDB", "qo@ModT@Kor",
                              "qo@ModT@KorD", "qoGLPosting", "qoSYLogTrans", "qoSYGlobalInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + sided(QLatin1String(t)))) << t;
        // The overpayment is written straight into the tables: CheckSettlement refuses a payment
        // above the balance, as PaymentTest shows for payables with 1,100 against 1,000. The line
        // of 1,200 on item T 1 leaves 1,000 - 1,200 = -200.
        for (const char* s : {
                 "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', "
                 "'Rupiah', 1)",
                 "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 5, '8100', 'Koreksi', 1)",
                 "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)",
                 "INSERT INTO qo@ModM@Party (IdM@Party, KdM@Party, NmM@Party, IdMCurrencyDefault, Aktif) VALUES "
                 "(1, 'P-1', 'Pihak Satu', 1, 1)",
                 "INSERT INTO qo@ModT@Sale (IdT@Sale, BuktiT@Sale, TglT@Sale, IdM@Party, CaraBayar, CaraBayarTempo, "
                 "Netto, IdMCurrency, Kurs) VALUES (1, 'NT-1', '2024-06-01', 1, 0, 0, 1000, 1, 1)",
                 "INSERT INTO qo@ModT@Pay (IdT@Pay, BuktiT@Pay, TglT@Pay, IdM@Party, TotalNota, TotalBayar, "
                 "IdMCurrency, Kurs) VALUES (1, 'BY-1', '2024-06-03', 1, 1200, 1200, 1, 1)",
                 "INSERT INTO qo@ModT@PayDI (IdT@Pay, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 1, 1200)",
                 "INSERT INTO qo@ModT@PayDB (IdT@Pay, JenisMRef, IdMRef, Jml) VALUES (1, 'K', 1, 1200)",
                 "INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')"})
            ASSERT_TRUE(exec(sided(QString::fromLatin1(s)))) << s;
        // Comes after the inserts, since 5 is the IdMPrk of the account row made above.
        ASSERT_TRUE(GetParam().SetAccount(g, 5));
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, user));
        // Drops whatever the setup itself raised, so warnings() holds only what the test causes.
        f.dialogs.clear();
    }

    // P-1's items as the pickers offer them ("number: balance").
    QStringList offered()
    {
        qoAR::TDBTRef refs(nullptr, &g, true, GetParam().Ref());
        // OpenOf() is the filter that makes a settled item disappear from this list. The cast to
        // DOUBLE drops trailing zeros, giving -200 and not -200.0000.
        return rowTexts(QStringLiteral("SELECT CONCAT(BuktiTRef, ': ', CAST(Saldo AS DOUBLE)) FROM ") +
                        refs.BrowseDetailFrom(1, QString(), 0) + QStringLiteral(" WHERE ") + refs.OpenOf(1) +
                        QStringLiteral(" ORDER BY BuktiTRef"));
    }
    // What P-1 owes, or is owed, over all its items.
    QString owed()
    {
        qoAR::TDBTRef refs(nullptr, &g, true, GetParam().Ref());
        // No OpenOf() here, so settled items stay in the sum with 0. That matters for the expected
        // "0": a sum over no rows would be NULL.
        return scalarText(QStringLiteral("SELECT CAST(sum(Saldo) AS DOUBLE) FROM (") +
                          refs.BuildRefSqlOfParty(1, QString(), 0) + QStringLiteral(") TRef"));
    }
    static QString money(TqoMemDataSet* Ds, const char* Field)
    {
        return TqoDocLines::MoneyAt(*Ds, Ds->CurrentRow(), Ds->FieldIndex(QLatin1String(Field))).toSql();
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
};

// The overpaid item is offered at -200; a payment line takes it back with cash given back,
// and the item is settled.
TEST_P(OverpaymentTest, APaymentTakesTheOverpaymentBack)
{
    EXPECT_EQ(offered(), QStringList{"NT-1: -200"});
    EXPECT_EQ(owed(), "-200");
    // Declared before the window so that it is destroyed after it; the window points into this
    // record.
    std::shared_ptr<void> keep;
    auto w = GetParam().Payment(g, user, keep);
    // Must really be shown, or the isVisible() check after the save would pass without the save
    // having closed anything.
    w->show();
    w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
    ASSERT_TRUE(w->Party->Take("P-1"));
    TypeLine(*w, {{"BuktiTRef", "NT-1"}});
    // No amount was typed: the line took the item's open balance, sign included.
    EXPECT_EQ(money(w->ClientDataSet, "Jml"), "-200") << "proposed at its balance";
    TypeCells(*w, {{"Keterangan", "kelebihan bayar"}});
    ASSERT_TRUE(w->ClientDataSet->Post()) << qPrintable(w->ClientDataSet->LastError());
    TqoMemDataSet* means = w->ClientDataSetBayar;
    w->DBGridBayar->setFocus();
    ASSERT_TRUE(means->Append());
    // The grid model is addressed by column number, so each field is first looked up among the
    // columns; both names must be there for the search to end. Cash is entered as -200 to match
    // the item line, which means money coming back.
    for (const auto& [field, value] : {std::pair{"KdMRef", "KAS-1"}, std::pair{"Jml", "-200"}}) {
        int column = 0;
        while (w->DataSourceBayar->Columns()[column].FieldName != QLatin1String(field))
            ++column;
        w->DataSourceBayar->setData(w->DataSourceBayar->index(means->CurrentRow(), column), QString::fromUtf8(value));
    }
    w->ActionSave->trigger();
    EXPECT_FALSE(w->isVisible()) << qPrintable(warnings().join('|'));
    // Payment 1 is the one from SetUp, so excluding it leaves the payment just saved. The columns
    // keep four decimals, hence -200.0000.
    EXPECT_EQ(scalarText(sided("SELECT CONCAT(m.TotalNota, '/', d.Jml) FROM qo@ModT@Pay m JOIN qo@ModT@PayDI d ON "
                               "(d.IdT@Pay = m.IdT@Pay) WHERE m.IdT@Pay <> 1")),
              "-200.0000/-200.0000");
    // 1,000 - 1,200 + 200 = 0, so the item is no longer open and the pickers have nothing left to
    // offer.
    EXPECT_EQ(offered(), QStringList{});
    EXPECT_EQ(owed(), "0");
}

// A correction names the overpaid item and raises what is owed by the overpayment.
TEST_P(OverpaymentTest, ACorrectionNamesTheOverpaidItem)
{
    std::shared_ptr<void> keep;
    auto w = GetParam().Correction(g, user, keep);
    w->show();
    w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime()));
    ASSERT_TRUE(w->Party->Take("P-1"));
    TypeLine(*w, {{"BuktiTRef", "NT-1"}});
    EXPECT_EQ(warnings(), QStringList{});
    // The line shows the invoice's own amount of 1,000, not its balance of -200.
    EXPECT_EQ(money(w->ClientDataSet, "NominalTRef"), "1000");
    // The same debit of 200 is typed on both sides and is expected to give a TotalKoreksi of +200
    // on both.
    TypeCells(*w, {{"JmlDebit", "200"}, {"Keterangan", "kelebihan bayar"}});
    w->ActionSave->trigger();
    EXPECT_FALSE(w->isVisible()) << qPrintable(warnings().join('|'));
    // T1 is the kind and id of NT-1 joined together, which proves the line is tied to the overpaid
    // item. No filter is needed, as SetUp emptied the corrections.
    EXPECT_EQ(scalarText(sided("SELECT CONCAT(m.TotalKoreksi, '/', d.JenisTRef, d.IdTRef) FROM qo@ModT@Kor m JOIN "
                               "qo@ModT@KorD d ON (d.IdT@Kor = m.IdT@Kor)")),
              "200.0000/T1");
    // Checks the sum and not offered(), because a correction is an open item of its own: in
    // PaymentTest purchase PB-1 keeps its 1,000 although KH-1 names it. Here -200 and +200 cancel
    // out.
    EXPECT_EQ(owed(), "0");
}

// The suffix ends up in the test's name, so Name must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BothSides, OverpaymentTest, ::testing::ValuesIn(kSides),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
