// The code column of a line grid: what is typed into it goes to the window's look-up, which
// decides whether the line takes it; other columns are written as typed.
#include <gtest/gtest.h>

#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"

namespace {

TEST(CodeColumn, TypedCodesGoToTheLookUpAndOnlyWhatItTakesStands)
{
    struct Case {
        const char* reason;
        int column;
        const char* typed;
        bool lookUpAnswer;
        bool written;
        const char* asked;  // what the look-up got; nullptr: not asked
        const char* code, *note;  // the line afterwards
    };
    const Case cases[] = {
        {"an empty code cell left empty asks nothing", 0, "", true, true, nullptr, "", ""},
        {"a taken code", 0, "gm-1", true, true, "gm-1", "GM-1", ""},
        {"a refused code leaves the line as it was", 0, "GM-9", false, false, "GM-9", "", ""},
        {"another column is written as typed", 1, "catatan", true, true, nullptr, "", "catatan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TqoMemDataSet lines;
        lines.AddField("KdMGiro", TqoFieldKind::String, 100);
        lines.AddField("Keterangan", TqoFieldKind::String, 255);
        TqoMemDataSetModel model(&lines);
        model.SetColumns({{"KdMGiro", "Kode", 100}, {"Keterangan", "Keterangan", 200}});
        ASSERT_TRUE(lines.Append());
        QString asked = QStringLiteral("<none>");
        model.SetCodeColumn("KdMGiro", [&](const QString& Kode) {
            asked = Kode;
            if (c.lookUpAnswer)
                lines.FieldByName("KdMGiro").SetAsString(Kode.toUpper());
            return c.lookUpAnswer;
        });
        EXPECT_EQ(model.setData(model.index(0, c.column), QString::fromUtf8(c.typed)), c.written);
        EXPECT_EQ(asked, c.asked ? QString::fromUtf8(c.asked) : QStringLiteral("<none>"));
        EXPECT_EQ(lines.FieldByName("KdMGiro").AsString(), QString::fromUtf8(c.code));
        EXPECT_EQ(lines.FieldByName("Keterangan").AsString(), QString::fromUtf8(c.note));
    }
}

}  // namespace
