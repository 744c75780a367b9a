#include "inventory/qoINMBrg.h"

#include <QWidget>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINTSABrg.h"

namespace {
const QString kTable = QStringLiteral("qoINMBrg");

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

const QString TDBMBrg::AutoKode = QStringLiteral("<AUTO GENERATE>");

TDBMBrg::TDBMBrg(QObject* Owner, TqoGlobal* Global, int Mode)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "MBrg", .IdField = "IdMBrg", .KodeField = "KdMBrg",
                  .NamaField = "NmMBrg", .Scope = scopeOf(Mode), .Noun = "barang",
                  .KodeCaption = "Kode Barang"},
                 &TMBrg::IdMBrg, &TMBrg::KdMBrg, &TMBrg::NmMBrg),
      Mode(Mode),
      DBTSABrg(new TDBTSABrg(this, Global))
{
}

QList<TqoColumn<TMBrg>> TDBMBrg::Columns() const
{
    using R = TMBrg;
    // What the mode does not keep is written as 0 (or empty), whatever the record holds.
    const auto blankIf = [](bool Blank, TqoColumn<R> C) {
        if (Blank)
            C.Write = [zero = C.Name == QLatin1String("TipeBrg") ? SqlStr(QString())
                                                                  : QStringLiteral("0")](
                          const R&) { return zero; };
        return C;
    };
    const bool cost = Mode == 2;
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
    QString condition;
    if (ActiveOnly)
        condition += QStringLiteral("   AND MBrg.Aktif = 1 \n");
    if (Mode == 1 || Mode == 2)
        condition += QStringLiteral("   AND MBrg.HasStock = ") + SqlInt(Mode == 1 ? 1 : 0) +
                     QStringLiteral(" \n");
    if (!Joined)
        return QStringLiteral("SELECT MBrg.* \nFROM qoINMBrg MBrg \nWHERE MBrg.Hapus = 0 \n") +
               condition;
    QString accounts;
    for (const char* a : {"Persediaan", "HPP", "Biaya"}) {
        const QString p = QStringLiteral("MPrk") + QLatin1String(a);
        accounts += QStringLiteral(", Coalesce(%1.KdMPrk, '-') as Kd%1, "
                                   "Coalesce(%1.NmMPrk, '-') as Nm%1, "
                                   "CONCAT(Coalesce(%1.KdMPrk, ''), ' - ', "
                                   "Coalesce(%1.NmMPrk, '')) as KdNm%1")
                        .arg(p);
    }
    QString joins;
    for (const char* a : {"Persediaan", "HPP", "Biaya"})
        joins += QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrk%1 ON "
                                "(MBrg.IdMPrk%1 = MPrk%1.IdMPrk AND MPrk%1.Periode = 0) \n")
                     .arg(QLatin1String(a));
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

QString TDBMBrg::SelectSql() const
{
    return BuildListSql(false, true);
}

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

QString TDBMBrg::NextKode(const QString& KdMKategoriBrg, QString& Message)
{
    return DrawPrefixedNumber(kTable, QStringLiteral("KdMBrg"), KdMKategoriBrg + u'-', 5,
                              QStringLiteral("Hapus = 0"), Message);
}

QList<TqoInUse> TDBMBrg::InUse() const
{
    QList<TqoInUse> uses;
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

bool TDBMBrg::CheckInUse(int Id, const QString& Nama, QString& Message)
{
    // An opening stock already booked by a posting keeps its item. A posting state that
    // cannot be read (0) counts as posted.
    if (Global->NextPostingPeriode() != 1) {
        if (!OpenSQL(QStringLiteral("Select IdMBrg from qoINTSABrg where (IdMBrg = ") +
                     SqlInt(Id) + QStringLiteral(") and (Qty <> 0)"))) {
            Message = UncheckableText(Nama);
            return true;
        }
        const bool posted = !Eof();
        Close();
        if (posted) {
            Message = QStringLiteral("Saldo awal barang ") + Nama +
                      QStringLiteral(" sudah diposting.");
            return true;
        }
    }
    return TqoTableOf::CheckInUse(Id, Nama, Message);
}

bool TDBMBrg::WriteRow(TMBrg& R, int Mode, QString& Message)
{
    if (Mode == 1 && R.KdMBrg.trimmed().toUpper() == AutoKode) {
        // The live category's code is the prefix of the drawn one.
        if (!OpenSQL(QStringLiteral("SELECT KdMKategoriBrg FROM qoINMKategoriBrg WHERE "
                                    "IdMKategoriBrg = ") +
                     SqlInt(R.IdMKategoriBrg) + QStringLiteral(" AND Hapus = 0")))
            return false;
        const bool found = !Eof();
        const QString kategori = FieldByName(QStringLiteral("KdMKategoriBrg")).AsString();
        Close();
        if (!found) {
            Message = QStringLiteral("Field %1 harus diisi.").arg(QStringLiteral("Kategori Barang"));
            return false;
        }
        const QString kode = NextKode(kategori, Message);
        if (kode.isEmpty())
            return false;
        if (R.Barcode.trimmed().toUpper() == AutoKode)
            R.Barcode = kode;
        R.KdMBrg = kode;
    }
    if (!TqoTableOf::WriteRow(R, Mode, Message))
        return false;
    if (Mode != 1)
        return true;
    TTSABrg sa;
    sa.IdMBrg = R.IdMBrg;
    CopyStamps(R, sa);
    return DBTSABrg->InsertRow(sa);
}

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

// ---- cost lookups ------------------------------------------------------------------------

QString TDBMBrg::BuildLastHPPSql(int IdMBrg, const QDate& AsOf) const
{
    // A document of AsOf's day counts whatever its time.
    const QString before = QStringLiteral(" < ") + SqlDate(AsOf.addDays(1)) + QStringLiteral(") ");
    const auto item = [IdMBrg](const char* Alias) {
        return IdMBrg == -1 ? QString()
                            : QStringLiteral("     AND %1.IdMBrg = ").arg(QLatin1String(Alias)) + SqlInt(IdMBrg) +
                                  u' ';
    };
    const QString net = QStringLiteral("(TBeliD.SubTotal - (TBeliD.SubTotal * TBeli.DiscP / 100))");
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
    TqoQuery q(nullptr, Connection);
    if (!q.OpenSQL(Text))
        return false;
    HPP = q.Eof() ? Currency() : q.FieldByName(QStringLiteral("HPP")).AsCurrency();
    q.Close();
    return true;
}
}  // namespace

bool TDBMBrg::GetLastHPP(int IdMBrg, const QDate& AsOf, Currency& HPP)
{
    // Rows of one Urut and date: the line saved last wins.
    return firstHPP(Connection,
                    QStringLiteral("(SELECT HPP FROM (") + BuildLastHPPSql(IdMBrg, AsOf) +
                        QStringLiteral(")  as TableKartuStock ORDER BY Urut Asc, TglTrans Desc, IdTransD Desc) "
                                       "Limit 0, 1"),
                    HPP);
}

bool TDBMBrg::GetInvoiceHPP(int IdMBrg, int IdTJual, Currency& HPP)
{
    return firstHPP(Connection,
                    QStringLiteral("(SELECT d.HPP    FROM qoARTJualD d LEFT OUTER JOIN qoARTJual m ON "
                                   "(d.IdTJual = m.IdTJual)   WHERE m.IdTJual = ") +
                        SqlInt(IdTJual) + QStringLiteral("     AND d.IdMBrg = ") + SqlInt(IdMBrg) +
                        QStringLiteral("     AND m.Hapus = 0     AND m.Void = 0   ORDER BY d.HPP Desc) Limit 0, 1"),
                    HPP);
}
