#include "receivables/qoARTDPCust.h"

#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

const QString TDBTDPCust::JenisTrans = QStringLiteral("RDP");

QString DownPaymentUseJoins(const QString& Jenis, const QString& On)
{
    return AdvanceUseJoins(QStringLiteral("qoARTBPiutDB"), QStringLiteral("qoARTBPiut"), QStringLiteral("RBP"), 0, 1,
                           Jenis, On);
}

QString DownPaymentSaldoSql(const QString& Amount)
{
    return AdvanceSaldoSql(Amount, QStringLiteral("qoARTBPiutDB"));
}

// ---- header ------------------------------------------------------------------------------

TDBTDPCust::TDBTDPCust(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoARTDPCust", .Alias = "TDPCust", .IdField = "IdTDPCust",
                     .KodeField = "BuktiTDPCust", .Noun = "DP customer", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"DPM/", "TglTDPCust", "Penerimaan DP customer %1 sudah diposting."},
                    &TTDPCust::IdTDPCust, &TTDPCust::BuktiTDPCust)
{
}

QList<TqoColumn<TTDPCust>> TDBTDPCust::Columns() const
{
    using R = TTDPCust;
    return QList<TqoColumn<R>>{Col("BuktiTDPCust", &R::BuktiTDPCust), Col("TglTDPCust", &R::TglTDPCust),
                               Col("IdMCust", &R::IdMCust),           Col("Total", &R::Total),
                               Col("IdMCurrency", &R::IdMCurrency),   Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QList<TqoInUse> TDBTDPCust::InUse() const
{
    // Each use names the down payment on a line; the document's number is the message's %2.
    const auto use = [this](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                            const QString& Extra, const QString& Message) {
        return LineReferrer(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Id), QLatin1String(Bukti),
                            QStringLiteral("d.JenisMRef = 'D' and d.IdMRef = %1") + Extra, Message);
    };
    const QString used = QStringLiteral("Penerimaan DP customer No. %1 sudah pernah digunakan pada transaksi ");
    return {use("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", "BuktiTTransfer", " and m.MK = 0",
                used + QStringLiteral("detail penerimaan / pembayaran kas bank %2.")),
            use("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", "BuktiTGantiGiro", " and m.MK = 1",
                used + QStringLiteral("penggantian giro %2.")),
            use("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut", "BuktiTBPiut", QString(),
                used + QStringLiteral("detail pembayaran piutang customer"))};
}

QString TDBTDPCust::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    QString s;
    if (!Joined)
        s = QStringLiteral("SELECT TDPCust.*\nFROM qoARTDPCust TDPCust\nWHERE TDPCust.Hapus = 0\n");
    else
        s = QStringLiteral("SELECT TDPCust.*, Coalesce(MCust.KdMCust, '') as KdMCust, "
                           "Coalesce(MCust.NmMCust, '') as NmMCust, Coalesce(MCurrency.KdMCurrency, '') as "
                           "KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency, ") +
            DownPaymentSaldoSql(QStringLiteral("TDPCust.Total")) +
            QStringLiteral(" as Saldo\nFROM qoARTDPCust TDPCust\n"
                           "LEFT OUTER JOIN qoARMCust MCust ON (TDPCust.IdMCust = MCust.IdMCust)\n"
                           "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TDPCust.IdMCurrency = "
                           "MCurrency.IdMCurrency)\n") +
            DownPaymentUseJoins(QStringLiteral("D"), QStringLiteral("TDPCust.IdTDPCust")) +
            QStringLiteral("WHERE TDPCust.Hapus = 0\n");
    if (LeaveOutVoid)
        s += QStringLiteral("AND TDPCust.Void = 0\n");
    return s;
}

namespace {
// The cash or bank account of a line aliased A: code, name and description.
QString accountColumns(const QString& A)
{
    return QStringLiteral(
               "(CASE %1.JenisMRef WHEN 'K' THEN MKas.KdMKas WHEN 'B' THEN MRek.KdMRek ELSE '' END) as KdMRef, "
               "(CASE %1.JenisMRef WHEN 'K' THEN MKas.NmMKas WHEN 'B' THEN MRek.NmMRek ELSE '' END) as NmMRef, "
               "(CASE %1.JenisMRef WHEN 'K' THEN Cast(MKas.NmMKas as char(500)) WHEN 'B' THEN "
               "Cast(Concat(MBank.NmMBank, ' a.n ', MRek.NmMRek) as char(500)) ELSE '' END) as Keterangan\n")
        .arg(A);
}
QString accountJoins(const QString& A)
{
    return QStringLiteral("LEFT OUTER JOIN qoKBMKas MKas ON (%1.JenisMRef = 'K' AND %1.IdMRef = MKas.IdMKas)\n"
                          "LEFT OUTER JOIN qoKBMRek MRek ON (%1.JenisMRef = 'B' AND %1.IdMRef = MRek.IdMRek)\n"
                          "LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)\n")
        .arg(A);
}
}  // namespace

QString TDBTDPCust::BuildDetailSql()
{
    return QStringLiteral("SELECT TDPCustD.*, TDPCust.BuktiTDPCust, TDPCust.TglTDPCust, TDPCust.Void, "
                          "Coalesce(MCust.KdMCust, '') as KdMCust, Coalesce(MCust.NmMCust, '') as NmMCust, "
                          "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, "
                          "Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency, ") +
           accountColumns(QStringLiteral("TDPCustD")) +
           QStringLiteral("FROM qoARTDPCustD TDPCustD\n"
                          "JOIN qoARTDPCust TDPCust ON (TDPCustD.IdTDPCust = TDPCust.IdTDPCust)\n"
                          "LEFT OUTER JOIN qoARMCust MCust ON (TDPCust.IdMCust = MCust.IdMCust)\n"
                          "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TDPCust.IdMCurrency = "
                          "MCurrency.IdMCurrency)\n") +
           accountJoins(QStringLiteral("TDPCustD")) + QStringLiteral("WHERE TDPCust.Hapus = 0\n");
}

QString TDBTDPCust::SelectSql() const
{
    return BuildListSql(false, true);
}

bool TDBTDPCust::GetById(int Id, TTDPCust& Record)
{
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTDPCust::SetupBrowse(TFormqoBrowse& B) const
{
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TDPCust");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTDPCust", 100, 1},
                      {"Tanggal", "TglTDPCust", 80, 9},
                      {"Customer", "NmMCust", 120, 1},
                      {"Total", "Total", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTDPCustD::TDBTDPCustD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTDPCustD"), QStringLiteral("IdTDPCustD"),
                  QStringLiteral("IdTDPCust"))
{
}

QString TDBTDPCustD::BuildSelectSql()
{
    return QStringLiteral("SELECT TDPCustD.*, 0 as IsNew, ") + accountColumns(QStringLiteral("TDPCustD")) +
           QStringLiteral("FROM qoARTDPCustD TDPCustD\n") + accountJoins(QStringLiteral("TDPCustD"));
}

void TDBTDPCustD::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTDPCustD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTDPCust"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JenisMRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdMRef"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("KdMRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMRef"), TqoFieldKind::String, 358);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 358);
}

QString TDBTDPCustD::LineColumns() const
{
    return QStringLiteral("JenisMRef, IdMRef, Jml");
}

QString TDBTDPCustD::LineValues(const TqoMemDataSet& L, int Row) const
{
    return StrAt(L, Row, QStringLiteral("JenisMRef")) + QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdMRef")) +
           QStringLiteral(", ") + CurrAt(L, Row, QStringLiteral("Jml"));
}
