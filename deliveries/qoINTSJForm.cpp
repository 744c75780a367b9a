/*
 * Lists the delivery notes and starts what can be done with one: opening it, voiding, closing or
 * re-opening, printing, and jumping to related documents. The constructor does nearly all the work
 * by handing the base list its columns, rules and callbacks, which then go through the shared
 * DBTSJ. Opening a row runs a callback that may turn an edit into a viewing before the input form
 * appears. GetSQL and PrintRecord build the same list query, so a slip is drawn from the columns
 * the list shows, with the addresses added.
 */
#include "deliveries/qoINTSJForm.h"

#include "foundation/qoGlobal.h"
#include "deliveries/qoINTSJInputForm.h"
#include "platform/ui/qoDialogService.h"

TFormqoINTSJ::TFormqoINTSJ(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                           const QString& Name)
    : TFormqoINDocList(Owner, Global, User, MenuId, Name), DBTSJ(new TDBTSJ(this, Global))
{
    setWindowTitle(QStringLiteral("Surat Jalan"));
    LogJenisTrans = TDBTSJ::JenisTrans;
    // A closed, void or posted note opens for viewing; one drawn into a later document only
    // for a user without the re-edit right, or who answers No.
    ListOf<TFormqoINTSJInput>(DBTSJ, &TTSJ::IdTSJ, QStringLiteral("Surat Jalan No."), [this](TTSJ& Record, int& Mode) {
        // Modes other than 2 pass unchanged, so the lookups below cost nothing for them. The
        // callback ends with true in every case: it refuses nothing and changes at most the mode
        // the note opens in.
        if (Mode != 2)
            return true;
        QString message;
        if (Record.StatusTSJ == 1 || Record.Void || DBTSJ->CheckPosted(Record.IdTSJ, Record.BuktiTSJ, message)) {
            Mode = 3;
        } else if (DBTSJ->CheckInUse(Record.IdTSJ, Record.BuktiTSJ, true, message)) {
            // The right is tested before the question, so a user without it is not asked and goes
            // straight to viewing. A user with the right sees the in-use message as a question,
            // and a No leads to the same viewing.
            if (!DBUser->CanReedit(ActiveUser, this->MenuId) ||
                this->Global->Confirm(message + QStringLiteral(" Dilanjutkan ?")) == TqoDialogService::No)
                OpenForViewing(Mode, message);
        }
        return true;
    });
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 40},
                            {QStringLiteral("Realisasi"), QStringLiteral("IsTerealisasi"), 2, 60},
                            {QStringLiteral("Tutup"), QStringLiteral("IsTutup"), 2, 45},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTSJ"), 1, 125},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTSJ"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Jenis"), QStringLiteral("JenisTSJStr"), 1, 90},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 120},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 160},
                            {QStringLiteral("No. Invoice"), QStringLiteral("BuktiTJual"), 1, 125},
                            {QStringLiteral("No. PO Cust"), QStringLiteral("BuktiTSO"), 1, 125},
                            {QStringLiteral("No. Penawaran"), QStringLiteral("BuktiTPenawaran"), 1, 125},
                            {QStringLiteral("Supplier"), QStringLiteral("NmMSup"), 1, 160},
                            {QStringLiteral("No. Retur Beli"), QStringLiteral("BuktiTRBeli"), 1, 125},
                            {QStringLiteral("No. Beli"), QStringLiteral("BuktiTBeli"), 1, 125},
                            {QStringLiteral("No. LPB Kembali"), QStringLiteral("BuktiTLPB"), 1, 125},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    InUseRules(DBTSJ);
    AllowVoid = true;
    AllowPrint = true;
    AllowSaveToExcel = true;
    // Positions in the column list above, which counted from zero give 3 for the note's number and
    // 7 for the customer. A column inserted before them shifts both, so these numbers must move
    // with it.
    DefaultFilterFieldIdx1 = 3;
    DefaultFilterFieldIdx2 = 7;
    DefaultOrderFieldIdx = 3;
    // The callback gets an id alone, so a blank record carrying that id is enough to call the
    // stock reversal.
    UnpostStock = [this](int Id) {
        TTSJ record;
        record.IdTSJ = Id;
        return DBTSJ->UnpostStock(record);
    };
    // One callback serves both actions: Close true runs Tutup, false runs Buka, and each gets the
    // current user's id.
    AddCloseActions(QStringLiteral("Tutup SJ"), QStringLiteral("Buka SJ"), [this](int Id, bool Close) {
        return Close ? DBTSJ->Tutup(Id, ActiveUser.IdMUser) : DBTSJ->Buka(Id, ActiveUser.IdMUser);
    });
    const QString of = QStringLiteral(" untuk Surat Jalan ");
    // Each link names the column that joins the two lists. Quotation, customer order and purchase
    // go by their own number held in the note's row; invoice, purchase return and goods received
    // back go by the note's number BuktiTSJ.
    AddLinkedList("ActionShowTPenawaran", QStringLiteral("Tampilkan Penawaran"), 311, QStringLiteral("BuktiTPenawaran"),
                  QStringLiteral("BuktiTPenawaran"), QStringLiteral("Data Penawaran") + of, true);
    AddLinkedList("ActionShowTSO", QStringLiteral("Tampilkan PO Customer"), 312, QStringLiteral("BuktiTSO"),
                  QStringLiteral("BuktiTSO"), QStringLiteral("Data PO In") + of, false);
    AddLinkedList("ActionShowTJual", QStringLiteral("Tampilkan Invoice"), 313, QStringLiteral("BuktiTSJ"),
                  QStringLiteral("BuktiTSJ"), QString(), false);
    AddLinkedList("ActionShowTBeli", QStringLiteral("Tampilkan Pembelian"), 212, QStringLiteral("BuktiTBeli"),
                  QStringLiteral("BuktiTBeli"), QStringLiteral("Data Pembelian") + of, true);
    AddLinkedList("ActionShowTRBeli", QStringLiteral("Tampilkan Retur Pembelian"), 213, QStringLiteral("BuktiTSJ"),
                  QStringLiteral("BuktiTSJ"), QString(), false);
    AddLinkedList("ActionShowTLPB", QStringLiteral("Tampilkan Penerimaan Barang Kembali"), 111,
                  QStringLiteral("BuktiTSJ"), QStringLiteral("BuktiTSJ"), QString(), true);
}

void TFormqoINTSJ::GetSQL(QStringList& SQL)
{
    QString list;
    DBTSJ->BuildListSql(false, false, true, QDate(), QString(), 0, -1, list);
    SQL.clear();
    SQL << list;
}

QString TFormqoINTSJ::ExcelFileName(const QString& Bukti, const QDateTime& At)
{
    return SlipFileName(QStringLiteral("SJ_"), Bukti, At);
}

void TFormqoINTSJ::PrintRecord(int Mode)
{
    // With no current note the id is not positive, and the method ends before a query is built.
    const int id = CurrentField(QStringLiteral("IdTSJ")).AsInteger();
    if (id <= 0)
        return;
    QString list, lines;
    if (!DBTSJ->BuildListSql(false, false, true, QDate(), QString(), 0, -1, list))
        return;
    TDBTSJD::BuildSelectSql(lines);
    // The warehouse and mailing addresses are not taken from the list query but added here with
    // their joins. The joins use the alias TSJ, so the list query must keep that name; being outer
    // joins, they keep a note that lacks a customer or a supplier.
    if (!OpenSlipQueries(QStringLiteral("TSJ"), list, lines, id, QStringLiteral("MCust.AlamatGudang, MSup.AlamatSurat, "),
                         QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (TSJ.IdMCust = MCust.IdMCust)\n"
                                        "LEFT OUTER JOIN qoAPMSup MSup ON (TSJ.IdMSup = MSup.IdMSup)\n")))
        return;
    // Mode 2 writes the Excel slip under the proposed file name; other modes are passed on to the
    // report, which tells them apart.
    const bool printed =
        Mode == 2 ? ExportSlipToExcel(QStringLiteral("SlipTSJ"),
                                      ExcelFileName(CurrentField(QStringLiteral("BuktiTSJ")).AsString(),
                                                    QDateTime::currentDateTime()))
                  : PrintSlipReport(Mode, QStringLiteral("TSJ"));
    // Counted after success alone, so a failed or abandoned slip leaves the note's print count as
    // it was.
    if (printed)
        CountPrint(QStringLiteral("qoINTSJ"), QStringLiteral("IdTSJ"), id, TDBTSJ::JenisTrans);
}
