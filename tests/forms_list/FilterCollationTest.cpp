// A text filter compares a column whose collation ignores case as it stands, without Upper()
// on either side: the rows found are the same, and the column's index stays usable.
#include <QSqlQuery>
#include <QStringList>

#include "forms/qoBrowseForm.h"
#include "forms/qoListParts.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/forms_list/FormsListFixture.h"

namespace ombrit::test {
namespace {

// The Turkish dotless ı is left out: Upper() turns it into I, while the table's collation
// keeps it a letter of its own, so there the two comparisons differ by design.
TEST_F(FormsListTest, TextFiltersWithoutUpperFindTheRowsTheyFoundWithIt)
{
    // 'box' and 'Box' are deleted rows: a live one would take the fixture's live code 'BOX'
    // again. The filters read deleted rows as well.
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif, Hapus) VALUES "
         "('box', 'kotak kecil', 1, 1), ('Box', 'Kotak Besar', 1, 1), ('bOx2', 'KOTAK', 1, 0), "
         "('ärger', 'Ärger', 1, 0), ('straße', 'STRASSE', 1, 0), ('ǆ1', 'ǅ', 1, 0), "
         "('Ǆ2', 'ǆ', 1, 0), ('z😀', 'Z🎉', 1, 0), ('_%', 'a_b%c', 1, 0)");
    const auto codes = [](const QString& where) {
        QSqlQuery q(fx->global().Connection->Handle());
        QStringList found;
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT KdMStn FROM qoINMStn") +
                           (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                           QStringLiteral(" ORDER BY IdMStn")))
            << qPrintable(where);
        while (q.next())
            found << q.value(0).toString();
        return found;
    };
    const char* texts[] = {"", "b", "BOX", "box", "kotak", "Ä", "ärger", "ß", "SS", "ǅ", "ǆ",
                           "I", "😀", "_", "%", "o'b", "l"};
    const char* ops[] = {"Diawali dengan", "Mengandung", "=", "<", "<=", ">", ">=", "<>"};
    for (const char* field : {"KdMStn", "NmMStn"})
        for (const char* op : ops)
            for (const char* text : texts) {
                const QString t = QString::fromUtf8(text);
                const QString o = QString::fromUtf8(op);
                QString pattern = t;
                if (o == QLatin1String("Diawali dengan"))
                    pattern = t + u'%';
                else if (o == QLatin1String("Mengandung"))
                    pattern = u'%' + t + u'%';
                const QString compare = pattern == t ? o : QStringLiteral("LIKE");
                const QString former = QStringLiteral("Upper(%1) %2 Upper(%3)")
                                           .arg(QLatin1String(field), compare, SqlStr(pattern));
                const QString now = qoFilter::Condition(TqoFilterKind::Text, QLatin1String(field), o, t,
                                                        QString(), QDate(), true, true);
                EXPECT_EQ(now.contains(QStringLiteral("Upper")), false) << qPrintable(now);
                EXPECT_EQ(codes(now), codes(former)) << field << ' ' << op << " '" << text << "': " << qPrintable(now);
            }

    // The one difference: the collation holds the dotless ı a letter of its own, which Upper()
    // made an I. A filter text is typed in capitals, so "I" no longer finds a dotless ı.
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif, Hapus) VALUES ('ıi', 'dotless', 1, 0)");
    EXPECT_EQ(codes("Upper(KdMStn) LIKE Upper('I%')"), QStringList({"ıi"}));
    EXPECT_TRUE(codes(qoFilter::Condition(TqoFilterKind::Text, "KdMStn", "Diawali dengan", "I", QString(), QDate(),
                                          true, true))
                    .isEmpty());
}

// The server tells which columns ignore case: a case-sensitive user code and a number shown
// as text keep Upper(), a unit's code does not; a question that fails keeps Upper() for all.
TEST_F(FormsListTest, OnlyColumnsWhoseCollationIgnoresCaseCompareWithoutUpper)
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
              QStringLiteral("Upper(IdMStn) < Upper('9')"));  // '10' < '9' as text, as before
    ci.Learn(db, QStringLiteral("qoINMStn"), {QStringLiteral("NoSuchColumn"), QStringLiteral("KdMStn")});
    EXPECT_FALSE(ci.IgnoresCase(QStringLiteral("KdMStn")));

    // The user list: a lower-case code is found by the upper-case text the filter holds.
    exec("INSERT INTO qoSYMUser (IdMUser, KdMUser, NmMUser, IdMLevel, Aktif, Hapus) VALUES (13, 'citra', 'Citra', 7, 1, 0)");
    TFormqoBrowse users(nullptr, &fx->global(), nullptr, false);
    users.FromText = QStringLiteral("qoSYMUser");
    users.Fields.Add(QStringLiteral("User Name"), QStringLiteral("KdMUser"), QStringLiteral("KdMUser"), 1, 100);
    users.FilterText = QStringLiteral("cit");
    users.show();
    EXPECT_EQ(users.Query->SQL(), QStringLiteral("SELECT *\nFROM qoSYMUser\nWHERE ( (Upper(KdMUser) LIKE Upper('%CIT%')))\nLIMIT 0, 50\n"));
    EXPECT_EQ(users.DataSource->rowCount(), 1);
}

}  // namespace
}  // namespace ombrit::test
