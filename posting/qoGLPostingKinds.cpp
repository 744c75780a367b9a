#include "posting/qoGLPostingKinds.h"

#include "foundation/query/qoSQLFormat.h"

namespace {

QString S(const char* Text)
{
    return QString::fromLatin1(Text);
}

// A row kind with the fields every row sets; the rest is filled by the caller.
TPostingRow row(const QString& Account, const QString& Amount, int Sign, int OrderPos,
                int OrderNeg, const QStringList& Keterangan, const QString& Filter,
                const QString& Missing)
{
    TPostingRow r;
    r.Account = Account;
    r.Amount = Amount;
    r.Sign = Sign;
    r.OrderPos = OrderPos;
    r.OrderNeg = OrderNeg;
    r.Keterangan = Keterangan;
    r.Filter = Filter;
    r.Missing = Missing;
    return r;
}

TPostingRow perDocument(TPostingRow Row, const QString& GroupBy)
{
    Row.GroupBy = GroupBy;
    return Row;
}

TPostingRow perLine(TPostingRow Row, const QString& IdTransD)
{
    Row.IdTransD = IdTransD;
    return Row;
}

QString join(const QString& Table, const QString& Alias, const QString& On)
{
    return S("LEFT OUTER JOIN ") + Table + u' ' + Alias + S(" ON (") + On + S(")\n");
}

// A means of line d of one kind: "d.JenisMRef = 'K' AND MKasD.IdMKas = d.IdMRef".
QString kindOn(const char* Kind, const QString& Key, const QString& When = QString())
{
    return (When.isEmpty() ? QString() : When + S(" AND ")) + S("d.JenisMRef = ") +
           SqlStr(QString::fromLatin1(Kind)) + S(" AND ") + Key + S(" = d.IdMRef");
}

const QString kCust = Col(S("MCust.NmMCust"));
const QString kCustJoin = join(S("qoARMCust"), S("MCust"), S("MCust.IdMCust = m.IdMCust"));

// ---- Receivables -------------------------------------------------------------------------

// A line with a quantity, an amount or a cost.
const QString kNonEmpty =
    S("(COALESCE(d.Qty, 0) <> 0 OR COALESCE(d.SubTotal, 0) <> 0 OR COALESCE(d.HPP, 0) <> 0)");

QString stock(int HasStock)
{
    return kNonEmpty + S(" AND MBrg.HasStock = ") + SqlInt(HasStock);
}

TPostingKind jual(const TPostingAccounts& A)
{
    const QString id = S("m.IdTJual");
    const QString gross = S("COALESCE(SUM(d.Qty * d.HrgStn), 0)");
    const QString discount = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + m.DiscV");
    const QString cost = S("COALESCE(SUM(d.HPPTotal), 0)");
    const auto ket = [](const char* Lead) { return QStringList{Text(S(Lead)), kCust}; };
    TPostingRow diskon = perDocument(row(SqlInt(A.DiskonPenjualan), discount, 1, 2, 12,
                                         ket("Diskon penjualan kepada "), QString(),
                                         S("setting akun Diskon Penjualan")),
                                     id);
    // HAVING sees the header only through an aggregate.
    diskon.Having = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + MAX(m.DiscV) <> 0");
    return {S("Posting Invoice"),
            DocumentSource(S("RJL"), S("qoAR"), S("TJual"),
                           kCustJoin + join(S("qoINMBrg"), S("MBrg"), S("MBrg.IdMBrg = d.IdMBrg"))),
            {perDocument(row(S("MCust.IdMPrkPiut"), S("m.Netto"), 1, 1, 11,
                             ket("Penjualan kepada "), kNonEmpty, S("akun piutang customer")),
                         id),
             diskon,
             perDocument(row(SqlInt(A.Penjualan), gross, -1, 13, 3, ket("Penjualan kepada "),
                             stock(1), S("setting akun Penjualan")),
                         id),
             perDocument(row(SqlInt(A.PendapatanLain), gross, -1, 14, 4,
                             ket("Pendapatan Biaya Penjualan kepada "), stock(0),
                             S("setting akun Pendapatan Lain")),
                         id),
             perDocument(row(SqlInt(A.PPNPenjualan), S("m.PPNV"), -1, 14, 4,
                             ket("PPN Keluaran penjualan kepada "), S("m.PPNV <> 0"),
                             S("setting akun PPN Penjualan")),
                         id),
             perDocument(row(SqlInt(A.HPPPenjualan), cost, 1, 5, 15, ket("HPP Penjualan kepada "),
                             stock(1), S("setting akun HPP Penjualan")),
                         id),
             perDocument(row(S("MBrg.IdMPrkPersediaan"), cost, -1, 16, 6,
                             ket("Penjualan kepada "), stock(1), S("akun persediaan barang")),
                         id + S(", MBrg.IdMPrkPersediaan"))}};
}

TPostingKind rjual(const TPostingAccounts& A)
{
    const QString id = S("m.IdTRJual");
    const QString gross = S("COALESCE(SUM(d.Qty * d.HrgStn), 0)");
    const QString discount = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + m.DiscV");
    const QString cost = S("COALESCE(SUM(d.HPPTotal), 0)");
    // The lead text, the invoice returned from when there is one, the customer.
    const auto ket = [](const char* Lead) {
        return QStringList{Text(S(Lead)),
                           Col(S("CONCAT(' Invoice No. ', TJual.BuktiTJual, ' ')")),
                           Text(S("dari ")), kCust};
    };
    TPostingRow diskon = perDocument(row(SqlInt(A.DiskonPenjualan), discount, -1, 14, 4,
                                         ket("Diskon retur penjualan "), QString(),
                                         S("setting akun Diskon Penjualan")),
                                     id);
    // HAVING sees the header only through an aggregate.
    diskon.Having = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + MAX(m.DiscV) <> 0");
    return {S("Posting Retur Penjualan"),
            DocumentSource(S("RRJ"), S("qoAR"), S("TRJual"),
                           join(S("qoARTJual"), S("TJual"), S("TJual.IdTJual = m.IdTJual")) +
                               kCustJoin +
                               join(S("qoINMBrg"), S("MBrg"), S("MBrg.IdMBrg = d.IdMBrg"))),
            {perDocument(row(SqlInt(A.ReturPenjualan), gross, 1, 1, 11, ket("Retur penjualan "),
                             stock(1), S("setting akun Retur Penjualan")),
                         id),
             perDocument(row(SqlInt(A.PendapatanLain), gross, 1, 2, 12,
                             ket("Pendapatan Biaya Retur penjualan "), stock(0),
                             S("setting akun Pendapatan Lain")),
                         id),
             perDocument(row(SqlInt(A.PPNPenjualan), S("m.PPNV"), 1, 2, 12,
                             ket("PPN Keluaran retur penjualan "), S("m.PPNV <> 0"),
                             S("setting akun PPN Penjualan")),
                         id),
             perDocument(row(S("MCust.IdMPrkPiut"), S("m.Netto"), -1, 13, 3,
                             ket("Retur penjualan "), kNonEmpty, S("akun piutang customer")),
                         id),
             diskon,
             perDocument(row(S("MBrg.IdMPrkPersediaan"), cost, 1, 5, 15, ket("Retur penjualan "),
                             stock(1), S("akun persediaan barang")),
                         id + S(", MBrg.IdMPrkPersediaan")),
             perDocument(row(SqlInt(A.HPPPenjualan), cost, -1, 16, 6, ket("HPP Retur penjualan "),
                             stock(1), S("setting akun HPP Penjualan")),
                         id)}};
}

// Cash and bank accounts of a line, as the down payment and the receipt name them.
const QString kKasRekJoins =
    join(S("qoKBMKas"), S("MKasD"), kindOn("K", S("MKasD.IdMKas"))) +
    join(S("qoKBMRek"), S("MRekD"), kindOn("B", S("MRekD.IdMRek"))) +
    join(S("qoKBMBank"), S("MBankD"), S("MBankD.IdMBank = MRekD.IdMBank"));
const QString kKasRekText =
    S("CASE d.JenisMRef WHEN 'K' THEN CONCAT(' tunai ke ', MKasD.NmMKas) "
      "WHEN 'B' THEN CONCAT(' transfer ke ', MRekD.KdMRek, ' (', MBankD.KdMBank, ')') END");

TPostingKind dpCust()
{
    const QString lead = S("Terima DP dari ");
    return {S("Posting Terima Pembayaran DP Cust"),
            DocumentSource(S("RDP"), S("qoAR"), S("TDPCust"), kCustJoin + kKasRekJoins),
            {perLine(row(S("CASE d.JenisMRef WHEN 'K' THEN MKasD.IdMPrk WHEN 'B' THEN "
                           "MRekD.IdMPrk END"),
                         S("d.Jml"), 1, 1, 11, {Text(lead), kCust, Col(kKasRekText)},
                         S("d.Jml <> 0"), S("akun kas/bank")),
                     S("d.IdTDPCustD")),
             perDocument(row(S("MCust.IdMPrkDP"), S("m.Total"), -1, 12, 2, {Text(lead), kCust},
                             S("COALESCE(d.Jml, 0) <> 0"), S("akun DP customer")),
                         S("m.IdTDPCust"))}};
}

// The documents a receipt or correction line settles (T, R, S and, for receipts, K).
QString settledJoins(bool WithKoreksi)
{
    const auto on = [](const char* Kind, const char* Key) {
        return S("d.JenisTRef = ") + SqlStr(S(Kind)) + S(" AND ") + S(Key) + S(" = d.IdTRef");
    };
    QString joins = join(S("qoARTJual"), S("TJual"), on("T", "TJual.IdTJual")) +
                    join(S("qoARTRJual"), S("TRJual"), on("R", "TRJual.IdTRJual")) +
                    join(S("qoARTSACust"), S("TSACust"), on("S", "TSACust.IdTSACust"));
    if (WithKoreksi)
        joins += join(S("qoARTKorPiut"), S("TKorPiut"), on("K", "TKorPiut.IdTKorPiut"));
    return joins;
}

QString settledText(bool WithKoreksi)
{
    return Col(S("CASE d.JenisTRef WHEN 'T' THEN CONCAT(' Invoice No. ', TJual.BuktiTJual) "
                 "WHEN 'R' THEN CONCAT(' Retur No. ', TRJual.BuktiTRJual) "
                 "WHEN 'S' THEN CONCAT(' Nota No. ', TSACust.BuktiTSACust) ") +
               (WithKoreksi ? S("WHEN 'K' THEN CONCAT(' CN/DN No. ', TKorPiut.BuktiTKorPiut) ")
                            : QString()) +
               S("END"));
}

// A side of the means of a line: the customer's (incoming giro, the customer's opening
// deposit and down payment) or the supplier's (outgoing giro, the supplier's).
struct TMeansSide {
    QString Party;   // "Cust": qoARMCust, qoARTSACust, qoARTDPCust
    QString Module;  // "AR"
    QString Giro;    // "M": qoKBMGiroM
};

const TMeansSide kCustomer{S("Cust"), S("AR"), S("M")};
const TMeansSide kSupplier{S("Sup"), S("AP"), S("K")};

// The side's giro, opening deposit and down payment of line d, joined where When holds.
QString meansJoins(const TMeansSide& Side, const QString& When)
{
    const QString giro = S("MGiro") + Side.Giro + u'D';
    QString joins = join(S("qoKBMGiro") + Side.Giro, giro,
                         kindOn("G", giro + S(".IdMGiro") + Side.Giro, When));
    if (Side.Giro == u"M")
        joins += join(S("qoKBMBank"), S("MBankGiroD"), S("MBankGiroD.IdMBank = MGiroMD.IdMBank"));
    for (const QString& doc : {S("TSA"), S("TDP")}) {
        const QString alias = doc + Side.Party + u'D', party = S("M") + Side.Party + alias;
        const QString key = S(".IdM") + Side.Party;
        joins += join(S("qo") + Side.Module + doc + Side.Party, alias,
                      kindOn(doc == u"TSA" ? "S" : "D", alias + S(".Id") + doc + Side.Party, When)) +
                 join(S("qo") + Side.Module + S("M") + Side.Party, party, party + key + S(" = ") + alias + key);
    }
    return joins;
}

QString customerMeansJoins(const QString& When)
{
    return meansJoins(kCustomer, When);
}

QString supplierMeansJoins(const QString& When)
{
    return meansJoins(kSupplier, When);
}

// The account of line d's means on a side.
QString meansAccount(const TMeansSide& Side, bool WithLedger)
{
    const QString party = S("M") + Side.Party;
    return S("CASE d.JenisMRef WHEN 'K' THEN MKasD.IdMPrk WHEN 'B' THEN MRekD.IdMPrk WHEN 'G' THEN MGiro") +
           Side.Giro + S("D.IdMPrk WHEN 'S' THEN ") + party + S("TSA") + Side.Party +
           S("D.IdMPrkDP WHEN 'D' THEN ") + party + S("TDP") + Side.Party + S("D.IdMPrkDP ") +
           (WithLedger ? S("WHEN 'P' THEN MPrkD.IdMPrk ") : QString()) + S("END");
}

const QString kCustomerAccount = meansAccount(kCustomer, true);

TPostingKind bPiut()
{
    const QString head = S("qoARTBPiut m\nJOIN qoARTBPiut");
    const QString lead = S("Pembayaran piutang dari ");
    const QString means =
        S("CASE d.JenisMRef WHEN 'K' THEN CONCAT(' tunai ke ', MKasD.NmMKas) "
          "WHEN 'B' THEN CONCAT(' transfer ke ', MRekD.KdMRek, ' (', MBankD.KdMBank, ')') "
          "WHEN 'G' THEN CONCAT(' dengan Giro No. ', MGiroMD.KdMGiroM, ' (', MBankGiroD.KdMBank, ')') "
          "WHEN 'S' THEN CONCAT(' dengan Deposit No. ', TSACustD.BuktiTSACust) "
          "WHEN 'D' THEN CONCAT(' dengan Deposit No. ', TDPCustD.BuktiTDPCust) END");
    TPostingSource source = DocumentSource(S("RBP"), S("qoAR"), S("TBPiut"));
    TPostingRow meansRow = perLine(
        row(meansAccount(kCustomer, false),
            S("d.Jml"), 1, 1, 11,
            {Text(lead), kCust, Col(means), Text(S(" : ")), Col(S("d.Keterangan"))},
            S("d.Jml <> 0"), S("akun cara bayar")),
        S("d.IdTBPiutDB"));
    meansRow.From = head + S("DB d ON (d.IdTBPiut = m.IdTBPiut)\n") + kCustJoin + kKasRekJoins +
                    customerMeansJoins(QString());
    TPostingRow settled = perLine(row(S("MCust.IdMPrkPiut"), S("d.Jml"), -1, 12, 2,
                                      {Text(lead), kCust, settledText(true), Text(S(" : ")),
                                       Col(S("d.Keterangan"))},
                                      S("d.Jml <> 0"), S("akun piutang customer")),
                                  S("d.IdTBPiutDI"));
    settled.From = head + S("DI d ON (d.IdTBPiut = m.IdTBPiut)\n") + kCustJoin + settledJoins(true);
    source.From = meansRow.From;
    return {S("Posting Terima Pembayaran Piutang"), source, {meansRow, settled}};
}

TPostingKind korPiut(const TPostingAccounts& A)
{
    const QString lead = S("Koreksi piutang ");
    return {S("Posting CN/DN Piutang"),
            DocumentSource(S("RKP"), S("qoAR"), S("TKorPiut"), kCustJoin + settledJoins(false)),
            {perDocument(row(S("MCust.IdMPrkPiut"), S("m.TotalKoreksi"), 1, 1, 11,
                             {Text(lead), kCust,
                              Col(S("IF(m.Keterangan <> '', CONCAT(' : ', m.Keterangan), '')"))},
                             S("COALESCE(d.Jml, 0) <> 0"), S("akun piutang customer")),
                         S("m.IdTKorPiut")),
             perLine(row(S("IF(d.IdMPrk <> 0, d.IdMPrk, ") + SqlInt(A.KoreksiPiutang) + u')',
                         S("d.Jml"), -1, 12, 2,
                         {Text(lead), kCust, settledText(false), Text(S(" : ")),
                          Col(S("d.Keterangan"))},
                         S("d.Jml <> 0"), S("akun koreksi (akun baris atau setting Koreksi Piutang)")),
                     S("d.IdTKorPiutD"))}};
}

// ---- Cash, bank and giro -----------------------------------------------------------------

// The cash account, bank account and ledger account of a line, on either side.
const QString kCommonMeansJoins =
    kKasRekJoins + join(S("qoGLMPrk"), S("MPrkD"), kindOn("P", S("MPrkD.IdMPrk")) + S(" AND MPrkD.Periode = 0"));

const QString kSupplierAccount = meansAccount(kSupplier, true);
// A supplier's deposit is taken back at the rate it was booked at.
const QString kConverted =
    S("d.Jml / IF(d.Kurs = 0, 1, d.Kurs) * CASE d.JenisMRef WHEN 'S' THEN TSASupD.Kurs "
      "WHEN 'D' THEN TDPSupD.Kurs ELSE m.Kurs END");
const QString kDepositText =
    Col(S("CASE d.JenisMRef WHEN 'S' THEN CONCAT(' Deposit No. ', TSASupD.BuktiTSASup) "
          "WHEN 'D' THEN CONCAT(' Deposit No. ', TDPSupD.BuktiTDPSup) END"));

QString mk(int Value, const QString& Filter)
{
    return S("m.MK = ") + SqlInt(Value) + S(" AND ") + Filter;
}

// The line at the deposit's rate, and what the rate of the day adds to it: the difference
// goes to the exchange-difference account, so the deposit's account ends where the
// supplier's deposit does.
QList<TPostingRow> supplierLineRows(const QString& IdTransD, const QStringList& Keterangan,
                                    int SelisihKurs)
{
    TPostingRow line = perLine(row(kSupplierAccount, kConverted, -1, 12, 2, Keterangan,
                                   mk(0, S("d.Jml <> 0")), S("akun cara bayar")),
                               IdTransD);
    line.IdMCurrency = S("m.IdMCurrency");
    line.Kurs = S("m.Kurs");
    const QString difference = S("d.Jml - ") + u'(' + kConverted + u')';
    TPostingRow selisih = perLine(row(SqlInt(SelisihKurs), difference, -1, 13, 3,
                                      {Text(S("Selisih kurs ")), kDepositText},
                                      mk(0, S("ROUND(") + difference + S(", 2) <> 0")),
                                      S("setting akun Selisih Kurs")),
                                  IdTransD);
    selisih.IdMCurrency = line.IdMCurrency;
    selisih.Kurs = line.Kurs;
    return {line, selisih};
}

// The rows of one direction only.
QList<TPostingRow> direction(QList<TPostingRow> Rows, int MK)
{
    for (TPostingRow& r : Rows)
        r.Filter.replace(S("m.MK = 0 AND "), S("m.MK = ") + SqlInt(MK) + S(" AND "));
    return Rows;
}

TPostingKind transfer(const TPostingAccounts& A)
{
    const QString id = S("m.IdTTransfer");
    const QString header =
        S("CASE m.JenisMRef WHEN 'K' THEN MKas.IdMPrk WHEN 'B' THEN MRek.IdMPrk "
          "WHEN 'G' THEN COALESCE(MGiroM.IdMPrk, MGiroK.IdMPrk) ELSE 0 END");
    const QString notes = Col(S("GROUP_CONCAT(d.Keterangan ORDER BY d.IdTTransferD)"));
    const QString salesman = Col(S("CONCAT(' (kepada ', MSales.NmMSales, ')')"));
    const QString lines = S("COALESCE(d.Jml, 0) <> 0");
    const auto headerOn = [](const char* Kind, const char* Key, const char* When) {
        return S(When) + S("m.JenisMRef = ") + SqlStr(S(Kind)) + S(" AND ") + S(Key) +
               S(" = m.IdMRef");
    };
    const QString joins =
        join(S("qoKBMKas"), S("MKas"), headerOn("K", "MKas.IdMKas", "")) +
        join(S("qoKBMRek"), S("MRek"), headerOn("B", "MRek.IdMRek", "")) +
        join(S("qoKBMGiroM"), S("MGiroM"), headerOn("G", "MGiroM.IdMGiroM", "m.MK = 1 AND ")) +
        join(S("qoKBMGiroK"), S("MGiroK"), headerOn("G", "MGiroK.IdMGiroK", "m.MK = 0 AND ")) +
        join(S("qoARMSales"), S("MSales"), S("MSales.IdMSales = m.IdMSales")) + kCommonMeansJoins +
        supplierMeansJoins(S("m.MK = 1")) + customerMeansJoins(S("m.MK = 0"));
    QList<TPostingRow> rows{perDocument(row(header, S("m.Total"), 1, 1, 11, {notes},
                                            mk(1, lines), S("akun kas/bank/giro dokumen")),
                                        id)};
    rows += direction(supplierLineRows(S("d.IdTTransferD"), {Col(S("d.Keterangan"))}, A.SelisihKurs), 1);
    rows << perLine(row(kCustomerAccount, S("d.Jml"), 1, 1, 11, {Col(S("d.Keterangan")), salesman},
                        mk(0, S("d.Jml <> 0")), S("akun cara bayar")),
                    S("d.IdTTransferD"))
         << perDocument(row(header, S("m.Total"), -1, 12, 2, {notes, salesman}, mk(0, lines),
                            S("akun kas/bank/giro dokumen")),
                        id);
    return {S("Posting Kas/Bank/Giro Masuk"),
            DocumentSource(S("KTR"), S("qoKB"), S("TTransfer"), joins), rows};
}

TPostingKind cairGiro()
{
    const QString bank = Col(S("CONCAT(' ke Rek No. ', MRek.KdMRek, ' Bank ', MBank.KdMBank)"));
    const QString lead = S("Pencairan Giro ");
    const QString joins =
        join(S("qoKBMRek"), S("MRek"), S("MRek.IdMRek = m.IdMRek")) +
        join(S("qoKBMBank"), S("MBank"), S("MBank.IdMBank = MRek.IdMBank")) +
        join(S("qoKBMGiroM"), S("MGiroMD"), S("m.MK = 1 AND MGiroMD.IdMGiroM = d.IdMGiro")) +
        join(S("qoKBMGiroK"), S("MGiroKD"), S("m.MK = 0 AND MGiroKD.IdMGiroK = d.IdMGiro"));
    const QString id = S("m.IdTCairGiro"), line = S("d.IdTCairGiroD");
    return {S("Posting Pencairan Giro"),
            DocumentSource(S("KCG"), S("qoKB"), S("TCairGiro"), joins),
            {perDocument(row(S("MRek.IdMPrk"), S("SUM(MGiroMD.Nominal)"), 1, 1, 11,
                             {Text(lead), Col(S("GROUP_CONCAT(MGiroMD.KdMGiroM ORDER BY d.IdTCairGiroD)")), bank},
                             mk(1, S("MGiroMD.Nominal <> 0")), S("akun rekening bank pencairan")),
                         id),
             perLine(row(S("MGiroMD.IdMPrk"), S("MGiroMD.Nominal"), -1, 12, 2,
                         {Text(lead), Col(S("MGiroMD.KdMGiroM")), bank},
                         mk(1, S("MGiroMD.Nominal <> 0")), S("akun giro")),
                     line),
             perLine(row(S("MGiroKD.IdMPrk"), S("MGiroKD.Nominal"), 1, 1, 11,
                         {Text(lead), Col(S("MGiroKD.KdMGiroK")), bank},
                         mk(0, S("MGiroKD.Nominal <> 0")), S("akun giro")),
                     line),
             perDocument(row(S("MRek.IdMPrk"), S("SUM(MGiroKD.Nominal)"), -1, 12, 2,
                             {Text(lead), Col(S("GROUP_CONCAT(MGiroKD.KdMGiroK ORDER BY d.IdTCairGiroD)")), bank},
                             mk(0, S("MGiroKD.Nominal <> 0")), S("akun rekening bank pencairan")),
                         id)}};
}

TPostingKind tolakGiro()
{
    // The bank account that received the giro: a live clearing, else the giro's opening
    // record marked cleared. Neither: the row has no account and the run names the giro.
    const QString clearedInto =
        S("COALESCE((SELECT MRekC.IdMPrk FROM qoKBTCairGiroD CGD "
          "JOIN qoKBTCairGiro CG ON (CG.IdTCairGiro = CGD.IdTCairGiro) "
          "JOIN qoKBMRek MRekC ON (MRekC.IdMRek = CG.IdMRek) "
          "WHERE CGD.IdMGiro = d.IdMGiro AND CG.MK = 1 AND CG.Hapus = 0 AND CG.Void = 0 "
          "ORDER BY CG.TglTCairGiro DESC, CG.IdTCairGiro DESC LIMIT 1), "
          "(SELECT MRekS.IdMPrk FROM qoKBTSAGiroM SAG "
          "JOIN qoKBMRek MRekS ON (MRekS.IdMRek = SAG.IdMRekCair) "
          "WHERE SAG.IdMGiroM = d.IdMGiro AND SAG.IsCair = 1 AND SAG.IsTolak = 0 LIMIT 1))");
    const QString joins =
        join(S("qoKBMGiroM"), S("MGiroMD"), S("m.MK = 1 AND MGiroMD.IdMGiroM = d.IdMGiro")) +
        join(S("qoKBMGiroK"), S("MGiroKD"), S("m.MK = 0 AND MGiroKD.IdMGiroK = d.IdMGiro")) +
        join(S("qoKBMRek"), S("MRek"), S("MRek.IdMRek = MGiroKD.IdMRek"));
    const QStringList in{Text(S("Tolak Giro ")), Col(S("MGiroMD.KdMGiroM"))};
    const QStringList out{Text(S("Tolak Giro ")), Col(S("MGiroKD.KdMGiroK"))};
    const QString line = S("d.IdTTolakGiroD");
    return {S("Posting Tolakan Giro"),
            DocumentSource(S("KTG"), S("qoKB"), S("TTolakGiro"), joins),
            {perLine(row(S("MGiroMD.IdMPrk"), S("MGiroMD.Nominal"), 1, 1, 11, in,
                         mk(1, S("MGiroMD.Nominal <> 0")), S("akun giro")),
                     line),
             perLine(row(clearedInto, S("MGiroMD.Nominal"), -1, 12, 2, in,
                         mk(1, S("MGiroMD.Nominal <> 0")),
                         S("rekening bank pencairan (giro belum pernah dicairkan)")),
                     line),
             perLine(row(S("MRek.IdMPrk"), S("MGiroKD.Nominal"), 1, 1, 11, out,
                         mk(0, S("MGiroKD.Nominal <> 0")), S("akun rekening bank giro")),
                     line),
             perLine(row(S("MGiroKD.IdMPrk"), S("MGiroKD.Nominal"), -1, 12, 2, out,
                         mk(0, S("MGiroKD.Nominal <> 0")), S("akun giro")),
                     line)}};
}

TPostingKind gantiGiro(const TPostingAccounts& A)
{
    const QString joins =
        join(S("qoKBMGiroM"), S("MGiroM"), S("m.MK = 1 AND MGiroM.IdMGiroM = m.IdMGiro")) +
        join(S("qoKBMGiroK"), S("MGiroK"), S("m.MK = 0 AND MGiroK.IdMGiroK = m.IdMGiro")) +
        kCommonMeansJoins + customerMeansJoins(S("m.MK = 1")) + supplierMeansJoins(S("m.MK = 0"));
    const QString lead = S("Penggantian Giro ");
    const QString inMeans =
        S("CASE d.JenisMRef WHEN 'K' THEN CONCAT(' tunai ke ', MKasD.NmMKas) "
          "WHEN 'B' THEN CONCAT(' transfer ke ', MRekD.KdMRek) "
          "WHEN 'G' THEN CONCAT(' dengan Giro No. ', MGiroMD.KdMGiroM) "
          "WHEN 'S' THEN CONCAT(' dengan Deposit No. ', TSACustD.BuktiTSACust) "
          "WHEN 'D' THEN CONCAT(' dengan Deposit No. ', TDPCustD.BuktiTDPCust) "
          "WHEN 'P' THEN CONCAT(' sebagai ', MPrkD.NmMPrk) END");
    const QString outMeans =
        S("CASE d.JenisMRef WHEN 'K' THEN CONCAT(' tunai dari ', MKasD.NmMKas) "
          "WHEN 'B' THEN CONCAT(' transfer dari ', MRekD.KdMRek) "
          "WHEN 'G' THEN CONCAT(' dengan Giro No. ', MGiroKD.KdMGiroK) "
          "WHEN 'S' THEN CONCAT(' dengan Deposit No. ', TSASupD.BuktiTSASup) "
          "WHEN 'D' THEN CONCAT(' dengan Deposit No. ', TDPSupD.BuktiTDPSup) "
          "WHEN 'P' THEN CONCAT(' sebagai ', MPrkD.NmMPrk) END");
    const QString id = S("m.IdTGantiGiro"), line = S("d.IdTGantiGiroD");
    const QString lines = S("COALESCE(d.Jml, 0) <> 0");
    QList<TPostingRow> rows{
        perLine(row(kCustomerAccount, S("d.Jml"), 1, 1, 11,
                    {Text(lead), Col(S("MGiroM.KdMGiroM")), Col(inMeans), Text(S(" : ")),
                     Col(S("d.Keterangan"))},
                    mk(1, S("d.Jml <> 0")), S("akun cara bayar")),
                line),
        perDocument(row(S("MGiroM.IdMPrk"), S("m.TotalGanti"), -1, 12, 2,
                        {Text(lead), Col(S("MGiroM.KdMGiroM"))}, mk(1, lines), S("akun giro")),
                    id),
        perDocument(row(S("MGiroK.IdMPrk"), S("m.TotalGanti"), 1, 1, 11,
                        {Text(lead), Col(S("MGiroK.KdMGiroK"))}, mk(0, lines), S("akun giro")),
                    id)};
    rows += supplierLineRows(line,
                             {Text(lead), Col(S("MGiroK.KdMGiroK")), Col(outMeans), Text(S(" : ")),
                              Col(S("d.Keterangan"))},
                             A.SelisihKurs);
    return {S("Posting Penggantian Tolakan Giro"),
            DocumentSource(S("KGG"), S("qoKB"), S("TGantiGiro"), joins), rows};
}

}  // namespace

QList<TPostingKind> ReceivableKinds(const TPostingAccounts& Accounts)
{
    return {jual(Accounts), rjual(Accounts), dpCust(), bPiut(), korPiut(Accounts)};
}

QList<TPostingKind> CashBankKinds(const TPostingAccounts& Accounts)
{
    return {transfer(Accounts), cairGiro(), tolakGiro(), gantiGiro(Accounts)};
}
