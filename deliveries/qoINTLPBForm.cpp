/*
 * Sets up the list of goods receipts on top of the shared document list. The constructor hands the
 * base its columns, the rule for opening a receipt and the callbacks for stock, closing and linked
 * lists. GetSQL supplies the rows, and PrintRecord builds the slip for the current row from that
 * same list select plus the line select. MayClose then keeps one kind of receipt out of closing by
 * hand.
 */
#include "deliveries/qoINTLPBForm.h"

#include "foundation/qoGlobal.h"
#include "deliveries/qoINTLPBInputForm.h"

TFormqoINTLPB::TFormqoINTLPB(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                             const QString& Name)
    : TFormqoINDocList(Owner, Global, User, MenuId, Name), DBTLPB(new TDBTLPB(this, Global))
{
    setWindowTitle(QStringLiteral("Penerimaan Barang"));
    LogJenisTrans = TDBTLPB::JenisTrans;
    // A closed or void receipt, or one posted or drawn into a later document, opens for
    // viewing, also from Edit.
    ListOf<TFormqoINTLPBInput>(DBTLPB, &TTLPB::IdTLPB, QStringLiteral("Penerimaan Barang No."),
                               [this](TTLPB& Record, int& Mode) {
                                   QString message;
                                   // Mode 2 is editing. The tests stop at the first that holds, so
                                   // CheckInUse runs only for a receipt neither closed nor void,
                                   // and message stays empty for those two.
                                   if (Mode == 2 && (Record.StatusTLPB == 1 || Record.Void ||
                                                     DBTLPB->CheckInUse(Record.IdTLPB, Record.BuktiTLPB, 1, message)))
                                       OpenForViewing(Mode, message);
                                   // True lets the form open in either case; only the mode
                                   // differs.
                                   return true;
                               });
    // The field names must match columns of the select in GetSQL, and the positions are used again
    // by the default filter and order below.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 40},
                            {QStringLiteral("Realisasi"), QStringLiteral("IsTerealisasi"), 2, 60},
                            {QStringLiteral("Tutup"), QStringLiteral("IsTutup"), 2, 45},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTLPB"), 1, 125},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTLPB"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Jenis"), QStringLiteral("JenisTLPBStr"), 1, 90},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 160},
                            {QStringLiteral("No. Pembelian"), QStringLiteral("BuktiTBeli"), 1, 125},
                            {QStringLiteral("No. PO Sup"), QStringLiteral("BuktiTPO"), 1, 125},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 120},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 160},
                            {QStringLiteral("No. Retur Jual"), QStringLiteral("BuktiTRJual"), 1, 125},
                            {QStringLiteral("No. Invoice"), QStringLiteral("BuktiTJual"), 1, 125},
                            {QStringLiteral("No. SJ"), QStringLiteral("BuktiTSJ"), 1, 125},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    InUseRules(DBTLPB);
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    // Counted from 0, column 3 is BuktiTLPB and column 6 is NmMSup. Putting a column in front of
    // them means raising these numbers too.
    DefaultFilterFieldIdx1 = 3;
    DefaultFilterFieldIdx2 = 6;
    DefaultOrderFieldIdx = 3;
    // Only the id is filled in before the record goes to UnpostStock; its other fields keep their
    // defaults.
    UnpostStock = [this](int Id) {
        TTLPB record;
        record.IdTLPB = Id;
        return DBTLPB->UnpostStock(record);
    };
    AddCloseActions(QStringLiteral("Tutup LPB"), QStringLiteral("Buka LPB"), [this](int Id, bool Close) {
        return Close ? DBTLPB->Tutup(Id, ActiveUser.IdMUser) : DBTLPB->Buka(Id, ActiveUser.IdMUser);
    });
    // The order, invoice and lending note are found by their own number in the current row.
    // Purchases and sales returns are found the other way round, by the receipt's number
    // BuktiTLPB.
    const QString of = QStringLiteral(" untuk Penerimaan Barang ");
    AddLinkedList("ActionShowTPO", QStringLiteral("Tampilkan PO Supplier"), 211, QStringLiteral("BuktiTPO"),
                  QStringLiteral("BuktiTPO"), QStringLiteral("Data PO Out") + of, true);
    AddLinkedList("ActionShowTBeli", QStringLiteral("Tampilkan Pembelian"), 212, QStringLiteral("BuktiTLPB"),
                  QStringLiteral("BuktiTLPB"), QString(), false);
    AddLinkedList("ActionShowTJual", QStringLiteral("Tampilkan Invoice"), 313, QStringLiteral("BuktiTJual"),
                  QStringLiteral("BuktiTJual"), QStringLiteral("Data Invoice") + of, true);
    AddLinkedList("ActionShowTRJual", QStringLiteral("Tampilkan Retur Penjualan"), 314, QStringLiteral("BuktiTLPB"),
                  QStringLiteral("BuktiTLPB"), QString(), false);
    AddLinkedList("ActionShowTSJ", QStringLiteral("Tampilkan SJ Peminjaman"), 112, QStringLiteral("BuktiTSJ"),
                  QStringLiteral("BuktiTSJ"), QStringLiteral("Data Surat Jalan") + of, true);
}

void TFormqoINTLPB::GetSQL(QStringList& SQL)
{
    QString list;
    // The null date stands where the daily register passes its realisation day: the list is not
    // tied to a chosen day.
    DBTLPB->BuildListSql(false, false, true, -1, QString(), -1, true, QDate(), list);
    SQL.clear();
    SQL << list;
}

void TFormqoINTLPB::PrintRecord(int Mode)
{
    const int id = CurrentField(QStringLiteral("IdTLPB")).AsInteger();
    // With no current row there is no valid id, and nothing is printed.
    if (id <= 0)
        return;
    QString list, lines;
    // The arguments are the same as in GetSQL, so the slip's header has the columns of the list.
    // Change both calls together.
    if (!DBTLPB->BuildListSql(false, false, true, -1, QString(), -1, true, QDate(), list))
        return;
    TDBTLPBD::BuildSelectSql(lines);
    if (!OpenSlipQueries(QStringLiteral("TLPB"), list, lines, id))
        return;
    // The print counter goes up only when the report returns true, so a slip that was not produced
    // is not counted.
    if (PrintSlipReport(Mode, QStringLiteral("TLPB")))
        CountPrint(QStringLiteral("qoINTLPB"), QStringLiteral("IdTLPB"), id, TDBTLPB::JenisTrans);
}

bool TFormqoINTLPB::MayClose()
{
    return CurrentField(QStringLiteral("JenisTLPB")).AsInteger() != 2;
}
