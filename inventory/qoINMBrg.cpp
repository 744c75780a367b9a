/*
 * Builds the SQL that reads and writes items and works out their stock, cost and movements. The
 * item methods supply columns, lists, code drawing and in-use checks to the table base class. The
 * stock position methods go through posBlocks, which describes each source of stock as a block;
 * the callers then join the blocks into one union or sum. A posted month's kept figures can
 * replace the older documents, and WriteStockClosing makes them from the same blocks. Quantities
 * of open receipts and notes are reduced by what later documents consumed, read inline or from
 * temporary tables on the shared connection, so a statement naming such tables must run there
 * before they are rebuilt.
 */
#include "inventory/qoINMBrg.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <iterator>

#include "forms/qoBrowseForm.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoRowSource.h"
#include "foundation/query/qoTempTable.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINTSABrg.h"

namespace {
const QString kTable = QStringLiteral("qoINMBrg");

// The row filter handed to the base class. Mode 1 keeps stocked items and mode 2 the items without
// stock; another mode gives an empty text. listSql spells the same rule again with its own alias,
// so the two have to change together.
QString scopeOf(int Mode)
{
    return Mode == 1 ? QStringLiteral("HasStock = 1")
                     : Mode == 2 ? QStringLiteral("HasStock = 0") : QString();
}

// The documents whose lines name an item, in the order they are asked: line table, header
// table, header key, number column, and how the message names the document.
struct TBrgUse {
    const char* Lines;
    const char* Header;
    const char* Key;
    const char* Bukti;
    const char* Caption;
};

// InUse turns each row into one query. A document kind whose lines name items but which has no row
// here does not stop the deletion of its items.
const TBrgUse kUses[] = {
    {"qoINTLPBD", "qoINTLPB", "IdTLPB", "BuktiTLPB", "penerimaan barang"},
    {"qoINTSJD", "qoINTSJ", "IdTSJ", "BuktiTSJ", "surat jalan"},
    {"qoINTPenyesuaianD", "qoINTPenyesuaian", "IdTPenyesuaian", "BuktiTPenyesuaian",
     "penyesuaian stock"},
    {"qoAPTPOD", "qoAPTPO", "IdTPO", "BuktiTPO", "PO Out"},
    {"qoAPTBeliD", "qoAPTBeli", "IdTBeli", "BuktiTBeli", "pembelian"},
    {"qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "BuktiTRBeli", "retur pembelian"},
    {"qoARTPenawaranD", "qoARTPenawaran", "IdTPenawaran", "BuktiTPenawaran", "penawaran harga"},
    {"qoARTSOD", "qoARTSO", "IdTSO", "BuktiTSO", "PO In"},
    {"qoARTJualD", "qoARTJual", "IdTJual", "BuktiTJual", "invoice"},
    {"qoARTRJualD", "qoARTRJual", "IdTRJual", "BuktiTRJual", "retur penjualan"},
};
}  // namespace

// WriteRow compares it with the trimmed, upper-cased code and barcode of the record, so this text
// has to stay in upper case or the comparison can no longer match.
const QString TDBMBrg::AutoKode = QStringLiteral("<AUTO GENERATE>");

// ExecQuery is a query of its own on the connection the table uses. MySQL keeps temporary tables
// per connection, so what ExecQuery builds can be read by the other queries here, while its
// statements do not go through this table's own row set.
TDBMBrg::TDBMBrg(QObject* Owner, TqoGlobal* Global, int Mode)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "MBrg", .IdField = "IdMBrg", .KodeField = "KdMBrg",
                  .NamaField = "NmMBrg", .Scope = scopeOf(Mode), .Noun = "barang",
                  .KodeCaption = "Kode Barang"},
                 &TMBrg::IdMBrg, &TMBrg::KdMBrg, &TMBrg::NmMBrg),
      Mode(Mode),
      DBTSABrg(new TDBTSABrg(this, Global)),
      ExecQuery(new TqoQuery(this, Global->Connection))
{
}

QList<TqoColumn<TMBrg>> TDBMBrg::Columns() const
{
    using R = TMBrg;
    // What the mode does not keep is written as 0 (or empty), whatever the record holds.
    const auto blankIf = [](bool Blank, TqoColumn<R> C) {
        // Only Write is replaced; the rest of the column stays as Col made it. The constant is
        // worked out once, when the column list is built: an empty SQL text for TipeBrg, the only
        // text column among the blanked ones, and 0 for the others.
        if (Blank)
            C.Write = [zero = C.Name == QLatin1String("TipeBrg") ? SqlStr(QString())
                                                                  : QStringLiteral("0")](
                          const R&) { return zero; };
        return C;
    };
    // In mode 2 this also writes HasStock as 0, which is what keeps a saved row inside that mode's
    // own filter. Mode 1 blanks just the expense account, and in another mode the record's values
    // are written as they are.
    const bool cost = Mode == 2;
    // The unit's code and name at the end are filled from the unit join of listSql, under the
    // aliases KdMStn and NmMStn. Renaming an alias there breaks the reading here.
    return QList<TqoColumn<R>>{
               Col(QStringLiteral("KdMBrg"), &R::KdMBrg),
               Col(QStringLiteral("NmMBrg"), &R::NmMBrg),
               Col(QStringLiteral("Barcode"), &R::Barcode),
               blankIf(cost, Col(QStringLiteral("IdMStn"), &R::IdMStn)),
               blankIf(cost, Col(QStringLiteral("IdMJenisBrg"), &R::IdMJenisBrg)),
               blankIf(cost, Col(QStringLiteral("IdMKategoriBrg"), &R::IdMKategoriBrg)),
               blankIf(cost, Col(QStringLiteral("IdMMerk"), &R::IdMMerk)),
               blankIf(cost, Col(QStringLiteral("TipeBrg"), &R::TipeBrg)),
               blankIf(cost, Col(QStringLiteral("MinStock"), &R::MinStock)),
               blankIf(cost, Col(QStringLiteral("MaxStock"), &R::MaxStock)),
               blankIf(cost, Col(QStringLiteral("HasStock"), &R::HasStock)),
               blankIf(cost, Col(QStringLiteral("HasSN"), &R::HasSN)),
               blankIf(cost, Col(QStringLiteral("IdMPrkPersediaan"), &R::IdMPrkPersediaan)),
               blankIf(cost, Col(QStringLiteral("IdMPrkHPP"), &R::IdMPrkHPP)),
               blankIf(Mode == 1, Col(QStringLiteral("IdMPrkBiaya"), &R::IdMPrkBiaya))} +
           Stamps() +
           QList<TqoColumn<R>>{Col(QStringLiteral("Aktif"), &R::Aktif),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan),
                               Shown(Col(QStringLiteral("KdMStn"), &R::KdMStn)),
                               Shown(Col(QStringLiteral("NmMStn"), &R::NmMStn))};
}

QString TDBMBrg::BuildListSql(bool ActiveOnly, bool Joined) const
{
    return listSql(ActiveOnly, Joined, true, QString(), QString());
}

// Builds the item list in two shapes. Without Joined it is the bare table with the filters, and
// Accounts, MoreColumns and MoreJoins have no effect. With Joined each master is attached by an
// outer join, so an item without a unit, brand or category stays in the list and shows a dash or a
// fallback text. MoreColumns must start with a comma, because it is put straight after the last
// master column.
QString TDBMBrg::listSql(bool ActiveOnly, bool Joined, bool Accounts, const QString& MoreColumns,
                         const QString& MoreJoins) const
{
    QString condition;
    if (ActiveOnly)
        condition += QStringLiteral("   AND MBrg.Aktif = 1 \n");
    // The filters begin with AND and are placed behind the Hapus condition, which both shapes of
    // the statement end their own WHERE with.
    if (Mode == 1 || Mode == 2)
        condition += QStringLiteral("   AND MBrg.HasStock = ") + SqlInt(Mode == 1 ? 1 : 0) +
                     QStringLiteral(" \n");
    if (!Joined)
        return QStringLiteral("SELECT MBrg.* \nFROM qoINMBrg MBrg \nWHERE MBrg.Hapus = 0 \n") +
               condition;
    QString accounts = MoreColumns;
    // Each account becomes an alias made of MPrk and the word, and the column names are built from
    // that alias. For HPP the alias is MPrkHPP and the columns are KdMPrkHPP, NmMPrkHPP and
    // KdNmMPrkHPP; Browse names the last kind in its column list.
    for (const char* a : {"Persediaan", "HPP", "Biaya"}) {
        if (!Accounts)
            break;
        const QString p = QStringLiteral("MPrk") + QLatin1String(a);
        accounts += QStringLiteral(", Coalesce(%1.KdMPrk, '-') as Kd%1, "
                                   "Coalesce(%1.NmMPrk, '-') as Nm%1, "
                                   "CONCAT(Coalesce(%1.KdMPrk, ''), ' - ', "
                                   "Coalesce(%1.NmMPrk, '')) as KdNm%1")
                        .arg(p);
    }
    // The condition Periode = 0 stands in the ON part on purpose. In the WHERE part it would drop
    // the items without an account, since the outer join gives them NULL there. The word fills
    // both the alias and the item's own column, for example MPrkBiaya and MBrg.IdMPrkBiaya.
    QString joins = MoreJoins;
    for (const char* a : {"Persediaan", "HPP", "Biaya"})
        if (Accounts)
            joins += QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrk%1 ON "
                                "(MBrg.IdMPrk%1 = MPrk%1.IdMPrk AND MPrk%1.Periode = 0) \n")
                     .arg(QLatin1String(a));
    // An item without a category shows a dash when it has stock and BIAYA when it has none, as the
    // inner IF tests HasStock. The line lists repeat this rule in transItemColumns, so a change
    // here belongs there too.
    return QStringLiteral(
               "SELECT MBrg.* , cast(MBrg.TipeBrg as char(500)) as TipeBrgStr, "
               "Coalesce(MStn.KdMStn, '-') as KdMStn, Coalesce(MStn.NmMStn, '-') as NmMStn, "
               "Coalesce(MJenisBrg.KdMJenisBrg, '-') as KdMJenisBrg, "
               "Coalesce(MJenisBrg.NmMJenisBrg, '-') as NmMJenisBrg, "
               "Coalesce(MKategoriBrg.KdMKategoriBrg, IF(MBrg.HasStock, '-', 'BIAYA')) as "
               "KdMKategoriBrg, "
               "Coalesce(MKategoriBrg.NmMKategoriBrg, IF(MBrg.HasStock, '-', 'Biaya')) as "
               "NmMKategoriBrg, "
               "Coalesce(MMerk.KdMMerk, '-') as KdMMerk, Coalesce(MMerk.NmMMerk, '-') as NmMMerk") +
           accounts +
           QStringLiteral(
               " \nFROM qoINMBrg MBrg \n"
               "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn) \n"
               "LEFT OUTER JOIN qoINMJenisBrg MJenisBrg ON (MBrg.IdMJenisBrg = MJenisBrg.IdMJenisBrg) \n"
               "LEFT OUTER JOIN qoINMKategoriBrg MKategoriBrg ON "
               "(MBrg.IdMKategoriBrg = MKategoriBrg.IdMKategoriBrg) \n"
               "LEFT OUTER JOIN qoINMMerk MMerk ON (MBrg.IdMMerk = MMerk.IdMMerk) \n") +
           joins + QStringLiteral("WHERE MBrg.Hapus = 0 \n") + condition;
}

// Inactive items are included, unlike in the pickers, so that a record switched to inactive can
// still be read.
QString TDBMBrg::SelectSql() const
{
    return BuildListSql(false, true);
}

// Answers in three ways, so that a failed query is not taken for a free code. Deleted items do not
// count, which makes their codes available again. ExceptId is the item being edited, so that it
// does not collide with itself; 0 means there is none.
TqoFind TDBMBrg::FindKode(const QString& Kode, int ExceptId)
{
    QString condition = QStringLiteral("KdMBrg = ") + SqlStr(Kode) + QStringLiteral(" AND Hapus = 0");
    if (ExceptId != 0)
        condition += QStringLiteral(" AND IdMBrg <> ") + SqlInt(ExceptId);
    if (!OpenSQL(QStringLiteral("SELECT IdMBrg FROM qoINMBrg WHERE ") + condition +
                 QStringLiteral(" LIMIT 1")))
        return TqoFind::Failed;
    const bool found = !Eof();
    Close();
    return found ? TqoFind::Found : TqoFind::NotFound;
}

// The prefix is the category's code and a dash: category ABC draws codes that start with ABC-. The
// condition limits the rows looked at to items not deleted, in line with FindKode. An empty result
// is how WriteRow recognises a failure, and Message is passed on for the reason.
QString TDBMBrg::NextKode(const QString& KdMKategoriBrg, QString& Message)
{
    return DrawPrefixedNumber(kTable, QStringLiteral("KdMBrg"), KdMKategoriBrg + u'-', 5,
                              QStringLiteral("Hapus = 0"), Message);
}

QList<TqoInUse> TDBMBrg::InUse() const
{
    // An opening stock already booked by a posting keeps its item.
    QList<TqoInUse> uses{{QStringLiteral("Select IdMBrg from qoINTSABrg where (IdMBrg = %1) and "
                                         "(Qty <> 0)"),
                          QStringLiteral("Saldo awal barang %1 sudah diposting."), true}};
    // The texts here are filled twice. The call with five arguments replaces its markers in one
    // pass, so the marker put in for the fifth one survives and later takes the item id. The
    // messages keep %1 for the item and %2 for the document number found. Only Hapus is tested, so
    // a void document still holds on to its items, while a deleted one does not.
    for (const TBrgUse& u : kUses)
        uses << TqoInUse{QStringLiteral("Select m.%1 from %2 d left outer join %3 m on "
                                        "(d.%4 = m.%4) where (m.Hapus = 0) and (d.IdMBrg = %5) "
                                        "limit 1")
                             .arg(QLatin1String(u.Bukti), QLatin1String(u.Lines),
                                  QLatin1String(u.Header), QLatin1String(u.Key),
                                  QStringLiteral("%1")),
                         QStringLiteral("Barang %1 sudah pernah digunakan pada transaksi ") +
                             QLatin1String(u.Caption) + QStringLiteral(" %2.")};
    return uses;
}

// Mode is the parameter of this write and hides the member of the same name: 1 means a new row
// here, not an item with stock. A new row may first draw its code, then the base class writes it,
// and last the item gets its opening-stock row. The code has to be final before the base write,
// since the columns are written from R.
bool TDBMBrg::WriteRow(TMBrg& R, int Mode, QString& Message)
{
    if (Mode == 1 && R.KdMBrg.trimmed().toUpper() == AutoKode) {
        // The live category's code is the prefix of the drawn one.
        TqoRef kategori;
        const TqoFind found = TDBMKategoriBrg(this, Global).FindRefById(R.IdMKategoriBrg, kategori);
        if (found == TqoFind::Failed)
            return false;
        if (found == TqoFind::NotFound) {
            Message = QStringLiteral("Field %1 harus diisi.").arg(QStringLiteral("Kategori Barang"));
            return false;
        }
        const QString kode = NextKode(kategori.Kode, Message);
        if (kode.isEmpty())
            return false;
        // The barcode follows the drawn code only when it holds the automatic text as well; a
        // barcode typed by the user is kept. When the item code itself was typed, this branch is
        // not reached and the barcode is written as it stands.
        if (R.Barcode.trimmed().toUpper() == AutoKode)
            R.Barcode = kode;
        R.KdMBrg = kode;
    }
    if (!TqoTableOf::WriteRow(R, Mode, Message))
        return false;
    if (Mode != 1)
        return true;
    // Only a new item gets this row; a later save leaves the opening row alone. It comes after the
    // base write because it needs R.IdMBrg, and its result is the result of the whole write.
    TTSABrg sa;
    sa.IdMBrg = R.IdMBrg;
    CopyStamps(R, sa);
    return DBTSABrg->InsertRow(sa);
}

// Lists active items with their account columns. The field names are aliases made in listSql, so
// both have to be changed together.
TFormqoBrowse* TDBMBrg::Browse()
{
    return Lookup.Get(*this, BuildListSql(true, true),
                      {{QStringLiteral("Satuan"), QStringLiteral("NmMStn"), 1, 80},
                       {QStringLiteral("Kategori"), QStringLiteral("NmMKategoriBrg"), 1, 100},
                       {QStringLiteral("Merk"), QStringLiteral("NmMMerk"), 1, 100},
                       {QStringLiteral("Tipe"), QStringLiteral("TipeBrgStr"), 1, 200},
                       {QStringLiteral("Akun Persediaan"), QStringLiteral("KdNmMPrkPersediaan")},
                       {QStringLiteral("Akun HPP"), QStringLiteral("KdNmMPrkHPP")}});
}

// ---- Stock --------------------------------------------------------------------------------

namespace {

QString L(const char* Text)
{
    return QString::fromLatin1(Text);
}


// Starts with AND and ends with a line break, so conditions can simply be appended one after
// another. The text before the first one must therefore already hold a WHERE with a condition of
// its own.
QString andLine(const QString& Condition)
{
    return QStringLiteral("     AND ") + Condition + QStringLiteral(" \n");
}

// "AND <Column> dated up to Day" as a line; none when Day is not valid (every date counts).
QString andUpTo(const QString& Column, const QDate& Day)
{
    return Day.isValid() ? andLine(SqlUpToDay(Column, Day)) : QString();
}

// The item condition of one item; nothing for all (-1).
QString itemIs(const QString& Column, int IdMBrg)
{
    return IdMBrg == -1 ? QString() : andLine(Column + QStringLiteral(" = ") + SqlInt(IdMBrg));
}

// The item condition of the items Ids ("IN (...)"); of IdMBrg alone (or all) without them.
QString itemIn(const QString& Column, int IdMBrg, const QList<int>& Ids)
{
    if (Ids.isEmpty())
        return itemIs(Column, IdMBrg);
    QStringList ids;
    for (const int id : Ids)
        ids << SqlInt(id);
    return andLine(Column + QStringLiteral(" IN (") + ids.join(u',') + u')');
}

// The calling document left out of its own kind's block.
QString leftOut(const QString& JenisTrans, const char* Code, const QString& Column, int IdTrans)
{
    // Used when a document is being edited: with kind PBL and id 12 the purchase block gets the
    // condition TBeli.IdTBeli <> 12, so its stored lines do not count against the new ones. The
    // kind has to match first, because each document kind has its own table of ids and another
    // kind may also have a 12.
    return JenisTrans == L(Code) ? andLine(Column + QStringLiteral(" <> ") + SqlInt(IdTrans))
                                 : QString();
}

// Per (referenced document, item) the summed quantity of the lines of the live documents
// that name it in their header: what invoiced (consumed) a goods receipt or a delivery note,
// the open notes themselves, and what delivered or received an order.
struct TRemainder {
    const char* Name;  // the temporary table's name after "tempMBrg_"
    const char* Ref;   // the header's reference column
    // The text must call the lines d and the header m, since remainderLines and remainderTemp
    // write their conditions and columns with these aliases.
    const char* From;
    const char* Tgl;   // the header's date column
    // A further condition on the header m, or an empty text for none. remainderLines looks at its
    // first character, so it must not be a null pointer.
    const char* Extra;
    // The referenced document's table and status column when every statement reads the
    // remainder only for documents of that kind still open (status 0): the lines consuming
    // closed ones are left out of the table.
    const char* OpenTable = nullptr;
    const char* OpenStatus = nullptr;
    // The FROM of a read for one referenced document (its header's reference given) where the
    // server would otherwise walk the item's lines of every document first: the headers that
    // name it, through the reference's index, then their lines.
    const char* FromReferring = nullptr;
};

const TRemainder kTLPBFromTBeli{
    "GetTLPBFromTBeli", "IdTLPB",
    "FROM qoAPTBeliD d LEFT OUTER JOIN qoAPTBeli m ON (d.IdTBeli = m.IdTBeli)", "TglTBeli", "",
    "qoINTLPB", "StatusTLPB"};
const TRemainder kTLPBFromTRJual{
    "GetTLPBFromTRJual", "IdTLPB",
    "FROM qoARTRJualD d LEFT OUTER JOIN qoARTRJual m ON (d.IdTRJual = m.IdTRJual)",
    "TglTRJual", "", "qoINTLPB", "StatusTLPB"};
// Unlike the others this one does not measure consumption: it lists the open delivery notes
// themselves, per item. The blocks for returned loans use it only to test that the note a return
// refers to is still open.
const TRemainder kTSJFromTSJNew{
    "GetTSJFromTSJNew", "IdTSJ", "FROM qoINTSJD d LEFT OUTER JOIN qoINTSJ m ON (d.IdTSJ = m.IdTSJ)",
    "TglTSJ", "m.StatusTSJ = 0"};
const TRemainder kTSJFromTLPB{
    "GetTSJFromTLPB", "IdTSJ",
    "FROM qoINTLPBD d LEFT OUTER JOIN qoINTLPB m ON (d.IdTLPB = m.IdTLPB)", "TglTLPB", "",
    "qoINTSJ", "StatusTSJ", "FROM qoINTLPB m STRAIGHT_JOIN qoINTLPBD d ON (d.IdTLPB = m.IdTLPB)"};
const TRemainder kTSJFromTJual{
    "GetTSJFromTJual", "IdTSJ",
    "FROM qoARTJualD d LEFT OUTER JOIN qoARTJual m ON (d.IdTJual = m.IdTJual)", "TglTJual", "",
    "qoINTSJ", "StatusTSJ"};
const TRemainder kTSJFromTRBeli{
    "GetTSJFromTRBeli", "IdTSJ",
    "FROM qoAPTRBeli m LEFT OUTER JOIN qoAPTRBeliD d ON (m.IdTRBeli = d.IdTRBeli)", "TglTRBeli",
    "", "qoINTSJ", "StatusTSJ"};
const TRemainder kTSOFromTSJ{
    "GetTSOFromTSJ", "IdTSO", "FROM qoINTSJD d LEFT OUTER JOIN qoINTSJ m ON (d.IdTSJ = m.IdTSJ)",
    "TglTSJ", ""};
// Only invoices that name no delivery note are taken, because the note itself is already counted
// by the remainder before this one. An order of 10 with 6 delivered and those 6 invoiced through
// the note is thus reduced by 6 and not by 12.
const TRemainder kTSOFromTJual{
    "GetTSOFromTJual", "IdTSO",
    "FROM qoARTJualD d LEFT OUTER JOIN qoARTJual m ON (d.IdTJual = m.IdTJual)", "TglTJual",
    "m.IdTSJ = 0"};
const TRemainder kTPOFromTLPB{
    "GetTPOFromTLPB", "IdTPO",
    "FROM qoINTLPBD d LEFT OUTER JOIN qoINTLPB m ON (d.IdTLPB = m.IdTLPB)", "TglTLPB", ""};
// The same rule on the buying side: a purchase that names a goods receipt is left out, since the
// receipt has already reduced the order.
const TRemainder kTPOFromTBeli{
    "GetTPOFromTBeli", "IdTPO",
    "FROM qoAPTBeliD d LEFT OUTER JOIN qoAPTBeli m ON (d.IdTBeli = m.IdTBeli)", "TglTBeli",
    "m.IdTLPB = 0"};

// The live consuming lines of remainder R dated up to Day ("FROM ... WHERE ..."); only those
// consuming a still open document where R reads only open ones (Open). Referring: the lines
// of one referenced document (the caller adds its reference), the headers read first.
QString remainderLines(const TRemainder& R, const QDate& Day, bool Open, bool Referring = false)
{
    const QString ref = L(R.Ref);
    // The FROM must bring the aliases m and d, and the conditions on m.Hapus and m.Void also drop
    // lines whose header is missing. With Open and kTLPBFromTBeli the filter reads m.IdTLPB IN
    // (SELECT IdTLPB FROM qoINTLPB WHERE StatusTLPB = 0). The text ends behind its conditions, so
    // callers can add more of them or a GROUP BY.
    return L(Referring && R.FromReferring ? R.FromReferring : R.From) + QStringLiteral(" \n WHERE m.Hapus = 0 \n") + andLine(QStringLiteral("m.Void = 0")) +
           andLine(QStringLiteral("m.") + ref + QStringLiteral(" <> 0")) + (*R.Extra ? andLine(L(R.Extra)) : QString()) +
           (Open && R.OpenTable ? andLine(QStringLiteral("m.%1 IN (SELECT %1 FROM %2 WHERE %3 = 0)")
                                              .arg(ref, L(R.OpenTable), L(R.OpenStatus)))
                                : QString()) +
           andUpTo(QStringLiteral("m.") + L(R.Tgl), Day);
}

// The remainder as a temporary table over documents dated up to Day; of one item only when
// IdMBrg is not -1 (every join of a remainder carries the item, so that changes no figure).
// A document referring to none (reference 0) is left out: a remainder is only ever joined on
// a header's own id, never 0, and most purchases and invoices name no receipt or note; so are
// the lines consuming a closed document where only open ones read the remainder. In
// memory rather than InnoDB: the table lives for one statement and needs no transaction; it
// fills in about half the time and its hash index serves the statement's joins in about half
// the time as well (Aria fills as fast but joins slower than InnoDB). Its size is bounded by
// max_heap_table_size: past it the build fails with the server's error, never a short table.
TqoTempTable remainderTemp(const TRemainder& R, const QDate& Day, int IdMBrg)
{
    const QString ref = L(R.Ref);
    // The grouping yields one row per document and item, and the same pair is given as the table's
    // key. The Select part is also used by itself, in brackets, wherever a remainder is read
    // inline.
    return {QStringLiteral("tempMBrg_") + L(R.Name), ref + QStringLiteral(", IdMBrg"),
            QStringLiteral("SELECT m.") + ref + QStringLiteral(", d.IdMBrg, sum(d.Qty) as Qty \n  ") +
                remainderLines(R, Day, true) + itemIs(QStringLiteral("d.IdMBrg"), IdMBrg) +
                QStringLiteral("GROUP BY m.") + ref + QStringLiteral(", d.IdMBrg "),
            QStringLiteral("MEMORY")};
}

// How a statement reads a remainder: the name of the connection's table (built now), or the
// SELECT itself inline. False when the table could not be built.
using TRemainderSource = std::function<bool(const TRemainder&, const QDate&, QString&)>;

QString joinRemainder(const QString& Source, const QString& Alias, const QString& Header,
                      const QString& Ref, const QString& Lines)
{
    // Source may be a table name or a bracketed SELECT, as the alias follows in both cases; it
    // must offer the reference column, IdMBrg and Qty. It has one row per document and item, so
    // the join does not multiply the block's lines. Nothing consumed gives NULL, which is why the
    // readers wrap the quantity in Coalesce.
    return QStringLiteral("       LEFT OUTER JOIN ") + Source + u' ' + Alias +
           QStringLiteral(" ON (") + Header + u'.' + Ref + QStringLiteral(" = ") + Alias + u'.' +
           Ref + QStringLiteral(" AND ") + Lines + QStringLiteral(".IdMBrg = ") + Alias +
           QStringLiteral(".IdMBrg) \n");
}

// A line table D joined to its header H, as every document block reads them.
QString linesOf(const char* Lines, const char* D, const char* Header, const char* H,
                const char* Key)
{
    return QStringLiteral("  FROM %1 %2 \n       LEFT OUTER JOIN %3 %4 ON (%2.%5 = %4.%5) \n")
        .arg(L(Lines), L(D), L(Header), L(H), L(Key));
}

// "     AND H.Hapus = 0 \n     AND H.Void = 0 \n" as the WHERE of a block.
QString liveHeader(const char* H)
{
    // This text opens the WHERE, so it belongs after the last join of a block and before its first
    // added condition.
    return QStringLiteral(" WHERE %1.Hapus = 0 \n     AND %1.Void = 0 \n").arg(L(H));
}

// Goods-receipt remainder: received less what purchases (Beli) and sales returns (RJual)
// invoiced of it, never below 0. Each consumed quantity is named once: it may be a subquery.
QString lpbRemainder(const QString& Beli, const QString& RJual)
{
    // Received 10, purchased 4 and returned 1 leave 5. Received 10 and purchased 12 leave 0, so a
    // receipt invoiced beyond its quantity does not take stock away.
    return QStringLiteral("GREATEST(TLPBD.Qty - %1 - %2, 0)").arg(Beli, RJual);
}
// Delivery-note remainder (negative): what is neither invoiced (Jual) nor returned to the
// supplier (RBeli), or, when the note is over-consumed, the loaned goods returned (Lpb, which
// block 4 adds back): the greater of the two.
QString sjRemainder(const QString& Lpb, const QString& Jual, const QString& RBeli)
{
    // A note of 10 with 4 invoiced gives -6. For a loan of 10 with 3 returned the result is -10,
    // and the returned-loan block adds 3, which makes -7. A note of 5 with 3 returned and 4
    // invoiced leaves only 1, so the greater figure 3 is taken and the 3 added back bring the sum
    // to 0.
    return QStringLiteral("-1 * GREATEST(TSJD.Qty - %2 - %3, %1)").arg(Lpb, Jual, RBeli);
}

// Ready-made forms for the stock card and the stock summary. They name the aliases TBeli, TRJual,
// TLPB, TJual and TRBeli, so a block using them has to join its remainders under exactly these
// names.
const QString kLPBRemainder = lpbRemainder(QStringLiteral("Coalesce(TBeli.Qty, 0)"), QStringLiteral("Coalesce(TRJual.Qty, 0)"));
const QString kSJRemainder = sjRemainder(QStringLiteral("Coalesce(TLPB.Qty, 0)"), QStringLiteral("Coalesce(TJual.Qty, 0)"),
                                         QStringLiteral("Coalesce(TRBeli.Qty, 0)"));

// What consumed a remainder for a block's line: a join and the quantity it gives, and the
// condition that some line consumed it.
struct TConsumed {
    QString Join, Qty, Exists;
};

// One block of the stock union: the item, physical and invoiced quantity, cost value, and
// its FROM and WHERE.
struct TPosBlock {
    // Qty counts the goods present, QtyReal just the invoiced ones that carry a cost. The blocks
    // of open receipts and notes give a Qty with QtyReal and Total of 0, so a unit cost worked out
    // as Total divided by QtyReal is not thinned by goods without a price.
    QString Item, Qty, QtyReal, Total, From;
    // Dated blocks add up month by month and are kept at a posted month's end: 0 the
    // opening-stock rows (they count only while their item is not deleted), 1 the documents.
    // Empty: computed whole at every read (the open remainders, the items' zero rows).
    QString Sumber = QString();
};

// Where the dated blocks start: after the closing figures of From (none: at the first
// document). Writing: the blocks as kept, the deleted items' opening rows included.
// FirstLine: per line table, the lowest id a line dated after From can have (one item's
// reads: its lines are then a range of the item's index, not its whole history).
struct TPosStart {
    TClosing From;
    bool Writing = false;
    QHash<QString, int> FirstLine = {};
};

// Holds per Periode, item and Sumber the sums of Qty, QtyReal and Total up to that month's end,
// written by WriteStockClosing and read back as one block by posBlocks.
const QString kStockTutup = QStringLiteral("qoINLStockTutup");
// Holds per Periode and line table the id bound IdAwal. writeFirstLines fills it and keptStart
// loads it into TPosStart::FirstLine.
const QString kStockTutupId = QStringLiteral("qoINLStockTutupId");

// A document moving stock by its invoiced lines.
struct TStockDoc {
    // Some column names are derived from these fields instead of listed: the line id is Key with a
    // D behind it, and the stock card takes the number column as Bukti plus H. A new document kind
    // has to follow both patterns, as IdTBeliD and BuktiTBeli do.
    const char* Code;
    const char* Lines;
    const char* D;
    const char* Header;
    const char* H;
    const char* Key;
    const char* Tgl;
};
const TStockDoc kBeli{"PBL", "qoAPTBeliD", "TBeliD", "qoAPTBeli", "TBeli", "IdTBeli", "TglTBeli"};
const TStockDoc kRJual{"RRJ", "qoARTRJualD", "TRJualD", "qoARTRJual", "TRJual", "IdTRJual",
                       "TglTRJual"};
const TStockDoc kJual{"RJL", "qoARTJualD", "TJualD", "qoARTJual", "TJual", "IdTJual", "TglTJual"};
const TStockDoc kRBeli{"PRB", "qoAPTRBeliD", "TRBeliD", "qoAPTRBeli", "TRBeli", "IdTRBeli",
                       "TglTRBeli"};
const TStockDoc kPenyesuaian{"IPY", "qoINTPenyesuaianD", "TPenyesuaianD", "qoINTPenyesuaian",
                             "TPenyesuaian", "IdTPenyesuaian", "TglTPenyesuaian"};

// The blocks of the stock position (and of the stock on hand of the availability).
// Correlated: every remainder read as the sum of the consuming lines of the block's own
// document and item, a subquery of the line (one item's figures, nothing grouped apart);
// otherwise joined from Source's grouping.
bool posBlocks(bool CountOpen, int IdMBrg, const QDate& AsOf, const QDate& ConsumedAsOf,
               const QString& JenisTrans, int IdTrans, const TRemainderSource& Source,
               QList<TPosBlock>& Blocks, const TPosStart& Start = {}, bool Correlated = false,
               const QList<int>& Items = {})
{
    // Items: the ids read, IdMBrg then one of them (the kept month's first lines are read for it).
    const auto item = [&](const QString& Column) { return itemIn(Column, IdMBrg, Items); };
    // Fills Out in one of two forms that the blocks use alike. Correlated leaves Join empty and
    // puts the whole read into Qty and Exists; otherwise Join brings the grouped remainder in and
    // Qty and Exists refer to its alias. False means that Source could not supply the remainder,
    // and posBlocks passes that on.
    const auto consumed = [&](const TRemainder& R, const QDate& Day, const QString& Alias, const QString& Header,
                              const QString& Lines, TConsumed& Out) {
        const QString ref = L(R.Ref);
        // The subqueries call their own tables m and d and reach out to the block's header and
        // lines by alias, so the names do not clash. Source is not called on this path, which is
        // why the callers that ask for it can hand over one that just returns false.
        if (Correlated) {
            // The block's own document is an open one already.
            const QString lines = remainderLines(R, Day, false, true) +
                                  andLine(QStringLiteral("m.") + ref + QStringLiteral(" = ") + Header + u'.' + ref) +
                                  andLine(QStringLiteral("d.IdMBrg = ") + Lines + QStringLiteral(".IdMBrg"));
            Out = {QString(), QStringLiteral("Coalesce((SELECT sum(d.Qty) ") + lines + QStringLiteral("), 0)"),
                   QStringLiteral("EXISTS (SELECT 1 ") + lines + u')'};
            return true;
        }
        QString source;
        if (!Source(R, Day, source))
            return false;
        // The reference column comes from the outer-joined side, so it is NULL exactly when no
        // consuming line was found; that serves as the existence test without a second read.
        Out = {joinRemainder(source, Alias, Header, ref, Lines),
               QStringLiteral("Coalesce(") + Alias + QStringLiteral(".Qty, 0)"),
               Alias + u'.' + ref + QStringLiteral(" is not null")};
        return true;
    };
    const TClosing& kept = Start.From;
    // With a kept month the sums up to its end come from the closing table, so the dated blocks
    // must start on the day after. Without this condition those documents would be counted twice.
    const auto after = [&](const QString& Column) {
        return kept.Exists() ? andLine(SqlAfterDay(Column, kept.End))
                             : QString();
    };
    // Adds the block of one invoiced document kind and, where a kept month is in use, the
    // correction for the calling document. Sign is put in front of the quantities only; Total has
    // to arrive with its sign already in it.
    const auto doc = [&](const TStockDoc& Doc, const QString& Sign, const QString& Total) {
        const QString d = L(Doc.D), tgl = L(Doc.H) + u'.' + L(Doc.Tgl),
                      key = L(Doc.H) + u'.' + L(Doc.Key);
        const auto first = Start.FirstLine.constFind(L(Doc.Lines));
        // The bound selects no other rows than the date condition does. It lets the server start
        // at a line id instead of walking the item's whole history, and a table without an entry
        // is read without it.
        const QString fromLine = first == Start.FirstLine.cend()
                                     ? QString()
                                     : andLine(d + u'.' + L(Doc.Key) + QStringLiteral("D >= ") + SqlInt(*first));
        // A calling document dated after the kept month is left out here by its id. One dated
        // inside it is already part of the kept sum, so the second block adds its lines negated: a
        // kept 50 that holds its 8 becomes 42. The date conditions of the two blocks do not
        // overlap, so only one of the ways applies to a document.
        Blocks << TPosBlock{d + QStringLiteral(".IdMBrg"), Sign + d + QStringLiteral(".Qty"),
                            Sign + d + QStringLiteral(".Qty"), Total,
                            linesOf(Doc.Lines, Doc.D, Doc.Header, Doc.H, Doc.Key) + liveHeader(Doc.H) +
                                after(tgl) + fromLine + andUpTo(tgl, AsOf) +
                                leftOut(JenisTrans, Doc.Code, key, IdTrans) +
                                item(d + QStringLiteral(".IdMBrg")),
                            QStringLiteral("1")};
        // The calling document inside the kept figures is taken out of them.
        if (kept.Exists() && JenisTrans == L(Doc.Code))
            Blocks << TPosBlock{d + QStringLiteral(".IdMBrg"), QStringLiteral("-1 * (") + Sign + d +
                                    QStringLiteral(".Qty)"),
                                QStringLiteral("-1 * (") + Sign + d + QStringLiteral(".Qty)"),
                                QStringLiteral("-1 * (") + Total + u')',
                                linesOf(Doc.Lines, Doc.D, Doc.Header, Doc.H, Doc.Key) +
                                    liveHeader(Doc.H) + andLine(SqlUpToDay(tgl, kept.End)) +
                                    andLine(key + QStringLiteral(" = ") + SqlInt(IdTrans)) +
                                    item(d + QStringLiteral(".IdMBrg")),
                                QStringLiteral("1")};
    };
    const QString receipt = linesOf("qoINTLPBD", "TLPBD", "qoINTLPB", "TLPB", "IdTLPB");
    // Both receipt blocks share this text, so a receipt being edited is left out of the normal
    // receipts and of the returned loans alike.
    const QString receiptLeftOut =
        leftOut(JenisTrans, "IPB", QStringLiteral("TLPB.IdTLPB"), IdTrans) +
        item(QStringLiteral("TLPBD.IdMBrg"));

    // Gives each item not deleted a row of zeros, so that an item without any movement still
    // appears in the grouped result. It has no Sumber, so it is not written to the closing table.
    Blocks << TPosBlock{QStringLiteral("IdMBrg"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0"),
                        QStringLiteral("  FROM qoINMBrg \n WHERE Hapus = 0 \n") +
                            item(QStringLiteral("IdMBrg"))};
    // One row per item and source stands in for the documents up to the kept month's end. Opening
    // stock of an item deleted since then is filtered out at reading, while document rows stay. A
    // closing being written takes both over unfiltered, so that the next month starts from
    // complete figures.
    if (kept.Exists())
        Blocks << TPosBlock{QStringLiteral("Tutup.IdMBrg"), QStringLiteral("Tutup.Qty"),
                            QStringLiteral("Tutup.QtyReal"), QStringLiteral("Tutup.Total"),
                            QStringLiteral("  FROM ") + kStockTutup +
                                QStringLiteral(" Tutup \n       LEFT OUTER JOIN qoINMBrg MBrg ON "
                                               "(Tutup.IdMBrg = MBrg.IdMBrg) \n WHERE Tutup.Periode = ") +
                                SqlInt(kept.Periode) + QStringLiteral(" \n") +
                                (Start.Writing ? QString()
                                               : andLine(QStringLiteral("(Tutup.Sumber = 1 OR MBrg.Hapus = 0)"))) +
                                item(QStringLiteral("Tutup.IdMBrg")),
                            QStringLiteral("Tutup.Sumber")};
    // Opening stock follows the same rule on deleted items as the kept rows. When a closing is
    // written the WHERE needs a neutral condition, because the date conditions behind it begin
    // with AND.
    Blocks << TPosBlock{
        QStringLiteral("TSABrg.IdMBrg"), QStringLiteral("TSABrg.Qty"), QStringLiteral("TSABrg.Qty"),
        QStringLiteral("TSABrg.SubTotal"),
        QStringLiteral("  FROM qoINTSABrg TSABrg \n"
                       "       LEFT OUTER JOIN qoINMBrg MBrg ON (TSABrg.IdMBrg = MBrg.IdMBrg) \n") +
            (Start.Writing ? QStringLiteral(" WHERE 1 = 1 \n") : QStringLiteral(" WHERE MBrg.Hapus = 0 \n")) +
            after(QStringLiteral("TSABrg.TglTSABrg")) +
            andUpTo(QStringLiteral("TSABrg.TglTSABrg"), AsOf) +
            item(QStringLiteral("TSABrg.IdMBrg")),
        QStringLiteral("0")};
    // These blocks test the status a document has now, which has no date, so their figures are not
    // part of the kept months. The receipts are limited by AsOf, but what was invoiced of them by
    // ConsumedAsOf, which may be a later day.
    if (CountOpen) {
        const QString tlpb = QStringLiteral("TLPB"), tlpbd = QStringLiteral("TLPBD");
        TConsumed beli, rjual, sjNew;
        if (!consumed(kTLPBFromTBeli, ConsumedAsOf, QStringLiteral("TBeli"), tlpb, tlpbd, beli) ||
            !consumed(kTLPBFromTRJual, ConsumedAsOf, QStringLiteral("TRJual"), tlpb, tlpbd, rjual) ||
            !consumed(kTSJFromTSJNew, AsOf, QStringLiteral("TSJ"), tlpb, tlpbd, sjNew))
            return false;
        // Receipts of the kinds other than 2 count for what is not invoiced yet. Quantity alone is
        // given, with no invoiced quantity and no cost, since the cost arrives with the purchase
        // or the sales return.
        Blocks << TPosBlock{
            QStringLiteral("TLPBD.IdMBrg"), lpbRemainder(beli.Qty, rjual.Qty), QStringLiteral("0"), QStringLiteral("0"),
            receipt + beli.Join + rjual.Join +
                liveHeader("TLPB") + andLine(QStringLiteral("TLPB.StatusTLPB = 0")) +
                andLine(QStringLiteral("TLPB.JenisTLPB <> 2")) +
                andUpTo(QStringLiteral("TLPB.TglTLPB"), AsOf) + receiptLeftOut};
        // A returned loan counts with its full quantity and without a status test of its own, but
        // only while the delivery note it refers to is open and names the item. It balances the
        // loan, which sjRemainder still holds in full.
        Blocks << TPosBlock{
            QStringLiteral("TLPBD.IdMBrg"), QStringLiteral("TLPBD.Qty"), QStringLiteral("0"),
            QStringLiteral("0"),
            receipt + sjNew.Join + liveHeader("TLPB") + andLine(QStringLiteral("TLPB.JenisTLPB = 2")) +
                andUpTo(QStringLiteral("TLPB.TglTLPB"), AsOf) + receiptLeftOut + andLine(sjNew.Exists)};
    }
    doc(kBeli, QString(), QStringLiteral("TBeliD.HPPTotal"));
    doc(kRJual, QString(), QStringLiteral("TRJualD.HPPTotal"));
    if (CountOpen) {
        const QString tsj = QStringLiteral("TSJ"), tsjd = QStringLiteral("TSJD");
        TConsumed lpb, jual, rbeli;
        if (!consumed(kTSJFromTLPB, ConsumedAsOf, QStringLiteral("TLPB"), tsj, tsjd, lpb) ||
            !consumed(kTSJFromTJual, ConsumedAsOf, QStringLiteral("TJual"), tsj, tsjd, jual) ||
            !consumed(kTSJFromTRBeli, ConsumedAsOf, QStringLiteral("TRBeli"), tsj, tsjd, rbeli))
            return false;
        // The sign sits inside sjRemainder, so an open note lowers the stock before its invoice
        // exists. The invoice block further down takes over the invoiced part: of a note of 10
        // with 4 invoiced this block gives -6 and the invoice -4.
        Blocks << TPosBlock{
            QStringLiteral("TSJD.IdMBrg"), sjRemainder(lpb.Qty, jual.Qty, rbeli.Qty), QStringLiteral("0"),
            QStringLiteral("0"),
            linesOf("qoINTSJD", "TSJD", "qoINTSJ", "TSJ", "IdTSJ") + lpb.Join + jual.Join + rbeli.Join +
                liveHeader("TSJ") + andLine(QStringLiteral("TSJ.StatusTSJ = 0")) +
                andUpTo(QStringLiteral("TSJ.TglTSJ"), AsOf) +
                leftOut(JenisTrans, "ISJ", QStringLiteral("TSJ.IdTSJ"), IdTrans) +
                item(QStringLiteral("TSJD.IdMBrg"))};
    }
    const QString out = QStringLiteral("-1 * ");
    doc(kJual, out, QStringLiteral("-1 * TJualD.HPPTotal"));
    doc(kRBeli, out, QStringLiteral("-1 * TRBeliD.HPPTotal"));
    // A line without a quantity corrects the value only, so its Nilai is taken as the cost change;
    // otherwise its HPPTotal counts. The quantity keeps the sign it was entered with, which lets
    // one block serve increases and decreases.
    doc(kPenyesuaian, QString(),
        QStringLiteral("IF(TPenyesuaianD.Qty <> 0, TPenyesuaianD.HPPTotal, TPenyesuaianD.Nilai)"));
    return true;
}

QString unionOf(const QStringList& Blocks)
{
    return Blocks.join(QStringLiteral("  UNION ALL \n"));
}

// writeFirstLines walks this list twice and pairs the results by position, so both passes have to
// use the same order. A kind that posBlocks adds through doc also needs an entry here to get its
// id bound.
const TStockDoc* const kStockDocs[] = {&kBeli, &kRJual, &kJual, &kRBeli, &kPenyesuaian};

// The kept month of AsOf, with its first line ids for one item's reads (a month kept
// without them is read without the bound). False when a statement failed.
bool keptStart(TqoDBMySQL* Connection, const QDate& AsOf, int IdMBrg, TPosStart& Start)
{
    if (!TDBPosting(nullptr, Connection).LastClosing(TDBMBrg::StockClosingName(), AsOf, Start.From))
        return false;
    // The id bounds help only where an item's index is used, so they are not loaded when all items
    // are read (-1) or when no month is kept.
    if (IdMBrg == -1 || !Start.From.Exists())
        return true;
    TqoQuery q(nullptr, Connection);
    if (!q.OpenSQL(QStringLiteral("SELECT Tabel, IdAwal FROM ") + kStockTutupId +
                   QStringLiteral(" WHERE Periode = ") + SqlInt(Start.From.Periode)))
        return false;
    for (; !q.Eof(); q.Next())
        Start.FirstLine.insert(q.FieldByName(QStringLiteral("Tabel")).AsString(),
                               q.FieldByName(QStringLiteral("IdAwal")).AsInteger());
    q.Close();
    return true;
}

}  // namespace

QDate TDBMBrg::FarDate()
{
    // A date 100 years ahead, for reads that should take in everything. It is a valid date, so
    // unlike an empty QDate it can also be used to look up the latest kept month.
    return QDate::currentDate().addMonths(1200);
}

bool TDBMBrg::buildTemp(const QString& LogName, const TqoTempTable& Table)
{
    // The heading goes to the log before the build and the statements only after it succeeded, so
    // a heading without statements marks a build that failed.
    SqlLog << QStringLiteral("-- InitMBrg_") + LogName;
    if (!BuildTempTables(*ExecQuery, {Table}))
        return false;
    SqlLog << QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + Table.Name
           << TempTableCreateText(Table);
    return true;
}

namespace {
// The source of the remainders for one item (inline) or all (tables built by Build).
TRemainderSource remainderSource(int IdMBrg,
                                 const std::function<bool(const QString&, const TqoTempTable&)>& Build)
{
    // The lambda copies IdMBrg and Build, because it outlives this call. For one item the
    // remainder is small and is read inline. For all items it becomes an indexed temporary table,
    // which MySQL does not let a statement open twice, so a remainder may be joined only once per
    // statement.
    return [IdMBrg, Build](const TRemainder& R, const QDate& Day, QString& Source) {
        const TqoTempTable t = remainderTemp(R, Day, IdMBrg);
        if (IdMBrg != -1) {
            Source = QStringLiteral("( ") + t.Select + QStringLiteral(")");
            return true;
        }
        Source = t.Name;
        return Build(L(R.Name), t);
    };
}
}  // namespace

// Returns a statement with one row per item: Qty, QtyReal and Total. For all items it first builds
// the remainder tables on this connection, so the text is valid only there and only until the next
// build replaces them. SQL stays empty when a step fails.
bool TDBMBrg::BuildPosStockSql(bool CountOpen, int IdMBrg, const QDate& AsOf,
                               const QDate& ConsumedAsOf, const QString& JenisTrans, int IdTrans,
                               QString& SQL)
{
    SQL.clear();
    TPosStart start;
    if (!keptStart(Connection, AsOf, IdMBrg, start))
        return false;
    QList<TPosBlock> blocks;
    if (!posBlocks(CountOpen, IdMBrg, AsOf, ConsumedAsOf, JenisTrans, IdTrans,
                   remainderSource(IdMBrg,
                                   [this](const QString& N, const TqoTempTable& T) {
                                       return buildTemp(N, T);
                                   }),
                   blocks, start))
        return false;
    // The union goes by position, so each block gives its columns in the same order here, and the
    // outer select adds them up per item.
    QStringList selects;
    for (const TPosBlock& b : blocks)
        selects << QStringLiteral("SELECT ") + b.Item + QStringLiteral(" as IdMBrg, ") + b.Qty +
                       QStringLiteral(" as Qty, ") + b.QtyReal + QStringLiteral(" as QtyReal, ") +
                       b.Total + QStringLiteral(" as HPPTotal \n") + b.From;
    SQL = QStringLiteral("SELECT IdMBrg, sum(Qty) as Qty, sum(QtyReal) as QtyReal, "
                         "sum(HPPTotal) as Total \n  FROM ( \n") +
          unionOf(selects) + QStringLiteral(") TablePosStock \nGROUP BY IdMBrg ");
    return true;
}

// Reads the present stock of one item as a single row, for GetStockQty. The latest kept month is
// looked up with FarDate, whereas posBlocks gets empty dates and so adds no upper limit. The
// remainders are correlated, so no temporary table is needed and the source named none is not
// asked.
bool TDBMBrg::BuildStockQtySql(int IdMBrg, const QString& JenisTrans, int IdTrans, QString& SQL)
{
    SQL.clear();
    TPosStart start;
    if (!keptStart(Connection, FarDate(), IdMBrg, start))
        return false;
    QList<TPosBlock> blocks;
    const TRemainderSource none = [](const TRemainder&, const QDate&, QString&) { return false; };
    // Every date counts: no date condition for the server to weigh.
    if (!posBlocks(true, IdMBrg, QDate(), QDate(), JenisTrans, IdTrans, none, blocks, start, true))
        return false;
    // One row of sums: no union to materialise and group, no grouping of remainders apart.
    QStringList sums;
    // A sum over no rows is NULL, and one NULL would make the whole addition NULL; Coalesce turns
    // it into 0. The block of zero rows is skipped, as it cannot change the sum.
    for (const TPosBlock& b : blocks)
        if (b.Qty != QLatin1String("0"))
            sums << QStringLiteral("Coalesce((SELECT sum(") + b.Qty + QStringLiteral(") \n") + b.From +
                        QStringLiteral("), 0)");
    SQL = QStringLiteral("SELECT ") + sums.join(QStringLiteral("\n + ")) + QStringLiteral(" as Qty");
    return true;
}

// The same figures for several items in one statement. An empty list returns false, because
// without ids the item condition would fall back to a single item. An item without any matching
// line has no row in the result, which GetStockQtys makes up for.
bool TDBMBrg::BuildStockQtysSql(const QList<int>& Items, const QString& JenisTrans, int IdTrans, QString& SQL)
{
    SQL.clear();
    if (Items.isEmpty())
        return false;
    TPosStart start;
    // Any one id will do here: the first lines belong to the month and not to the item, and
    // keptStart loads them only when it is not asked for all items.
    if (!keptStart(Connection, FarDate(), Items.first(), start))
        return false;
    QList<TPosBlock> blocks;
    const TRemainderSource none = [](const TRemainder&, const QDate&, QString&) { return false; };
    if (!posBlocks(true, Items.first(), QDate(), QDate(), JenisTrans, IdTrans, none, blocks, start, true, Items))
        return false;
    // Each block summed per item along the item's index before the few sums are added up.
    QStringList sums;
    // The text of a block ends inside its WHERE, so a GROUP BY can follow directly. Each block is
    // brought down to one row per item before the outer select adds the blocks together.
    for (const TPosBlock& b : blocks)
        if (b.Qty != QLatin1String("0"))
            sums << QStringLiteral("SELECT ") + b.Item + QStringLiteral(" as IdMBrg, sum(") + b.Qty +
                        QStringLiteral(") as Qty \n") + b.From + QStringLiteral(" GROUP BY ") + b.Item +
                        QStringLiteral(" \n");
    SQL = QStringLiteral("SELECT IdMBrg, sum(Qty) as Qty \n  FROM ( \n") + unionOf(sums) +
          QStringLiteral(") StockQty \nGROUP BY IdMBrg");
    return true;
}

QString TDBMBrg::StockClosingTable()
{
    return kStockTutup;
}

QString TDBMBrg::StockClosingName()
{
    return QStringLiteral("Stock");
}

QString TDBMBrg::StockClosingIdTable()
{
    return kStockTutupId;
}

// Works out the figures up to End from the closing before it and the documents dated since, and
// adds them under Periode. It removes nothing, and posBlocks sums all rows it finds for a Periode,
// so a month must not be written twice. Open documents are left out, because their status can
// still change.
bool TDBMBrg::WriteStockClosing(int Periode, const QDate& End)
{
    TPosStart start{{}, true};
    // Looks for a closing up to the day before End, so that the month being written is not found
    // as its own starting point.
    if (!TDBPosting(nullptr, Connection).LastClosing(StockClosingName(), End.addDays(-1), start.From))
        return false;
    QList<TPosBlock> blocks;
    const TRemainderSource none = [](const TRemainder&, const QDate&, QString&) { return false; };
    if (!posBlocks(false, -1, End, End, QString(), 0, none, blocks, start))
        return false;
    QStringList selects;
    // Keeps the dated blocks and drops the zero rows, which have no Sumber. Grouping by Sumber as
    // well keeps opening stock apart from documents, which the later test for deleted items relies
    // on.
    for (const TPosBlock& b : blocks)
        if (!b.Sumber.isEmpty())
            selects << QStringLiteral("SELECT ") + b.Item + QStringLiteral(" as IdMBrg, ") + b.Sumber +
                           QStringLiteral(" as Sumber, ") + b.Qty + QStringLiteral(" as Qty, ") +
                           b.QtyReal + QStringLiteral(" as QtyReal, ") + b.Total +
                           QStringLiteral(" as HPPTotal \n") + b.From;
    return ExecQuery->ExecSQL(
               QStringLiteral("INSERT INTO ") + kStockTutup +
               QStringLiteral(" (Periode, IdMBrg, Sumber, Qty, QtyReal, Total) \nSELECT ") + SqlInt(Periode) +
               QStringLiteral(", IdMBrg, Sumber, sum(Qty), sum(QtyReal), sum(HPPTotal) \n  FROM ( \n") +
               unionOf(selects) + QStringLiteral(") TablePosStock \nGROUP BY IdMBrg, Sumber")) &&
           writeFirstLines(Periode, End);
}

bool TDBMBrg::writeFirstLines(int Periode, const QDate& End)
{
    // The first line of a document dated after End, void and deleted ones too (they may come
    // back). Lines only ever get higher ids, keep theirs when saved again, and nothing is dated
    // into a posted month any more; a save still open now began after the run took its lease,
    // so its lines lie above every line written before, among them the highest one below that
    // first line: the bound is one above that one.
    QStringList firsts;
    // Asks in one statement, per line table, for the lowest line id among the documents dated
    // after End. The columns stand in the order of kStockDocs, and the next loop reads them by
    // that index.
    for (const TStockDoc* doc : kStockDocs)
        firsts << QStringLiteral("(SELECT Min(D.%1D) FROM %2 D JOIN %3 H ON (H.%1 = D.%1) WHERE %4)")
                      .arg(L(doc->Key), L(doc->Lines), L(doc->Header), SqlAfterDay(QStringLiteral("H.") + L(doc->Tgl), End));
    if (!ExecQuery->OpenSQL(QStringLiteral("SELECT ") + firsts.join(QStringLiteral(", \n"))))
        return false;
    QStringList bounds;
    for (int i = 0; i < int(std::size(kStockDocs)); ++i) {
        const TqoField first = ExecQuery->Field(i);
        const QString id = L(kStockDocs[i]->Key) + u'D';
        // If the first line after End has id 120 and the highest id below it is 117, the bound
        // becomes 118. With no line after End it is one above the highest id in the table, and 1
        // for an empty table. The field is read before Close, as the insert runs on the same
        // query.
        bounds << QStringLiteral("SELECT %1, '%2', Coalesce(Max(%3), 0) + 1 FROM %2")
                          .arg(SqlInt(Periode), L(kStockDocs[i]->Lines), id) +
                      (first.IsNull() ? QString() : QStringLiteral(" WHERE %1 < %2").arg(id, SqlInt(first.AsInteger())));
    }
    ExecQuery->Close();
    return ExecQuery->ExecSQL(QStringLiteral("INSERT INTO ") + kStockTutupId + QStringLiteral(" (Periode, Tabel, IdAwal) \n") +
                              bounds.join(QStringLiteral(" \nUNION ALL ")));
}

// Lists for all items the stock on hand and what orders will bring or take. No start is given to
// posBlocks, so no kept month is used and the documents are read from the first one on. The
// remainder tables are built on the way, so the text has to run on this connection.
bool TDBMBrg::BuildAvailabilitySql(bool CountOpen, const QDate& AsOf, const QDate& ConsumedAsOf,
                                   QString& SQL)
{
    SQL.clear();
    const TRemainderSource source = remainderSource(
        -1, [this](const QString& N, const TqoTempTable& T) { return buildTemp(N, T); });
    QList<TPosBlock> blocks;
    if (!posBlocks(CountOpen, -1, AsOf, ConsumedAsOf, QString(), 0, source, blocks))
        return false;
    QStringList selects;
    // QtyReal carries the block's Qty here, open receipts and notes included, and not the invoiced
    // quantity it stands for in the stock position. This first part also names the columns of the
    // whole union.
    for (const TPosBlock& b : blocks)
        selects << QStringLiteral("SELECT ") + b.Item + QStringLiteral(" as IdMBrg, ") + b.Qty +
                       QStringLiteral(" as QtyReal, ") + b.Total +
                       QStringLiteral(" as TotalReal, 0 as QtySO, 0 as TotalSO, 0 as QtyPO, "
                                      "0 as TotalPO \n") +
                       b.From;
    // An order counts for what is neither delivered nor received of it yet, never below 0.
    const auto order = [&](const TRemainder& First, const char* FirstAlias,
                           const TRemainder& Second, const char* SecondAlias, const char* D,
                           const char* H, const char* Lines, const char* Header,
                           const char* Key, const char* Tgl, bool Sales) {
        // Both remainders are fetched before any text is added, so a failed build leaves no half
        // block behind. They use ConsumedAsOf, while the order itself is limited by AsOf.
        QString first, second;
        if (!source(First, ConsumedAsOf, first) || !source(Second, ConsumedAsOf, second))
            return false;
        const QString d = L(D), h = L(H), key = L(Key);
        // An order of 10 with 6 delivered and 1 invoiced directly leaves 3. A sales order then
        // counts as -3 in QtySO and a purchase order as 3 in QtyPO, so the total can simply add
        // the columns to the stock. An order delivered beyond its quantity counts as 0.
        const QString open = QStringLiteral("%1.Qty - Coalesce(%2.Qty, 0) - Coalesce(%3.Qty, 0)")
                                 .arg(d, L(FirstAlias), L(SecondAlias));
        const QString qty = (Sales ? QStringLiteral("-1 * ") : QString()) + QStringLiteral("IF(") +
                            open + QStringLiteral(" >= 0, ") + open + QStringLiteral(", 0)");
        // These columns have no names and are matched by position to the first block: item,
        // QtyReal, TotalReal, QtySO, TotalSO, QtyPO, TotalPO. A column moved there must be moved
        // here as well.
        selects << QStringLiteral("SELECT ") + d + QStringLiteral(".IdMBrg, 0, 0, ") +
                       (Sales ? qty + QStringLiteral(", 0, 0, 0 \n")
                              : QStringLiteral("0, 0, ") + qty + QStringLiteral(", 0 \n")) +
                       linesOf(Lines, D, Header, H, Key) +
                       joinRemainder(first, L(FirstAlias), h, key, d) +
                       joinRemainder(second, L(SecondAlias), h, key, d) + liveHeader(H) +
                       andLine(SqlUpToDay(h + u'.' + L(Tgl), AsOf));
        return true;
    };
    if (!order(kTSOFromTSJ, "TSJ", kTSOFromTJual, "TJual", "TSOD", "TSO", "qoARTSOD", "qoARTSO",
               "IdTSO", "TglTSO", true) ||
        !order(kTPOFromTLPB, "TLPB", kTPOFromTBeli, "TBeli", "TPOD", "TPO", "qoAPTPOD", "qoAPTPO",
               "IdTPO", "TglTPO", false))
        return false;
    SQL = QStringLiteral("SELECT IdMBrg \n     , sum(QtyReal) as QtyReal \n"
                         "     , sum(QtyPO) as QtyPO \n     , sum(QtySO) as QtySO \n"
                         "     , sum(QtyReal) + sum(QtyPO) + sum(QtySO) as QtyTotal \n"
                         "  FROM ( \n") +
          unionOf(selects) + QStringLiteral(") TablePosStock \nGROUP BY IdMBrg ");
    return true;
}

namespace {

// The columns of every stock-card row, in order; the values of a block are given in it.
const char* const kKartuColumns[] = {
    "IdMBrg",   "IdTrans",     "IdTransD",    "JenisTrans",  "BuktiTrans", "IdTransRef",
    "TglTrans", "TglUpdate",   "Qty",         "HrgStn",      "DiscP",      "DiscV",
    "SubTotal", "DiscPMaster", "PPNPMaster",  "TotalBersih", "HPP",        "HPPTotal",
    "Keterangan"};

QString kartuRow(const QStringList& Values, const QString& From)
{
    // Values are matched to names by position alone, so a value missing or out of place would
    // shift the others into wrong columns. The assertion catches a wrong count, but it is active
    // in debug builds only.
    Q_ASSERT(Values.size() == int(std::size(kKartuColumns)));
    QString s = QStringLiteral("  SELECT ");
    for (int i = 0; i < Values.size(); ++i)
        s += (i ? QStringLiteral("       , ") : QString()) + Values[i] + QStringLiteral(" as ") +
             L(kKartuColumns[i]) + QStringLiteral(" \n");
    return s + From;
}

// Net of the header discount, plus VAT, in base currency: the line's TotalBersih.
QString totalBersih(const QString& D, const QString& H)
{
    // With a SubTotal of 1000, a header discount of 10, VAT of 11 and a rate of 1 the net is 900,
    // the VAT 99 and the result 999; at a rate of 2 it is 1998. The discount comes off first, so
    // VAT is charged on the net amount.
    const QString net = QStringLiteral("(") + D + QStringLiteral(".SubTotal - (") + D +
                        QStringLiteral(".SubTotal * ") + H + QStringLiteral(".DiscP / 100))");
    const QString vat = QStringLiteral("(") + net + QStringLiteral(" * ") + H +
                        QStringLiteral(".PPNP / 100)");
    return QStringLiteral("(") + net + QStringLiteral(" + ") + vat + QStringLiteral(") * ") + H +
           QStringLiteral(".Kurs");
}

// Zeros for the columns from HrgStn to HPPTotal, used by the open receipts and notes. Together
// with the eight leading values, the quantity and the description they make up a full row, so a
// new money column needs one more zero.
const QStringList kNoMoney{"0", "0", "0", "0", "0", "0", "0", "0", "0"};

}  // namespace

// Puts together the card from an opening row and one block per kind of movement between the two
// dates. The opening stands at the day before DateFrom but is consumed up to DateTo. Say a January
// receipt of 10 has 4 invoiced in February: the February card opens with 6 and the purchase adds
// 4, which gives 10 and not 14.
bool TDBMBrg::BuildKartuStockSql(bool CountOpen, int IdMBrg, const QDate& DateFrom,
                                 const QDate& DateTo, QString& SQL, bool Opening)
{
    SQL.clear();
    QString opening;
    if (Opening &&
        !BuildPosStockSql(CountOpen, IdMBrg, DateFrom.addDays(-1), DateTo, QString(), 0, opening))
        return false;
    const QString start = SqlDate(DateFrom);
    // Cost per unit over the invoiced quantity; the test for 0 covers items that have only open
    // documents or no stock at all.
    const QString perUnit = QStringLiteral("IF(QtyReal = 0, 0, Total / QtyReal)");
    QStringList blocks;
    if (Opening)
        blocks << kartuRow({"IdMBrg", "0", "0", "''", "''", "0",
                        QStringLiteral("Cast(") + start + QStringLiteral(" as Date)"),
                        QStringLiteral("Cast(") + start + QStringLiteral(" as Date)"), "Qty",
                        perUnit, "0", "0", "Total", "0", "0", "Total", perUnit, "Total",
                        SqlStr(QStringLiteral("Saldo Awal per ") +
                               DateText(DateFrom, QStringLiteral("d MMM yyyy")))},
                       QStringLiteral("    FROM (") + opening + QStringLiteral(") SaldoAwal \n"));
    const auto period = [&](const QString& Column) {
        return andLine(SqlDayRange(Column, DateFrom, DateTo));
    };
    // Opening stock dated inside the period is a movement of its own here. Stock dated before
    // DateFrom is already in the opening row, and the two date ranges do not overlap.
    blocks << kartuRow({"TSABrg.IdMBrg", "TSABrg.IdTSABrg", "0", "'ISA'", "'Saldo Awal Barang'",
                        "0", "TSABrg.TglTSABrg", "TSABrg.TglUpdate", "TSABrg.Qty", "TSABrg.HPP",
                        "0", "0", "TSABrg.SubTotal", "0", "0", "TSABrg.SubTotal", "TSABrg.HPP",
                        "TSABrg.SubTotal", "Concat('Saldo Awal Stock ', MBrg.KdMBrg)"},
                       QStringLiteral("    FROM qoINTSABrg TSABrg \n"
                                      "         LEFT OUTER JOIN qoINMBrg MBrg ON "
                                      "(TSABrg.IdMBrg = MBrg.IdMBrg) \n   WHERE MBrg.Hapus = 0 \n") +
                           period(QStringLiteral("TSABrg.TglTSABrg")) +
                           andLine(QStringLiteral("TSABrg.Qty <> 0")) +
                           itemIs(QStringLiteral("TSABrg.IdMBrg"), IdMBrg));
    // The remainders of the open documents, inline, with everything invoiced up to DateTo.
    const auto source = [&](const TRemainder& R) {
        // Inline even when all items are read. The opening has by then claimed the temporary
        // tables of the same names, and one statement cannot open those a second time.
        return QStringLiteral("( ") + remainderTemp(R, DateTo, IdMBrg).Select +
               QStringLiteral(")");
    };
    const QString supplier = QStringLiteral(
        "         LEFT OUTER JOIN qoAPMSup MSup ON (%1.IdMSup = MSup.IdMSup) \n");
    const QString customer = QStringLiteral(
        "         LEFT OUTER JOIN qoARMCust MCust ON (%1.IdMCust = MCust.IdMCust) \n");
    const QString masters = supplier + customer;
    const QString receipt = linesOf("qoINTLPBD", "TLPBD", "qoINTLPB", "TLPB", "IdTLPB") +
                            masters.arg(QStringLiteral("TLPB"));
    // The first eight values of a card row, up to TglUpdate. The two receipt blocks add their
    // quantity, the zeros and a description to them.
    const QStringList receiptHead{"TLPBD.IdMBrg", "TLPB.IdTLPB", "TLPBD.IdTLPBD", "'IPB'",
                                  "TLPB.BuktiTLPB", "0", "TLPB.TglTLPB", "TLPB.TglUpdate"};
    const QString tlpb = QStringLiteral("TLPB"), idTLPB = QStringLiteral("IdTLPB"),
                  tlpbd = QStringLiteral("TLPBD");
    if (CountOpen) {
        // The remainder must differ from 0, so a receipt that is fully invoiced but still has
        // status 0 gives no empty line on the card. The description follows the receipt's kind.
        blocks << kartuRow(
            receiptHead + QStringList{kLPBRemainder} + kNoMoney +
                QStringList{QStringLiteral(
                    "IF(JenisTLPB = 0, Concat('Penerimaan barang dari ', MSup.NmMSup),  "
                    "IF(JenisTLPB = 1, Concat('Terima barang retur penjualan dari ', "
                    "MCust.NmMCust),  ''))")},
            receipt +
                joinRemainder(source(kTLPBFromTBeli), QStringLiteral("TBeli"), tlpb, idTLPB,
                              tlpbd) +
                joinRemainder(source(kTLPBFromTRJual), QStringLiteral("TRJual"), tlpb, idTLPB,
                              tlpbd) +
                liveHeader("TLPB") + andLine(QStringLiteral("TLPB.StatusTLPB = 0")) +
                andLine(QStringLiteral("TLPB.JenisTLPB <> 2")) +
                period(QStringLiteral("TLPB.TglTLPB")) + andLine(kLPBRemainder + QStringLiteral(" <> 0")) +
                itemIs(QStringLiteral("TLPBD.IdMBrg"), IdMBrg));
        // The join serves only the last condition, that the loan's delivery note is open, so the
        // quantity is the full line and not a remainder.
        blocks << kartuRow(
            receiptHead + QStringList{QStringLiteral("TLPBD.Qty")} + kNoMoney +
                QStringList{QStringLiteral("Concat('Terima pengembalian barang dari ', MCust.NmMCust)")},
            receipt +
                joinRemainder(source(kTSJFromTSJNew), QStringLiteral("TSJ"), tlpb,
                              QStringLiteral("IdTSJ"), tlpbd) +
                liveHeader("TLPB") + andLine(QStringLiteral("TLPB.JenisTLPB = 2")) +
                period(QStringLiteral("TLPB.TglTLPB")) + andLine(QStringLiteral("TLPBD.Qty <> 0")) +
                itemIs(QStringLiteral("TLPBD.IdMBrg"), IdMBrg) +
                QStringLiteral("     AND TSJ.IdTSJ is not null \n"));
    }
    // An invoiced document: In true adds stock, Ref the document it refers to (alias, table,
    // key), Party the master named in the description.
    const auto doc = [&](const TStockDoc& Doc, bool In, const char* RefAlias,
                         const char* RefTable, const char* RefKey, const char* Party,
                         const char* Text) {
        const QString d = L(Doc.D), h = L(Doc.H), sign = In ? QString() : QStringLiteral("-1 * ");
        // The start of Party decides which master is joined. The text has to begin with MSup for a
        // supplier; anything else joins the customer, and the description then reads the name
        // through that alias.
        QString joins = (L(Party).startsWith(QStringLiteral("MSup")) ? supplier : customer).arg(h);
        QString ref = QStringLiteral("0");
        if (RefAlias) {
            joins += QStringLiteral("         LEFT OUTER JOIN %1 %2 ON (%3.%4 = %2.%4) \n")
                         .arg(L(RefTable), L(RefAlias), h, L(RefKey));
            // 0, never NULL, without a referred document: the card's readers test for 0.
            ref = QStringLiteral("Coalesce(") + L(RefAlias) + u'.' + L(RefKey) +
                  QStringLiteral(", 0)");
        }
        // Unit price and amounts are multiplied by the document's rate, while the discount
        // percentages and the cost are taken as stored. Sign turns quantity, discount amount,
        // subtotal, net total and cost total negative for outgoing kinds; HrgStn and HPP stay
        // positive, being per unit.
        blocks << kartuRow(
            {d + QStringLiteral(".IdMBrg"), h + u'.' + L(Doc.Key), d + u'.' + L(Doc.Key) + u'D',
             SqlStr(L(Doc.Code)), h + QStringLiteral(".Bukti") + h, ref, h + u'.' + L(Doc.Tgl),
             h + QStringLiteral(".TglUpdate"), sign + d + QStringLiteral(".Qty"),
             d + QStringLiteral(".HrgStn * ") + h + QStringLiteral(".Kurs"),
             d + QStringLiteral(".DiscP"),
             sign + d + QStringLiteral(".DiscV * ") + h + QStringLiteral(".Kurs"),
             sign + d + QStringLiteral(".SubTotal * ") + h + QStringLiteral(".Kurs"),
             h + QStringLiteral(".DiscP"), h + QStringLiteral(".PPNP"),
             sign + totalBersih(d, h), d + QStringLiteral(".HPP"),
             sign + d + QStringLiteral(".HPPTotal"),
             QStringLiteral("Concat('%1', Coalesce(%2, ''))").arg(L(Text), L(Party))},
            linesOf(Doc.Lines, Doc.D, Doc.Header, Doc.H, Doc.Key) + joins + liveHeader(Doc.H) +
                period(h + u'.' + L(Doc.Tgl)) + andLine(d + QStringLiteral(".Qty <> 0")) +
                itemIs(d + QStringLiteral(".IdMBrg"), IdMBrg));
    };
    doc(kBeli, true, nullptr, nullptr, nullptr, "MSup.NmMSup", "Pembelian dari ");
    doc(kRJual, true, "TJual", "qoARTJual", "IdTJual", "MCust.NmMCust", "Retur penjualan dari ");
    if (CountOpen) {
        const QString tsj = QStringLiteral("TSJ"), idTSJ = QStringLiteral("IdTSJ"),
                      tsjd = QStringLiteral("TSJD");
        // Holds what is left of the note after invoices and supplier returns: 10 with 4 invoiced
        // and 1 returned leaves 5. It is used in the filter below, which keeps only the notes that
        // have something left.
        const QString invoiced =
            QStringLiteral("TSJD.Qty - Coalesce(TJual.Qty, 0) - Coalesce(TRBeli.Qty, 0)");
        blocks << kartuRow(
            QStringList{"TSJD.IdMBrg", "TSJ.IdTSJ", "TSJD.IdTSJD", "'ISJ'", "TSJ.BuktiTSJ", "0",
                        "TSJ.TglTSJ", "TSJ.TglUpdate", kSJRemainder} +
                kNoMoney +
                QStringList{QStringLiteral(
                    "IF(TSJ.JenisTSJ = 0, Concat('Surat Jalan kepada ', MCust.NmMCust), "
                    "IF(TSJ.JenisTSJ = 1, Concat('SJ retur pembelian kepada ', MSup.NmMSup), "
                    "IF(TSJ.JenisTSJ = 2, Concat('Peminjaman barang oleh ', MCust.NmMCust), "
                    "IF(TSJ.JenisTSJ = 3, Concat('Kirim contoh kepada ', MCust.NmMCust), ''))))")},
            linesOf("qoINTSJD", "TSJD", "qoINTSJ", "TSJ", "IdTSJ") + masters.arg(tsj) +
                joinRemainder(source(kTSJFromTLPB), QStringLiteral("TLPB"), tsj, idTSJ, tsjd) +
                joinRemainder(source(kTSJFromTJual), QStringLiteral("TJual"), tsj, idTSJ, tsjd) +
                joinRemainder(source(kTSJFromTRBeli), QStringLiteral("TRBeli"), tsj, idTSJ, tsjd) +
                liveHeader("TSJ") + andLine(QStringLiteral("TSJ.StatusTSJ = 0")) +
                period(QStringLiteral("TSJ.TglTSJ")) +
                andLine(QStringLiteral("IF(") + invoiced + QStringLiteral(" >= 0, (") + invoiced +
                        QStringLiteral("), 0) <> 0")) +
                itemIs(QStringLiteral("TSJD.IdMBrg"), IdMBrg));
    }
    doc(kJual, false, nullptr, nullptr, nullptr, "MCust.NmMCust", "Invoice kepada ");
    doc(kRBeli, false, "TBeli", "qoAPTBeli", "IdTBeli", "MSup.NmMSup", "Retur pembelian kepada ");
    // An adjustment has no rate, no discounts and no VAT, so SubTotal and TotalBersih get the same
    // value. A line with quantity 0 is shown with its Nilai, and the filter keeps it as long as
    // one of the two differs from 0.
    const QString value =
        QStringLiteral("IF(TPenyesuaianD.Qty <> 0, TPenyesuaianD.SubTotal, TPenyesuaianD.Nilai)");
    blocks << kartuRow(
        {"TPenyesuaianD.IdMBrg", "TPenyesuaian.IdTPenyesuaian", "TPenyesuaianD.IdTPenyesuaianD",
         "'IPY'", "TPenyesuaian.BuktiTPenyesuaian", "0", "TPenyesuaian.TglTPenyesuaian",
         "TPenyesuaian.TglUpdate", "TPenyesuaianD.Qty", "TPenyesuaianD.HrgStn", "0", "0", value,
         "0", "0", value, "TPenyesuaianD.HPP",
         "IF(TPenyesuaianD.Qty <> 0, TPenyesuaianD.HPPTotal, TPenyesuaianD.Nilai)",
         "Concat('Penyesuaian stock ', TPenyesuaianD.Keterangan)"},
        linesOf("qoINTPenyesuaianD", "TPenyesuaianD", "qoINTPenyesuaian", "TPenyesuaian",
                "IdTPenyesuaian") +
            liveHeader("TPenyesuaian") + period(QStringLiteral("TPenyesuaian.TglTPenyesuaian")) +
            andLine(QStringLiteral("((TPenyesuaianD.Qty <> 0) or (TPenyesuaianD.Nilai <> 0))")) +
            itemIs(QStringLiteral("TPenyesuaianD.IdMBrg"), IdMBrg));
    // The union has no ORDER BY of its own, and the blocks follow document kinds and not dates. A
    // reader that needs a running balance has to sort the rows itself.
    SQL = unionOf(blocks);
    return true;
}

namespace {

// The movement groups of the stock summary, in column order.
const char* const kRekapGroups[] = {"LPB",  "SJ",    "Kembali", "Pinjam",
                                    "Beli", "RBeli", "Jual",    "RJual",
                                    "PenyesuaianMasuk", "PenyesuaianKeluar"};

// One block of the summary: its own values by column name; every other column 0.
QString rekapBlock(const QList<QPair<QString, QString>>& Values, const QString& From)
{
    // Gives each block the full set of columns, so the union fits whatever a block knows. The
    // first pair of Values must be the item, as its value is taken by position. A name that
    // matches no column is dropped without notice, so a misspelt one shows up as zeros.
    QStringList columns{QStringLiteral("QtySA"), QStringLiteral("TotalSA"), QStringLiteral("HPPSA")};
    for (const char* g : kRekapGroups)
        for (const char* c : {"Qty", "Total", "TotalReal", "HPP"})
            columns << L(c) + L(g);
    QString s = QStringLiteral("  SELECT ") + Values.first().second + QStringLiteral(" as IdMBrg \n");
    for (const QString& column : columns) {
        QString value = QStringLiteral("0");
        for (const auto& v : Values)
            if (v.first == column)
                value = v.second;
        s += QStringLiteral("       , ") + value + QStringLiteral(" as ") + column + QStringLiteral(" \n");
    }
    return s + From;
}

}  // namespace

// Puts the card's movements side by side as one row per item, with a group of columns per kind of
// movement. The opening is built first, with the same dates as on the card; it makes the temporary
// tables that the rest of the statement then reads.
bool TDBMBrg::BuildRekapStockSql(bool CountOpen, const QDate& DateFrom, const QDate& DateTo,
                                 QString& SQL)
{
    SQL.clear();
    QString opening;
    if (!BuildPosStockSql(CountOpen, -1, DateFrom.addDays(-1), DateTo, QString(), 0, opening))
        return false;
    const auto period = [&](const QString& Column) {
        return andLine(SqlDayRange(Column, DateFrom, DateTo));
    };
    // What consumed an open receipt or note up to DateTo, inline: the opening block has
    // taken the connection's remainder tables already.
    const auto source = [&](const TRemainder& R) {
        return QStringLiteral("( ") + remainderTemp(R, DateTo, -1).Select + QStringLiteral(")");
    };
    QStringList blocks;
    blocks << rekapBlock({{"IdMBrg", "IdMBrg"},
                          {"QtySA", "Qty"},
                          {"TotalSA", "Total"},
                          {"HPPSA", "IF(QtyReal = 0, 0, Total / QtyReal)"}},
                         QStringLiteral("    FROM (") + opening + QStringLiteral(") SaldoAwal \n"));
    // Opening stock dated inside the period goes into the same columns as the opening balance, so
    // both add up to QtySaldoAwal.
    blocks << rekapBlock({{"IdMBrg", "TSABrg.IdMBrg"},
                          {"QtySA", "TSABrg.Qty"},
                          {"TotalSA", "TSABrg.SubTotal"},
                          {"HPPSA", "TSABrg.HPP"}},
                         QStringLiteral("  FROM qoINTSABrg TSABrg \n"
                                        "       LEFT OUTER JOIN qoINMBrg MBrg ON (TSABrg.IdMBrg = MBrg.IdMBrg) \n"
                                        " WHERE MBrg.Hapus = 0 \n") +
                             period(QStringLiteral("TSABrg.TglTSABrg")));
    const QString tlpb = QStringLiteral("TLPB"), idTLPB = QStringLiteral("IdTLPB"),
                  tlpbd = QStringLiteral("TLPBD");
    const QString receipt = linesOf("qoINTLPBD", "TLPBD", "qoINTLPB", "TLPB", "IdTLPB");
    if (CountOpen) {
        blocks << rekapBlock(
            {{"IdMBrg", "TLPBD.IdMBrg"}, {"QtyLPB", kLPBRemainder}},
            receipt + joinRemainder(source(kTLPBFromTBeli), QStringLiteral("TBeli"), tlpb, idTLPB, tlpbd) +
                joinRemainder(source(kTLPBFromTRJual), QStringLiteral("TRJual"), tlpb, idTLPB, tlpbd) +
                liveHeader("TLPB") + andLine(QStringLiteral("TLPB.StatusTLPB = 0")) +
                andLine(QStringLiteral("TLPB.JenisTLPB <> 2")) + period(QStringLiteral("TLPB.TglTLPB")));
        // Shows returned loans in a column of their own. The closing balance does not add it,
        // because QtySJ is already net of the returned goods.
        blocks << rekapBlock(
            {{"IdMBrg", "TLPBD.IdMBrg"}, {"QtyKembali", "TLPBD.Qty"}},
            receipt +
                joinRemainder(source(kTSJFromTSJNew), QStringLiteral("TSJ"), tlpb, QStringLiteral("IdTSJ"), tlpbd) +
                liveHeader("TLPB") + andLine(QStringLiteral("TLPB.JenisTLPB = 2")) +
                period(QStringLiteral("TLPB.TglTLPB")) + QStringLiteral("     AND TSJ.IdTSJ is not null \n"));
    }
    // An invoiced document's lines: Sign "-1 * " for an outgoing kind.
    const auto doc = [&](const TStockDoc& Doc, const char* Group, const QString& Sign) {
        const QString d = L(Doc.D), h = L(Doc.H), g = L(Group);
        // The column names come from the measure and the group, such as QtyBeli or TotalRealRJual,
        // and have to match those made from kRekapGroups. Total carries the cost and TotalReal the
        // amount with discount and VAT in base currency.
        blocks << rekapBlock({{"IdMBrg", d + QStringLiteral(".IdMBrg")},
                              {QStringLiteral("Qty") + g, Sign + d + QStringLiteral(".Qty")},
                              {QStringLiteral("Total") + g, Sign + d + QStringLiteral(".HPPTotal")},
                              {QStringLiteral("TotalReal") + g, Sign + totalBersih(d, h)},
                              {QStringLiteral("HPP") + g, d + QStringLiteral(".HPP")}},
                             linesOf(Doc.Lines, Doc.D, Doc.Header, Doc.H, Doc.Key) + liveHeader(Doc.H) +
                                 period(h + u'.' + L(Doc.Tgl)));
    };
    const QString out = QStringLiteral("-1 * ");
    doc(kBeli, "Beli", QString());
    doc(kRBeli, "RBeli", out);
    if (CountOpen) {
        const QString tsj = QStringLiteral("TSJ"), idTSJ = QStringLiteral("IdTSJ"),
                      tsjd = QStringLiteral("TSJD");
        const QString back = QStringLiteral("(TSJD.Qty - Coalesce(TLPB.Qty, 0))");
        // A note of 10 with 3 returned and 2 invoiced leaves 5: QtySJ shows -5 and QtyPinjam -3.
        // If more came back than went out, QtySJ is 0 and QtyPinjam the whole note. The other
        // inner IF stops an over-invoiced note at 0.
        const QString open = back + QStringLiteral(" - Coalesce(TJual.Qty, 0) - Coalesce(TRBeli.Qty, 0)");
        blocks << rekapBlock(
            {{"IdMBrg", "TSJD.IdMBrg"},
             {"QtySJ", QStringLiteral("-1 * IF(TSJD.Qty - Coalesce(TLPB.Qty, 0) >= 0, IF(") + open +
                           QStringLiteral(" >= 0, ") + open + QStringLiteral(", 0), 0)")},
             {"QtyPinjam", "-1 * IF(TSJD.Qty - Coalesce(TLPB.Qty, 0) >= 0, Coalesce(TLPB.Qty, 0), TSJD.Qty)"}},
            linesOf("qoINTSJD", "TSJD", "qoINTSJ", "TSJ", "IdTSJ") +
                joinRemainder(source(kTSJFromTLPB), QStringLiteral("TLPB"), tsj, idTSJ, tsjd) +
                joinRemainder(source(kTSJFromTJual), QStringLiteral("TJual"), tsj, idTSJ, tsjd) +
                joinRemainder(source(kTSJFromTRBeli), QStringLiteral("TRBeli"), tsj, idTSJ, tsjd) +
                liveHeader("TSJ") + andLine(QStringLiteral("TSJ.StatusTSJ = 0")) +
                period(QStringLiteral("TSJ.TglTSJ")));
    }
    doc(kJual, "Jual", out);
    doc(kRJual, "RJual", QString());
    // One group per line: by the sign of the quantity, by the sign of the value where there
    // is no quantity; a line is never counted in and out at once.
    const auto adjustment = [&](const char* Group, const char* Sign) {
        // The sign is tested on the quantity first and on Nilai only when the quantity is 0. A
        // line of +5 goes to the incoming group, a line without quantity and with a Nilai of -100
        // to the outgoing one. Values keep their sign, so the closing sum can add both groups.
        const QString g = L(Group), sign = L(Sign);
        blocks << rekapBlock(
            {{"IdMBrg", "TPenyesuaianD.IdMBrg"},
             {QStringLiteral("Qty") + g, "TPenyesuaianD.Qty"},
             {QStringLiteral("Total") + g, "IF(TPenyesuaianD.Qty <> 0, TPenyesuaianD.HPPTotal, TPenyesuaianD.Nilai)"},
             {QStringLiteral("TotalReal") + g, "IF(TPenyesuaianD.Qty <> 0, TPenyesuaianD.SubTotal, TPenyesuaianD.Nilai)"},
             {QStringLiteral("HPP") + g, "TPenyesuaianD.HPP"}},
            linesOf("qoINTPenyesuaianD", "TPenyesuaianD", "qoINTPenyesuaian", "TPenyesuaian",
                    "IdTPenyesuaian") +
                liveHeader("TPenyesuaian") + period(QStringLiteral("TPenyesuaian.TglTPenyesuaian")) +
                andLine(QStringLiteral("((TPenyesuaianD.Qty %1 0) or (TPenyesuaianD.Qty = 0 AND "
                                       "TPenyesuaianD.Nilai %1 0))")
                            .arg(sign)));
    };
    adjustment("PenyesuaianMasuk", ">");
    adjustment("PenyesuaianKeluar", "<");

    QString outer = QStringLiteral("SELECT IdMBrg \n     , sum(QtySA) as QtySaldoAwal \n"
                                   "     , sum(TotalSA) as TotalSaldoAwal \n");
    QStringList qty{QStringLiteral("QtySA")}, total{QStringLiteral("TotalSA")};
    for (const char* g : kRekapGroups) {
        const QString group = L(g);
        // HPP is missing from the sums on purpose: it is a cost per unit, and adding it up over
        // lines would mean nothing. A reader gets an average by dividing a total by its quantity.
        for (const char* c : {"Qty", "Total", "TotalReal"})
            outer += QStringLiteral("     , sum(%1%2) as %1%2 \n").arg(L(c), group);
        // Returned loans are already taken off in QtySJ, and Kembali and Pinjam show the same
        // goods from both sides: 3 returned appear as 3 in one and -3 in the other. Adding either
        // to the closing balance would count them again.
        if (group != QLatin1String("Kembali") && group != QLatin1String("Pinjam")) {
            qty << QStringLiteral("Qty") + group;
            total << QStringLiteral("Total") + group;
        }
    }
    outer += QStringLiteral("     , sum(") + qty.join(QStringLiteral(" + ")) +
             QStringLiteral(") as QtySaldoAkhir \n     , sum(") + total.join(QStringLiteral(" + ")) +
             QStringLiteral(") as TotalSaldoAkhir \n");
    SQL = outer + QStringLiteral("  FROM ( \n") + unionOf(blocks) +
          QStringLiteral(") TableRekap \nGROUP BY IdMBrg ");
    return true;
}

namespace {

// The item columns of a line list, with their joins on the line alias D.
QString transItemColumns()
{
    // Reads from the aliases that transItemJoins creates, so a statement using these columns must
    // include those joins too. The wide lists put them in each block, the narrow ones get them
    // once at the end through nameTransSql.
    return QStringLiteral(
        "     , MBrg.KdMBrg, MBrg.NmMBrg, MBrg.IdMStn, Coalesce(MStn.KdMStn, '-') as KdMStn, "
        "Coalesce(MStn.NmMStn, '-') as NmMStn \n"
        "     , MBrg.IdMMerk, Coalesce(MMerk.KdMMerk, '-') as KdMMerk, Coalesce(MMerk.NmMMerk, '-') as NmMMerk \n"
        "     , MBrg.IdMKategoriBrg, Coalesce(MKategoriBrg.KdMKategoriBrg, IF(MBrg.HasStock, '-', 'BIAYA')) as "
        "KdMKategoriBrg, Coalesce(MKategoriBrg.NmMKategoriBrg, IF(MBrg.HasStock, '-', 'Biaya')) as NmMKategoriBrg \n");
}

QString transItemJoins(const QString& D)
{
    return QStringLiteral("       LEFT OUTER JOIN qoINMBrg MBrg ON (%1.IdMBrg = MBrg.IdMBrg) \n"
                          "       LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn) \n"
                          "       LEFT OUTER JOIN qoINMMerk MMerk ON (MBrg.IdMMerk = MMerk.IdMMerk) \n"
                          "       LEFT OUTER JOIN qoINMKategoriBrg MKategoriBrg ON "
                          "(MBrg.IdMKategoriBrg = MKategoriBrg.IdMKategoriBrg) \n")
        .arg(D);
}

// The money columns of a line D of header H, from HrgStn to HPP; Sign "-1 * " for a return,
// Factor " * H.Kurs" for base currency.
QString transMoney(const QString& D, const QString& H, const QString& Sign, const QString& Factor, bool Narrow = false)
{
    const QString net = QStringLiteral("(%1.SubTotal - (%1.SubTotal * %2.DiscP / 100))").arg(D, H);
    // The price per unit after both discounts: 100 less a DiscV of 10 is 90, and a header discount
    // of 10 percent makes it 81. With VAT of 11 percent the second form gives 89.91. DiscV is an
    // amount per unit here, while DiscP of the header is a percentage.
    const QString unit =
        QStringLiteral("((%1.HrgStn - %1.DiscV) - ((%1.HrgStn - %1.DiscV) * %2.DiscP / 100))").arg(D, H);
    // A pattern whose marker appears twice; it is filled once with the line's net amount and once
    // with the unit price, so both get VAT in the same way.
    const QString vat = QStringLiteral("(%1 + (%1 * ") + H + QStringLiteral(".PPNP / 100))");
    // The narrow form gives three columns and the wide one eleven. The constants kNoTransSums and
    // kNoTransMoney repeat those lists as zeros for open documents, and since a union goes by
    // position, the order and number must stay equal. Sign does not touch HrgStn in either form.
    if (Narrow)
        return QStringLiteral("     , %1.HrgStn").arg(D) + Factor + QStringLiteral(" as HrgStn, ") + Sign + net + Factor +
               QStringLiteral(" as Total, ") + Sign + vat.arg(net) + Factor + QStringLiteral(" as TotalwPPN \n");
    return QStringLiteral("     , %1.HrgStn").arg(D) + Factor + QStringLiteral(" as HrgStn, ") + D +
           QStringLiteral(".DiscP as DiscP, ") + D + QStringLiteral(".DiscV") + Factor +
           QStringLiteral(" as DiscV \n     , ") + Sign + D + QStringLiteral(".SubTotal") + Factor +
           QStringLiteral(" as SubTotal, ") + H + QStringLiteral(".DiscP as DiscPMaster, ") + H +
           QStringLiteral(".PPNP as PPNPMaster \n     , ") + Sign + net + Factor + QStringLiteral(" as Total, ") +
           Sign + vat.arg(net) + Factor + QStringLiteral(" as TotalwPPN \n     , ") + Sign + unit + Factor +
           QStringLiteral(" as HrgBersih, ") + Sign + vat.arg(unit) + Factor +
           QStringLiteral(" as HrgBersihwPPN \n     , ") + D + QStringLiteral(".HPP as HPP \n");
}

// Stands in for the narrow money columns of an open receipt or note, which has no price until it
// is invoiced.
const QString kNoTransSums = QStringLiteral("     , 0 as HrgStn, 0 as Total, 0 as TotalwPPN \n");
const QString kNoTransMoney = QStringLiteral(
    "     , 0 as HrgStn, 0 as DiscP, 0 as DiscV, 0 as SubTotal, 0 as DiscPMaster, 0 as PPNPMaster \n"
    "     , 0 as Total, 0 as TotalwPPN, 0 as HrgBersih, 0 as HrgBersihwPPN, 0 as HPP \n");

// One side of the line lists: its partner columns and joins on a header alias.
struct TTransSide {
    QString Keys;   // the partner's ids, "%1" the header
    QString Names;  // the partner's and its currency's codes and names
    QString Joins;  // the partner and currency joins, "%1" the header
    bool NarrowKurs = false;  // the narrow lines carry the document's rate too
};

// The currency shown is the supplier's default one and not taken from the document. Both sides
// give the partner's id in Keys, because nameTransSql has nothing else to join the names by.
const TTransSide kBeliSide{
    QStringLiteral("     , %1.IdMSup as IdMSup \n"),
    QStringLiteral("     , MSup.KdMSup, MSup.NmMSup \n"
                   "     , MSup.IdMCurrencyDefault as IdMCurrency, MCurrency.KdMCurrency, MCurrency.NmMCurrency \n"),
    QStringLiteral("       LEFT OUTER JOIN qoAPMSup MSup ON (%1.IdMSup = MSup.IdMSup) \n"
                   "       LEFT OUTER JOIN qoGLMCurrency MCurrency ON (MSup.IdMCurrencyDefault = MCurrency.IdMCurrency) \n"),
    true};
// Differs from the buying side in the salesperson, who is joined as well, and in NarrowKurs, which
// is left false, so narrow sales rows have no rate column.
const TTransSide kJualSide{
    QStringLiteral("     , %1.IdMSales as IdMSales, %1.IdMCust as IdMCust \n"),
    QStringLiteral("     , MSales.KdMSales, MSales.NmMSales, MCust.KdMCust, MCust.NmMCust \n"
                   "     , MCust.IdMCurrencyDefault as IdMCurrency, MCurrency.KdMCurrency, MCurrency.NmMCurrency \n"),
    QStringLiteral("       LEFT OUTER JOIN qoARMSales MSales ON (%1.IdMSales = MSales.IdMSales) \n"
                   "       LEFT OUTER JOIN qoARMCust MCust ON (%1.IdMCust = MCust.IdMCust) \n"
                   "       LEFT OUTER JOIN qoGLMCurrency MCurrency ON (MCust.IdMCurrencyDefault = MCurrency.IdMCurrency) \n")};

// A block of a line list: code, lines D of header H (key, number and date column), the
// quantity and money columns, the remainder joins and the conditions after the live header.
QString transBlock(const TTransSide& Side, const char* Code, const char* Lines, const char* D,
                   const char* Header, const char* H, const char* Key, const char* Tgl, const QString& Kurs,
                   const QString& Qty, const QString& Money, const QString& Joins, const QString& Where,
                   bool Narrow = false)
{
    const QString d = L(D), h = L(H), key = L(Key);
    // The narrow form leaves out the document's id and number and the names of partner and item,
    // and with them their joins. It is meant for rows that are brought together first and named
    // afterwards; Joins then holds nothing but the remainders the quantity needs.
    if (Narrow)
        return QStringLiteral("  SELECT '%1' as JenisTrans, %2.%3 as TglTrans \n").arg(L(Code), h, L(Tgl)) + Side.Keys.arg(h) +
               (Side.NarrowKurs ? QStringLiteral("     , ") + Kurs + QStringLiteral(" as Kurs \n") : QString()) +
               QStringLiteral("     , %1.IdMBrg as IdMBrg, ").arg(d) + Qty + QStringLiteral(" as Qty \n") + Money +
               linesOf(Lines, D, Header, H, Key) + Joins + liveHeader(H) + Where;
    // Number and line id are again derived from other names: Bukti plus the header alias, and the
    // key plus a D. Where comes last, behind the WHERE of liveHeader, so it has to consist of AND
    // lines.
    return QStringLiteral("  SELECT '%1' as JenisTrans, %2.%3 as IdTrans, %2.Bukti%4 as BuktiTrans, "
                          "%2.%5 as TglTrans, %2.TglUpdate as TglUpdate, ")
               .arg(L(Code), h, key, h, L(Tgl)) +
           Kurs + QStringLiteral(" as Kurs \n") + Side.Keys.arg(h) + Side.Names +
           QStringLiteral("     , %1.%2D as IdTransD, %1.IdMBrg as IdMBrg, ").arg(d, key) + Qty +
           QStringLiteral(" as Qty \n") + Money + transItemColumns() + linesOf(Lines, D, Header, H, Key) +
           Side.Joins.arg(h) + transItemJoins(d) + Joins + liveHeader(H) + Where;
}

// The inline remainder of documents dated up to Day, for every item.
QString inlineRemainder(const TRemainder& R, const QDate& Day)
{
    return QStringLiteral("( ") + remainderTemp(R, Day, -1).Select + QStringLiteral(")");
}

// The invoiced blocks of a side: its documents (Out) and their returns (Back, negative).
QString transDocs(const TTransSide& Side, const QStringList& Open, const TStockDoc& Out,
                  const TStockDoc& Back, bool BaseCurrency, const QDate& From, const QDate& To, bool Narrow = false)
{
    QStringList blocks = Open;
    for (const TStockDoc* doc : {&Out, &Back}) {
        // Returns are recognised by comparing addresses, so Back must be the same object the loop
        // runs over, which the reference ensures. They get -1 and thereby lower the sums of the
        // list. The rate goes into the money only when base currency is asked for, but is given as
        // a column in the wide form either way.
        const QString d = L(doc->D), h = L(doc->H);
        const QString sign = doc == &Back ? QStringLiteral("-1 * ") : QString();
        blocks << transBlock(Side, doc->Code, doc->Lines, doc->D, doc->Header, doc->H, doc->Key, doc->Tgl,
                             h + QStringLiteral(".Kurs"), sign + d + QStringLiteral(".Qty"),
                             transMoney(d, h, sign, BaseCurrency ? QStringLiteral(" * ") + h + QStringLiteral(".Kurs") : QString(),
                                        Narrow),
                             QString(),
                             andLine(SqlDayRange(h + u'.' + L(doc->Tgl), From, To)) + andLine(d + QStringLiteral(".Qty <> 0")),
                             Narrow);
    }
    return unionOf(blocks);
}

// An open receipt (Receipt) or delivery note of the kinds Kinds, less what the documents of
// R invoiced of it up to To (Alias); rows of nothing left out.
QString openTransBlock(const TTransSide& Side, bool Receipt, const QString& Kinds, const TRemainder& R,
                       const char* Alias, bool Negative, const QDate& From, const QDate& To, bool Narrow = false)
{
    const QString d = Receipt ? QStringLiteral("TLPBD") : QStringLiteral("TSJD");
    const QString h = Receipt ? QStringLiteral("TLPB") : QStringLiteral("TSJ");
    // An open 10 with 4 invoiced shows 6, and an over-invoiced one shows 0 and is dropped by the
    // last condition. The consuming documents are counted up to To, even those dated after the
    // receipt or note.
    const QString open = QStringLiteral("IF(%1.Qty - Coalesce(%2.Qty, 0) >= 0, %1.Qty - Coalesce(%2.Qty, 0), 0)")
                             .arg(d, L(Alias));
    // Key and date column are put together from the header alias, for instance IdTLPB and TglTLPB.
    // The rate is 0, as these documents bring no price of their own to the list.
    return transBlock(Side, Receipt ? "IPB" : "ISJ", Receipt ? "qoINTLPBD" : "qoINTSJD", Receipt ? "TLPBD" : "TSJD",
                      Receipt ? "qoINTLPB" : "qoINTSJ", Receipt ? "TLPB" : "TSJ", Receipt ? "IdTLPB" : "IdTSJ",
                      Receipt ? "TglTLPB" : "TglTSJ", QStringLiteral("0"),
                      (Negative ? QStringLiteral("-1 * ") : QString()) + open, Narrow ? kNoTransSums : kNoTransMoney,
                      joinRemainder(inlineRemainder(R, To), L(Alias), h, QStringLiteral("Id") + h, d),
                      andLine(h + (Receipt ? QStringLiteral(".StatusTLPB = 0") : QStringLiteral(".StatusTSJ = 0"))) +
                          QStringLiteral("     AND (") + Kinds + QStringLiteral(") \n") +
                          andLine(SqlDayRange(h + QStringLiteral(".Tgl") + h, From, To)) + andLine(open + QStringLiteral(" <> 0")),
                      Narrow);
}

// Narrow rows of a side named: the partner, currency and item columns joined on.
QString nameTransSql(const TTransSide& Side, const QString& Rows)
{
    // Rows must carry the columns of Side.Keys and IdMBrg, because the joins look for them on
    // TRows. Naming after the rows are collected means the masters are joined once for the result
    // and not in each block of the union.
    return QStringLiteral("SELECT TRows.* \n") + Side.Names + transItemColumns() + QStringLiteral("  FROM (") + Rows +
           QStringLiteral(") TRows \n") + Side.Joins.arg(QStringLiteral("TRows")) + transItemJoins(QStringLiteral("TRows"));
}

}  // namespace

QString TDBMBrg::BuildBeliTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                                   const QDate& DateTo) const
{
    return beliTransSql(IncludeOpen, BaseCurrency, DateFrom, DateTo, false);
}

QString TDBMBrg::BuildBeliTransKeysSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                                       const QDate& DateTo) const
{
    return beliTransSql(IncludeOpen, BaseCurrency, DateFrom, DateTo, true);
}

QString TDBMBrg::NameBeliTransSql(const QString& Rows)
{
    return nameTransSql(kBeliSide, Rows);
}

// Lists purchases as positive and returns to suppliers as negative lines. With IncludeOpen it adds
// receipts from suppliers not yet purchased and takes off delivery notes of kind 1 not yet turned
// into a return. Each open part is reduced by its own invoicing kind, so goods do not count both
// as open and as invoiced.
QString TDBMBrg::beliTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom, const QDate& DateTo,
                              bool Narrow) const
{
    QStringList blocks;
    if (IncludeOpen)
        blocks << openTransBlock(kBeliSide, true, QStringLiteral("TLPB.JenisTLPB = 0"), kTLPBFromTBeli, "TBeli", false,
                                 DateFrom, DateTo, Narrow)
               << openTransBlock(kBeliSide, false, QStringLiteral("TSJ.JenisTSJ = 1"), kTSJFromTRBeli, "TRBeli", true,
                                 DateFrom, DateTo, Narrow);
    return transDocs(kBeliSide, blocks, kBeli, kRBeli, BaseCurrency, DateFrom, DateTo, Narrow);
}

QString TDBMBrg::BuildJualTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                                   const QDate& DateTo) const
{
    return jualTransSql(IncludeOpen, BaseCurrency, DateFrom, DateTo, false);
}

QString TDBMBrg::BuildJualTransKeysSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom,
                                       const QDate& DateTo) const
{
    return jualTransSql(IncludeOpen, BaseCurrency, DateFrom, DateTo, true);
}

QString TDBMBrg::NameJualTransSql(const QString& Rows)
{
    return nameTransSql(kJualSide, Rows);
}

// Signs follow the sale and not the stock: invoices and open delivery notes count as positive,
// sales returns and open return receipts as negative. Narrow reaches each block, so all parts of
// the union have the same columns.
QString TDBMBrg::jualTransSql(bool IncludeOpen, bool BaseCurrency, const QDate& DateFrom, const QDate& DateTo,
                              bool Narrow) const
{
    QStringList blocks;
    if (IncludeOpen) {
        const QString tsj = QStringLiteral("TSJ"), idTSJ = QStringLiteral("IdTSJ"), tsjd = QStringLiteral("TSJD");
        // A note of 10 with 3 loaned goods returned and 2 invoiced counts as 5, and a result below
        // 0 as 0. This block is written out because openTransBlock subtracts only one remainder,
        // while a note can be reduced by returned loans and by invoices.
        blocks << transBlock(
            kJualSide, "ISJ", "qoINTSJD", "TSJD", "qoINTSJ", "TSJ", "IdTSJ", "TglTSJ", QStringLiteral("0"),
            QStringLiteral("IF(TSJD.Qty - Coalesce(TLPB.Qty, 0) >= 0, "
                           "IF((TSJD.Qty - Coalesce(TLPB.Qty, 0)) - Coalesce(TJual.Qty, 0) >= 0, "
                           "(TSJD.Qty - Coalesce(TLPB.Qty, 0)) - Coalesce(TJual.Qty, 0), 0), 0)"),
            Narrow ? kNoTransSums : kNoTransMoney,
            joinRemainder(inlineRemainder(kTSJFromTLPB, DateTo), QStringLiteral("TLPB"), tsj, idTSJ, tsjd) +
                joinRemainder(inlineRemainder(kTSJFromTJual, DateTo), QStringLiteral("TJual"), tsj, idTSJ, tsjd),
            andLine(QStringLiteral("TSJ.StatusTSJ = 0")) +
                QStringLiteral("     AND (TSJ.JenisTSJ = 0 OR TSJ.JenisTSJ = 2 OR TSJ.JenisTSJ = 3) \n") +
                andLine(SqlDayRange(QStringLiteral("TSJ.TglTSJ"), DateFrom, DateTo)) +
                andLine(QStringLiteral("IF(TSJD.Qty - Coalesce(TJual.Qty, 0) >= 0, TSJD.Qty - Coalesce(TJual.Qty, 0), 0) <> 0")),
            Narrow);
        blocks << openTransBlock(kJualSide, true, QStringLiteral("TLPB.JenisTLPB = 1"), kTLPBFromTRJual, "TRJual", true,
                                 DateFrom, DateTo, Narrow);
    }
    return transDocs(kJualSide, blocks, kJual, kRJual, BaseCurrency, DateFrom, DateTo, Narrow);
}

QString TDBMBrg::BuildJualPiecesSql(const QString& Invoices, bool CostOnly)
{
    // The cost of a piece by its source: a live purchase line (with VAT its HPP, without its
    // price net of both discounts in base currency), a live adjustment line (its HPP); 0 else.
    const QString withVat = QStringLiteral("IF(m.IdTBeli IS NOT NULL, d.HPP, IF(a.IdTPenyesuaian IS NOT NULL, ad.HPP, 0))");
    // With a price of 200, a line discount of 10 and a header discount of 5 this is 200 * 90 * 95
    // / 10000 = 171, times the purchase rate. The line's DiscV does not enter into it.
    const QString withoutVat = QStringLiteral("IF(m.IdTBeli IS NOT NULL, d.HrgStn * (100 - d.DiscP) * (100 - m.DiscP) / 10000 * m.Kurs, "
                                              "IF(a.IdTPenyesuaian IS NOT NULL, ad.HPP, 0))");
    const QString sources = CostOnly ? QString()
                                     : QStringLiteral(
                                           "             , GROUP_CONCAT(DISTINCT Coalesce(m.BuktiTBeli, a.BuktiTPenyesuaian)) as BuktiTrans \n"
                                           "             , GROUP_CONCAT(DISTINCT s.KdMSup) as KdMRef, GROUP_CONCAT(DISTINCT s.NmMSup) as NmMRef \n");
    // Gives one row per invoice line, with cost totals over its pieces. Invoices must be a
    // bracketed list or subquery, as it directly follows IN, and the caller adds the alias.
    // JenisTrans is tested in the joins because purchase and adjustment lines have separate ids.
    // Hapus and Void stand there too, so a piece whose source is deleted stays with a cost of 0.
    return QStringLiteral("(SELECT df.IdTJualD \n") + sources + QStringLiteral("             , SUM(df.Qty * ") +
           withVat + QStringLiteral(") as TotalwPPN \n             , SUM(df.Qty * ") + withoutVat +
           QStringLiteral(") as TotalwoPPN \n"
                          "          FROM qoARTJualDF df \n"
                          "               LEFT OUTER JOIN qoAPTBeliD d ON (df.JenisTrans = 'PBL' AND df.IdTransD = d.IdTBeliD) \n"
                          "               LEFT OUTER JOIN qoAPTBeli m ON (d.IdTBeli = m.IdTBeli AND m.Hapus = 0 AND m.Void = 0) \n") +
           (CostOnly ? QString() : QStringLiteral("               LEFT OUTER JOIN qoAPMSup s ON (m.IdMSup = s.IdMSup) \n")) +
           QStringLiteral("               LEFT OUTER JOIN qoINTPenyesuaianD ad ON (df.JenisTrans = 'IPY' AND df.IdTransD = ad.IdTPenyesuaianD) \n"
                          "               LEFT OUTER JOIN qoINTPenyesuaian a ON (ad.IdTPenyesuaian = a.IdTPenyesuaian AND a.Hapus = 0 AND a.Void = 0) \n"
                          "                             WHERE df.Qty <> 0 \n"
                          "           AND df.IdTJual IN ") +
           Invoices + QStringLiteral(" \n         GROUP BY df.IdTJualD)");
}

// Sets the selling amounts of each invoice line beside the cost of its pieces. The subqueries are
// limited to the invoices of the period, so they do not group the whole history. Pieces costing
// 520 together on a line of 5 give a unit cost of 104.
QString TDBMBrg::BuildHPPJualSql(const QDate& DateFrom, const QDate& DateTo) const
{
    const QString invoices = QStringLiteral("(SELECT IdTJual FROM qoARTJual WHERE ") +
                             SqlDayRange(QStringLiteral("TglTJual"), DateFrom, DateTo) + QStringLiteral(")");
    const QString pieces = BuildJualPiecesSql(invoices) + QStringLiteral(" TJualDF");
    // Returns are summed per invoice and item before the join, so an item returned in two steps
    // does not double the invoice line.
    const QString returned =
        QStringLiteral("(SELECT m.IdTJual, d.IdMBrg, SUM(d.Qty) as Qty \n"
                       "          FROM qoARTRJualD d LEFT OUTER JOIN qoARTRJual m ON (d.IdTRJual = m.IdTRJual) \n"
                       "         WHERE m.Hapus = 0 AND m.Void = 0 AND m.IdTJual IN ") +
        invoices + QStringLiteral(" \n         GROUP BY m.IdTJual, d.IdMBrg) TRJual");
    // Every amount in the default currency, like the cost beside it.
    return QStringLiteral("  SELECT TJual.IdTJual, TJual.BuktiTJual, TJual.TglTJual, TJual.TglUpdate, TJual.Kurs \n"
                          "     , TJual.IdMSales, MSales.KdMSales, MSales.NmMSales \n"
                          "     , MSales.IdMSalesManager, Coalesce(MSalesManager.KdMSales, '') as KdMSalesManager, "
                          "Coalesce(MSalesManager.NmMSales, '') as NmMSalesManager \n"
                          "     , TJual.IdMCust, MCust.KdMCust, MCust.NmMCust \n"
                          "     , MCust.IdMCurrencyDefault as IdMCurrency, MCurrency.KdMCurrency, MCurrency.NmMCurrency \n"
                          "     , TJualD.IdTJualD, TJualD.IdMBrg, TJualD.Qty, Coalesce(TRJual.Qty, 0) as QtyRetur \n") +
           transMoney(QStringLiteral("TJualD"), QStringLiteral("TJual"), QString(), QStringLiteral(" * TJual.Kurs")) +
           transItemColumns() +
           QStringLiteral("     , IF(TJualD.Qty = 0, 0, TJualDF.TotalwPPN / TJualD.Qty) as HPPwPPN \n"
                          "     , TJualDF.TotalwPPN as TotalHPPwPPN \n"
                          "     , IF(TJualD.Qty = 0, 0, TJualDF.TotalwoPPN / TJualD.Qty) as HPPwoPPN \n"
                          "     , TJualDF.TotalwoPPN as TotalHPPwoPPN \n"
                          "     , Coalesce(TJualDF.BuktiTrans, '-') as BuktiTrans \n"
                          "     , Coalesce(TJualDF.KdMRef, '-') as KdMRef \n"
                          "     , Coalesce(TJualDF.NmMRef, '-') as NmMRef \n") +
           linesOf("qoARTJualD", "TJualD", "qoARTJual", "TJual", "IdTJual") + kJualSide.Joins.arg(QStringLiteral("TJual")) +
           QStringLiteral("       LEFT OUTER JOIN qoARMSales MSalesManager ON (MSales.IdMSalesManager = MSalesManager.IdMSales) \n") +
           transItemJoins(QStringLiteral("TJualD")) + QStringLiteral("       LEFT OUTER JOIN ") + returned +
           QStringLiteral(" ON (TJual.IdTJual = TRJual.IdTJual AND TJualD.IdMBrg = TRJual.IdMBrg) \n"
                          "       LEFT OUTER JOIN ") +
           pieces + QStringLiteral(" ON (TJualD.IdTJualD = TJualDF.IdTJualD) \n") + liveHeader("TJual") +
           andLine(SqlDayRange(QStringLiteral("TJual.TglTJual"), DateFrom, DateTo)) +
           andLine(QStringLiteral("TJualD.Qty <> 0"));
}

// Qty is set to 0 first and stays so on failure, so the return value has to be checked to tell an
// empty stock from a failed read. JenisTrans and IdTrans name the document being edited, whose
// stored lines are left out.
bool TDBMBrg::GetStockQty(int IdMBrg, const QString& JenisTrans, int IdTrans, qint64& Qty)
{
    Qty = 0;
    QString sql;
    if (!BuildStockQtySql(IdMBrg, JenisTrans, IdTrans, sql) || !OpenSQL(sql))
        return false;
    if (!Eof())
        Qty = FieldByName(QStringLiteral("Qty")).AsLargeInt();
    Close();
    return true;
}

bool TDBMBrg::GetStockQtys(const QList<int>& Items, const QString& JenisTrans, int IdTrans,
                           QMap<int, qint64>& Qty)
{
    Qty.clear();
    // The map starts with 0 for each asked item, since the statement gives no row for an item
    // without movement. After a failure the zeros remain, so the result counts only when true is
    // returned.
    for (const int id : Items)
        Qty.insert(id, 0);
    if (Items.isEmpty())
        return true;
    QString sql;
    if (!BuildStockQtysSql(Items, JenisTrans, IdTrans, sql) || !OpenSQL(sql))
        return false;
    for (; !Eof(); Next())
        Qty[FieldByName(QStringLiteral("IdMBrg")).AsInteger()] = FieldByName(QStringLiteral("Qty")).AsLargeInt();
    Close();
    return true;
}

namespace {
// InitLPosStock fills this table and stockListSql joins it. There is one per connection, so each
// new build replaces the stock that an earlier list text reads.
const QString kLPosStock = QStringLiteral("tempMBrg_LPosStock");
}

bool TDBMBrg::InitLPosStock(bool CountOpen, int IdMBrg, const QDate& AsOf,
                            const QDate& ConsumedAsOf, const QString& JenisTrans, int IdTrans)
{
    // Dropped first, so that a build failing later leaves no earlier stock to be read as now.
    SqlLog << QStringLiteral("-- InitMBrg_LPosStock((");
    const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kLPosStock;
    if (!ExecQuery->ExecSQL(drop))
        return false;
    SqlLog << drop;
    QString pos;
    if (!BuildPosStockSql(CountOpen, IdMBrg, AsOf, ConsumedAsOf, JenisTrans, IdTrans, pos))
        return false;
    // The position is grouped by item, so IdMBrg can be the key, and the list's join finds at most
    // one row per item. The position's remainder tables were built before this, since the build
    // reads them.
    const TqoTempTable table{kLPosStock, QStringLiteral("IdMBrg"), pos};
    if (!BuildTempTables(*ExecQuery, {table}))
        return false;
    SqlLog << TempTableCreateText(table);
    return true;
}

QString TDBMBrg::stockListSql() const
{
    // The accounts are switched off, as the stock picker does not show them. The outer join keeps
    // items without a stock row in the list with a PosQty of 0, but the table itself must exist
    // when the text is run.
    return listSql(true, true, false,
                   QStringLiteral("\n     , Coalesce(LPosStock.Qty, 0) as PosQty "),
                   QStringLiteral("LEFT OUTER JOIN ") + kLPosStock +
                       QStringLiteral(" LPosStock ON (MBrg.IdMBrg = LPosStock.IdMBrg) \n"));
}

// The text refers to the stock table and does not hold the figures, so the stock seen is that of
// the last build and not that of the moment the list is loaded. Both dates are FarDate, so
// documents dated ahead count as well.
bool TDBMBrg::BuildStockListSql(const QString& JenisTrans, int IdTrans, QString& SQL)
{
    SQL.clear();
    const QDate far = FarDate();
    if (!InitLPosStock(true, -1, far, far, JenisTrans, IdTrans))
        return false;
    SQL = stockListSql();
    return true;
}

TFormqoBrowse* TDBMBrg::BrowseStock(const QString& JenisTrans, int IdTrans)
{
    // A picker that already exists is returned as it is and its stock is not worked out again;
    // SetBrowseStockSql does that for another document or after a change.
    if (TFormqoBrowse* made = LookupStock.Existing())
        return made;
    // A failed build has been shown and left no stock table: the picker's load then fails
    // with its error rather than show stock that is not today's.
    QString list;
    if (!BuildStockListSql(JenisTrans, IdTrans, list))
        list = stockListSql();
    return LookupStock.Get(*this, list,
                           {{QStringLiteral("Stock"), QStringLiteral("PosQty"),
                             TqoFieldType::Integer, 80},
                            {QStringLiteral("Satuan"), QStringLiteral("NmMStn"), 1, 80},
                            {QStringLiteral("Kategori"), QStringLiteral("NmMKategoriBrg"), 1, 100},
                            {QStringLiteral("Merk"), QStringLiteral("NmMMerk"), 1, 100},
                            {QStringLiteral("Tipe"), QStringLiteral("TipeBrgStr"), 1, 200}});
}

void TDBMBrg::SetBrowseStockSql(const QString& JenisTrans, int IdTrans)
{
    // Without a picker there is nothing to renew, and BrowseStock will build the stock itself when
    // it makes one. This also saves the costly build for documents that do not use the picker.
    TFormqoBrowse* browse = LookupStock.Existing();
    if (!browse)
        return;
    QString list;
    if (!BuildStockListSql(JenisTrans, IdTrans, list))
        list = stockListSql();
    // The list is wrapped under the alias MBrg, so conditions written for the item table still
    // find their columns. After a failed build the text names a table that is not there, so
    // loading ends in an error and not in old figures.
    browse->FromText = QStringLiteral("( ") + list + QStringLiteral(" ) MBrg");
}

// ---- cost lookups ------------------------------------------------------------------------

QString TDBMBrg::BuildLastHPPSql(int IdMBrg, const QDate& AsOf) const
{
    // A document of AsOf's day counts whatever its time.
    const QString before = QStringLiteral(" < ") + SqlDate(AsOf.addDays(1)) + QStringLiteral(") ");
    // Only a single item gets a condition; -1 reads the cost rows of all items. The alias differs
    // per part of the union, hence the parameter.
    const auto item = [IdMBrg](const char* Alias) {
        return IdMBrg == -1 ? QString()
                            : QStringLiteral("     AND %1.IdMBrg = ").arg(QLatin1String(Alias)) + SqlInt(IdMBrg) +
                                  u' ';
    };
    const QString net = QStringLiteral("(TBeliD.SubTotal - (TBeliD.SubTotal * TBeli.DiscP / 100))");
    // Urut ranks the sources: 0 for purchases and for opening stock with a quantity, 1 for
    // adjustments, 2 for opening stock that has a cost but no quantity. Rows with a cost of 0 are
    // left out. The first part names the columns for the union, and no order is set, so the caller
    // must sort.
    return QStringLiteral("  SELECT TSABrg.IdMBrg "
                          "       , IF(TSABrg.Qty <> 0, 0, 2) as Urut "
                          "       , TSABrg.TglTSABrg as TglTrans, TSABrg.TglUpdate, TSABrg.Qty "
                          "       , TSABrg.HPP as HrgStn, 0 as DiscP, 0 as DiscV, TSABrg.SubTotal "
                          "       , 0 as DiscPMaster, 0 as PPNPMaster, TSABrg.SubTotal as TotalBersih "
                          "       , TSABrg.HPP, TSABrg.SubTotal as Total, TSABrg.IdTSABrg as IdTransD "
                          "    FROM qoINTSABrg TSABrg LEFT OUTER JOIN qoINMBrg MBrg ON (TSABrg.IdMBrg = MBrg.IdMBrg) "
                          "   WHERE MBrg.Hapus = 0 "
                          "     AND (TSABrg.TglTSABrg") +
           before + QStringLiteral("     AND TSABrg.HPP <> 0 ") + item("TSABrg") +
           QStringLiteral("  UNION ALL "
                          "  SELECT TBeliD.IdMBrg, 0 as Urut, TBeli.TglTBeli, TBeli.TglUpdate, TBeliD.Qty "
                          "       , TBeliD.HrgStn * TBeli.Kurs, TBeliD.DiscP, TBeliD.DiscV * TBeli.Kurs "
                          "       , TBeliD.SubTotal * TBeli.Kurs, TBeli.DiscP, TBeli.PPNP "
                          "       , (") +
           net + QStringLiteral(" + (") + net +
           QStringLiteral(" * TBeli.PPNP / 100)) * TBeli.Kurs "
                          "       , TBeliD.HPP, TBeliD.Qty * TBeliD.HPP, TBeliD.IdTBeliD "
                          "    FROM qoAPTBeliD TBeliD LEFT OUTER JOIN qoAPTBeli TBeli ON (TBeliD.IdTBeli = TBeli.IdTBeli) "
                          "   WHERE TBeli.Hapus = 0 AND TBeli.Void = 0 "
                          "     AND (TBeli.TglTBeli") +
           before + QStringLiteral("     AND TBeliD.Qty <> 0 "
                                   "     AND TBeliD.HPP <> 0 ") +
           item("TBeliD") +
           QStringLiteral("  UNION ALL "
                          "  SELECT TPenyesuaianD.IdMBrg, 1 as Urut, TPenyesuaian.TglTPenyesuaian "
                          "       , TPenyesuaian.TglUpdate, TPenyesuaianD.Qty, TPenyesuaianD.HrgStn, 0, 0 "
                          "       , TPenyesuaianD.SubTotal, 0, 0, TPenyesuaianD.SubTotal "
                          "       , TPenyesuaianD.HPP, TPenyesuaianD.Qty * TPenyesuaianD.HPP "
                          "       , TPenyesuaianD.IdTPenyesuaianD "
                          "    FROM qoINTPenyesuaianD TPenyesuaianD LEFT OUTER JOIN qoINTPenyesuaian TPenyesuaian "
                          "      ON (TPenyesuaianD.IdTPenyesuaian = TPenyesuaian.IdTPenyesuaian) "
                          "   WHERE TPenyesuaian.Hapus = 0 AND TPenyesuaian.Void = 0 "
                          "     AND (TPenyesuaian.TglTPenyesuaian") +
           before + QStringLiteral("     AND TPenyesuaianD.Qty <> 0 "
                                   "     AND TPenyesuaianD.HPP <> 0 ") +
           item("TPenyesuaianD");
}

namespace {
// The first row's HPP of Text, 0 without a row; false when it could not be read.
bool firstHPP(TqoDBMySQL* Connection, const QString& Text, Currency& HPP)
{
    // Runs on a query of its own, so the rows this table may have open are not disturbed. HPP
    // keeps its former value on failure, and a result of 0 can mean that no row was found.
    TqoQuery q(nullptr, Connection);
    if (!q.OpenSQL(Text))
        return false;
    HPP = q.Eof() ? Currency() : q.FieldByName(QStringLiteral("HPP")).AsCurrency();
    q.Close();
    return true;
}
}  // namespace

// Urut sorts before the date, so a purchase of 5 January wins over an adjustment of 20 January;
// the date decides only among sources of the same rank. Opening stock without a quantity is used
// when nothing else gives a cost.
bool TDBMBrg::GetLastHPP(int IdMBrg, const QDate& AsOf, Currency& HPP)
{
    // Rows of one Urut and date: the line saved last wins.
    return firstHPP(Connection,
                    QStringLiteral("(SELECT HPP FROM (") + BuildLastHPPSql(IdMBrg, AsOf) +
                        QStringLiteral(")  as TableKartuStock ORDER BY Urut Asc, TglTrans Desc, IdTransD Desc) "
                                       "Limit 0, 1"),
                    HPP);
}

// An item may stand on several lines of one invoice; the highest cost among them is taken. A
// deleted or void invoice gives no row and so a cost of 0.
bool TDBMBrg::GetInvoiceHPP(int IdMBrg, int IdTJual, Currency& HPP)
{
    return firstHPP(Connection,
                    QStringLiteral("(SELECT d.HPP    FROM qoARTJualD d LEFT OUTER JOIN qoARTJual m ON "
                                   "(d.IdTJual = m.IdTJual)   WHERE m.IdTJual = ") +
                        SqlInt(IdTJual) + QStringLiteral("     AND d.IdMBrg = ") + SqlInt(IdMBrg) +
                        QStringLiteral("     AND m.Hapus = 0     AND m.Void = 0   ORDER BY d.HPP Desc) Limit 0, 1"),
                    HPP);
}
