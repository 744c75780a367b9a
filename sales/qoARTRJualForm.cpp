/*
 * Builds the list window of sales returns: its columns, the rules for opening, voiding and
 * deleting, the jumps to the source documents and the printed slip. One TDBTRJual object serves
 * the opening check, the in-use rules and the stock hook. The grid and the slip both read the
 * joined TDBTRJual::BuildListSql with void returns kept, so a column named here must be one that
 * select delivers. Printing goes in a fixed order: bank account, queries, report, print count.
 */
#include "sales/qoARTRJualForm.h"

#include "foundation/qoGlobal.h"
#include "sales/qoARTRJualInputForm.h"

// The table object has this window as its QObject parent, so Qt deletes it along with the window.
TFormqoARTRJual::TFormqoARTRJual(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                 const QString& Name)
    : TFormqoDocList(Owner, Global, User, MenuId, Name), DBTRJual(new TDBTRJual(this, Global))
{
    setWindowTitle(QStringLiteral("Retur Penjualan"));
    LogJenisTrans = TDBTRJual::JenisTrans;
    // A void or posted return, or one a receipt or a correction names, opens for viewing.
    ListOfDocument<TFormqoARTRJualInput>(DBTRJual, &TTRJual::IdTRJual, QStringLiteral("Retur Penjualan No."),
                                         ViewWhenInUse(DBTRJual, &TTRJual::IdTRJual, &TTRJual::BuktiTRJual));
    // NmMSales, NmMCust, BuktiTLPB, BuktiTJual, Saldo and CaraBayarStr are no fields of TTRJual;
    // they are there because GetSQL asks for the joined list.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTRJual"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTRJual"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 100},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 120},
                            {QStringLiteral("No. LPB"), QStringLiteral("BuktiTLPB"), 1, 100},
                            {QStringLiteral("No. Invoice"), QStringLiteral("BuktiTJual"), 1, 100},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    // Void refuses a posted return or one a live receipt or correction names; Delete also one
    // a void one names.
    InUseRules(DBTRJual);
    OfferDocumentActions(1, 5);
    // Without a goods receipt the return took the goods in itself: the hook reads which.
    UnpostStoredStock<TTRJual>(DBTRJual);
    const QString of = QStringLiteral(" untuk Retur Penjualan ");
    AddLinkedList("ActionShowTLPB", QStringLiteral("Tampilkan Penerimaan Barang"), 111, QStringLiteral("BuktiTLPB"),
                  QStringLiteral("BuktiTLPB"), QStringLiteral("Data Penerimaan Barang") + of, true);
    AddLinkedList("ActionShowTJual", QStringLiteral("Tampilkan Invoice"), 313, QStringLiteral("BuktiTJual"),
                  QStringLiteral("BuktiTJual"), QStringLiteral("Data Invoice") + of, false);
}

void TFormqoARTRJual::GetSQL(QStringList& SQL)
{
    SQL.clear();
    SQL << TDBTRJual::BuildListSql(false, true);
}

void TFormqoARTRJual::PrintRecord(int Mode)
{
    // An id of 0 or less names no stored return, so nothing is opened or counted.
    const int id = CurrentField(QStringLiteral("IdTRJual")).AsInteger();
    if (id <= 0)
        return;
    // The receiving bank account, as the slip's settings data.
    if (!OpenSlipBankAccount(QStringLiteral("IdMRekInComp")))
        return;
    // The extra column and the join belong together: MCust.AlamatSurat needs the alias the join
    // brings in. Being a left join, it keeps the return's row even if the customer row is missing.
    if (!OpenSlipQueries(QStringLiteral("TRJual"), TDBTRJual::BuildListSql(false, true), TDBTRJualD::BuildSelectSql(), id,
                         QStringLiteral("MCust.AlamatSurat, "),
                         QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (TRJual.IdMCust = MCust.IdMCust)\n"))) {
        // The bank account was opened before this step failed, so its query is closed on the way
        // out.
        QuerySettingInfo->Close();
        return;
    }
    // A report that did not come out leaves the print count as it was.
    if (PrintSlipReport(Mode, QStringLiteral("TRJual")))
        CountPrint(QStringLiteral("qoARTRJual"), QStringLiteral("IdTRJual"), id, TDBTRJual::JenisTrans);
}
