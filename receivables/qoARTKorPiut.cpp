#include "receivables/qoARTKorPiut.h"


#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARTRef.h"

const QString TDBTKorPiut::JenisTrans = QStringLiteral("RKP");
const QString TDBTKorPiut::MissingText =
    QStringLiteral("Nota yang dikoreksi tidak ada atau bukan milik customer ini.");

namespace {

const QString kNames = QStringLiteral(
    "Coalesce(MCust.KdMCust, '') as KdMCust, Coalesce(MCust.NmMCust, '') as NmMCust, "
    "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency");
const QString kNameJoins = QStringLiteral(
    "LEFT OUTER JOIN qoARMCust MCust ON (TKorPiut.IdMCust = MCust.IdMCust)\n"
    "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TKorPiut.IdMCurrency = MCurrency.IdMCurrency)\n");

// The corrected item of a line: its number by kind, the account of the live chart.
const QString kItemBukti = QStringLiteral(
    "(CASE TKorPiutD.JenisTRef WHEN 'T' THEN TJual.BuktiTJual WHEN 'R' THEN TRJual.BuktiTRJual "
    "WHEN 'S' THEN TSACust.BuktiTSACust WHEN 'K' THEN TKorPiutRef.BuktiTKorPiut ELSE '' END)");
const QString kItemJoins = QStringLiteral(
    "LEFT OUTER JOIN qoARTJual TJual ON (TKorPiutD.JenisTRef = 'T' AND TKorPiutD.IdTRef = TJual.IdTJual)\n"
    "LEFT OUTER JOIN qoARTRJual TRJual ON (TKorPiutD.JenisTRef = 'R' AND TKorPiutD.IdTRef = TRJual.IdTRJual)\n"
    "LEFT OUTER JOIN qoARTSACust TSACust ON (TKorPiutD.JenisTRef = 'S' AND TKorPiutD.IdTRef = "
    "TSACust.IdTSACust)\n"
    "LEFT OUTER JOIN qoARTKorPiut TKorPiutRef ON (TKorPiutD.JenisTRef = 'K' AND TKorPiutD.IdTRef = "
    "TKorPiutRef.IdTKorPiut)\n");
const QString kAccount = QStringLiteral(
    "Coalesce(MPrk.KdMPrk, '') as KdMPrk, Coalesce(MPrk.NmMPrk, '') as NmMPrk");
const QString kAccountJoin = QStringLiteral(
    "LEFT OUTER JOIN qoGLMPrk MPrk ON (TKorPiutD.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n");
const QString kHalves = QStringLiteral(
    "IF(TKorPiutD.Jml >= 0, TKorPiutD.Jml, 0) as JmlDebit, IF(TKorPiutD.Jml < 0, -1 * TKorPiutD.Jml, 0) as JmlKredit");

}  // namespace

// ---- header ------------------------------------------------------------------------------

TDBTKorPiut::TDBTKorPiut(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoARTKorPiut", .Alias = "TKorPiut", .IdField = "IdTKorPiut",
                     .KodeField = "BuktiTKorPiut", .Noun = "CN/DN piutang", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"KP/", "TglTKorPiut", "CN/DN piutang No. %1 sudah diposting."}, &TTKorPiut::IdTKorPiut,
                    &TTKorPiut::BuktiTKorPiut)
{
}

QList<TqoColumn<TTKorPiut>> TDBTKorPiut::Columns() const
{
    using R = TTKorPiut;
    return QList<TqoColumn<R>>{Col("BuktiTKorPiut", &R::BuktiTKorPiut), Col("TglTKorPiut", &R::TglTKorPiut),
                               Col("IdMCust", &R::IdMCust),             Col("TotalKoreksi", &R::TotalKoreksi),
                               Col("IdMCurrency", &R::IdMCurrency),     Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QList<TqoInUse> TDBTKorPiut::InUse() const
{
    // A receipt that settles the correction; its number is the message's %2.
    return {LineReferrer(QStringLiteral("qoARTBPiutDI"), QStringLiteral("qoARTBPiut"), QStringLiteral("IdTBPiut"),
                         QStringLiteral("BuktiTBPiut"), QStringLiteral("d.JenisTRef = 'K' and d.IdTRef = %1"),
                         QStringLiteral("CN/DN piutang No.  %1 sudah pernah digunakan pada transaksi detail pembayaran "
                                        "piutang customer %2."))};
}

QString TDBTKorPiut::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    QString s;
    if (!Joined)
        s = QStringLiteral("SELECT TKorPiut.*\nFROM qoARTKorPiut TKorPiut\n");
    else
        s = QStringLiteral("SELECT TKorPiut.*, ") + kNames +
            QStringLiteral(", Coalesce(TBPiut.JmlBayar, 0) as JmlBayar, "
                           "CAST(TKorPiut.TotalKoreksi - Coalesce(TBPiut.JmlBayar, 0) AS DECIMAL(19,4)) as Saldo\n"
                           "FROM qoARTKorPiut TKorPiut\n") +
            kNameJoins +
            QStringLiteral("LEFT OUTER JOIN (SELECT d.IdTRef, sum(d.Jml) as JmlBayar FROM qoARTBPiutDI d "
                           "JOIN qoARTBPiut m ON (d.IdTBPiut = m.IdTBPiut)\n"
                           "  WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = 'K' GROUP BY d.IdTRef) TBPiut "
                           "ON (TKorPiut.IdTKorPiut = TBPiut.IdTRef)\n");
    s += QStringLiteral("WHERE TKorPiut.Hapus = 0\n");
    if (LeaveOutVoid)
        s += QStringLiteral("AND TKorPiut.Void = 0\n");
    return s;
}

QString TDBTKorPiut::BuildDetailSql()
{
    return QStringLiteral("SELECT TKorPiutD.*, ") + kHalves +
           QStringLiteral(", TKorPiut.BuktiTKorPiut, TKorPiut.TglTKorPiut, TKorPiut.Void, ") + kNames +
           QStringLiteral(", ") + kAccount +
           QStringLiteral(", (CASE TKorPiutD.JenisTRef WHEN 'T' THEN 'Penjualan' WHEN 'R' THEN 'Retur Jual' "
                          "WHEN 'S' THEN 'Saldo Awal' ELSE '' END) as JenisTRefStr, Coalesce(") +
           kItemBukti +
           QStringLiteral(", '') as BuktiTRef\nFROM qoARTKorPiutD TKorPiutD\n"
                          "JOIN qoARTKorPiut TKorPiut ON (TKorPiutD.IdTKorPiut = TKorPiut.IdTKorPiut)\n") +
           kNameJoins + kAccountJoin + kItemJoins + QStringLiteral("WHERE TKorPiut.Hapus = 0\n");
}

QString TDBTKorPiut::SelectSql() const
{
    return BuildListSql(false, true);
}

bool TDBTKorPiut::GetById(int Id, TTKorPiut& Record)
{
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTKorPiut::SetupBrowse(TFormqoBrowse& B) const
{
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TKorPiut");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTKorPiut", 100, 1},
                      {"Tanggal", "TglTKorPiut", 80, 9},
                      {"Customer", "NmMCust", 120, 1},
                      {"Total", "TotalKoreksi", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

bool TDBTKorPiut::CheckLines(const TTKorPiut& R, QString& Message)
{
    Message.clear();
    if (!OpenSQL(QStringLiteral("SELECT DISTINCT JenisTRef, IdTRef FROM qoARTKorPiutD WHERE IdTKorPiut = %1 "
                                "ORDER BY JenisTRef, IdTRef")
                     .arg(SqlInt(R.IdTKorPiut))))
        return false;
    QList<std::pair<QString, int>> items;
    for (; !Eof(); Next())
        items.append({Field(0).AsString(), Field(1).AsInteger()});
    Close();
    qoAR::TDBTRef refs(this, Global, false);
    for (const auto& [jenis, id] : items) {
        qoAR::TTRef item;
        if (!refs.LockOfCustomer(jenis, id, JenisTrans, R.IdTKorPiut, R.IdMCust, MissingText, item, Message))
            return false;
    }
    return true;
}

// ---- lines -------------------------------------------------------------------------------

TDBTKorPiutD::TDBTKorPiutD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTKorPiutD"), QStringLiteral("IdTKorPiutD"),
                  QStringLiteral("IdTKorPiut"))
{
}

QString TDBTKorPiutD::BuildSelectSql()
{
    return QStringLiteral("SELECT TKorPiutD.*, 0 as IsNew, ") + kHalves + QStringLiteral(", ") + kAccount +
           QStringLiteral(", Coalesce(") + kItemBukti +
           QStringLiteral(", '') as BuktiTRef, (CASE TKorPiutD.JenisTRef WHEN 'T' THEN TJual.Netto WHEN 'R' THEN "
                          "TRJual.Netto WHEN 'S' THEN TSACust.Jml WHEN 'K' THEN TKorPiutRef.TotalKoreksi ELSE 0 END) "
                          "as NominalTRef, (CASE TKorPiutD.JenisTRef WHEN 'T' THEN ") +
           qoAR::DueDateSql(QStringLiteral("TJual"), QStringLiteral("TglTJual")) + QStringLiteral(" WHEN 'R' THEN ") +
           qoAR::DueDateSql(QStringLiteral("TRJual"), QStringLiteral("TglTRJual")) +
           QStringLiteral(" WHEN 'S' THEN TSACust.TglJT WHEN 'K' THEN TKorPiutRef.TglTKorPiut ELSE 0 END) as TglJT\n"
                          "FROM qoARTKorPiutD TKorPiutD\n") +
           kAccountJoin + kItemJoins;
}

void TDBTKorPiutD::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTKorPiutD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTKorPiut"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrk"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JenisTRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdTRef"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("BuktiTRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NominalTRef"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("JmlDebit"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("JmlKredit"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("KdMPrk"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrk"), TqoFieldKind::String, 255);
}

QString TDBTKorPiutD::LineColumns() const
{
    return QStringLiteral("IdMPrk, JenisTRef, IdTRef, Jml, Keterangan");
}

QString TDBTKorPiutD::LineValues(const TqoMemDataSet& L, int Row) const
{
    return IntAt(L, Row, QStringLiteral("IdMPrk")) + QStringLiteral(", ") + StrAt(L, Row, QStringLiteral("JenisTRef")) +
           QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdTRef")) + QStringLiteral(", ") +
           CurrAt(L, Row, QStringLiteral("Jml")) + QStringLiteral(", ") + StrAt(L, Row, QStringLiteral("Keterangan"));
}
