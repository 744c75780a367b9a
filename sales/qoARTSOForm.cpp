/*
 * Fills the sales order list and decides how a chosen order opens. The constructor gives the base
 * list the data object, the columns, the slip's statements and the links to neighbouring
 * documents. GetSQL and the slip both draw on TDBTSO::BuildListSql with the same arguments, so
 * they cover the same orders. PrepareOpen may turn a requested edit into viewing before the entry
 * window gets its mode.
 */
#include "sales/qoARTSOForm.h"

#include "foundation/qoGlobal.h"
#include "platform/ui/qoDialogService.h"
#include "sales/qoARTSOInputForm.h"

TFormqoARTSO::TFormqoARTSO(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
    : TFormqoARDocList(Owner, Global, User, MenuId, Name), DBTSO(new TDBTSO(this, Global))
{
    setWindowTitle(QStringLiteral("PO In / PO Dari Customer"));
    SalesDocument(DBTSO, QStringLiteral("PO In No."), QStringLiteral("RSO"));
    ListOfDocument<TFormqoARTSOInput>(DBTSO, &TTSO::IdTSO, QStringLiteral("PO In No."),
                                      [this](TTSO& Record, int& Mode) { return PrepareOpen(Record, Mode); });
    // IsTerealisasi, the masters' names, the quotation's number and the three Str columns exist
    // only in the joined form of the list, so GetSQL must go on asking for that form.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("Realisasi"), QStringLiteral("IsTerealisasi"), 2, 70},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTSO"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTSO"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 100},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 120},
                            {QStringLiteral("No. Penawaran"), QStringLiteral("BuktiTPenawaran"), 1, 100},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Delivery Time"), QStringLiteral("DeliveryTimeStr"), 1, 90},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Tempat Penyerahan"), QStringLiteral("TempatPenyerahan"), 1, 120},
                            {QStringLiteral("Garansi"), QStringLiteral("GaransiStr"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    SlipAlias = QStringLiteral("TSO");
    // Built each time it is called, not once here; a failed build gives an empty statement.
    SlipListSql = [this] {
        QString list;
        return DBTSO->BuildListSql(false, true, -1, QString(), 0, list) ? list : QString();
    };
    SlipLinesSql = TDBTSOD::BuildSelectSql();
    const QString bukti = QStringLiteral("BuktiTSO");
    AddLinkedList("ActionShowTPenawaran", QStringLiteral("Tampilkan Penawaran"), 311, QStringLiteral("BuktiTPenawaran"),
                  QStringLiteral("BuktiTPenawaran"), QStringLiteral("Data Penawaran untuk PO In "), true);
    AddLinkedList("ActionShowTPO", QStringLiteral("Tampilkan PO Out"), 211, bukti, bukti, QString(), false);
    AddLinkedList("ActionShowTSJ", QStringLiteral("Tampilkan Surat Jalan"), 112, bukti, bukti, QString(), false);
    AddLinkedList("ActionShowTJual", QStringLiteral("Tampilkan Invoice"), 313, bukti, bukti, QString(), false);
}

void TFormqoARTSO::GetSQL(QStringList& SQL)
{
    QString list;
    // Void orders stay in, -1 takes every order, and with no calling document every delivery and
    // invoice counts towards the realisation.
    DBTSO->BuildListSql(false, true, -1, QString(), 0, list);
    SQL = QStringList{list};
}

// Only an edit (Mode 2) is screened. The result is true in every case; a refused edit shows in
// Mode alone.
bool TFormqoARTSO::PrepareOpen(TTSO& Record, int& Mode)
{
    QString message;
    if (Mode != 2)
        return true;
    if (Record.Void || DBTSO->CheckPosted(Record.IdTSO, Record.BuktiTSO, message)) {
        Mode = 3;
    } else if (DBTSO->CheckInUse(Record.IdTSO, Record.BuktiTSO, true, message)) {
        // The right is tested first, so a user without it is never asked and goes straight to
        // viewing.
        if (!DBUser->CanReedit(ActiveUser, MenuId) ||
            this->Global->Confirm(message + QStringLiteral(" Dilanjutkan ?")) == TqoDialogService::No)
            OpenForViewing(Mode, message);
    }
    return true;
}
