#include "receivables/qoARTSACust.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "receivables/qoARTDPCust.h"

TDBTSACust::TDBTSACust(QObject* Owner, TqoGlobal* Global_)
    : TqoTableOf(Owner, Global_,
                 {.Table = "qoARTSACust", .Alias = "TSACust", .IdField = "IdTSACust", .KodeField = "BuktiTSACust",
                  .Noun = "saldo awal customer", .KodeCaption = "No. Bukti", .HasAktif = false},
                 &TTSACust::IdTSACust, &TTSACust::BuktiTSACust)
{
}

QList<TqoColumn<TTSACust>> TDBTSACust::Columns() const
{
    using R = TTSACust;
    return QList<TqoColumn<R>>{Col("IdMCust", &R::IdMCust),
                               Col("IdMSales", &R::IdMSales),
                               Kept(Col("TglTSACust", &R::TglTSACust)),
                               Col("IsDP", &R::IsDP),
                               Col("BuktiTSACust", &R::BuktiTSACust),
                               Col("TglNota", &R::TglNota),
                               Col("TglJT", &R::TglJT),
                               Col("Jml", &R::Jml),
                               Col("IdMCurrency", &R::IdMCurrency),
                               Rate("Kurs", &R::Kurs)} +
           Stamps() +
           QList<TqoColumn<R>>{Col("Keterangan", &R::Keterangan), Shown(Col("KdMCust", &R::KdMCust)),
                               Shown(Col("NmMCust", &R::NmMCust))};
}

QString TDBTSACust::BuildListSql(bool ActiveOnly)
{
    return QStringLiteral(
               "SELECT MCust.IdMCust, MCust.KdMCust, MCust.NmMCust, MCust.Aktif, "
               "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as "
               "NmMCurrency, Coalesce(sum(IF(TSACust.IsDP = 0, TSACust.Jml, 0)), 0) as JmlPiut, "
               "Coalesce(sum(IF(TSACust.IsDP = 1, TSACust.Jml, 0)), 0) as JmlDP\n"
               "FROM qoARMCust MCust\n"
               "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (MCust.IdMCurrencyDefault = MCurrency.IdMCurrency)\n"
               "LEFT OUTER JOIN qoARTSACust TSACust ON (TSACust.IdMCust = MCust.IdMCust AND TSACust.Hapus = 0)\n"
               "WHERE MCust.Hapus = 0%1\n"
               "GROUP BY MCust.IdMCust, MCust.KdMCust, MCust.NmMCust, MCust.Aktif, MCurrency.KdMCurrency, "
               "MCurrency.NmMCurrency\n")
        .arg(ActiveOnly ? QStringLiteral(" AND MCust.Aktif = 1") : QString());
}

QString TDBTSACust::BuildDetailSql(bool ActiveOnly)
{
    return QStringLiteral(
               "SELECT TSACust.*, IF(TSACust.IsDP = 0, TSACust.Jml, 0) as JmlPiut, "
               "IF(TSACust.IsDP = 0, TSACust.Jml - Coalesce(TBPiutDI.Jml, 0), 0) as SaldoPiut, "
               "IF(TSACust.IsDP = 1, TSACust.Jml, 0) as JmlDP, IF(TSACust.IsDP = 1, %1, 0) as SaldoDP, "
               "MCust.KdMCust, MCust.NmMCust, Coalesce(MSales.KdMSales, '') as KdMSales, "
               "Coalesce(MSales.NmMSales, '') as NmMSales, Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, "
               "Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n"
               "FROM qoARTSACust TSACust\n"
               "JOIN qoARMCust MCust ON (TSACust.IdMCust = MCust.IdMCust)\n"
               "LEFT OUTER JOIN qoARMSales MSales ON (TSACust.IdMSales = MSales.IdMSales)\n"
               "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TSACust.IdMCurrency = MCurrency.IdMCurrency)\n"
               "LEFT OUTER JOIN (SELECT d.IdTRef, sum(d.Jml) as Jml FROM qoARTBPiutDI d JOIN qoARTBPiut m ON "
               "(d.IdTBPiut = m.IdTBPiut) WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = 'S' GROUP BY "
               "d.IdTRef) TBPiutDI ON (TBPiutDI.IdTRef = TSACust.IdTSACust)\n")
               .arg(DownPaymentSaldoSql(QStringLiteral("TSACust.Jml"))) +
           DownPaymentUseJoins(QStringLiteral("S"), QStringLiteral("TSACust.IdTSACust")) +
           QStringLiteral("WHERE TSACust.Hapus = 0 AND MCust.Hapus = 0") +
           (ActiveOnly ? QStringLiteral(" AND MCust.Aktif = 1\n") : QStringLiteral("\n"));
}

QString TDBTSACust::SelectSql() const
{
    return BuildDetailSql(false);
}

bool TDBTSACust::BuktiExists(const QString& Bukti)
{
    if (!OpenSQL(QStringLiteral("SELECT IdTSACust FROM (") + BuildDetailSql(false) +
                 QStringLiteral(") TSACust WHERE BuktiTSACust = ") + SqlStr(Bukti) + QStringLiteral(" LIMIT 1")))
        return true;
    const bool found = !Eof();
    Close();
    return found;
}

QList<TqoInUse> TDBTSACust::InUse() const
{
    const QString live = countVoid_ ? QStringLiteral("m.Hapus = 0") : QStringLiteral("m.Hapus = 0 and m.Void = 0");
    const auto use = [&live](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                             const char* Ref, const QString& Extra, const QString& Message) {
        return TqoInUse{QStringLiteral("Select m.%1 from %2 d join %3 m on (d.%4 = m.%4) where (%5) and "
                                       "d.Jenis%6 = 'S' and d.Id%6 = %7%8 order by m.%1")
                            .arg(QLatin1String(Bukti), QLatin1String(Lines), QLatin1String(Header),
                                 QLatin1String(Id), live, QLatin1String(Ref), QStringLiteral("%1"), Extra),
                        Message};
    };
    return {use("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer", "BuktiTTransfer", "MRef", " and m.MK = 0",
                "Saldo awal DP No. %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas "
                "bank %2."),
            use("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro", "BuktiTGantiGiro", "MRef", " and m.MK = 1",
                "Saldo awal DP No. %1 sudah pernah digunakan pada transaksi penggantian giro %2."),
            use("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut", "BuktiTBPiut", "MRef", QString(),
                "Saldo awal DP %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer %2."),
            use("qoARTBPiutDI", "qoARTBPiut", "IdTBPiut", "BuktiTBPiut", "TRef", QString(),
                "Saldo awal piutang %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer "
                "%2."),
            use("qoARTKorPiutD", "qoARTKorPiut", "IdTKorPiut", "BuktiTKorPiut", "TRef", QString(),
                "Saldo awal Piutang %1 sudah pernah digunakan pada transaksi detail CN/DN piutang customer %2.")};
}

bool TDBTSACust::CheckInUse(int Id, const QString& Bukti, bool CountVoid, QString& Message)
{
    // A posting state that cannot be read (0) counts as posted.
    if (Global->NextPostingPeriode() != 1) {
        Message = QStringLiteral("Saldo awal customer %1 sudah diposting.").arg(Bukti);
        return true;
    }
    countVoid_ = CountVoid;
    const bool used = TqoTable::CheckInUse(Id, Bukti, Message);
    countVoid_ = true;
    return used;
}
