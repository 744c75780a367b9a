/*
 * Sets up the list window of quotations and decides in which mode a picked one opens. The
 * constructor gives the shared list base the statement class, the entry window, the grid columns,
 * the slip's statements and the linked lists. After that GetSQL supplies the grid's rows, and
 * PrepareOpen, handed over as a callback, can turn an edit into viewing before the entry window
 * gets the record.
 */
#include "sales/qoARTPenawaranForm.h"

#include "foundation/qoGlobal.h"
#include "sales/qoARTPenawaranInputForm.h"

TFormqoARTPenawaran::TFormqoARTPenawaran(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                                         const QString& Name)
    : TFormqoARDocList(Owner, Global, User, MenuId, Name), DBTPenawaran(new TDBTPenawaran(this, Global))
{
    setWindowTitle(QStringLiteral("Surat Penawaran"));
    SalesDocument(DBTPenawaran, QStringLiteral("Surat Penawaran No."), QStringLiteral("RTW"));
    ListOfDocument<TFormqoARTPenawaranInput>(DBTPenawaran, &TTPenawaran::IdTPenawaran, QStringLiteral("Surat Penawaran No."),
                                             [this](TTPenawaran& Record, int& Mode) { return PrepareOpen(Record, Mode); });
    const QString money = QStringLiteral("#,##0.##");
    // The second entry of each column names a field of the statement GetSQL gives. BuktiTSO,
    // BuktiTPO and BuktiTSJ are added by BuildLinkedListSql, so they would have no source if
    // GetSQL used BuildListSql instead.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("Status"), QStringLiteral("StatusPenawaranStr"), 1, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTPenawaran"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTPenawaran"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Sales"), QStringLiteral("NmMSales"), 1, 100},
                            {QStringLiteral("Customer"), QStringLiteral("NmMCust"), 1, 120},
                            {QStringLiteral("No. Permintaan"), QStringLiteral("NoPermintaanPenawaran"), 1, 100},
                            {QStringLiteral("No. PO In"), QStringLiteral("BuktiTSO"), 1, 100},
                            {QStringLiteral("No. PO Out"), QStringLiteral("BuktiTPO"), 1, 100},
                            {QStringLiteral("No. SJ"), QStringLiteral("BuktiTSJ"), 1, 100},
                            {QStringLiteral("Netto"), QStringLiteral("Netto"), 7, 80, money},
                            {QStringLiteral("Masa Berlaku"), QStringLiteral("MasaBerlakuStr"), 1, 90},
                            {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 100},
                            {QStringLiteral("Tempat Penyerahan"), QStringLiteral("TempatPenyerahan"), 1, 120},
                            {QStringLiteral("Garansi"), QStringLiteral("GaransiStr"), 1, 100},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200}});
    SlipAlias = QStringLiteral("TPenawaran");
    // The lambda defers building the statement until the slip asks for it. Void quotations stay in
    // (false), names are joined (true) and -1 covers every id.
    SlipListSql = [this] { return DBTPenawaran->BuildListSql(false, true, -1); };
    SlipLinesSql = TDBTPenawaranD::BuildSelectSql();
    const QString bukti = QStringLiteral("BuktiTPenawaran");
    AddLinkedList("ActionShowTSO", QStringLiteral("Tampilkan PO In"), 312, bukti, bukti, QString(), true);
    AddLinkedList("ActionShowTPO", QStringLiteral("Tampilkan PO Out"), 211, bukti, bukti, QString(), false);
    AddLinkedList("ActionShowTSJ", QStringLiteral("Tampilkan Surat Jalan"), 112, bukti, bukti, QString(), false);
    AddLinkedList("ActionShowTJual", QStringLiteral("Tampilkan Invoice"), 313, bukti, bukti, QString(), false);
}

void TFormqoARTPenawaran::GetSQL(QStringList& SQL)
{
    SQL = QStringList{DBTPenawaran->BuildLinkedListSql()};
}

bool TFormqoARTPenawaran::PrepareOpen(TTPenawaran& Record, int& Mode)
{
    QString message;
    // A void quotation short-circuits past CheckInUse, so message is still empty when
    // OpenForViewing gets it; otherwise it holds whatever CheckInUse left there. Modes other than
    // 2 pass through unchanged.
    if (Mode == 2 && (Record.Void || DBTPenawaran->CheckInUse(Record.IdTPenawaran, Record.BuktiTPenawaran, true, message)))
        OpenForViewing(Mode, message);
    // Opening is never refused here: a blocked edit still goes ahead, in the mode left by
    // OpenForViewing.
    return true;
}
