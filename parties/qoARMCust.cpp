#include "parties/qoARMCust.h"

#include <QHash>
#include <QLocale>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoPartyText.h"
#include "foundation/query/qoSQLFormat.h"

const std::array<TMCust::Contact, 10> TMCust::Contacts = {{
    {&TMCust::CP1, &TMCust::CP1Phone, &TMCust::CP1Email},
    {&TMCust::CP2, &TMCust::CP2Phone, &TMCust::CP2Email},
    {&TMCust::CP3, &TMCust::CP3Phone, &TMCust::CP3Email},
    {&TMCust::CP4, &TMCust::CP4Phone, &TMCust::CP4Email},
    {&TMCust::CP5, &TMCust::CP5Phone, &TMCust::CP5Email},
    {&TMCust::CP6, &TMCust::CP6Phone, &TMCust::CP6Email},
    {&TMCust::CP7, &TMCust::CP7Phone, &TMCust::CP7Email},
    {&TMCust::CP8, &TMCust::CP8Phone, &TMCust::CP8Email},
    {&TMCust::CP9, &TMCust::CP9Phone, &TMCust::CP9Email},
    {&TMCust::CP10, &TMCust::CP10Phone, &TMCust::CP10Email},
}};

namespace {

const QList<TqoPartyUsage> kUsages = {
    {"qoINTSJ", "BuktiTSJ", "transaksi surat jalan"},
    {"qoINTLPB", "BuktiTLPB", "transaksi penerimaan barang"},
    {"qoARTPenawaran", "BuktiTPenawaran", "transaksi penawaran harga"},
    {"qoARTSO", "BuktiTSO", "transaksi PO In"},
    {"qoARTJual", "BuktiTJual", "transaksi invoice"},
    {"qoARTRJual", "BuktiTRJual", "transaksi retur penjualan"},
    {"qoARTDPCust", "BuktiTDPCust", "transaksi penerimaan DP customer"},
    {"qoARTBPiut", "BuktiTBPiut", "transaksi penerimaan pembayaran piutang customer"},
    {"qoARTKorPiut", "BuktiTKorPiut", "transaksi CN/DN piutang customer"},
    {"qoKBMGiroM", "KdMGiroM", "master giro masuk"},
};

}  // namespace

TDBMCust::TDBMCust(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoARMCust", .Alias = "MCust", .IdField = "IdMCust",
                  .KodeField = "KdMCust", .NamaField = "NmMCust", .Noun = "customer",
                  .KodeCaption = "Kode Customer"},
                 &TMCust::IdMCust, &TMCust::KdMCust, &TMCust::NmMCust)
{
}

void TDBMCust::BuildListSql(bool ActiveOnly, bool Joined, QString& SQL)
{
    SQL = PartyListSql(QStringLiteral("qoARMCust"), QStringLiteral("MCust"), QStringLiteral("Piut"),
                       QStringLiteral("Piutang"), true, ActiveOnly, Joined);
}

QString TDBMCust::SelectSql() const
{
    QString list;
    BuildListSql(false, true, list);
    return list;
}

TFormqoBrowse* TDBMCust::Browse()
{
    QString list;
    BuildListSql(true, true, list);
    return FBrowse.Get(*this, list,
                       {{QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 120},
                        {QStringLiteral("Akun Piutang"), QStringLiteral("KdMPrkPiut"), 1, 120},
                        {QStringLiteral("Akun Uang Muka"), QStringLiteral("KdMPrkDP"), 1, 120},
                        {QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 90}});
}

QList<TqoColumn<TMCust>> TDBMCust::Columns() const
{
    QList<TqoColumn<TMCust>> c{
        Col("KdMCust", &TMCust::KdMCust),
        Col("NmMCust", &TMCust::NmMCust),
        Col("Alamat", &TMCust::Alamat),
        Col("Kel", &TMCust::Kel),
        Col("Kec", &TMCust::Kec),
        Col("Kota", &TMCust::Kota),
        Col("KodePos", &TMCust::KodePos),
        Col("Phone1", &TMCust::Phone1),
        Col("Phone2", &TMCust::Phone2),
        Col("Email", &TMCust::Email),
        Col("AlamatKirim", &TMCust::AlamatKirim),
        Col("KelKirim", &TMCust::KelKirim),
        Col("KecKirim", &TMCust::KecKirim),
        Col("KotaKirim", &TMCust::KotaKirim),
        Col("KodePosKirim", &TMCust::KodePosKirim),
        Col("AlamatSurat", &TMCust::AlamatSurat),
        Col("AutoRefreshAlamatSurat", &TMCust::AutoRefreshAlamatSurat),
        Col("AlamatGudang", &TMCust::AlamatGudang),
        Col("AutoRefreshAlamatGudang", &TMCust::AutoRefreshAlamatGudang),
    };
    for (int i = 0; i < int(TMCust::Contacts.size()); ++i) {
        const QString cp = QStringLiteral("CP") + QString::number(i + 1);
        const TMCust::Contact& contact = TMCust::Contacts[i];
        c << Col(cp, contact.Nama) << Col(cp + QStringLiteral("Phone"), contact.Phone)
          << Col(cp + QStringLiteral("Email"), contact.Email);
    }
    c << Col("CaraBayar", &TMCust::CaraBayar) << Col("CaraBayarDPP", &TMCust::CaraBayarDPP)
      << Col("CaraBayarTempo", &TMCust::CaraBayarTempo)
      << Col("CaraBayarKeterangan", &TMCust::CaraBayarKeterangan)
      << Col("IdMCurrencyDefault", &TMCust::IdMCurrencyDefault)
      << Col("IdMPrkPiut", &TMCust::IdMPrkPiut) << Col("IdMPrkDP", &TMCust::IdMPrkDP);
    c << Stamps();
    c << Col("Aktif", &TMCust::Aktif) << Col("Keterangan", &TMCust::Keterangan);
    c << Shown(Col("KdMCurrencyDefault", &TMCust::KdMCurrencyDefault))
      << Shown(Col("NmMCurrencyDefault", &TMCust::NmMCurrencyDefault));
    return c;
}

QList<TqoInUse> TDBMCust::InUse() const
{
    return PartyInUse(QStringLiteral("Customer"), QStringLiteral("IdMCust"), QStringLiteral("qoARTSACust"), QStringLiteral("dp / piutang"),
                      kUsages);
}

namespace {

// One kind of document movement of a customer's balance, as the card lists it. Jml carries
// the card's sign (the DP side negative while the company holds the money); the position
// turns it around for JmlDP. Where the position reads the header's total instead of the
// lines, Pos* name that source.
struct TBalanceMember {
    bool DP;
    const char* Rekap;  // the summary column it fills
    QString From;
    QString Keep;  // deleted and void left out, and the kind
    QString Tgl;   // the date that places it in time
    QString Cust;
    QString IdTrans, IdTransD, Bukti, TglTrans, TglUpdate, TglNota, TglJT;
    QString Jml;
    QString IdMCurrency, Kurs, Keterangan;
    QString PosFrom{}, PosKeep{}, PosJml{};
};

QString live(const QString& Alias, bool Void = true)
{
    QString s = Alias + QStringLiteral(".Hapus = ") + SqlBool(false);
    if (Void)
        s += QStringLiteral(" AND ") + Alias + QStringLiteral(".Void = ") + SqlBool(false);
    return s;
}

QString kind(const QString& Column, const char* Jenis)
{
    return Column + QStringLiteral(" = ") + SqlStr(QString::fromLatin1(Jenis));
}

// Due date of an invoice or return by its payment terms.
QString dueDate(const QString& A, const QString& Tgl)
{
    const QString tempo = QStringLiteral("Date_Add(%1.%2, Interval %1.CaraBayarTempo Day)").arg(A, Tgl);
    return QStringLiteral("IF(%1.CaraBayar = %2, %1.%3, IF(%1.CaraBayar = %4, %5, IF(%1.CaraBayar = %6, %5, %1.%3)))")
        .arg(A, SqlInt(0), Tgl, SqlInt(1), tempo, SqlInt(2));
}

QString negated(const QString& Jml)
{
    const QString minus = QStringLiteral("-1 * ");
    return Jml.startsWith(minus) ? Jml.mid(minus.size()) : minus + Jml;
}

const QList<TBalanceMember>& members()
{
    static const QList<TBalanceMember> m = [] {
        const QString S = SqlStr(QStringLiteral("S")), D = SqlStr(QStringLiteral("D"));
        const QString sa = QStringLiteral("qoARTSACust TSACust \n  LEFT OUTER JOIN qoARMCust MCust ON (TSACust.IdMCust = MCust.IdMCust) ");
        const QString refundCust =
            QStringLiteral("IF(TTransferD.JenisMRef = %1, TSACust.IdMCust, IF(TTransferD.JenisMRef = %2, TDPCust.IdMCust, 0))")
                .arg(S, D);
        const QString refundFrom =
            QStringLiteral("qoKBTTransferD TTransferD \n"
                           "  LEFT OUTER JOIN qoKBTTransfer TTransfer ON (TTransferD.IdTTransfer = TTransfer.IdTTransfer) \n"
                           "  LEFT OUTER JOIN qoARTSACust TSACust ON (TTransferD.JenisMRef = %1 AND TTransferD.IdMRef = TSACust.IdTSACust) \n"
                           "  LEFT OUTER JOIN qoARTDPCust TDPCust ON (TTransferD.JenisMRef = %2 AND TTransferD.IdMRef = TDPCust.IdTDPCust) ")
                .arg(S, D);
        const QString usedFrom =
            QStringLiteral("qoARTBPiutDB TBPiutDB \n"
                           "  LEFT OUTER JOIN qoARTBPiut TBPiut ON (TBPiutDB.IdTBPiut = TBPiut.IdTBPiut) \n"
                           "  LEFT OUTER JOIN qoARTSACust TSACust ON (TBPiutDB.JenisMRef = %1 AND TBPiutDB.IdMRef = TSACust.IdTSACust) \n"
                           "  LEFT OUTER JOIN qoARTDPCust TDPCust ON (TBPiutDB.JenisMRef = %2 AND TBPiutDB.IdMRef = TDPCust.IdTDPCust) ")
                .arg(S, D);
        // The documents a correction or receipt line names, for its description.
        const auto refJoins = [](const QString& Line) {
            return QStringLiteral("  LEFT OUTER JOIN qoARTSACust TSACust ON (%1.IdTRef = TSACust.IdTSACust AND %2) \n"
                                  "  LEFT OUTER JOIN qoARTJual TJual ON (%1.IdTRef = TJual.IdTJual AND %3) \n"
                                  "  LEFT OUTER JOIN qoARTRJual TRJual ON (%1.IdTRef = TRJual.IdTRJual AND %4) ")
                .arg(Line, kind(Line + QStringLiteral(".JenisTRef"), "S"), kind(Line + QStringLiteral(".JenisTRef"), "T"),
                     kind(Line + QStringLiteral(".JenisTRef"), "R"));
        };
        const QString korFrom = QStringLiteral("qoARTKorPiutD TKorPiutD \n"
                                               "  LEFT OUTER JOIN qoARTKorPiut TKorPiut ON (TKorPiutD.IdTKorPiut = TKorPiut.IdTKorPiut) \n") +
                                refJoins(QStringLiteral("TKorPiutD"));
        // The numbers of the documents a correction corrects, in order.
        const QString korRef = QStringLiteral("IF(TKorPiutD.JenisTRef = %1, TSACust.BuktiTSACust, IF(TKorPiutD.JenisTRef = %2, "
                                              "TJual.BuktiTJual, IF(TKorPiutD.JenisTRef = %3, TRJual.BuktiTRJual, '')))")
                                   .arg(S, SqlStr(QStringLiteral("T")), SqlStr(QStringLiteral("R")));
        const QString korNoBukti =
            QStringLiteral("  LEFT OUTER JOIN (SELECT TKorPiutD.IdTKorPiut \n"
                           "       , GROUP_CONCAT(DISTINCT %1 ORDER BY %1) as NoBukti \n"
                           "    FROM qoARTKorPiutD TKorPiutD \n%2\n"
                           "   GROUP BY TKorPiutD.IdTKorPiut) TKorPiutD ON (TKorPiut.IdTKorPiut = TKorPiutD.IdTKorPiut AND %3) ")
                .arg(korRef, refJoins(QStringLiteral("TKorPiutD")), kind(QStringLiteral("TBPiutDI.JenisTRef"), "K"));
        const QString bpiutFrom =
            QStringLiteral("qoARTBPiutDI TBPiutDI \n"
                           "  LEFT OUTER JOIN qoARTBPiut TBPiut ON (TBPiutDI.IdTBPiut = TBPiut.IdTBPiut) \n") +
            refJoins(QStringLiteral("TBPiutDI")) +
            QStringLiteral("\n  LEFT OUTER JOIN qoARTKorPiut TKorPiut ON (TBPiutDI.IdTRef = TKorPiut.IdTKorPiut AND %1) \n")
                .arg(kind(QStringLiteral("TBPiutDI.JenisTRef"), "K")) +
            korNoBukti;
        const QString bySA = QStringLiteral("IF(%1 = %2, %3, %4)");
        QList<TBalanceMember> l;
        // Opening balances count from the day they were entered (their note date is the
        // old document's, for its age and due date).
        l.append({true, "JmlSaldoAwalDP", sa,
                  live(QStringLiteral("TSACust"), false) + QStringLiteral(" AND TSACust.IsDP = ") + SqlBool(true),
                  "TSACust.TglTSACust", "TSACust.IdMCust", "TSACust.IdTSACust", "0", "TSACust.BuktiTSACust",
                  "TSACust.TglTSACust", "TSACust.TglUpdate", "TSACust.TglNota", "TSACust.TglNota", "-1 * TSACust.Jml",
                  "TSACust.IdMCurrency", "TSACust.Kurs",
                  "Concat('Saldo Awal DP No. ', TSACust.BuktiTSACust, ' ', MCust.KdMCust)"});
        l.append({true, "JmlBayarDP", "qoARTDPCust TDPCust ", live(QStringLiteral("TDPCust")), "TDPCust.TglTDPCust",
                  "TDPCust.IdMCust", "TDPCust.IdTDPCust", "0", "TDPCust.BuktiTDPCust", "TDPCust.TglTDPCust",
                  "TDPCust.TglUpdate", "TDPCust.TglTDPCust", "TDPCust.TglTDPCust", "-1 * TDPCust.Total",
                  "TDPCust.IdMCurrency", "TDPCust.Kurs", "'Pembayaran DP dari Customer '"});
        // A down payment given back through a cash or bank payment, at the line's rate.
        l.append({true, "JmlPakaiDP", refundFrom,
                  live(QStringLiteral("TTransfer")) + QStringLiteral(" AND TTransfer.MK = ") + SqlBool(false) +
                      QStringLiteral(" AND (%1 OR %2)")
                          .arg(kind(QStringLiteral("TTransferD.JenisMRef"), "S"), kind(QStringLiteral("TTransferD.JenisMRef"), "D")),
                  "TTransfer.TglTTransfer", refundCust, "TTransfer.IdTTransfer", "TTransferD.IdTTransferD",
                  "TTransfer.BuktiTTransfer", "TTransfer.TglTTransfer", "TTransfer.TglUpdate", "TTransfer.TglTTransfer",
                  "TTransfer.TglTTransfer", "IF(TTransferD.Kurs = 0, 0, TTransferD.Jml / TTransferD.Kurs)",
                  "TTransferD.IdMCurrency", "TTransferD.Kurs",
                  bySA.arg(QStringLiteral("TTransferD.JenisMRef"), S,
                           QStringLiteral("Concat('Pemakaian Saldo Awal DP No. ', TSACust.BuktiTSACust, ' ', TTransferD.Keterangan)"),
                           QStringLiteral("Concat('Pemakaian DP No. ', TDPCust.BuktiTDPCust, ' ', TTransferD.Keterangan)"))});
        // A down payment spent as a means of a receipt.
        l.append({true, "JmlPakaiDP", usedFrom,
                  live(QStringLiteral("TBPiut")) +
                      QStringLiteral(" AND (%1 OR %2)")
                          .arg(kind(QStringLiteral("TBPiutDB.JenisMRef"), "S"), kind(QStringLiteral("TBPiutDB.JenisMRef"), "D")),
                  "TBPiut.TglTBPiut", "TBPiut.IdMCust", "TBPiut.IdTBPiut", "TBPiutDB.IdTBPiutDB", "TBPiut.BuktiTBPiut",
                  "TBPiut.TglTBPiut", "TBPiut.TglUpdate", "TBPiut.TglTBPiut", "TBPiut.TglTBPiut", "TBPiutDB.Jml",
                  "TBPiut.IdMCurrency", "TBPiut.Kurs",
                  bySA.arg(QStringLiteral("TBPiutDB.JenisMRef"), S,
                           QStringLiteral("Concat('Pemakaian Saldo Awal DP No. ', TSACust.BuktiTSACust)"),
                           QStringLiteral("Concat('Pemakaian DP No. ', TDPCust.BuktiTDPCust)"))});
        l.append({false, "JmlSaldoAwalPiut", sa,
                  live(QStringLiteral("TSACust"), false) + QStringLiteral(" AND TSACust.IsDP = ") + SqlBool(false),
                  "TSACust.TglTSACust", "TSACust.IdMCust", "TSACust.IdTSACust", "0", "TSACust.BuktiTSACust",
                  "TSACust.TglTSACust", "TSACust.TglUpdate", "TSACust.TglNota", "TSACust.TglJT", "TSACust.Jml",
                  "TSACust.IdMCurrency", "TSACust.Kurs",
                  "Concat('Saldo Awal Piutang No. ', TSACust.BuktiTSACust, ' ', MCust.KdMCust)"});
        l.append({false, "JmlJual", "qoARTJual TJual \n  LEFT OUTER JOIN qoARMCust MCust ON (TJual.IdMCust = MCust.IdMCust) ",
                  live(QStringLiteral("TJual")), "TJual.TglTJual", "TJual.IdMCust", "TJual.IdTJual", "0", "TJual.BuktiTJual",
                  "TJual.TglTJual", "TJual.TglUpdate", "TJual.TglTJual", dueDate(QStringLiteral("TJual"), QStringLiteral("TglTJual")),
                  "TJual.Netto", "TJual.IdMCurrency", "TJual.Kurs", "Concat('Penjualan kepada ', MCust.NmMCust)"});
        l.append({false, "JmlRJual",
                  "qoARTRJual TRJual \n  LEFT OUTER JOIN qoARMCust MCust ON (TRJual.IdMCust = MCust.IdMCust) \n"
                  "  LEFT OUTER JOIN qoARTJual TJual ON (TRJual.IdTJual = TJual.IdTJual) ",
                  live(QStringLiteral("TRJual")), "TRJual.TglTRJual", "TRJual.IdMCust", "TRJual.IdTRJual", "0",
                  "TRJual.BuktiTRJual", "TRJual.TglTRJual", "TRJual.TglUpdate", "TRJual.TglTRJual",
                  dueDate(QStringLiteral("TRJual"), QStringLiteral("TglTRJual")), "-1 * TRJual.Netto", "TRJual.IdMCurrency",
                  "TRJual.Kurs",
                  "Concat('Retur penjualan dari ', MCust.NmMCust, Coalesce(Concat(' untuk Invoice No. ', TJual.BuktiTJual), ''))"});
        l.append({false, "JmlKorPiut", korFrom, live(QStringLiteral("TKorPiut")), "TKorPiut.TglTKorPiut", "TKorPiut.IdMCust",
                  "TKorPiut.IdTKorPiut", "TKorPiutD.IdTKorPiutD", "TKorPiut.BuktiTKorPiut", "TKorPiut.TglTKorPiut",
                  "TKorPiut.TglUpdate", "TKorPiut.TglTKorPiut", "TKorPiut.TglTKorPiut", "TKorPiutD.Jml",
                  "TKorPiut.IdMCurrency", "TKorPiut.Kurs",
                  QStringLiteral("IF(TKorPiutD.JenisTRef = %1, Concat('CN/DN Piutang dari Saldo Awal Piutang Nota No. ', "
                                 "TSACust.BuktiTSACust, ' ', TKorPiutD.Keterangan), "
                                 "IF(TKorPiutD.JenisTRef = %2, Concat('CN/DN Piutang dari Invoice No. ', TJual.BuktiTJual, ' ', "
                                 "TKorPiutD.Keterangan), "
                                 "IF(TKorPiutD.JenisTRef = %3, Concat('CN/DN Piutang dari Nota Retur No. ', TRJual.BuktiTRJual, ' ', "
                                 "TKorPiutD.Keterangan), TKorPiutD.Keterangan)))")
                      .arg(S, SqlStr(QStringLiteral("T")), SqlStr(QStringLiteral("R"))),
                  "qoARTKorPiut TKorPiut ", live(QStringLiteral("TKorPiut")), "TKorPiut.TotalKoreksi"});
        l.append({false, "JmlBPiut", bpiutFrom, live(QStringLiteral("TBPiut")), "TBPiut.TglTBPiut", "TBPiut.IdMCust",
                  "TBPiut.IdTBPiut", "TBPiutDI.IdTBPiutDI", "TBPiut.BuktiTBPiut", "TBPiut.TglTBPiut", "TBPiut.TglUpdate",
                  "TBPiut.TglTBPiut", "TBPiut.TglTBPiut", "-1 * TBPiutDI.Jml", "TBPiut.IdMCurrency", "TBPiut.Kurs",
                  QStringLiteral("IF(TBPiutDI.JenisTRef = %1, Concat('Pembayaran dari Saldo Awal Piutang Nota No. ', TSACust.BuktiTSACust), "
                                 "IF(TBPiutDI.JenisTRef = %2, Concat('Pembayaran dari Invoice No. ', TJual.BuktiTJual), "
                                 "IF(TBPiutDI.JenisTRef = %3, Concat('Pembayaran dari Nota Retur No. ', TRJual.BuktiTRJual), "
                                 "IF(TBPiutDI.JenisTRef = %4, Concat('Pembayaran dari Nota CN/DN No. ', TKorPiut.BuktiTKorPiut, "
                                 "' untuk Nota ', TKorPiutD.NoBukti), ''))))")
                      .arg(S, SqlStr(QStringLiteral("T")), SqlStr(QStringLiteral("R")), SqlStr(QStringLiteral("K"))),
                  "qoARTBPiut TBPiut ", live(QStringLiteral("TBPiut")), "-1 * TBPiut.TotalNota"});
        return l;
    }();
    return m;
}

// The conditions of a member: kept rows, dated on or before the day before Until (whole
// days, whatever the time of day) or from Since, and the customer when one is given.
QString whereOf(const QString& Keep, const QString& Tgl, const QString& Cust, const QDate& Since, const QDate& Until,
                int IdMCust)
{
    QString w = QStringLiteral(" WHERE ") + Keep + QStringLiteral(" \n   AND ");
    w += Since.isValid() ? SqlDayRange(Tgl, Since, Until.addDays(-1))
                         : Tgl + QStringLiteral(" < ") + SqlDate(Until);
    if (IdMCust != -1)
        w += QStringLiteral(" \n   AND ") + Cust + QStringLiteral(" = ") + SqlInt(IdMCust);
    return w + QStringLiteral(" \n");
}

}  // namespace

void TDBMCust::BuildPosisiSql(int IdMCust, const QDate& Tgl, QString& SQL)
{
    // Each kind summed by customer on its own and joined to the customers: the server then
    // groups every table by a full read and a sort, where one stacked result of all rows
    // (or a grouping walked along the customer index) costs several times as much.
    const QDate until = Tgl.addDays(1);
    QStringList dp, piut, joins, has;
    int n = 0;
    for (const TBalanceMember& m : members()) {
        const QString alias = QStringLiteral("Pos%1").arg(++n);
        const QString jml = m.PosJml.isEmpty() ? m.Jml : m.PosJml;
        (m.DP ? dp : piut) << QStringLiteral("Coalesce(%1.Jml, 0)").arg(alias);
        has << alias + QStringLiteral(".IdMCust IS NOT NULL");
        joins << QStringLiteral("  LEFT OUTER JOIN (SELECT %1 as IdMCust, sum(%2) as Jml \n  FROM ")
                         .arg(m.Cust, m.DP ? negated(jml) : jml) +
                     (m.PosFrom.isEmpty() ? m.From : m.PosFrom) + QStringLiteral("\n") +
                     whereOf(m.PosKeep.isEmpty() ? m.Keep : m.PosKeep, m.Tgl, m.Cust, QDate(), until, IdMCust) +
                     QStringLiteral("  GROUP BY 1) %1 ON (%1.IdMCust = Cust.IdMCust) \n").arg(alias);
    }
    // A deleted customer keeps a row while documents of it count.
    SQL = QStringLiteral("SELECT Cust.IdMCust \n     , ") + dp.join(QStringLiteral(" + ")) +
          QStringLiteral(" as JmlDP \n     , ") + piut.join(QStringLiteral(" + ")) +
          QStringLiteral(" as JmlPiut \n  FROM qoARMCust Cust \n") + joins.join(QString()) +
          QStringLiteral(" WHERE (Cust.Hapus = ") + SqlBool(false) + QStringLiteral(" OR ") + has.join(QStringLiteral(" OR ")) +
          QStringLiteral(")");
    if (IdMCust != -1)
        SQL += QStringLiteral(" AND Cust.IdMCust = ") + SqlInt(IdMCust);
    SQL += QStringLiteral(" \n");
}

void TDBMCust::BuildKartuSql(int IdMCust, bool DP, const QDate& TglAwal, const QDate& TglAkhir, bool Piut, QString& SQL)
{
    QString pos;
    BuildPosisiSql(IdMCust, TglAwal.addDays(-1), pos);
    const QString day = QStringLiteral("Cast(") + SqlDate(TglAwal) + QStringLiteral(" as Date)");
    const QString opening = DP && Piut ? QStringLiteral("SaldoAwal.JmlPiut - SaldoAwal.JmlDP")
                            : DP       ? QStringLiteral("-1 * SaldoAwal.JmlDP")
                            : Piut     ? QStringLiteral("SaldoAwal.JmlPiut")
                                       : QStringLiteral("0");
    // The month's short name as this workstation writes dates.
    const QString text = QStringLiteral("Saldo Awal per ") + QLocale().toString(TglAwal, QStringLiteral("d MMM yyyy"));
    QStringList parts;
    parts << QStringLiteral("SELECT SaldoAwal.IdMCust, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, %1 as TglTrans, "
                            "%1 as TglUpdate, %1 as TglNota, %1 as TglJT \n     , %2 as Jml, MCust.IdMCurrencyDefault as "
                            "IdMCurrency, 0 as Kurs, %3 as Keterangan \n  FROM ( \n")
                     .arg(day, opening, SqlStr(text)) +
                 pos + QStringLiteral(") SaldoAwal \n  LEFT OUTER JOIN qoARMCust MCust ON (SaldoAwal.IdMCust = MCust.IdMCust) \n");
    for (const TBalanceMember& m : members()) {
        if (m.DP ? !DP : !Piut)
            continue;
        parts << QStringList{m.Cust, m.IdTrans, m.IdTransD, m.Bukti, m.TglTrans, m.TglUpdate, m.TglNota, m.TglJT, m.Jml,
                             m.IdMCurrency, m.Kurs, m.Keterangan}
                         .join(QStringLiteral(", "))
                         .prepend(QStringLiteral("SELECT ")) +
                     QStringLiteral(" \n  FROM ") + m.From + QStringLiteral("\n") +
                     whereOf(m.Keep, m.Tgl, m.Cust, TglAwal, TglAkhir.addDays(1), IdMCust);
    }
    SQL = parts.join(QStringLiteral("UNION ALL \n"));
}

void TDBMCust::BuildRekapSql(bool DP, bool Piut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    static const QStringList columns{"JmlSaldoAwalDP", "JmlBayarDP", "JmlPakaiDP", "JmlSaldoAwalPiut", "JmlJual",
                                     "JmlRJual", "JmlKorPiut", "JmlBPiut"};
    // A member's row: its amount in its own column, 0 in the others.
    const auto row = [](const QHash<QString, QString>& Amounts) {
        QStringList l;
        for (const QString& c : columns)
            l << Amounts.value(c, QStringLiteral("0")) + QStringLiteral(" as ") + c;
        return l.join(QStringLiteral(", "));
    };
    QString pos;
    BuildPosisiSql(-1, TglAwal.addDays(-1), pos);
    QStringList parts;
    parts << QStringLiteral("SELECT SaldoAwal.IdMCust, ") +
                 row({{QStringLiteral("JmlSaldoAwalDP"), DP ? QStringLiteral("-1 * SaldoAwal.JmlDP") : QStringLiteral("0")},
                      {QStringLiteral("JmlSaldoAwalPiut"), Piut ? QStringLiteral("SaldoAwal.JmlPiut") : QStringLiteral("0")}}) +
                 QStringLiteral(", MCust.IdMCurrencyDefault as IdMCurrency, 0 as Kurs \n  FROM ( \n") + pos +
                 QStringLiteral(") SaldoAwal \n  LEFT OUTER JOIN qoARMCust MCust ON (SaldoAwal.IdMCust = MCust.IdMCust) \n");
    for (const TBalanceMember& m : members()) {
        if (m.DP ? !DP : !Piut)
            continue;
        parts << QStringLiteral("SELECT ") + m.Cust + QStringLiteral(" as IdMCust, ") + row({{QString::fromLatin1(m.Rekap), m.Jml}}) +
                     QStringLiteral(", ") + m.IdMCurrency + QStringLiteral(" as IdMCurrency, ") + m.Kurs +
                     QStringLiteral(" as Kurs \n  FROM ") + m.From + QStringLiteral("\n") +
                     whereOf(m.Keep, m.Tgl, m.Cust, TglAwal, TglAkhir.addDays(1), -1);
    }
    SQL = QStringLiteral("SELECT IdMCust \n     , sum(JmlSaldoAwalDP ) as JmlSaldoAwalDP\n     , sum(JmlBayarDP) as JmlBayarDP\n"
                         "     , sum(JmlPakaiDP) as JmlPakaiDP\n     , sum(JmlSaldoAwalPiut) as JmlSaldoAwalPiut\n"
                         "     , sum(JmlJual) as JmlJual\n     , sum(JmlRJual) as JmlRJual\n     , sum(JmlKorPiut) as JmlKorPiut\n"
                         "     , sum(JmlBPiut) as JmlBPiut\n"
                         "     , sum(JmlSaldoAwalDP + JmlBayarDP + JmlPakaiDP) as JmlSaldoAkhirDP\n"
                         "     , sum(JmlSaldoAwalPiut + JmlJual + JmlRJual + JmlKorPiut + JmlBPiut) as JmlSaldoAkhirPiut\n"
                         "  FROM ( \n") +
          parts.join(QStringLiteral("  UNION ALL \n")) + QStringLiteral(") TableRekap \nGROUP BY IdMCust ");
}
