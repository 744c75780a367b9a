/*
 * Stores purchase returns and their lines, and builds the queries that list, detail and pick them.
 * TDBTRBeli handles the header: its columns, the documents that block changes, the stock movement
 * and the check on returned quantities. TDBTRBeliD describes the lines as the entry window edits
 * them and as they are written. The delivery note id steers much of this: when it is set, the note
 * has moved the goods, and lines are weighed against the note before the purchase. CheckReturnable
 * needs the lines already written, as it reads them from the database.
 */
#include "purchasing/qoAPTRBeli.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoReturnRefusal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"
#include "sales/qoARStockCard.h"

namespace {

// Treats the bytes as Latin-1, so it suits the plain table and column names used here but not
// UTF-8 text with other characters.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

const QString kAlias = QStringLiteral("TRBeli");

// The number and date of a source document (Alias), '' and 1 January 2000 when none.
QString sourceColumns(const char* Alias, const char* Doc)
{
    // The arguments TSJ and TSJ give BuktiTSJ and TglTSJ read from alias TSJ. The text starts with
    // a comma and so can only follow another select column. QString::arg replaces only a percent
    // sign followed by a digit, which leaves the date format %Y-%m-%d intact.
    const QString a = L(Alias), d = L(Doc);
    return QStringLiteral(", Coalesce(%1.Bukti%2, '') as Bukti%2, Coalesce(%1.Tgl%2, STR_TO_DATE('2000-1-1', "
                          "'%Y-%m-%d')) as Tgl%2\n")
        .arg(a, d);
}

// What the live payments settled of the return of the outer row: they carry a return as a
// negative amount, so the figure is positive. Read per row: a temporary table would be
// shared by two lists open at once on the connection.
const QString kPaid = QStringLiteral(
    "Coalesce((SELECT -1 * Sum(d.Jml) FROM qoAPTBHutDI d INNER JOIN qoAPTBHut m ON (d.IdTBHut = m.IdTBHut) "
    "WHERE d.JenisTRef = 'R' AND d.IdTRef = TRBeli.IdTRBeli AND m.Hapus = 0 AND m.Void = 0), 0)");

// The outer join below keeps a return whose supplier row is missing, and Coalesce turns its names
// into empty strings instead of NULL.
const QString kSupplierNames =
    QStringLiteral(", Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as NmMSup\n");
const QString kSupplierJoin = QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (TRBeli.IdMSup = MSup.IdMSup)\n");

}  // namespace

const QString TDBTRBeli::JenisTrans = QStringLiteral("PRB");

// ---- header ------------------------------------------------------------------------------

TDBTRBeli::TDBTRBeli(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoAPTRBeli", .Alias = "TRBeli", .IdField = "IdTRBeli", .KodeField = "BuktiTRBeli",
                     .Noun = "retur pembelian", .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"RB/", "TglTRBeli", "Retur pembelian %1 sudah diposting.", TqoNumbering::Monthly},
                    &TTRBeli::IdTRBeli, &TTRBeli::BuktiTRBeli)
{
}

// The key IdTRBeli is not among these columns; the constructor passes it separately. Amounts and
// the closing document columns come from the shared helpers.
QList<TqoColumn<TTRBeli>> TDBTRBeli::Columns() const
{
    using R = TTRBeli;
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTRBeli"), &R::BuktiTRBeli),
                               Day(QStringLiteral("TglTRBeli"), &R::TglTRBeli),
                               Col(QStringLiteral("IdTSJ"), &R::IdTSJ),
                               Col(QStringLiteral("IdTBeli"), &R::IdTBeli),
                               Col(QStringLiteral("IdMSup"), &R::IdMSup),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo)} +
           AmountColumns() + DocTailColumns();
}

QList<TqoInUse> TDBTRBeli::InUse() const
{
    // Here %1 is the number of the return, and the %2 added at the end is that of the document
    // using it.
    const QString used = QStringLiteral("Retur pembelian %1 sudah pernah digunakan pada transaksi ");
    const auto throughLines = [&](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                                  const char* What) {
        // IdTRef is meaningful only together with JenisTRef. Id 7 may belong to a return and to
        // another kind of document at once, so without the 'R' test an unrelated payment could
        // block the return.
        return LineReferrer(L(Lines), L(Header), L(Id), L(Bukti),
                            QStringLiteral("d.IdTRef = %1 and d.JenisTRef = 'R'"), used + L(What) + QStringLiteral(" %2."));
    };
    return {throughLines("qoAPTBHutDI", "qoAPTBHut", "IdTBHut", "BuktiTBHut", "detail pembayaran hutang supplier"),
            throughLines("qoAPTKorHutD", "qoAPTKorHut", "IdTKorHut", "BuktiTKorHut", "detail CN/DN hutang supplier")};
}

// ---- stock hooks -------------------------------------------------------------------------

TARStockCard TDBTRBeli::stockCard(const TTRBeli& R) const
{
    // Sign is -1 because a return takes goods out: 5 pieces returned count as -5. The designated
    // initializers must keep the order in which TARStockCard declares its members, or this does
    // not compile.
    return {.JenisTrans = JenisTrans, .LineTable = QStringLiteral("qoAPTRBeliD"), .HeaderKey = QStringLiteral("IdTRBeli"),
            .LineKey = QStringLiteral("IdTRBeliD"), .Id = R.IdTRBeli, .IdTransRef = R.IdTSJ, .Bukti = R.BuktiTRBeli,
            .Tgl = R.TglTRBeli, .TglUpdate = R.TglUpdate, .DiscP = R.DiscP, .PPNP = R.PPNP, .Sign = -1};
}

// A delivery note has sent the goods out already.
bool TDBTRBeli::PostStock(const TTRBeli& R)
{
    // The last argument tells that a delivery note has moved the quantity already. Without it,
    // goods sent with a note would leave the stock twice.
    return PostARStock(*this, Global, stockCard(R), R.IdTSJ != 0);
}

// Card and flag are derived as in PostStock, so R must carry the same IdTSJ as when it was posted.
// Otherwise a quantity would come back that never left here, or one that did leave would stay out.
bool TDBTRBeli::UnpostStock(const TTRBeli& R)
{
    return UnpostARStock(*this, Global, stockCard(R), R.IdTSJ != 0);
}

// A refusal is not a false result: it comes back through Message, while false means a lock or the
// read failed. Callers have to look at both. For example, a note line of 10 with 3 received, 2
// invoiced and 1 returned elsewhere has 4 left, so returning 5 is refused. A line linked to both
// note and purchase is weighed against the note only, since the purchase condition asks for IdTSJD
// = 0.
bool TDBTRBeli::CheckReturnable(const TTRBeli& R, QString& Message)
{
    Message.clear();
    // A line drawn from a delivery note counts against the note's line, less what goods
    // receipts and invoices took of it; one drawn from the purchase only against the
    // purchase's line, of which only returns take (what TDBTBeliD::BuildOpenSql leaves open).
    const qoReturn::TSide side{
        QStringLiteral("qoAPTRBeliD"),
        QStringLiteral("qoAPTRBeli"),
        QStringLiteral("IdTRBeli"),
        QStringLiteral("IdTRBeliD"),
        {{QStringLiteral("IdTSJD"), QStringLiteral("qoINTSJD"), QStringLiteral("IdTSJ"), QStringLiteral("IdTSJD <> 0"),
          QStringLiteral(" + Coalesce((SELECT Sum(x.Qty) FROM qoINTLPBD x INNER JOIN qoINTLPB m ON (x.IdTLPB = m.IdTLPB) "
                         "WHERE x.IdTSJD = s.IdTSJD AND m.Hapus = 0 AND m.Void = 0), 0)"
                         " + Coalesce((SELECT Sum(x.Qty) FROM qoARTJualD x INNER JOIN qoARTJual m ON (x.IdTJual = m.IdTJual) "
                         "WHERE x.IdTSJD = s.IdTSJD AND m.Hapus = 0 AND m.Void = 0), 0)")},
         {QStringLiteral("IdTBeliD"), QStringLiteral("qoAPTBeliD"), QStringLiteral("IdTBeli"),
          QStringLiteral("IdTSJD = 0 AND IdTBeliD <> 0"), QString()}}};
    // Two returns of one source weigh what it has left one after the other.
    if (R.IdTSJ != 0 && !Global->Connection->LockName(qoReturn::SourceLockName(QStringLiteral("qoINTSJ"), R.IdTSJ)))
        return false;
    // The note is locked before the purchase in each save, so two returns sharing both sources
    // cannot each hold the lock the other waits for. An id of 0 means no such source and needs no
    // lock.
    if (R.IdTBeli != 0 && !Global->Connection->LockName(qoReturn::SourceLockName(QStringLiteral("qoAPTBeli"), R.IdTBeli)))
        return false;
    // The query runs only after the locks are held; read earlier, the remaining quantity could
    // miss a return being saved at the same moment.
    TqoQuery q(nullptr, Global->Connection);
    return qoReturn::Refusal(q, side, R.IdTRBeli, {R.IdTSJ, R.IdTBeli}, Message);
}

// ---- the list, the detail, the reads, the picker -------------------------------------------

QString TDBTRBeli::BuildListSql(bool ExcludeVoid, bool Joined)
{
    // This goes at the very end of either query, behind the WHERE clause, which is why it begins
    // with AND.
    const QString voidRows = ExcludeVoid ? QStringLiteral("  AND TRBeli.Void = 0\n") : QString();
    if (!Joined)
        return QStringLiteral("SELECT TRBeli.*\nFROM qoAPTRBeli TRBeli\nWHERE TRBeli.Hapus = 0\n") + voidRows;
    // The payment subquery appears twice because a select column cannot refer to the alias
    // JmlBayar beside it. With a Netto of 500 and live payment lines adding up to -200, JmlBayar
    // is 200 and Saldo is 300. The outer joins keep typed returns that have neither note nor
    // purchase.
    return QStringLiteral("SELECT TRBeli.*\n") + sourceColumns("TSJ", "TSJ") + sourceColumns("TBeli", "TBeli") +
           kSupplierNames + CurrencyNamesSql() + QStringLiteral(", ") +
           CaraBayarStrSql(kAlias, QStringLiteral("Cash"), QStringLiteral(" days"), false) +
           QStringLiteral(" as CaraBayarStr\n, ") + kPaid + QStringLiteral(" as JmlBayar\n, TRBeli.Netto - ") + kPaid +
           QStringLiteral(" as Saldo\n"
                          "FROM qoAPTRBeli TRBeli\n"
                          "LEFT OUTER JOIN qoINTSJ TSJ ON (TRBeli.IdTSJ = TSJ.IdTSJ)\n"
                          "LEFT OUTER JOIN qoAPTBeli TBeli ON (TRBeli.IdTBeli = TBeli.IdTBeli)\n") +
           kSupplierJoin + CurrencyJoinSql(kAlias) + QStringLiteral("WHERE TRBeli.Hapus = 0\n") + voidRows;
}

// Despite the outer join, a line without its header drops out, because Hapus is then NULL and
// fails the last condition. Lines of void returns stay in, with Void selected so that callers can
// filter on it.
QString TDBTRBeli::BuildDetailSql()
{
    return QStringLiteral("SELECT TRBeliD.*, TRBeli.BuktiTRBeli, TRBeli.TglTRBeli, TRBeli.Void\n") + kSupplierNames +
           CurrencyNamesSql() + ItemNamesSql() +
           QStringLiteral("FROM qoAPTRBeliD TRBeliD\n"
                          "LEFT OUTER JOIN qoAPTRBeli TRBeli ON (TRBeliD.IdTRBeli = TRBeli.IdTRBeli)\n") +
           kSupplierJoin + CurrencyJoinSql(kAlias) + ItemJoinsSql(QStringLiteral("TRBeliD")) +
           QStringLiteral("WHERE TRBeli.Hapus = 0\n");
}

bool TDBTRBeli::GetById(int IdTRBeli, TTRBeli& Record)
{
    return GetByIdWhere(IdTRBeli, QString(), Record);
}

// Reading through the list query gives the record the list's view of it, so a return marked Hapus
// is not found even by its id.
bool TDBTRBeli::GetByIdWhere(int IdTRBeli, const QString& Extra, TTRBeli& Record)
{
    return ReadListed(BuildListSql(false, true), idIs(IdTRBeli), Extra, Record);
}

void TDBTRBeli::SetupBrowse(TFormqoBrowse& B) const
{
    // Wrapping the list as a derived table turns computed columns such as Saldo and CaraBayarStr
    // into ordinary ones that outer conditions can name. Keeping the alias TRBeli lets conditions
    // written with that prefix work here too. Void returns are left out of the picker.
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TRBeli");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTRBeli", 100, 1},
                      {"Tanggal", "TglTRBeli", 80, 9},
                      {"Supplier", "NmMSup", 120, 1},
                      {"No. SJ", "BuktiTSJ", 100, 1},
                      {"No. Beli", "BuktiTBeli", 100, 1},
                      {"Mata Uang", "KdMCurrency", 60, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Saldo", "Saldo", 80, 7},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTRBeliD::TDBTRBeliD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoAPTRBeliD"), QStringLiteral("IdTRBeliD"),
                  QStringLiteral("IdTRBeli"))
{
}

// IsNew is a constant 0 here, while a fresh TTRBeliD has 1, which tells loaded lines from those
// added in the window.
QString TDBTRBeliD::BuildSelectSql()
{
    return QStringLiteral("SELECT TRBeliD.*, 0 as IsNew\n") + ItemNamesSql() + QStringLiteral("FROM qoAPTRBeliD TRBeliD\n") +
           ItemJoinsSql(QStringLiteral("TRBeliD"));
}

void TDBTRBeliD::DefineFields(TqoMemDataSet& Lines)
{
    // The cost fields are added because lines are written back from this data set. Without them,
    // LineValues would have no stored cost to return and an edit would lose it.
    DefinePricedLineFields(Lines, QStringLiteral("IdTRBeliD"), {"IdTRBeli", "IdTSJD", "IdTBeliD", "IdMBrg", "Qty"});
    for (const char* money : {"HPP", "HPPTotal"})
        Lines.AddField(L(money), TqoFieldKind::Currency);
}

QString TDBTRBeliD::LineColumns() const
{
    // The order is a contract with LineValues: the four integer columns first, then price,
    // discounts, subtotal and the two costs. A column added in one place has to be added at the
    // same position in the other.
    return QStringLiteral("IdTSJD, IdTBeliD, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal, HPP, HPPTotal");
}

QString TDBTRBeliD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    // Only the leading integer columns are named; the price and cost values after them come from
    // CostedLineValues.
    return CostedLineValues(Lines, Row, {"IdTSJD", "IdTBeliD", "IdMBrg", "Qty"});
}
