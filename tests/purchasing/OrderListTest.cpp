// The purchase order list on the real server: void and delete under the order's in-use rules.
#include "purchasing/qoAPTPOForm.h"
#include "tests/sales_orders/OrderListFixture.h"

using namespace ombrit::test;

namespace {

using PurchaseOrderList = OrderListFixture;

// An order a void goods receipt names may be voided but not deleted; once void it is neither
// voided, edited nor printed again.
TEST_F(PurchaseOrderList, VoidCountsLiveReceiptsDeleteAlsoVoidOnes)
{
    for (const char* t : {"qoINTLPB", "qoINTLPBD", "qoAPTBeli", "qoAPTBeliD"})
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
    ASSERT_TRUE(exec("INSERT INTO qoAPTPO (BuktiTPO, TglTPO) VALUES ('0001/PO-QAV/III/24', '2024-03-06')"));
    const int id = last("qoAPTPO", "IdTPO");
    ASSERT_TRUE(exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, IdTPO, Void) VALUES ('LPB/24/03/0001', "
                             "'2024-03-07', %1, 1)").arg(id)));
    auto list = openList<TFormqoAPTPO>(211, dev);
    select(*list, "BuktiTPO", "0001/PO-QAV/III/24");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"PO Out 0001/PO-QAV/III/24 sudah pernah digunakan pada transaksi penerimaan "
                                      "barang LPB/24/03/0001."});
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoAPTPO"), "0");

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data PO Out No. '0001/PO-QAV/III/24' akan dibatalkan ?"});
    EXPECT_EQ(scalarText("SELECT Void FROM qoAPTPO"), "1");
    EXPECT_EQ(logs(), QStringList{QString("PPO|%1|Void").arg(id)});
    EXPECT_EQ(list->CurrentField("Void").AsInteger(), 1);
    EXPECT_FALSE(list->ActionVoid->isEnabled());
    EXPECT_FALSE(list->ActionEdit->isEnabled());
    EXPECT_FALSE(list->ActionPrint->isEnabled());
}

}  // namespace
