// The hooks of the line grid model that entry windows build on: several code columns each
// with its own look-up, a new line's defaults set before the first value the user writes
// (never over it, never for a blank), and the notice of each typed value that stood.
#include <gtest/gtest.h>

#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"

namespace {

TEST(LineModelHooks, CodesValuesAndANewLinesDefaults)
{
    struct Step {
        int column;  // 0 debit code, 1 credit code, 2 amount, 3 note
        const char* typed;
        bool written;
    };
    struct Case {
        const char* reason;
        QList<Step> steps;
        const char* asked;     // the look-ups that ran, "D:<code>" / "K:<code>"
        int newLines;          // how often the new line's defaults were set
        const char* notices;   // the fields Written named
        const char* amount;    // the line afterwards
        bool touched;          // whether the new line holds anything
    };
    const Case cases[] = {
        {"a blank into an empty cell writes nothing, not even the defaults", {{2, "  ", true}, {0, "", true}}, "", 0,
         "", "", false},
        {"a typed amount stands over the defaults set before it", {{2, "5", true}}, "", 1, "Jml", "5", true},
        {"each code column asks its own look-up; the defaults once per line",
         {{0, "d-1", true}, {1, "k-1", true}, {3, "catatan", true}}, "D:d-1 K:k-1", 1, "Ket", "0", true},
        {"a refused code leaves the defaults set but nothing else", {{1, "k-9", false}}, "K:k-9", 1, "", "0", true},
        {"a value the field refuses sets no defaults", {{2, "abc", false}}, "", 0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TqoMemDataSet lines;
        lines.AddField("KdD", TqoFieldKind::String, 20);
        lines.AddField("KdK", TqoFieldKind::String, 20);
        lines.AddField("Jml", TqoFieldKind::Currency);
        lines.AddField("Ket", TqoFieldKind::String, 100);
        TqoMemDataSetModel model(&lines);
        model.SetColumns({{"KdD", "Debet", 80}, {"KdK", "Kredit", 80}, {"Jml", "Jumlah", 80}, {"Ket", "Ket", 100}});
        QStringList asked, notices;
        int newLines = 0;
        for (const char* side : {"D", "K"})
            model.SetCodeColumn(QStringLiteral("Kd") + side, [&, side](const QString& Kode) {
                asked << QStringLiteral("%1:%2").arg(side, Kode);
                return !Kode.endsWith(u'9');
            });
        model.NewLine = [&](TqoMemDataSet& Ds) {
            ++newLines;
            Ds.FieldByName("Jml").SetAsCurrency(0);
        };
        QObject::connect(&model, &TqoMemDataSetModel::Written, [&](const QString& f) { notices << f; });
        ASSERT_TRUE(lines.Append());
        for (const Step& s : c.steps)
            EXPECT_EQ(model.setData(model.index(0, s.column), QString::fromUtf8(s.typed)), s.written) << s.typed;
        EXPECT_EQ(asked.join(u' '), QString::fromUtf8(c.asked));
        EXPECT_EQ(newLines, c.newLines);
        EXPECT_EQ(notices.join(u' '), QString::fromUtf8(c.notices));
        const QVariant amount = lines.Value(0, lines.FieldIndex("Jml"));
        EXPECT_EQ(amount.isValid() ? lines.FieldByName("Jml").AsString() : QString(), QString::fromUtf8(c.amount));
        EXPECT_EQ(lines.RecordModified(), c.touched);
    }
}

}  // namespace
