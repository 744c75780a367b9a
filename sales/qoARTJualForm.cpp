/*
 * Shows the sales invoices in a list window, opens them for entry and prints them. The constructor
 * configures the shared list base: the entry window to open, the columns, the rules for used
 * invoices, the stock hook and the links to related documents. GetSQL and PrintRecord both take
 * the joined statement of TDBTJual, so the columns named here must exist there. Printing opens its
 * data step by step and raises the print count only after output succeeded.
 */
#include "sales/qoARTJualForm.h"

#include "foundation/qoGlobal.h"
#include "sales/qoARTJualInputForm.h"

TFormqoARTJual::TFormqoARTJual(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                               const QString& Name)
    : TFormqoDocList(Owner, Global, User, MenuId, Name), DBTJual(new TDBTJual(this, Global))
{
    setWindowTitle(QStringLiteral("Invoice"));
    LogJenisTrans = TDBTJual::JenisTrans;
    // A void or posted invoice opens for viewing; one a later document uses only for a user
    // without the re-edit right, or who answers No (Yes edits it within its limits).
    ListOfDocument<TFormqoARTJualInput>(DBTJual, &TTJual::IdTJual, QStringLiteral("Invoice No."),
                                        EditUsedAfterQuestion(DBTJual, &TTJual::IdTJual, &TTJual::BuktiTJual));
    // The field names are columns of the joined list that GetSQL asks for; several, such as
    // BuktiTSJ and Saldo, do not exist in the table itself. Void has a column because void
    // invoices are listed with the others.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 40},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTJual"), 1, 125},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTJual"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 120},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 160},
                            {QStringLiteral("No. SJ"), QStringLiteral("BuktiTSJ"), 1, 125},
                            {QStringLiteral("No. PO Cust"), QStringLiteral("BuktiTSO"), 1, 125},
                            {QStringLiteral("No. Penawaran"), QStringLiteral("BuktiTPenawaran"), 1, 125},
                            {QStringLiteral("No. Permintaan"), QStringLiteral("NoPermintaanPenawaran"), 1, 125},
                            {QStringLiteral("No. Kuitansi"), QStringLiteral("NoKuitansi"), 1, 125},
                            {QStringLiteral("No. Faktur Pajak"), QStringLiteral("NoFakturPajak"), 1, 125},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 100, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 100, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 120},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    // Void refuses a posted invoice or one a live receipt, return or correction names; Delete
    // also one a void one names.
    InUseRules(DBTJual);
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 5;
    DefaultOrderFieldIdx = 1;
    // The receipt's logo on the slip's second page.
    SlipLogoObjects << QStringLiteral("ImageLogoKuitansi");
    // Without a delivery note the invoice moved the stock itself: the hook reads which.
    UnpostStock = [this](int Id) {
        // The hook receives just an id, so the invoice is read first: its stored IdTSJ decides
        // whether the item positions move back, and its number and date go into the card. If the
        // read fails the result is false and no stock is touched.
        TTJual record;
        return DBTJual->GetById(Id, record) && DBTJual->UnpostStock(record);
    };
    const QString of = QStringLiteral(" untuk Invoice ");
    AddLinkedList("ActionShowTPenawaran", QStringLiteral("Tampilkan Penawaran"), 311, QStringLiteral("BuktiTPenawaran"),
                  QStringLiteral("BuktiTPenawaran"), QStringLiteral("Data Penawaran") + of, true);
    AddLinkedList("ActionShowTSO", QStringLiteral("Tampilkan PO In"), 312, QStringLiteral("BuktiTSO"),
                  QStringLiteral("BuktiTSO"), QStringLiteral("Data PO In") + of, false);
    AddLinkedList("ActionShowTSJ", QStringLiteral("Tampilkan Surat Jalan"), 112, QStringLiteral("BuktiTSJ"),
                  QStringLiteral("BuktiTSJ"), QStringLiteral("Data Surat Jalan") + of, false);
    // This link and the next match on the invoice's own number, because goods receipts and returns
    // are made from the invoice. The three above match on the number of the source document that
    // the invoice row carries.
    AddLinkedList("ActionShowTLPB", QStringLiteral("Tampilkan Penerimaan Barang"), 111, QStringLiteral("BuktiTJual"),
                  QStringLiteral("BuktiTJual"), QString(), true);
    AddLinkedList("ActionShowTRJual", QStringLiteral("Tampilkan Retur Penjualan"), 314, QStringLiteral("BuktiTJual"),
                  QStringLiteral("BuktiTJual"), QString(), false);
}

void TFormqoARTJual::GetSQL(QStringList& SQL)
{
    QString list;
    // Void invoices are asked for too, and no single id is set. The joined form is needed for the
    // names, the source numbers and Saldo.
    DBTJual->BuildListSql(false, true, -1, list);
    SQL.clear();
    SQL << list;
}

QString TFormqoARTJual::InvoiceFileName(const QString& Bukti, const QDateTime& At)
{
    return SlipFileName(QStringLiteral("Invoice_"), Bukti, At);
}

QString TFormqoARTJual::KuitansiFileName(const QString& NoKuitansi, const QDateTime& At)
{
    return SlipFileName(QStringLiteral("Kuitansi_"), NoKuitansi, At);
}

void TFormqoARTJual::PrintRecord(int Mode)
{
    const int id = CurrentField(QStringLiteral("IdTJual")).AsInteger();
    // An id of 0 or less names no invoice, so the print ends before any query is opened.
    if (id <= 0)
        return;
    QString list;
    if (!DBTJual->BuildListSql(false, true, -1, list))
        return;
    // The receiving bank account first: a slip without it would name no account to pay into.
    if (!OpenSlipBankAccount(QStringLiteral("IdMRekInComp")))
        return;
    // The slip is restricted to this id, with the stored lines beside the header. The customer's
    // two addresses are added through a join of their own.
    if (!OpenSlipQueries(QStringLiteral("TJual"), list, TDBTJualD::BuildSelectSql(), id,
                         QStringLiteral("MCust.AlamatSurat, MCust.AlamatGudang, "),
                         QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (TJual.IdMCust = MCust.IdMCust)\n"))) {
        // The bank account query was opened just before, so this exit closes it again.
        QuerySettingInfo->Close();
        return;
    }
    bool printed = false;
    if (Mode == 2) {
        // Taken once, so that both workbooks of one export carry the same time in their names.
        const QDateTime now = QDateTime::currentDateTime();
        const QString bukti = QueryMaster->FieldByName(QStringLiteral("BuktiTJual")).AsString();
        const QString kuitansi = QueryMaster->FieldByName(QStringLiteral("NoKuitansi")).AsString();
        // The invoice is named by its own number and the receipt by NoKuitansi, so the two files
        // stay apart even though they come from one record.
        printed = ExportSlipsToExcel({{QStringLiteral("SlipTJual"), InvoiceFileName(bukti, now)},
                                      {QStringLiteral("SlipTJual_Kuitansi"), KuitansiFileName(kuitansi, now), false}});
    } else {
        printed = PrintSlipReport(Mode, QStringLiteral("TJual"));
    }
    // A print that was cancelled or failed must not count. The entry window hands CountPrint to
    // UsedOrPrintedActivity when it logs a save, so a wrong count would also reach the log.
    if (printed)
        CountPrint(QStringLiteral("qoARTJual"), QStringLiteral("IdTJual"), id, TDBTJual::JenisTrans);
}
