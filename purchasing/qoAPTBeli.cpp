#include "purchasing/qoAPTBeli.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "sales/qoARDocText.h"

namespace {
const QString kAlias = QStringLiteral("TBeli");
const QString kNoDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");
}  // namespace

TDBTBeli::TDBTBeli(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoAPTBeli", .Alias = "TBeli", .IdField = "IdTBeli",
                     .KodeField = "BuktiTBeli", .Noun = "Pembelian", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"BL/", "TglTBeli", "Pembelian %1 sudah diposting."}, &TTBeli::IdTBeli,
                    &TTBeli::BuktiTBeli)
{
}

QList<TqoColumn<TTBeli>> TDBTBeli::Columns() const
{
    using R = TTBeli;
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTBeli"), &R::BuktiTBeli),
                               Day(QStringLiteral("TglTBeli"), &R::TglTBeli),
                               Col(QStringLiteral("IdTLPB"), &R::IdTLPB),
                               Col(QStringLiteral("IdTPO"), &R::IdTPO),
                               Col(QStringLiteral("IdMSup"), &R::IdMSup),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo)} +
           AmountColumns() + DocTailColumns();
}

QString TDBTBeli::BuildListSql(bool ExcludeVoid, int IdTBeli)
{
    // What live payments settled: a subquery of the row, so a picker page sums only its rows.
    const QString paid = QStringLiteral(
        "Coalesce((SELECT sum(d.Jml) FROM qoAPTBHutDI d INNER JOIN qoAPTBHut m ON (d.IdTBHut = "
        "m.IdTBHut) WHERE d.JenisTRef = 'T' AND d.IdTRef = TBeli.IdTBeli AND m.Hapus = 0 AND "
        "m.Void = 0), 0)");
    QString sql =
        QStringLiteral("SELECT TBeli.*\n"
                       ", Coalesce(TLPB.BuktiTLPB, '') as BuktiTLPB, Coalesce(TLPB.TglTLPB, ") +
        kNoDate +
        QStringLiteral(") as TglTLPB\n"
                       ", Coalesce(TPO.BuktiTPO, '') as BuktiTPO, Coalesce(TPO.TglTPO, ") +
        kNoDate +
        QStringLiteral(") as TglTPO, Coalesce(TPO.NoRef, '') as NoRef\n"
                       ", Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as "
                       "NmMSup\n") +
        CurrencyNamesSql() + QStringLiteral(", ") +
        CaraBayarStrSql(kAlias, QStringLiteral("Cash"), QStringLiteral(" days"), false) +
        QStringLiteral(" as CaraBayarStr\n, ") + paid + QStringLiteral(" as JmlBayar\n, TBeli.Netto - ") +
        paid +
        QStringLiteral(" as Saldo\n"
                       "FROM qoAPTBeli TBeli\n"
                       "LEFT OUTER JOIN qoINTLPB TLPB ON (TBeli.IdTLPB = TLPB.IdTLPB)\n"
                       "LEFT OUTER JOIN qoAPTPO TPO ON (TBeli.IdTPO = TPO.IdTPO)\n"
                       "LEFT OUTER JOIN qoAPMSup MSup ON (TBeli.IdMSup = MSup.IdMSup)\n") +
        CurrencyJoinSql(kAlias) + QStringLiteral("WHERE TBeli.Hapus = 0\n");
    if (ExcludeVoid)
        sql += QStringLiteral("  AND TBeli.Void = 0\n");
    if (IdTBeli != -1)
        sql += QStringLiteral("  AND TBeli.IdTBeli = ") + SqlInt(IdTBeli) + u'\n';
    return sql;
}

bool TDBTBeli::GetById(int IdTBeli, TTBeli& Record)
{
    return ReadListed(BuildListSql(false, IdTBeli), idIs(IdTBeli), QString(), Record);
}

bool TDBTBeli::GetByBukti(const QString& Bukti, const QString& Extra, TTBeli& Record)
{
    return ReadListed(BuildListSql(false), QStringLiteral("BuktiTBeli = ") + SqlStr(Bukti), Extra,
                      Record);
}

void TDBTBeli::SetupBrowse(TFormqoBrowse& B) const
{
    B.FromText = QStringLiteral("( ") + BuildListSql(true) + QStringLiteral(" ) TBeli");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTBeli", 100, 1},
                      {"Tanggal", "TglTBeli", 80, 9},
                      {"Supplier", "NmMSup", 120, 1},
                      {"No. LPB", "BuktiTLPB", 100, 1},
                      {"No. PO Out", "BuktiTPO", 100, 1},
                      {"Ref.", "NoRef", 100, 1},
                      {"Mata Uang", "KdMCurrency", 60, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Saldo", "Saldo", 80, 7},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

QString TDBTBeliD::BuildSelectSql()
{
    return QStringLiteral("SELECT TBeliD.*, 0 as IsNew\n") + ItemNamesSql() +
           QStringLiteral("FROM qoAPTBeliD TBeliD\n") + ItemJoinsSql(QStringLiteral("TBeliD"));
}
