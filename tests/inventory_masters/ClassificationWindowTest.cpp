// Units, item types and brands: one window kind over three tables. Each kind adds a row,
// refuses a code a live row holds (inactive or not) but takes that of a deleted one, edits a
// row, and refuses to delete a row an item names.
#include <QCheckBox>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINMStnForm.h"
#include "inventory/qoINMStnInputForm.h"
#include "tests/inventory_masters/MastersFixture.h"

using namespace ombrit::test;

namespace {

// Runs one set of add, edit and delete checks against three master tables that differ in table
// name and column suffix. A Kind entry carries those names and the expected wording; the fixture
// seeds three rows with them, open() picks the window class from the menu number, and rows()
// flattens the whole table into one string to compare. Callbacks for the input window are
// registered before the action that opens it, and the checks after that action read what the save
// left in the database.
struct Kind {
    // Becomes the tail of the generated test name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    int menu;
    const char* table;      // qoINMStn
    // Completes the column names: Stn turns IdM, KdM and NmM into IdMStn, KdMStn and NmMStn.
    const char* entity;     // Stn
    const char* caption;    // the windows' caption
    const char* label;      // the words of the messages
    // Kept apart from label because the capitals differ for item types: Jenis barang here, Jenis
    // Barang there.
    const char* inUse;      // the in-use message's start
};

const Kind kKinds[] = {
    {"units", 101, "qoINMStn", "Stn", "Master Satuan", "Satuan", "Satuan"},
    {"item_types", 102, "qoINMJenisBrg", "JenisBrg", "Master Jenis Barang", "Jenis Barang", "Jenis barang"},
    {"brands", 104, "qoINMMerk", "Merk", "Master Merk", "Merk", "Merk"},
};

class ClassificationWindow : public MastersWindow, public ::testing::WithParamInterface<Kind> {
protected:
    const Kind& k = GetParam();

    void SetUp() override
    {
        // The base empties the table first; rows inserted ahead of it would be deleted again.
        MastersWindow::SetUp();
        // A live inactive row, a deleted one with another code, an active one.
        exec(QStringLiteral("INSERT INTO %1 (IdM%2, KdM%2, NmM%2, Aktif, Hapus) VALUES "
                            "(1, 'OLD', 'Lama', 0, 0), (2, 'GONE', 'Terhapus', 1, 1), "
                            "(3, 'PCS', 'Pieces', 1, 0)")
                 .arg(QLatin1String(k.table), QLatin1String(k.entity)));
    }

    std::unique_ptr<TFormqoINMKlasifikasi> open()
    {
        switch (k.menu) {
        case 101: return openList<TFormqoINMStn>(101);
        case 102: return openList<TFormqoINMJenisBrg>(102);
        default: return openList<TFormqoINMMerk>(104);
        }
    }
    // CONCAT_WS skips NULL, so the closing bar in OLD|Lama|0|0| shows that Keterangan is an empty
    // string and not NULL. Ordering by id keeps a newly added row at the end.
    QString rows() const
    {
        return scalarText(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', KdM%2, NmM%2, Aktif, Hapus, "
                                         "Keterangan) ORDER BY IdM%2 SEPARATOR ';') FROM %1")
                              .arg(QLatin1String(k.table), QLatin1String(k.entity)));
    }
    QString kode() const { return QStringLiteral("KdM") + QLatin1String(k.entity); }
};

TEST_P(ClassificationWindow, AddRefusingLiveCodesThenEdit)
{
    auto list = open();
    EXPECT_EQ(list->windowTitle(), QLatin1String(k.caption));
    EXPECT_EQ(list->DataSource->rowCount(), 2) << "inactive rows are listed, deleted ones not";
    const QString label = QLatin1String(k.label);
    // A failed ASSERT inside the callback leaves just the callback; the test body below still runs
    // on.
    whenModalIs<TFormqoINMKlasifikasiInput>([&](TFormqoINMKlasifikasiInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QLatin1String(k.caption));
        EXPECT_TRUE(input->CheckBoxAktif->isChecked());
        struct Refused {
            const char* kode;
            const char* nama;
            QString warning;
        } refused[] = {
            {"   ", "Dus", QStringLiteral("Field Kode %1 harus diisi.").arg(label)},
            {"old", "Dus", QStringLiteral("Kode %1 OLD sudah pernah ada, data tidak bisa disimpan.").arg(label)},
            {"pcs", "Dus", QStringLiteral("Kode %1 PCS sudah pernah ada, data tidak bisa disimpan.").arg(label)},
            {"gone", "  ", QStringLiteral("Field Nama %1 harus diisi.").arg(label)},
        };
        // Typed text stays in the edits between steps. Lower-case old comes back as OLD in the
        // warning, and gone gets past the duplicate check to fail on the blank name, which leaves
        // it in place as the code for the save that follows.
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.kode);
            fx->dialogs.clear();
            typeInto(input->EditKode, QLatin1String(r.kode));
            typeInto(input->EditNama, QLatin1String(r.nama));
            input->ActionSave->trigger();
            EXPECT_EQ(warnings(), QStringList{r.warning});
            EXPECT_TRUE(input->isVisible());
        }
        // The code of a deleted row is free again.
        typeInto(input->EditNama, "Dus Besar");
        input->CheckBoxAktif->setChecked(false);
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->ActionNew->trigger();
    EXPECT_EQ(rows(), "OLD|Lama|0|0|;GONE|Terhapus|1|1|;PCS|Pieces|1|0|;GONE|Dus Besar|0|0|");
    EXPECT_EQ(list->CurrentField(kode()).AsString(), "GONE");
    EXPECT_EQ(scalarText(QStringLiteral("SELECT IdMUserCreate FROM %1 WHERE NmM%2 = 'Dus Besar'")
                             .arg(QLatin1String(k.table), QLatin1String(k.entity))),
              QString::number(TDBMUser::DeveloperId));

    // Edit: the code stays read-only, name and note change.
    fx->dialogs.clear();
    select(*list, kode(), "PCS");
    whenModalIs<TFormqoINMKlasifikasiInput>([&](TFormqoINMKlasifikasiInput* input) {
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->EditKode->isReadOnly());
        EXPECT_EQ(input->EditNama->text(), "Pieces");
        typeInto(input->EditNama, "Buah");
        input->EditKeterangan->setPlainText("satuan dasar");
        input->ActionSave->trigger();
        EXPECT_FALSE(input->isVisible());
    });
    list->OpenRecord(2);
    EXPECT_EQ(rows(), "OLD|Lama|0|0|;GONE|Terhapus|1|1|;PCS|Buah|1|0|satuan dasar;GONE|Dus Besar|0|0|");
    EXPECT_EQ(list->CurrentField(kode()).AsString(), "PCS");
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");
}

// The reference column of qoINMBrg is IdM plus the same suffix, so one insert serves the three
// kinds: B1 points at row 3 (PCS) and B2 at row 1 (OLD).
TEST_P(ClassificationWindow, DeleteRefusedWhileAnItemNamesTheRow)
{
    // An inactive item names PCS; a deleted item names OLD, which therefore is free.
    exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdM%1, Aktif, Hapus) VALUES "
                        "('B1', 'Barang', 3, 0, 0), ('B2', 'Dihapus', 1, 1, 1)")
             .arg(QLatin1String(k.entity)));
    auto list = open();
    select(*list, kode(), "PCS");
    list->DeleteRecord();
    // The message gives the row's name, Pieces, and not its code; the refusal comes before any
    // confirmation is asked.
    EXPECT_EQ(warnings(), QStringList{QLatin1String(k.inUse) +
                                      QStringLiteral(" Pieces sudah pernah digunakan pada master barang.")});
    EXPECT_TRUE(questions().isEmpty());

    fx->dialogs.clear();
    fx->dialogs.answers = {TqoDialogService::Yes};
    select(*list, kode(), "OLD");
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{QStringLiteral("Apakah anda yakin data %1 'OLD' akan dihapus ?")
                                           .arg(QLatin1String(k.label))});
    // A delete sets Hapus to 1 and keeps the row, so OLD is still in the table with Aktif
    // untouched.
    EXPECT_EQ(rows(), "OLD|Lama|0|1|;GONE|Terhapus|1|1|;PCS|Pieces|1|0|");
    // The only row left is selected after the delete.
    EXPECT_EQ(list->DataSource->rowCount(), 1);
    EXPECT_EQ(list->CurrentField(kode()).AsString(), "PCS");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClassificationWindow, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
