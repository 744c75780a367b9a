// A text filter finds the text as typed, ignoring case through the collation: a column whose
// collation ignores case compares as it stands (its index stays usable), any other as text in
// the sessions' case-insensitive collation.
#include <QSqlQuery>
#include <QStringList>

#include "forms/qoBrowseForm.h"
#include "forms/qoListParts.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/forms_list/FormsListFixture.h"

namespace ombrit::test {
namespace {

// '%', '_' and the escape '!' stand for themselves; ß and İ are letters like any other, found
// in either case; on the unit name (ignoring case) and on the same name held case-sensitive.
TEST_F(FormsListTest, TextFiltersFindTheTypedTextIgnoringCase)
{
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif, Hapus) VALUES "
         "('STR', 'Jl. Straße 5', 1, 0), ('SS', 'STRASSE', 1, 0), ('IST', 'İstanbul', 1, 0), "
         "('PCT', '50% off', 1, 0), ('UND', 'a_b', 1, 0), ('EXC', 'x!y', 1, 0)");
    const auto codes = [](const QString& where) {
        QSqlQuery q(fx->global().Connection->Handle());
        QStringList found;
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT KdMStn FROM qoINMStn WHERE ") + where +
                           QStringLiteral(" ORDER BY KdMStn")))
            << qPrintable(where);
        while (q.next())
            found << q.value(0).toString();
        return found;
    };
    const struct {
        const char* op;
        const char* text;
        QStringList codes;
    } cases[] = {
        {"Mengandung", "%", {"PCT"}},
        {"Mengandung", "_", {"UND"}},
        {"Diawali dengan", "a_", {"UND"}},
        {"Diawali dengan", "50%", {"PCT"}},
        {"Mengandung", "!", {"EXC"}},
        {"Mengandung", "x!y", {"EXC"}},
        {"=", "a_b", {"UND"}},
        {"Mengandung", "straße", {"STR"}},
        {"Mengandung", "STRAßE", {"STR"}},
        {"Mengandung", "strasse", {"SS"}},
        {"Mengandung", "istanbul", {"IST"}},
        {"=", "İSTANBUL", {"IST"}},
        {"Diawali dengan", "kilo", {"KG"}},
        {"<>", "%", {"BOX", "EXC", "GR", "IST", "KG", "LTR", "OLD", "PCS", "PCT", "SS", "STR", "UND"}},
    };
    for (const bool ignores : {true, false})
        for (const auto& c : cases) {
            const QString field = ignores ? QStringLiteral("NmMStn") : QStringLiteral("NmMStn COLLATE utf8mb4_bin");
            const QString where = qoFilter::Condition(TqoFilterKind::Text, field, QString::fromUtf8(c.op),
                                                      QString::fromUtf8(c.text), QString(), QDate(), true, ignores);
            EXPECT_EQ(where.contains(QStringLiteral("CONVERT")), !ignores) << qPrintable(where);
            EXPECT_EQ(codes(where), c.codes) << c.op << " '" << c.text << "': " << qPrintable(where);
        }
}

// The server tells which columns ignore case: a case-sensitive user code and a number shown
// as text compare in the sessions' collation, a unit's code as it stands; a question that
// fails leaves all in the sessions' collation.
TEST_F(FormsListTest, OnlyColumnsWhoseCollationIgnoresCaseCompareAsTheyStand)
{
    QSqlDatabase db = fx->global().Connection->Handle();
    TqoFilterCase ci;
    ci.Learn(db, QStringLiteral("qoINMStn Stn JOIN qoSYMUser U ON (U.IdMUser = Stn.IdMUserCreate)"),
             {QStringLiteral("Stn.KdMStn"), QStringLiteral("U.KdMUser"), QStringLiteral("Stn.IdMStn"),
              QStringLiteral("Stn.TglCreate")});
    EXPECT_TRUE(ci.IgnoresCase(QStringLiteral("Stn.KdMStn")));
    EXPECT_FALSE(ci.IgnoresCase(QStringLiteral("U.KdMUser")));
    EXPECT_FALSE(ci.IgnoresCase(QStringLiteral("Stn.IdMStn")));
    EXPECT_FALSE(ci.IgnoresCase(QStringLiteral("Stn.TglCreate")));
    EXPECT_EQ(qoFilter::Condition(TqoFilterKind::Text, QStringLiteral("IdMStn"), QStringLiteral("<"),
                                  QStringLiteral("9"), QString(), QDate(), true, false),
              QStringLiteral("CONVERT(IdMStn USING utf8mb4) COLLATE utf8mb4_uca1400_ai_ci < '9'"));  // as text
    ci.Learn(db, QStringLiteral("qoINMStn"), {QStringLiteral("NoSuchColumn"), QStringLiteral("KdMStn")});
    EXPECT_FALSE(ci.IgnoresCase(QStringLiteral("KdMStn")));

    // The user list: a lower-case code is found by text typed in another case.
    exec("INSERT INTO qoSYMUser (IdMUser, KdMUser, NmMUser, IdMLevel, Aktif, Hapus) VALUES (13, 'citra', 'Citra', 7, 1, 0)");
    TFormqoBrowse users(nullptr, &fx->global(), nullptr, false);
    users.FromText = QStringLiteral("qoSYMUser");
    users.Fields.Add(QStringLiteral("User Name"), QStringLiteral("KdMUser"), QStringLiteral("KdMUser"), 1, 100);
    users.FilterText = QStringLiteral("CiT");
    users.show();
    EXPECT_EQ(users.Query->SQL(), QStringLiteral("SELECT *\nFROM qoSYMUser\nWHERE ( (CONVERT(KdMUser USING utf8mb4) COLLATE utf8mb4_uca1400_ai_ci LIKE '%CiT%' ESCAPE '!'))\nLIMIT 0, 50\n"));
    EXPECT_EQ(users.DataSource->rowCount(), 1);
}

}  // namespace
}  // namespace ombrit::test
