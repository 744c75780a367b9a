/*
 * Shows the purchase invoices as a list window and wires it to the entry window, the stock, the
 * printed slip and the lists of related documents. The constructor does the set-up through the
 * base class, with DBTBeli as the table behind the actions, and GetSQL supplies the rows. Column
 * names and link fields refer to the joined form of TDBTBeli::BuildListSql, so a renamed column
 * there must be changed here too.
 */
#include "purchasing/qoAPTBeliForm.h"

#include "foundation/qoGlobal.h"
#include "purchasing/qoAPTBeliInputForm.h"

TFormqoAPTBeli::TFormqoAPTBeli(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoDocList(Owner, Global, User, MenuId, Name), DBTBeli(new TDBTBeli(this, Global))
{
    setWindowTitle(QStringLiteral("Nota Pembelian"));
    OfferDocumentActions(1, 5);
    ItemDocument(DBTBeli, QStringLiteral("Pembelian No."), TDBTBeli::JenisTrans);
    // A void or posted invoice opens for viewing; one a later document uses only for a user
    // without the re-edit right, or who answers No (Yes edits it within its limits).
    ListOfDocument<TFormqoAPTBeliInput>(DBTBeli, &TTBeli::IdTBeli, QStringLiteral("Pembelian No."),
                                        EditUsedAfterQuestion(DBTBeli, &TTBeli::IdTBeli, &TTBeli::BuktiTBeli));
    // Saldo is computed by the list query from live payments, while Netto and Kurs are stored on
    // the invoice.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTBeli"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTBeli"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 120},
                            {QStringLiteral("No. LPB"), QStringLiteral("BuktiTLPB"), 1, 100},
                            {QStringLiteral("No. PO Sup"), QStringLiteral("BuktiTPO"), 1, 100},
                            {QStringLiteral("No. Ref"), QStringLiteral("NoRef"), 1, 100},
                            {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrency"), 1, 80},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    // Without a goods receipt the invoice moved the stock itself: the hook reads which.
    UnpostStoredStock<TTBeli>(DBTBeli);
    // Void invoices stay in the slip's query, as they do in the list, so a row shown here can be
    // found there.
    SupplierSlip(QStringLiteral("TBeli"), [] { return TDBTBeli::BuildListSql(false); }, TDBTBeliD::BuildSelectSql());
    const QString of = QStringLiteral(" untuk Pembelian ");
    const QString bukti = QStringLiteral("BuktiTBeli");
    // The order and the receipt are found by their own numbers, which the invoice row carries
    // through the joins.
    AddLinkedList("ActionShowTPO", QStringLiteral("Tampilkan PO Out"), 211, QStringLiteral("BuktiTPO"),
                  QStringLiteral("BuktiTPO"), QStringLiteral("Data PO Out") + of, true);
    AddLinkedList("ActionShowTLPB", QStringLiteral("Tampilkan Penerimaan Barang"), 111, QStringLiteral("BuktiTLPB"),
                  QStringLiteral("BuktiTLPB"), QStringLiteral("Data Penerimaan Barang") + of, false);
    // Notes and returns point back at the invoice, so these two links go by the invoice's number
    // instead.
    AddLinkedList("ActionShowTSJ", QStringLiteral("Tampilkan Surat Jalan"), 112, bukti, bukti, QString(), false);
    AddLinkedList("ActionShowTRBeli", QStringLiteral("Tampilkan Retur Pembelian"), 213, bukti, bukti, QString(), false);
}

void TFormqoAPTBeli::GetSQL(QStringList& SQL)
{
    // Void invoices are included, which is what gives the Void column its use.
    SQL = QStringList{TDBTBeli::BuildListSql(false)};
}
