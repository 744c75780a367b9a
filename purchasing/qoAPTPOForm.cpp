/*
 * Presents purchase orders to suppliers as a list window. The constructor ties the order table to
 * its entry window, names the grid columns, supplies the slip's queries and adds lists of related
 * documents. GetSQL hands over the query for the rows, and the slip builds the same query for
 * itself. Column field names must match what that joined query returns.
 */
#include "purchasing/qoAPTPOForm.h"

#include "foundation/qoGlobal.h"
#include "purchasing/qoAPTPOInputForm.h"

TFormqoAPTPO::TFormqoAPTPO(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoDocList(Owner, Global, User, MenuId, Name), DBTPO(new TDBTPO(this, Global))
{
    setWindowTitle(QStringLiteral("PO Out / PO Ke Supplier"));
    OfferDocumentActions(2, 4);
    ItemDocument(DBTPO, QStringLiteral("PO Out No."), QStringLiteral("PPO"));
    // A used order is never edited again: it opens for viewing.
    ListOfDocument<TFormqoAPTPOInput>(DBTPO, &TTPO::IdTPO, QStringLiteral("PO Out No."),
                                      ViewWhenInUse(DBTPO, &TTPO::IdTPO, &TTPO::BuktiTPO));
    // The order row stores only the ids of its sales order and quotation; their numbers, like the
    // supplier's name, come from the joined query. A column added here needs its field in that
    // query too.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("Realisasi"), QStringLiteral("IsTerealisasi"), 2, 70},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTPO"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTPO"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 120},
                            {QStringLiteral("No. PO Cust"), QStringLiteral("BuktiTSO"), 1, 100},
                            {QStringLiteral("No. Penawaran"), QStringLiteral("BuktiTPenawaran"), 1, 100},
                            {QStringLiteral("No. Ref"), QStringLiteral("NoRef"), 1, 100},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80},
                            {QStringLiteral("Delivery Time"), QStringLiteral("DeliveryTimeStr"), 1, 120},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    // The query is built inside the lambda at each call, and a failed build gives an empty string
    // instead of partial text. The arguments equal those in GetSQL, so slip and list cover the
    // same orders.
    SupplierSlip(QStringLiteral("TPO"), [this] {
        QString list;
        return DBTPO->BuildListSql(false, true, -1, QString(), 0, list) ? list : QString();
    }, TDBTPOD::BuildSelectSql());
    // Quotation and sales order precede the order and are found by the numbers its row holds for
    // them. Receipts and purchases follow it and are found by the order's own number.
    const QString bukti = QStringLiteral("BuktiTPO");
    AddLinkedList("ActionShowTPenawaran", QStringLiteral("Tampilkan Penawaran"), 311, QStringLiteral("BuktiTPenawaran"),
                  QStringLiteral("BuktiTPenawaran"), QStringLiteral("Data Penawaran untuk PO Out / Supplier "), true);
    AddLinkedList("ActionShowTSO", QStringLiteral("Tampilkan PO In"), 312, QStringLiteral("BuktiTSO"),
                  QStringLiteral("BuktiTSO"), QStringLiteral("Data PO In untuk PO Out "), false);
    AddLinkedList("ActionShowTLPB", QStringLiteral("Tampilkan Penerimaan Barang"), 111, bukti, bukti, QString(), false);
    AddLinkedList("ActionShowTBeli", QStringLiteral("Tampilkan Pembelian"), 212, bukti, bukti, QString(), false);
}

void TFormqoAPTPO::GetSQL(QStringList& SQL)
{
    QString list;
    DBTPO->BuildListSql(false, true, -1, QString(), 0, list);
    SQL = QStringList{list};
}
