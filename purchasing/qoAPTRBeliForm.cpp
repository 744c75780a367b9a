/*
 * Wires the list window of purchase returns around one TDBTRBeli, which the constructor passes to
 * the titles, the entry window, the in-use check and the stock hook. GetSQL supplies the rows, and
 * the grid columns, the slip and the two linked lists are all declared once in the constructor.
 */
#include "purchasing/qoAPTRBeliForm.h"

#include "foundation/qoGlobal.h"
#include "purchasing/qoAPTRBeliInputForm.h"

TFormqoAPTRBeli::TFormqoAPTRBeli(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoDocList(Owner, Global, User, MenuId, Name), DBTRBeli(new TDBTRBeli(this, Global))
{
    setWindowTitle(QStringLiteral("Retur Pembelian"));
    OfferDocumentActions(1, 5);
    ItemDocument(DBTRBeli, QStringLiteral("Retur Pembelian No."), TDBTRBeli::JenisTrans);
    // A void or posted return, or one a payment or correction names, opens for viewing: no
    // right edits it.
    ListOfDocument<TFormqoAPTRBeliInput>(DBTRBeli, &TTRBeli::IdTRBeli, QStringLiteral("Retur Pembelian No."),
                                         ViewWhenInUse(DBTRBeli, &TTRBeli::IdTRBeli, &TTRBeli::BuktiTRBeli));
    // The second text of each entry is the name of a field in the rows GetSQL selects, so a column
    // renamed in BuildListSql has to be renamed here too.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTRBeli"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTRBeli"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 120},
                            {QStringLiteral("No. SJ"), QStringLiteral("BuktiTSJ"), 1, 100},
                            {QStringLiteral("No. Pembelian"), QStringLiteral("BuktiTBeli"), 1, 100},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    // Without a delivery note the return took the goods out itself: the hook reads which.
    UnpostStoredStock<TTRBeli>(DBTRBeli);
    // The head query is a function, built when the slip asks for it, with the same arguments as
    // GetSQL; the line query is built once, here.
    SupplierSlip(QStringLiteral("TRBeli"), [] { return TDBTRBeli::BuildListSql(false, true); }, TDBTRBeliD::BuildSelectSql());
    const QString of = QStringLiteral(" untuk Retur Pembelian ");
    AddLinkedList("ActionShowTSJ", QStringLiteral("Tampilkan Surat Jalan"), 112, QStringLiteral("BuktiTSJ"),
                  QStringLiteral("BuktiTSJ"), QStringLiteral("Data Surat Jalan") + of, true);
    // 212 is the number RegisterPurchasingModule gives TFormqoAPTBeli, so the two must change
    // together.
    AddLinkedList("ActionShowTBeli", QStringLiteral("Tampilkan Pembelian"), 212, QStringLiteral("BuktiTBeli"),
                  QStringLiteral("BuktiTBeli"), QStringLiteral("Data Pembelian") + of, false);
}

// Replaces the content of SQL instead of adding to it, so anything the caller had put there is
// lost.
void TFormqoAPTRBeli::GetSQL(QStringList& SQL)
{
    SQL = QStringList{TDBTRBeli::BuildListSql(false, true)};
}
