/*
 * Builds the queries behind purchase orders and their lines, and ties the order table's columns to
 * TTPO. kSide names the documents that take from an order and feeds the list, the detail and the
 * open quantities alike, so a change there reaches all three. A single order is read through the
 * same joined list that fills the picker, with the calling document's code and id passed along
 * into the realisation. The line class supplies column names and values as two texts that have to
 * match by position.
 */
#include "purchasing/qoAPTPO.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoRealisation.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"

namespace {

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

const QString kAlias = QStringLiteral("TPO");

// The purchase order's side of the realisation: goods receipts, and purchases made without
// one.
const TqoOrderSide kSide{"qoAPTPO", "qoAPTPOD", "TPO", "TPOD", "IdTPO", "IdTPOD",
                         {{"IPB", "TLPB", "qoINTLPB", "qoINTLPBD", "IdTLPB", ""},
                          {"PBL", "TBeli", "qoAPTBeli", "qoAPTBeliD", "IdTBeli", " AND m.IdTLPB = 0"}}};

// An outer join, so an order whose supplier row is missing still appears in the list;
// kSupplierNames turns the nulls into empty texts.
QString supplierJoin(const QString& A)
{
    return QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (%1.IdMSup = MSup.IdMSup)\n").arg(A);
}

// Begins with a comma, so it can only follow another column, and it needs supplierJoin in the same
// query for the alias MSup.
const QString kSupplierNames = QStringLiteral(
    ", Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as NmMSup\n");

}  // namespace

// ---- header ------------------------------------------------------------------------------

TDBTPO::TDBTPO(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoAPTPO", .Alias = "TPO", .IdField = "IdTPO",
                     .KodeField = "BuktiTPO", .Noun = "PO Out", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"/PO-QAV/", "TglTPO", "PO Out %1 sudah diposting.",
                     TqoNumbering::CounterFirstRomanMonth},
                    &TTPO::IdTPO, &TTPO::BuktiTPO)
{
}

QList<TqoColumn<TTPO>> TDBTPO::Columns() const
{
    using R = TTPO;
    // The key IdTPO is not among these columns; the constructor hands it to the base separately. A
    // new field of TTPO needs an entry here to be tied to its column.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTPO"), &R::BuktiTPO),
                               Day(QStringLiteral("TglTPO"), &R::TglTPO),
                               Col(QStringLiteral("IdTSO"), &R::IdTSO),
                               Col(QStringLiteral("IdTPenawaran"), &R::IdTPenawaran),
                               Col(QStringLiteral("IdMSup"), &R::IdMSup),
                               Col(QStringLiteral("CP"), &R::CP),
                               Col(QStringLiteral("NoRef"), &R::NoRef),
                               Col(QStringLiteral("DeliveryTime"), &R::DeliveryTime),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo)} +
           AmountColumns() + DocTailColumns();
}

QList<TqoInUse> TDBTPO::InUse() const
{
    // %1 stands for the order's number and %2 for that of the document using it. Purchases are
    // named here without the condition kSide puts on them, that they were made without a receipt.
    const QString used = QStringLiteral("PO Out %1 sudah pernah digunakan pada transaksi ");
    return {Referrer(QStringLiteral("qoINTLPB"), QStringLiteral("BuktiTLPB"),
                     used + QStringLiteral("penerimaan barang %2.")),
            Referrer(QStringLiteral("qoAPTBeli"), QStringLiteral("BuktiTBeli"),
                     used + QStringLiteral("pembelian %2."))};
}

// ---- the list, the detail, the reads, the picker -------------------------------------------

bool TDBTPO::BuildListSql(bool ExcludeVoid, bool Joined, int IdTPO, const QString& Code,
                          int IdCalling, QString& SQL) const
{
    QString orders;
    if (ExcludeVoid)
        orders += QStringLiteral("  AND TPO.Void = 0\n");
    // -1 and not 0 stands for all orders: an id of 0 restricts the list to id 0 instead of opening
    // it to every order.
    if (IdTPO != -1)
        orders += QStringLiteral("  AND TPO.IdTPO = ") + SqlInt(IdTPO) + u'\n';
    // The plain form ignores Code and IdCalling and has no computed columns, so a condition on
    // IsTerealisasi or a supplier name needs Joined.
    if (!Joined) {
        SQL = QStringLiteral("SELECT TPO.*\nFROM qoAPTPO TPO\nWHERE TPO.Hapus = 0\n") + orders;
        return true;
    }
    // An order without a sales order or quotation gets an empty number and the date 1 January 2000
    // in place of nulls, so that date stands for "none" and is not a real one.
    SQL = QStringLiteral("SELECT TPO.*\n, ") +
          qoRealisation::RealisedByLines(kSide, Code, IdCalling) +
          QStringLiteral(
              " as IsTerealisasi\n"
              ", Coalesce(TSO.BuktiTSO, '') as BuktiTSO\n"
              ", Coalesce(TSO.TglTSO, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglTSO\n"
              ", Coalesce(TPenawaran.BuktiTPenawaran, '') as BuktiTPenawaran\n"
              ", Coalesce(TPenawaran.TglTPenawaran, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as "
              "TglTPenawaran\n") +
          kSupplierNames + CurrencyNamesSql() +
          QStringLiteral(", CONCAT(TPO.DeliveryTime, ' days') as DeliveryTimeStr\n, ") +
          CaraBayarStrSql(kAlias, QStringLiteral("Cash"), QStringLiteral(" days"), false) +
          QStringLiteral(" as CaraBayarStr\n"
                         "FROM qoAPTPO TPO\n"
                         "LEFT OUTER JOIN qoARTSO TSO ON (TPO.IdTSO = TSO.IdTSO)\n"
                         "LEFT OUTER JOIN qoARTPenawaran TPenawaran ON (TPO.IdTPenawaran = "
                         "TPenawaran.IdTPenawaran)\n") +
          supplierJoin(kAlias) + CurrencyJoinSql(kAlias) + QStringLiteral("WHERE TPO.Hapus = 0\n") +
          orders;
    return true;
}

bool TDBTPO::BuildDetailSql(QString& SQL) const
{
    // Cleared first, so a caller that gets false holds an empty text and not an earlier query.
    SQL.clear();
    // Table names of their own: the list's may be open in a picker meanwhile.
    TqoQuery q(nullptr, Global->Connection);
    const QString prefix = QStringLiteral("tempTPOMasterDetail_");
    // Temporary tables exist only on the connection that made them, so the query returned here has
    // to run on Global->Connection too.
    if (!BuildTempTables(q, qoRealisation::TakenTempTables(kSide, prefix)))
        return false;
    // A line nothing was taken from has no row in the joined tables; Coalesce makes that a
    // quantity of 0.
    SQL = QStringLiteral("SELECT TPOD.*, TPO.BuktiTPO, TPO.TglTPO, TPO.DeliveryTime, TPO.Void\n"
                         ", Coalesce(TLPB.Qty, 0) as QtyLPB, Coalesce(TBeli.Qty, 0) as QtyBeli\n") +
          kSupplierNames + ItemNamesSql() +
          QStringLiteral("FROM qoAPTPOD TPOD\n"
                         "INNER JOIN qoAPTPO TPO ON (TPOD.IdTPO = TPO.IdTPO)\n") +
          qoRealisation::TakenJoins(kSide, prefix, QString(), 0) +
          supplierJoin(kAlias) + ItemJoinsSql(QStringLiteral("TPOD")) +
          QStringLiteral("WHERE TPO.Hapus = 0\n");
    return true;
}

bool TDBTPO::GetById(int IdTPO, TTPO& Record)
{
    QString list;
    // Void orders are included, and with an empty code and id 0 no document is left out, so
    // IsTerealisasi reflects all that was taken from the order.
    return BuildListSql(false, true, IdTPO, QString(), 0, list) &&
           ReadListed(list, idIs(IdTPO), QString(), Record);
}

bool TDBTPO::GetByBukti(const QString& Bukti, const QString& Code, TTPO& Record,
                        const QString& Extra, int IdCalling)
{
    // The number names at most one live order: its id restricts what the list sums.
    const int id = GetIdByKode(Bukti);
    QString list;
    // An id of 0 means that no live order has this number, and the method ends before a list is
    // built.
    return id != 0 && BuildListSql(false, true, id, Code, IdCalling, list) &&
           ReadListed(list, QStringLiteral("BuktiTPO = ") + SqlStr(Bukti), Extra, Record);
}

void TDBTPO::SetupBrowse(TFormqoBrowse& B) const
{
    // The query is put together when the picker loads and not here, so the realisation is current
    // and leaves out the document that opened it. Void orders are excluded from the picker, though
    // GetByBukti still finds them when their number is typed.
    RebuildBeforeLoad(B, [this](const QString& Code, int IdCalling, QString& SQL) {
        return BuildListSql(true, true, -1, Code, IdCalling, SQL);
    });
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTPO", 100, 1},
                      {"Tanggal", "TglTPO", 80, 9},
                      {"Supplier", "NmMSup", 120, 1},
                      {"No. PO In", "BuktiTSO", 100, 1},
                      {"No. Penawaran", "BuktiTPenawaran", 100, 1},
                      {"Ref.", "NoRef", 100, 1},
                      {"Mata Uang", "KdMCurrency", 80, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Delivery Time", "DeliveryTimeStr", 80, 1},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTPOD::TDBTPOD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoAPTPOD"), QStringLiteral("IdTPOD"),
                  QStringLiteral("IdTPO"))
{
}

QString TDBTPOD::BuildSelectSql()
{
    return QStringLiteral("SELECT TPOD.*, 0 as IsNew\n") + ItemNamesSql() +
           QStringLiteral("FROM qoAPTPOD TPOD\n") + ItemJoinsSql(QStringLiteral("TPOD"));
}

QString TDBTPOD::BuildSaldoSql(const QString& Code, int IdCalling)
{
    // Uses the same kSide as the list, so an order's IsTerealisasi and the open quantities of its
    // lines are counted from the same documents.
    return qoRealisation::OpenLinesSql(kSide, ItemNamesSql(), ItemJoinsSql(QStringLiteral("TPOD")), Code, IdCalling);
}

void TDBTPOD::DefineFields(TqoMemDataSet& Lines)
{
    DefinePricedLineFields(Lines, QStringLiteral("IdTPOD"), {"IdTPO", "IdTSOD", "IdTPenawaranD", "IdMBrg", "Qty"});
}

QString TDBTPOD::LineColumns() const
{
    // LineValues must return its values in exactly this order, because columns and values are
    // matched by position only. A column added here needs its value at the same place there.
    return QStringLiteral("IdTSOD, IdTPenawaranD, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal");
}

QString TDBTPOD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    // Four whole numbers first, then four amounts, as LineColumns lists them. The split is by
    // type: ids and quantity go through IntAt, while price, discounts and subtotal need CurrAt to
    // keep their decimals.
    QStringList v;
    for (const char* id : {"IdTSOD", "IdTPenawaranD", "IdMBrg", "Qty"})
        v << IntAt(Lines, Row, L(id));
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
        v << CurrAt(Lines, Row, L(money));
    return v.join(QStringLiteral(", "));
}
