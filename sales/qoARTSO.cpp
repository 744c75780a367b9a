/*
 * Supplies the SQL, the single reads and the picker for sales orders, and carries order lines
 * between a data set and TTSOD. What has been taken of an order is worked out in SQL from kSide,
 * which the list, the detail and the open lines share, so a change there reaches all three. The
 * single reads run through getListed and the joined list, restricted to one order. For storing
 * lines, LineColumns and LineValues must agree in number and order.
 */
#include "sales/qoARTSO.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoRealisation.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"

namespace {

// QStringLiteral takes literals only, so the names that LineValues loops over as char pointers are
// converted here.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Handed to the helpers that write SQL fragments. The statements below also spell TSO out, so the
// two have to change together.
const QString kAlias = QStringLiteral("TSO");

// The sales order's side of the realisation: delivery notes, and invoices made without one.
const TqoOrderSide kSide{"qoARTSO", "qoARTSOD", "TSO", "TSOD", "IdTSO", "IdTSOD",
                         {{"ISJ", "TSJ", "qoINTSJ", "qoINTSJD", "IdTSJ", ""},
                          {"RJL", "TJual", "qoARTJual", "qoARTJualD", "IdTJual", " AND m.IdTSJ = 0"}}};

}  // namespace

// ---- header ------------------------------------------------------------------------------

TDBTSO::TDBTSO(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoARTSO", .Alias = "TSO", .IdField = "IdTSO",
                     .KodeField = "BuktiTSO", .Noun = "PO In", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"SO/", "TglTSO", "PO In %1 sudah diposting."}, &TTSO::IdTSO,
                    &TTSO::BuktiTSO)
{
}

QList<TqoColumn<TTSO>> TDBTSO::Columns() const
{
    using R = TTSO;
    // Pairs each column name with its TTSO member. The amounts and the closing document columns
    // are appended by AmountColumns and DocTailColumns, so they are not to be repeated here.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTSO"), &R::BuktiTSO),
                               Day(QStringLiteral("TglTSO"), &R::TglTSO),
                               Col(QStringLiteral("IdTPenawaran"), &R::IdTPenawaran),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales),
                               Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager),
                               Col(QStringLiteral("IdMCust"), &R::IdMCust),
                               Col(QStringLiteral("DeliveryTime"), &R::DeliveryTime),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo),
                               Col(QStringLiteral("CaraBayarKeterangan"),
                                   &R::CaraBayarKeterangan),
                               Col(QStringLiteral("TempatPenyerahan"), &R::TempatPenyerahan),
                               Col(QStringLiteral("GaransiValue"), &R::GaransiValue),
                               Col(QStringLiteral("GaransiJangkaWaktu"), &R::GaransiJangkaWaktu),
} +
           AmountColumns() + DocTailColumns();
}

QList<TqoInUse> TDBTSO::InUse() const
{
    // The %1 and %2 stay unfilled here; by the wording they are the order's number and that of the
    // document using it. A purchase order (qoAPTPO) makes an order used but is not in kSide, so it
    // does not count towards its realisation.
    const QString used = QStringLiteral("PO In %1 sudah pernah digunakan pada transaksi ");
    return {Referrer(QStringLiteral("qoINTSJ"), QStringLiteral("BuktiTSJ"),
                     used + QStringLiteral("surat jalan %2.")),
            Referrer(QStringLiteral("qoAPTPO"), QStringLiteral("BuktiTPO"),
                     used + QStringLiteral("PO Out %2.")),
            Referrer(QStringLiteral("qoARTJual"), QStringLiteral("BuktiTJual"),
                     used + QStringLiteral("invoice %2."))};
}

// ---- the list, the detail, the reads, the picker -------------------------------------------

bool TDBTSO::BuildListSql(bool ExcludeVoid, bool Joined, int IdTSO, const QString& Code,
                          int IdCalling, QString& SQL) const
{
    SQL.clear();
    QString orders;
    if (ExcludeVoid)
        orders += QStringLiteral("  AND TSO.Void = 0\n");
    // All orders are asked for with -1, not 0: an id of 0 is a real filter and does not open up
    // the whole table.
    if (IdTSO != -1)
        orders += QStringLiteral("  AND TSO.IdTSO = ") + SqlInt(IdTSO) + u'\n';
    // The plain form computes no realisation, so Code and IdCalling have no effect on it.
    if (!Joined) {
        SQL = QStringLiteral("SELECT TSO.*\nFROM qoARTSO TSO\nWHERE TSO.Hapus = 0\n") + orders;
        return true;
    }
    // An order with lines of 10 and 5 is thus realised once 15 are taken, even as 12 and 3. The
    // quotation is joined by a left join: without one the order still appears, with an empty
    // number and the date 2000-1-1 in place of NULL.
    SQL = QStringLiteral(
              "SELECT TSO.*\n"
              // Realised once the order's whole quantity is covered, its lines taken together.
              ", ") +
          qoRealisation::RealisedByTotals(kSide, Code, IdCalling) +
          QStringLiteral(
              " as IsTerealisasi\n"
              ", Coalesce(TPenawaran.BuktiTPenawaran, '') as BuktiTPenawaran\n"
              ", Coalesce(TPenawaran.TglTPenawaran, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as "
              "TglTPenawaran\n") +
          SalesMasterNamesSql() + CurrencyNamesSql() +
          QStringLiteral(", CONCAT(TSO.DeliveryTime, ' hari') as DeliveryTimeStr\n, ") +
          CaraBayarStrSql(kAlias) + QStringLiteral(" as CaraBayarStr\n, ") +
          GaransiStrSql(kAlias, DecimalTextSql(QStringLiteral("TSO.GaransiValue")), false) +
          QStringLiteral(" as GaransiStr\n"
                         "FROM qoARTSO TSO\n"
                         "LEFT OUTER JOIN qoARTPenawaran TPenawaran ON (TSO.IdTPenawaran = "
                         "TPenawaran.IdTPenawaran)\n") +
          SalesMasterJoinsSql(kAlias) + CurrencyJoinSql(kAlias) +
          QStringLiteral("WHERE TSO.Hapus = 0\n") + orders;
    return true;
}

bool TDBTSO::BuildDetailSql(QString& SQL) const
{
    SQL.clear();
    // Two table names of their own: the list's tables may be open in a picker meanwhile.
    TqoQuery q(nullptr, Global->Connection);
    const QString prefix = QStringLiteral("tempTSOMasterDetail_");
    // The select returned below reads these tables, so they must be built first, and it must run
    // on the same connection, as MySQL shows a temporary table only to the session that made it.
    // On failure SQL stays empty.
    if (!BuildTempTables(q, qoRealisation::TakenTempTables(kSide, prefix)))
        return false;
    // Coalesce turns a line nobody has taken into 0. QtyJual covers only invoices without a
    // delivery note, by kSide's IdTSJ = 0: of 10 ordered, 6 delivered and then invoiced from that
    // note give QtySJ 6 and QtyJual 0, so nothing counts twice. Void orders are included, with
    // Void as a column to filter on.
    SQL = QStringLiteral("SELECT TSOD.*, TSO.BuktiTSO, TSO.TglTSO, TSO.DeliveryTime, TSO.Void\n"
                         ", Coalesce(TSJ.Qty, 0) as QtySJ, Coalesce(TJual.Qty, 0) as QtyJual\n") +
          SalesMasterNamesSql() + ItemNamesSql() +
          QStringLiteral(
              "FROM qoARTSOD TSOD\n"
              "INNER JOIN qoARTSO TSO ON (TSOD.IdTSO = TSO.IdTSO)\n") +
          qoRealisation::TakenJoins(kSide, prefix, QString(), 0) + SalesMasterJoinsSql(kAlias) + ItemJoinsSql(QStringLiteral("TSOD")) +
          QStringLiteral("WHERE TSO.Hapus = 0\n");
    return true;
}

// Common end of the single reads: builds the joined list for one order and lets ReadListed pick
// the row by Condition and Extra. A failed build gives false.
bool TDBTSO::getListed(const QString& Condition, int IdTSO, const QString& Code, int IdCalling,
                       const QString& Extra, TTSO& Record)
{
    QString list;
    // Void orders are kept, so that a caller can still read one and see that it is void.
    if (!BuildListSql(false, true, IdTSO, Code, IdCalling, list))
        return false;
    return ReadListed(list, Condition, Extra, Record);
}

bool TDBTSO::GetById(int IdTSO, TTSO& Record)
{
    // An empty Code and an id of 0 stand for no calling document.
    return GetByIdWhere(IdTSO, QString(), 0, QString(), Record);
}

bool TDBTSO::GetByIdWhere(int IdTSO, const QString& Code, int IdCalling, const QString& Extra,
                          TTSO& Record)
{
    // The id is used twice: as the condition on the row, and inside the list to keep it from
    // summing up every order.
    return getListed(idIs(IdTSO), IdTSO, Code, IdCalling, Extra, Record);
}

bool TDBTSO::GetByBukti(const QString& Bukti, const QString& Code, int IdCalling,
                        const QString& Extra, TTSO& Record)
{
    // The number names at most one live order: its id restricts what the list sums.
    const int id = GetIdByKode(Bukti);
    // An unknown number ends here, before the costly list is built.
    if (id == 0)
        return false;
    return getListed(QStringLiteral("BuktiTSO = ") + SqlStr(Bukti), id, Code, IdCalling, Extra,
                     Record);
}

void TDBTSO::SetupBrowse(TFormqoBrowse& B) const
{
    // The select is made anew for each load, because IsTerealisasi depends on the calling
    // document. The lambda keeps this, so the table object must outlive the browse window's use of
    // it. Void orders are left out of the choice.
    RebuildBeforeLoad(B, [this](const QString& Code, int IdCalling, QString& SQL) {
        return BuildListSql(true, true, -1, Code, IdCalling, SQL);
    });
    // The width stands before the column's type number here, the other way round from the
    // SetColumns list of the sales return window.
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTSO", 100, 1},
                      {"Tanggal", "TglTSO", 80, 9},
                      {"Sales", "NmMSales", 120, 1},
                      {"Customer", "NmMCust", 120, 1},
                      {"No. Penawaran", "BuktiTPenawaran", 100, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Delivery Time", "DeliveryTimeStr", 80, 1},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Tempat Penyerahan", "TempatPenyerahan", 120, 1},
                      {"Garansi", "GaransiStr", 100, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTSOD::TDBTSOD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTSOD"), QStringLiteral("IdTSOD"),
                  QStringLiteral("IdTSO"))
{
}

QString TDBTSOD::BuildSelectSql()
{
    // The constant IsNew 0 marks rows that come from the table. There is no WHERE clause, so a
    // caller has to add its own.
    return QStringLiteral("SELECT TSOD.*, 0 as IsNew\n") + ItemNamesSql() +
           QStringLiteral("FROM qoARTSOD TSOD\n") + ItemJoinsSql(QStringLiteral("TSOD"));
}

QString TDBTSOD::BuildSaldoSql(const QString& Code, int IdCalling)
{
    // Built on the same kSide as the list, so the open quantities and IsTerealisasi count the same
    // documents.
    return qoRealisation::OpenLinesSql(kSide, ItemNamesSql(), ItemJoinsSql(QStringLiteral("TSOD")), Code, IdCalling);
}

void TDBTSOD::DefineFields(TqoMemDataSet& Lines)
{
    // ReadLine and WriteLine look fields up by name, so a column added to them must be declared
    // here or by DefinePricedLineFields.
    DefinePricedLineFields(Lines, QStringLiteral("IdTSOD"), {"IdTSO", "IdTPenawaranD", "IdMBrg", "Qty"});
}

void TDBTSOD::ReadLine(TqoMemDataSet& G, TTSOD& R)
{
    // Reads the current row of G. The line's own id and its order's id are not copied.
    R.IdTPenawaranD = int(G.FieldByName(QStringLiteral("IdTPenawaranD")).AsInteger());
    R.IdMBrg = int(G.FieldByName(QStringLiteral("IdMBrg")).AsInteger());
    R.Qty = int(G.FieldByName(QStringLiteral("Qty")).AsInteger());
    // Money crosses as Currency's raw value in both directions, so nothing is rounded on the way.
    // A plain Currency(x) would take the raw number for the amount itself.
    R.HrgStn = Currency::fromRaw(G.FieldByName(QStringLiteral("HrgStn")).AsCurrency());
    R.DiscP = Currency::fromRaw(G.FieldByName(QStringLiteral("DiscP")).AsCurrency());
    R.DiscV = Currency::fromRaw(G.FieldByName(QStringLiteral("DiscV")).AsCurrency());
    R.SubTotal = Currency::fromRaw(G.FieldByName(QStringLiteral("SubTotal")).AsCurrency());
    R.IsNew = int(G.FieldByName(QStringLiteral("IsNew")).AsInteger());
    R.KdMBrg = G.FieldByName(QStringLiteral("KdMBrg")).AsString();
    R.NmMBrg = G.FieldByName(QStringLiteral("NmMBrg")).AsString();
    R.KdMStn = G.FieldByName(QStringLiteral("KdMStn")).AsString();
    R.NmMStn = G.FieldByName(QStringLiteral("NmMStn")).AsString();
}

void TDBTSOD::WriteLine(TqoMemDataSet& G, const TTSOD& R)
{
    // Counterpart of ReadLine, with the same twelve fields. IdTSOD and IdTSO are not written, so
    // the row keeps its identity; a field added to one method belongs in the other too.
    G.FieldByName(QStringLiteral("IdTPenawaranD")).SetAsInteger(R.IdTPenawaranD);
    G.FieldByName(QStringLiteral("IdMBrg")).SetAsInteger(R.IdMBrg);
    G.FieldByName(QStringLiteral("Qty")).SetAsInteger(R.Qty);
    G.FieldByName(QStringLiteral("HrgStn")).SetAsCurrency(R.HrgStn.raw());
    G.FieldByName(QStringLiteral("DiscP")).SetAsCurrency(R.DiscP.raw());
    G.FieldByName(QStringLiteral("DiscV")).SetAsCurrency(R.DiscV.raw());
    G.FieldByName(QStringLiteral("SubTotal")).SetAsCurrency(R.SubTotal.raw());
    G.FieldByName(QStringLiteral("IsNew")).SetAsInteger(R.IsNew);
    G.FieldByName(QStringLiteral("KdMBrg")).SetAsString(R.KdMBrg);
    G.FieldByName(QStringLiteral("NmMBrg")).SetAsString(R.NmMBrg);
    G.FieldByName(QStringLiteral("KdMStn")).SetAsString(R.KdMStn);
    G.FieldByName(QStringLiteral("NmMStn")).SetAsString(R.NmMStn);
}

QString TDBTSOD::LineColumns() const
{
    // The two id columns are missing on purpose of this list: the base got their names in the
    // constructor.
    return QStringLiteral("IdTPenawaranD, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal");
}

QString TDBTSOD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    QStringList v;
    // Values pair with LineColumns by position: three whole numbers here and four amounts below
    // make its seven columns. A column put in the middle of one list must go to the same place in
    // the other, or amounts land in the wrong column.
    for (const char* id : {"IdTPenawaranD", "IdMBrg", "Qty"})
        v << IntAt(Lines, Row, L(id));
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
        v << CurrAt(Lines, Row, L(money));
    return v.join(QStringLiteral(", "));
}
