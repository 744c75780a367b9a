/*
 * Describes, as SQL text, how the sales, purchase, cash, bank and giro documents become ledger
 * rows; the functions compose the text and leave running it to their caller. Each kind joins a
 * caption, a source (header m, its line d and the joined masters) and rows that name an account,
 * an amount, a sign, an order, a description and a filter. What customers and suppliers have in
 * common is written once and steered by a TMeansSide, whose Sign swaps debit and credit. The three
 * functions at the end gather the kinds into lists. Setting accounts are written into the text as
 * numbers, so a list built before a setting changed keeps the old account.
 */
#include "posting/qoGLPostingKinds.h"

#include <utility>

#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBTGiroDoc.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// Reads the bytes as Latin-1, so the literals passed here must stay plain ASCII: an accented
// letter from a UTF-8 source would come out as two wrong characters.
QString S(const char* Text)
{
    return QString::fromLatin1(Text);
}

// A row kind with the fields every row sets; the rest is filled by the caller.
TPostingRow row(const QString& Account, const QString& Amount, int Sign, int OrderPos,
                int OrderNeg, const QStringList& Keterangan, const QString& Filter,
                const QString& Missing)
{
    // OrderPos is the place for a positive amount and OrderNeg for a negative one. A negative
    // amount turns the row's debit into a credit, so it has to sort among the other side's rows.
    // Missing words the account for the message when a document has none.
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

// The joins give one record per line, so grouping by the header's id is what books a header amount
// such as m.Netto once and lets the line amounts be summed. With an account added to the key, a
// purchase of goods on two stock accounts gives two rows.
TPostingRow perDocument(TPostingRow Row, const QString& GroupBy)
{
    Row.GroupBy = GroupBy;
    return Row;
}

// Without a GroupBy every line that passes the filter posts a row of its own, and IdTransD, the
// key column of the line's table, ties that row to its line.
TPostingRow perLine(TPostingRow Row, const QString& IdTransD)
{
    Row.IdTransD = IdTransD;
    return Row;
}

// An outer join, because a line refers to one kind of thing and finds nothing in the tables of the
// other kinds; an inner join would drop the line. The closing newline lets the joins be strung
// together with no separator.
QString join(const QString& Table, const QString& Alias, const QString& On)
{
    return S("LEFT OUTER JOIN ") + Table + u' ' + Alias + S(" ON (") + On + S(")\n");
}

// A means of line d of one kind: "d.JenisMRef = 'K' AND MKasD.IdMKas = d.IdMRef".
QString kindOn(const char* Kind, const QString& Key, const QString& When = QString())
{
    // d.IdMRef holds ids of several tables, so the test of the kind is what keeps cash account 5
    // from also matching bank account 5. When goes in front: kindOn("G", "MGiroMD.IdMGiroM", "m.MK
    // = 1") gives "m.MK = 1 AND d.JenisMRef = 'G' AND MGiroMD.IdMGiroM = d.IdMRef".
    return (When.isEmpty() ? QString() : When + S(" AND ")) + S("d.JenisMRef = ") +
           SqlStr(QString::fromLatin1(Kind)) + S(" AND ") + Key + S(" = d.IdMRef");
}


// ---- Documents of a partner: items, down payments, payments, corrections --------------------

// A line with a quantity, an amount or a cost.
const QString kNonEmpty =
    S("(COALESCE(d.Qty, 0) <> 0 OR COALESCE(d.SubTotal, 0) <> 0 OR COALESCE(d.HPP, 0) <> 0)");

// stock(1) and stock(0) exclude each other, so a line goes to the stock row or to the expense or
// other-income row and is not booked twice. The source must join MBrg (kBrgJoin).
QString stock(int HasStock)
{
    return kNonEmpty + S(" AND MBrg.HasStock = ") + SqlInt(HasStock);
}

// Cash and bank accounts of a line, as the down payment and the payment name them.
const QString kKasRekJoins =
    join(S("qoKBMKas"), S("MKasD"), kindOn("K", S("MKasD.IdMKas"))) +
    join(S("qoKBMRek"), S("MRekD"), kindOn("B", S("MRekD.IdMRek"))) +
    join(S("qoKBMBank"), S("MBankD"), S("MBankD.IdMBank = MRekD.IdMBank"));

// A side of the documents of a business partner: the customer's (receivables, incoming
// giro) or the supplier's (payables, outgoing giro). The tables follow the names
// "qo" + Module + "M" + Party, "qo" + Module + "T" + Sale (Return, Kor, Pay, "TSA" + Party,
// "TDP" + Party), their lines "...D", "...DI", "...DB".
struct TMeansSide {
    // Also the stem of the aliases (MCust, TSACustD, MCustTSACustD) that the account and text
    // expressions refer to, so the joins and those expressions change together.
    QString Party;   // "Cust": qoARMCust, qoARTSACust, qoARTDPCust
    QString Module;  // "AR"
    QString Giro;    // "M": qoKBMGiroM
    QString Credit;  // "Piut": the partner's account MCust.IdMPrkPiut
    QString Word;    // "piutang"
    QString Who;     // "customer"
    QString Sale, Return, Kor, Pay;  // "Jual", "RJual", "KorPiut", "BPiut"
    QString SaleRef;      // " Invoice No. ": the invoice a return or a correction names
    QString Toward;       // "dari ": before the partner's name
    QString Means;        // " ke ": before a cash or bank account
    QString TransferEnd;  // ")": after the bank of a transfer
    QString DPLead;       // "Terima DP dari "
    int Sign = 1;         // +1: what the partner owes is a debit
    // Empty: documents in the base currency. Else the header's rate: every amount is
    // converted by the rate of the document it belongs to, and what a payment or
    // correction settles at another rate goes to the exchange-difference account.
    QString Rate;
};

// Filled by position, in the order of the fields above. The wording goes between SQL quotes
// unescaped, so it must hold no apostrophe. The empty Rate at the end keeps the amounts as they
// are and leaves out the exchange-difference rows.
const TMeansSide kCustomer{S("Cust"), S("AR"), S("M"), S("Piut"), S("piutang"), S("customer"),
                           S("Jual"), S("RJual"), S("KorPiut"), S("BPiut"), S(" Invoice No. "),
                           S("dari "), S(" ke "), S(")"), S("Terima DP dari "), 1, QString()};
// Sign -1 turns the rows shared with the customer round: a payment debits the payable and credits
// the means. Rate m.Kurs makes the amounts converted and adds the exchange-difference rows.
const TMeansSide kSupplier{S("Sup"), S("AP"), S("K"), S("Hut"), S("hutang"), S("supplier"),
                           S("Beli"), S("RBeli"), S("KorHut"), S("BHut"), S(" Nota No. "),
                           S("kepada "), S(" dari "), S(") "), S("Pembayaran DP kepada "), -1,
                           S("m.Kurs")};

// For the customer this wraps "MCust.NmMCust" as a part of the description, so the row's From must
// contain partyJoin().
QString partyName(const TMeansSide& Side)
{
    return Col(S("M") + Side.Party + S(".NmM") + Side.Party);
}

// For the customer: "LEFT OUTER JOIN qoARMCust MCust ON (MCust.IdMCust = m.IdMCust)". It hangs on
// the header, so it adds no records.
QString partyJoin(const TMeansSide& Side)
{
    const QString alias = S("M") + Side.Party, key = S(".IdM") + Side.Party;
    return join(S("qo") + Side.Module + S("M") + Side.Party, alias, alias + key + S(" = m") + key);
}

// The partner's own account: "IdMPrkPiut" or "IdMPrkDP".
QString partyAccount(const TMeansSide& Side, const QString& Column)
{
    return S("M") + Side.Party + u'.' + Column;
}

// Amount at Rate in the base currency on a side with a currency.
QString converted(const TMeansSide& Side, const QString& Amount, const QString& Rate)
{
    // Amount is not put in brackets, so it must be a single term such as d.Jml or m.Total; in "a +
    // b" the rate would multiply b alone.
    return Side.Rate.isEmpty() ? Amount : Amount + S(" * ") + Rate;
}

// The header of a document of the side, in its own currency where the side has one.
TPostingSource sideSource(const TMeansSide& Side, const QString& Code, const QString& Name,
                          const QString& Joins)
{
    TPostingSource s = DocumentSource(Code, S("qo") + Side.Module, Name, Joins);
    // The amounts of such a side are converted to the base currency by the rows themselves; these
    // two columns tell which currency and rate the document was in, so they are set together.
    if (!Side.Rate.isEmpty()) {
        s.IdMCurrency = S("m.IdMCurrency");
        s.Kurs = S("m.Kurs");
    }
    return s;
}

// OrderBy by position: the k-th row takes k when it is then a debit, 10 + k when a credit.
QList<TPostingRow> numbered(QList<TPostingRow> Rows)
{
    // Replaces the 1, 1 the callers pass to row(). For a supplier's down payment the party row
    // (debit, k = 1) gets 1 and 11, the means row (credit, k = 2) gets 12 and 2: if both amounts
    // are negative, the means row becomes the debit at 2 and the party row the credit at 11. The
    // step of 10 keeps debits before credits for up to ten rows.
    for (int k = 1; k <= Rows.size(); ++k) {
        TPostingRow& r = Rows[k - 1];
        r.OrderPos = r.Sign > 0 ? k : 10 + k;
        r.OrderNeg = r.Sign > 0 ? 10 + k : k;
    }
    return Rows;
}

// The debit rows first.
QList<TPostingRow> debitFirst(int Sign, const QList<TPostingRow>& Own, const QList<TPostingRow>& Other)
{
    // Own are the rows booked with the side's own Sign, Other those with the opposite one. With
    // Sign -1 the debits are in Other, so that list takes the first numbers.
    return numbered(Sign > 0 ? Own + Other : Other + Own);
}

// Gives the WHEN arms alone; the caller writes CASE d.JenisMRef before and END after them, and so
// can add arms for giros and deposits. The customer's cash arm reads "WHEN 'K' THEN CONCAT(' tunai
// ke ', MKasD.NmMKas)".
QString kasRekCases(const TMeansSide& Side)
{
    return S("WHEN 'K' THEN CONCAT(' tunai") + Side.Means + S("', MKasD.NmMKas) WHEN 'B' THEN CONCAT(' transfer") +
           Side.Means + S("', MRekD.KdMRek, ' (', MBankD.KdMBank, '") + Side.TransferEnd + S("') ");
}

// One row per line on its cash or bank account, against one row per document on the partner's
// down-payment account. The lines are booked at d.Jml and the partner at m.Total, both at the
// header's rate, so the entry balances as long as m.Total is the sum of the lines.
TPostingKind downPayment(const TMeansSide& Side, const QString& Caption, const QString& Code)
{
    const QString name = S("TDP") + Side.Party;
    const QString lead = Side.DPLead;
    const QStringList ket{Text(lead), partyName(Side)};
    const TPostingRow means =
        perLine(row(S("CASE d.JenisMRef WHEN 'K' THEN MKasD.IdMPrk WHEN 'B' THEN MRekD.IdMPrk END"),
                    converted(Side, S("d.Jml"), Side.Rate), Side.Sign, 1, 1,
                    ket + QStringList{Col(S("CASE d.JenisMRef ") + kasRekCases(Side) + S("END"))},
                    S("d.Jml <> 0"), S("akun kas/bank")),
                S("d.Id") + name + u'D');
    // The filter looks at the lines although the amount is the header's: a document with no line
    // that has an amount then posts nothing, where it would otherwise post the partner's half
    // alone.
    const TPostingRow party =
        perDocument(row(partyAccount(Side, S("IdMPrkDP")), converted(Side, S("m.Total"), Side.Rate),
                        -Side.Sign, 1, 1, ket, S("COALESCE(d.Jml, 0) <> 0"), S("akun DP ") + Side.Who),
                    S("m.Id") + name);
    return {Caption, sideSource(Side, Code, name, partyJoin(Side) + kKasRekJoins),
            debitFirst(Side.Sign, {means}, {party})};
}

// The documents a payment or correction line settles (T, R, S and, for payments, K).
QString settledJoins(const TMeansSide& Side, bool WithKoreksi)
{
    // The aliases carry no D (TJual, TRJual, TSACust), which keeps the document a line settles
    // apart from a deposit used as its means (TSACustD).
    QString joins;
    QStringList docs{S("T") + Side.Sale, S("T") + Side.Return, S("TSA") + Side.Party};
    if (WithKoreksi)
        docs << S("T") + Side.Kor;
    // Runs parallel to docs: sale T, return R, opening balance S, correction K. Without
    // corrections docs has three entries and the loop stops before K. A new kind needs its place
    // in both lists and in settledCase().
    const char* kinds[] = {"T", "R", "S", "K"};
    for (int i = 0; i < docs.size(); ++i)
        joins += join(S("qo") + Side.Module + docs[i], docs[i],
                      S("d.JenisTRef = ") + SqlStr(S(kinds[i])) + S(" AND ") + docs[i] + S(".Id") +
                          docs[i] + S(" = d.IdTRef"));
    return joins;
}

// Of the settled document: a column by its kind ("Kurs"), or its number after a label.
QString settledCase(const TMeansSide& Side, bool WithKoreksi, const QString& SaleLabel, bool Rate)
{
    // With Rate the labels are ignored and an arm reads "WHEN 'T' THEN TBeli.Kurs"; otherwise it
    // reads "WHEN 'T' THEN CONCAT(' Invoice No. ', TBeli.BuktiTBeli)". A null Label stands for
    // SaleLabel, the one wording that differs between payments and corrections.
    const auto of = [&](const char* Kind, const char* Label, const QString& Doc) {
        return S("WHEN '") + S(Kind) + S("' THEN ") +
               (Rate ? Doc + S(".Kurs ")
                     : S("CONCAT('") + (Label ? S(Label) : SaleLabel) + S("', ") + Doc + S(".Bukti") + Doc + S(") "));
    };
    // The K arm names an alias that settledJoins() adds under the same flag, so a row's text and
    // its From must be built with equal values of WithKoreksi, or the SQL refers to a table that
    // is not joined.
    return S("CASE d.JenisTRef ") + of("T", nullptr, S("T") + Side.Sale) +
           of("R", " Retur No. ", S("T") + Side.Return) + of("S", " Nota No. ", S("TSA") + Side.Party) +
           (WithKoreksi ? of("K", " CN/DN No. ", S("T") + Side.Kor) : QString()) + S("END");
}

// The rate a settled document was booked at; the line's header's when none.
QString settledRate(const TMeansSide& Side, bool WithKoreksi)
{
    // A line whose document is not found gets NULL from the CASE and falls back to the header's
    // rate, which makes its exchange difference 0. For customers the text is composed too, but
    // converted() drops it.
    return S("COALESCE(") + settledCase(Side, WithKoreksi, QString(), true) + S(", m.Kurs)");
}

// The side's giro, opening deposit and down payment of line d, joined where When holds.
QString meansJoins(const TMeansSide& Side, const QString& When)
{
    // Aliases end in D because the plain names may be taken by the header: a transfer or a giro
    // replacement joins its own giro as MGiroM or MGiroK and the giro of a line as MGiroMD or
    // MGiroKD.
    const QString giro = S("MGiro") + Side.Giro + u'D';
    QString joins = join(S("qoKBMGiro") + Side.Giro, giro,
                         kindOn("G", giro + S(".IdMGiro") + Side.Giro, When));
    // The bank is wanted for incoming giros, whose payment text names it after the giro number. No
    // When is needed here: where the giro was not joined its IdMBank is NULL and nothing matches.
    if (Side.Giro == u"M")
        joins += join(S("qoKBMBank"), S("MBankGiroD"), S("MBankGiroD.IdMBank = MGiroMD.IdMBank"));
    for (const QString& doc : {S("TSA"), S("TDP")}) {
        // The partner is joined once more for each sort of deposit, as MCustTSACustD and
        // MCustTDPCustD, from the deposit's own record. The account then follows the partner the
        // deposit belongs to, also in documents whose header names no partner.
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
    // The letters in d.JenisMRef: K cash, B bank account, G giro, S opening deposit, D down
    // payment, P ledger account. Arm P needs the alias MPrkD from kCommonMeansJoins; payment()
    // does not join it and passes false. With no ELSE, an unknown letter yields NULL, that is a
    // row without an account.
    const QString party = S("M") + Side.Party;
    return S("CASE d.JenisMRef WHEN 'K' THEN MKasD.IdMPrk WHEN 'B' THEN MRekD.IdMPrk WHEN 'G' THEN MGiro") +
           Side.Giro + S("D.IdMPrk WHEN 'S' THEN ") + party + S("TSA") + Side.Party +
           S("D.IdMPrkDP WHEN 'D' THEN ") + party + S("TDP") + Side.Party + S("D.IdMPrkDP ") +
           (WithLedger ? S("WHEN 'P' THEN MPrkD.IdMPrk ") : QString()) + S("END");
}

// Built when the program starts, from kCustomer. Constants in one source file are initialised from
// top to bottom, so this one must stay below kCustomer, as the other texts here must stay below
// what they are made of.
const QString kCustomerAccount = meansAccount(kCustomer, true);

// A deposit of the side used as means: "WHEN 'S' THEN <TSASupD.Column> WHEN 'D' THEN ...".
QString depositCases(const TMeansSide& Side, const QString& Column, const QString& Label)
{
    // Arms alone, like kasRekCases(). An empty Column means the deposit's number and an empty
    // Label the bare value: for the supplier "Kurs" without a label gives "WHEN 'S' THEN
    // TSASupD.Kurs WHEN 'D' THEN TDPSupD.Kurs".
    QString cases;
    for (const auto& [doc, kind] : {std::pair{"TSA", "S"}, std::pair{"TDP", "D"}}) {
        const QString alias = S(doc) + Side.Party + u'D';
        const QString value = alias + u'.' + (Column.isEmpty() ? S("Bukti") + S(doc) + Side.Party : Column);
        cases += S("WHEN '") + S(kind) + S("' THEN ") +
                 (Label.isEmpty() ? value : S("CONCAT('") + Label + S("', ") + value + u')') + u' ';
    }
    return cases;
}

// The difference that settling at the header's rate leaves against Rate, per line.
TPostingRow exchangeDifference(int Account, const QString& Rate, int Sign, const QStringList& Keterangan,
                               const QString& IdTransD)
{
    // A supplier invoice of 100 booked at 15,500 and paid at 16,000: the payable is debited with
    // 1,550,000, cash is credited with 1,600,000, and this row debits the 50,000 between them.
    // Rounding in the filter drops lines whose difference is below a cent, among them those where
    // both rates are equal.
    const QString difference = S("d.Jml * m.Kurs - d.Jml * ") + Rate;
    return perLine(row(SqlInt(Account), difference, Sign, 1, 1, Keterangan,
                       S("ROUND(") + difference + S(", 2) <> 0"), S("setting akun Selisih Kurs")),
                   IdTransD);
}

// A payment has two line tables, DB for the means and DI for the documents settled. Each row
// carries a From of its own over one of them; joined in one query, two means and three documents
// would give six records and multiply the amounts. The entry balances when both tables add up to
// the same total.
TPostingKind payment(const TMeansSide& Side, const QString& Caption, const QString& Code,
                     int SelisihKurs)
{
    const QString name = S("T") + Side.Pay, id = S("Id") + name;
    // Ends in the middle of a table name: the rows append "DB d ON ..." or "DI d ON ...". It is an
    // inner join, so a payment without lines in that table yields no record for the row.
    const QString head = S("qo") + Side.Module + name + S(" m\nJOIN qo") + Side.Module + name;
    const QString lead = S("Pembayaran ") + Side.Word + u' ' + Side.Toward;
    const QString giro = S("MGiro") + Side.Giro + S("D.KdMGiro") + Side.Giro;
    // Says how it was paid. The deposit arms come from the same function as meansRate, so the
    // number shown and the rate used belong to the same deposit.
    const QString means = S("CASE d.JenisMRef ") + kasRekCases(Side) + S("WHEN 'G' THEN CONCAT(' dengan Giro No. ', ") +
                          giro + (Side.Giro == u"M" ? S(", ' (', MBankGiroD.KdMBank, ')'") : QString()) + S(") ") +
                          depositCases(Side, QString(), S(" dengan Deposit No. ")) + S("END");
    // A deposit is used up at the rate it was booked at, so that its account can come to zero.
    // Cash, bank and giro have no arm here, give NULL and take the header's rate.
    const QString meansRate = S("COALESCE(CASE d.JenisMRef ") + depositCases(Side, S("Kurs"), QString()) + S("END, m.Kurs)");
    const QString docRate = settledRate(Side, true);
    const QString db = S("d.") + id + S("DB"), di = S("d.") + id + S("DI");
    TPostingRow meansRow =
        perLine(row(meansAccount(Side, false), converted(Side, S("d.Jml"), meansRate), Side.Sign, 1, 1,
                    {Text(lead), partyName(Side), Col(means), Text(S(" : ")), Col(S("d.Keterangan"))},
                    S("d.Jml <> 0"), S("akun cara bayar")),
                db);
    // Must hold every alias that the account, the rate and the description of this row use; an arm
    // added to one of those texts needs its table here.
    meansRow.From = head + S("DB d ON (d.") + id + S(" = m.") + id + S(")\n") + partyJoin(Side) +
                    kKasRekJoins + meansJoins(Side, QString());
    const QString documentText = Col(settledCase(Side, true, S(" Invoice No. "), false));
    TPostingRow settled =
        perLine(row(partyAccount(Side, S("IdMPrk") + Side.Credit), converted(Side, S("d.Jml"), docRate),
                    -Side.Sign, 1, 1,
                    {Text(lead), partyName(Side), documentText, Text(S(" : ")), Col(S("d.Keterangan"))},
                    S("d.Jml <> 0"), S("akun ") + Side.Word + u' ' + Side.Who),
                di);
    // The same partner join, but the settled documents in place of the means, with corrections
    // included to match the true passed to settledRate() and settledCase().
    settled.From = head + S("DI d ON (d.") + id + S(" = m.") + id + S(")\n") + partyJoin(Side) +
                   settledJoins(Side, true);
    QList<TPostingRow> meansRows{meansRow}, settledRows{settled};
    // Both differences are measured against the header's rate and have opposite signs. Paying that
    // invoice of 100 (booked at 15,500, paid at 16,000) from a deposit taken at 15,800 debits
    // 1,550,000 and 50,000 and credits 1,580,000 and 20,000: 1,600,000 on each side.
    if (!Side.Rate.isEmpty()) {
        // Each settled line at its document's rate, each means at its own (a deposit's).
        TPostingRow d = exchangeDifference(SelisihKurs, docRate, -Side.Sign,
                                           {Text(S("Selisih kurs ")), documentText}, di);
        // The difference reads the same lines at the same rate as the row it completes, so it must
        // share that row's From.
        d.From = settled.From;
        settledRows << d;
        TPostingRow m = exchangeDifference(SelisihKurs, meansRate, Side.Sign,
                                           {Text(S("Selisih kurs ")),
                                            Col(S("CASE d.JenisMRef ") + depositCases(Side, QString(), S(" Deposit No. ")) + S("END"))},
                                           db);
        m.From = meansRow.From;
        meansRows << m;
    }
    TPostingSource source = sideSource(Side, Code, name, QString());
    // The lines of a payment are split over DB and DI, so the source's own From is replaced by the
    // one over the means.
    source.From = meansRow.From;
    // For a supplier the settled row and its difference come first as debits (1 and 2), then the
    // means and theirs as credits (13 and 14).
    return {Caption, source, debitFirst(Side.Sign, meansRows, settledRows)};
}

// The partner's account takes the header's total with the side's Sign, and the lines take the
// other side. Both row types read one line table, so the source's From serves them and no row
// needs its own.
TPostingKind correction(const TMeansSide& Side, const QString& Caption, const QString& Code,
                        int KoreksiAccount, int SelisihKurs)
{
    const QString name = S("T") + Side.Kor;
    const QString lead = S("Koreksi ") + Side.Word + u' ';
    // Turns "piutang" into "setting Koreksi Piutang", the name of the setting that the message
    // about a missing account points to.
    const QString setting = S("setting Koreksi ") + Side.Word.left(1).toUpper() + Side.Word.mid(1);
    const QString docRate = settledRate(Side, false);
    const QString documentText = Col(settledCase(Side, false, Side.SaleRef, false));
    // Booked at the header's rate, while the lines below are booked at the rate of the document
    // they correct; the exchange-difference row closes the gap on a side with a currency.
    const TPostingRow party = perDocument(
        row(partyAccount(Side, S("IdMPrk") + Side.Credit), converted(Side, S("m.TotalKoreksi"), Side.Rate),
            Side.Sign, 1, 1,
            {Text(lead), partyName(Side), Col(S("IF(m.Keterangan <> '', CONCAT(' : ', m.Keterangan), '')"))},
            S("COALESCE(d.Jml, 0) <> 0"), S("akun ") + Side.Word + u' ' + Side.Who),
        S("m.Id") + name);
    const QString line = S("d.Id") + name + u'D';
    // The account on the line wins. When it is 0 or NULL the IF takes the correction account from
    // the settings, which is why the message for a missing account names both.
    const TPostingRow account = perLine(
        row(S("IF(d.IdMPrk <> 0, d.IdMPrk, ") + SqlInt(KoreksiAccount) + u')', converted(Side, S("d.Jml"), docRate),
            -Side.Sign, 1, 1,
            {Text(lead), partyName(Side), documentText, Text(S(" : ")), Col(S("d.Keterangan"))},
            S("d.Jml <> 0"), S("akun koreksi (akun baris atau ") + setting + u')'),
        line);
    QList<TPostingRow> rows = debitFirst(Side.Sign, {party}, {account});
    if (!Side.Rate.isEmpty()) {
        TPostingRow d = exchangeDifference(SelisihKurs, docRate, -Side.Sign,
                                           {Text(S("Selisih kurs ")), documentText}, line);
        d.OrderPos = 13;
        d.OrderNeg = 3;
        rows << d;
    }
    return {Caption, sideSource(Side, Code, name, partyJoin(Side) + settledJoins(Side, false)), rows};
}

const QString kCust = partyName(kCustomer);
const QString kCustJoin = partyJoin(kCustomer);

// ---- Purchases ---------------------------------------------------------------------------

// A purchase or return with no line to post from: it cannot be saved so, only older data
// holds one, and posting its header alone would leave the ledger short of the payable.
TPostingRefusal emptyLines(const QString& Name)
{
    // The outer join keeps a header without a single line in the result; its one record has NULLs,
    // counts as 0 in the SUM and is refused like a document whose lines are all empty. An inner
    // join would miss it.
    return {S("qoAP") + Name + S(" m\nLEFT OUTER JOIN qoAP") + Name + S("D d ON (d.Id") + Name + S(" = m.Id") +
                Name + S(")\n"),
            S("COALESCE(SUM(") + kNonEmpty + S("), 0) = 0"),
            S("baris barangnya kosong semua (dokumen lama?); perbaiki atau hapus dokumennya")};
}

const QString kBrgJoin = join(S("qoINMBrg"), S("MBrg"), S("MBrg.IdMBrg = d.IdMBrg"));

// Debits stock, expense and input tax, and credits the supplier. With Netto 111, PPNV 11 and Kurs
// 10 the payable is 1,110 and the tax 110, so the costs of the lines must add up to 1,000.
TPostingKind beli(const TPostingAccounts& A)
{
    const QString id = S("m.IdTBeli");
    // Not multiplied by m.Kurs: HPPTotal is already in the base currency, as the last of the
    // causes below compares it with the tax base times the rate.
    const QString cost = S("COALESCE(SUM(d.HPPTotal), 0)");
    const auto ket = [](const char* Lead) { return QStringList{Text(S(Lead)), partyName(kSupplier)}; };
    TPostingKind k{S("Posting Pembelian"),
                   sideSource(kSupplier, S("PBL"), S("TBeli"), partyJoin(kSupplier) + kBrgJoin),
                   {perDocument(row(S("MBrg.IdMPrkPersediaan"), cost, 1, 1, 11, ket("Pembelian dari "), stock(1),
                                    S("akun persediaan barang")),
                                id + S(", MBrg.IdMPrkPersediaan")),
                    perDocument(row(S("MBrg.IdMPrkBiaya"), cost, 1, 2, 12, ket("Biaya Pembelian dari "), stock(0),
                                    S("akun biaya barang")),
                                id + S(", MBrg.IdMPrkBiaya")),
                    perDocument(row(SqlInt(A.PPNPembelian), S("m.PPNV * m.Kurs"), 1, 2, 12,
                                    ket("PPN Masukan pembelian dari "), S("m.PPNV <> 0"),
                                    S("setting akun PPN Pembelian")),
                                id),
                    perDocument(row(S("MSup.IdMPrkHut"), S("m.Netto * m.Kurs"), -1, 13, 3, ket("Pembelian dari "),
                                    kNonEmpty, S("akun hutang supplier")),
                                id)}};
    k.Refusals = {emptyLines(S("TBeli"))};
    // The payable is booked at Netto and the stock at the lines' costs, which add up to the tax
    // base at the rate only while both follow the lines as they stand.
    const QString lines = S("qoAPTBeli m\nLEFT OUTER JOIN qoAPTBeliD d ON (d.IdTBeli = m.IdTBeli)\n");
    const QString rerun = S("; jalankan Repair HPP FIFO dengan Update HPP Pembelian mulai tanggal dokumennya");
    // The conditions are tested per document, so header values appear inside MAX. The first
    // compares the lines less the header discount with the tax base: 120 - 20 = 111 - 11. The
    // second finds lines with a quantity and a price but no cost. The third, in the base currency,
    // is the wider one, since a line without a cost usually upsets that total as well; the
    // narrower reason stands before it.
    k.Causes = {{lines, S("COALESCE(SUM(d.SubTotal), 0) - MAX(m.DiscV) <> MAX(m.Netto - m.PPNV)"),
                 S("jumlah barisnya dikurangi diskon tidak sama dengan Netto dikurangi PPN; periksa dan perbaiki "
                   "dokumennya")},
                {lines, S("COALESCE(SUM(d.Qty > 0 AND d.SubTotal <> 0 AND d.HPPTotal = 0), 0) > 0"),
                 S("harga pokok barisnya belum dihitung") + rerun},
                {lines, S("COALESCE(SUM(d.HPPTotal), 0) <> ROUND(MAX((m.Netto - m.PPNV) * m.Kurs), 2)"),
                 S("harga pokok barisnya tidak sama dengan DPP x kurs") + rerun}};
    return k;
}

// The lead text, the invoice returned from when there is one, the partner.
QStringList returnText(const TMeansSide& Side, const char* Lead)
{
    // Refers to the alias of the sale (TJual or TBeli), so the source must join the invoice.
    // Without an invoice CONCAT yields NULL, and not a label with no number behind it.
    return {Text(S(Lead)), Col(S("CONCAT('") + Side.SaleRef + S("', T") + Side.Sale + S(".BuktiT") + Side.Sale + S(", ' ')")),
            Text(Side.Toward), partyName(Side)};
}

// The purchase turned round: the supplier is debited with Netto at the header's rate, and stock,
// expense and input tax are credited. The invoice is joined for the description alone; amounts and
// rate come from the return itself.
TPostingKind rbeli(const TPostingAccounts& A)
{
    const QString id = S("m.IdTRBeli");
    const QString cost = S("COALESCE(SUM(d.HPPTotal), 0)");
    const auto ket = [](const char* Lead) { return returnText(kSupplier, Lead); };
    TPostingKind k{S("Posting Retur Pembelian"),
                   sideSource(kSupplier, S("PRB"), S("TRBeli"),
                              join(S("qoAPTBeli"), S("TBeli"), S("TBeli.IdTBeli = m.IdTBeli")) + partyJoin(kSupplier) +
                                  kBrgJoin),
                   {perDocument(row(S("MSup.IdMPrkHut"), S("m.Netto * m.Kurs"), 1, 1, 11, ket("Retur pembelian "),
                                    kNonEmpty, S("akun hutang supplier")),
                                id),
                    perDocument(row(S("MBrg.IdMPrkPersediaan"), cost, -1, 12, 2, ket("Retur pembelian "), stock(1),
                                    S("akun persediaan barang")),
                                id + S(", MBrg.IdMPrkPersediaan")),
                    perDocument(row(S("MBrg.IdMPrkBiaya"), cost, -1, 13, 3, ket("Biaya Retur pembelian "), stock(0),
                                    S("akun biaya barang")),
                                id + S(", MBrg.IdMPrkBiaya")),
                    perDocument(row(SqlInt(A.PPNPembelian), S("m.PPNV * m.Kurs"), -1, 13, 3,
                                    ket("PPN Masukan retur pembelian "), S("m.PPNV <> 0"),
                                    S("setting akun PPN Pembelian")),
                                id)}};
    // The stock leaves at the cost the cost run gives it; before that run a line has none, and
    // the whole return would be rounded away.
    k.Refusals = {emptyLines(S("TRBeli")),
                  {S("qoAPTRBeli m\nINNER JOIN qoAPTRBeliD d ON (d.IdTRBeli = m.IdTRBeli)\n") + kBrgJoin,
                   S("COALESCE(SUM(") + stock(1) + S(" AND d.Qty <> 0 AND COALESCE(d.HPPTotal, 0) = 0), 0) > 0"),
                   S("harga pokok barang yang diretur belum dihitung; jalankan perhitungan HPP FIFO dahulu")}};
    // The payable falls by the price while the stock leaves at its cost, so the rows need not
    // balance as those of a purchase must: returning goods for 1,000 that cost 980 leaves 20 for
    // which no row here has an account.
    k.PriceAgainstCost = true;
    return k;
}


// ---- Sales -------------------------------------------------------------------------------

TPostingKind jual(const TPostingAccounts& A)
{
    // Two entries in one, each balancing by itself. At prices: receivable and discount against
    // sales, other income and tax. At cost: cost of goods sold against stock, for stock items
    // alone. Two pieces at 100 with 20 discount and 18 tax give 198 + 20 = 200 + 18.
    const QString id = S("m.IdTJual");
    const QString gross = S("COALESCE(SUM(d.Qty * d.HrgStn), 0)");
    // The header's discount stands outside the SUM, so it counts once however many lines there
    // are: two pieces with 5 off each and 10 off the invoice make 20.
    const QString discount = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + m.DiscV");
    const QString cost = S("COALESCE(SUM(d.HPPTotal), 0)");
    const auto ket = [](const char* Lead) { return QStringList{Text(S(Lead)), kCust}; };
    // The filter stays empty because whether there is a discount shows after the lines are summed;
    // a test on single lines would also remove lines from the sum.
    TPostingRow diskon = perDocument(row(SqlInt(A.DiskonPenjualan), discount, 1, 2, 12,
                                         ket("Diskon penjualan kepada "), QString(),
                                         S("setting akun Diskon Penjualan")),
                                     id);
    // HAVING sees the header only through an aggregate.
    diskon.Having = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + MAX(m.DiscV) <> 0");
    return {S("Posting Invoice"),
            DocumentSource(S("RJL"), S("qoAR"), S("TJual"),
                           kCustJoin + kBrgJoin),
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

// The invoice with its signs turned, except that stock goods are booked to the sales-return
// account and not back to sales. Other income, discount, tax and cost return to the accounts the
// invoice used. The goods come back into stock at the HPPTotal of the return's own lines.
TPostingKind rjual(const TPostingAccounts& A)
{
    const QString id = S("m.IdTRJual");
    const QString gross = S("COALESCE(SUM(d.Qty * d.HrgStn), 0)");
    const QString discount = S("COALESCE(SUM(d.Qty * d.DiscV), 0) + m.DiscV");
    const QString cost = S("COALESCE(SUM(d.HPPTotal), 0)");
    // The lead text, the invoice returned from when there is one, the customer.
    const auto ket = [](const char* Lead) { return returnText(kCustomer, Lead); };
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
                               kBrgJoin),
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

// ---- Cash, bank and giro -----------------------------------------------------------------

// The cash account, bank account and ledger account of a line, on either side.
const QString kCommonMeansJoins =
    kKasRekJoins + join(S("qoGLMPrk"), S("MPrkD"), kindOn("P", S("MPrkD.IdMPrk")) + S(" AND MPrkD.Periode = 0"));

// Includes the ledger account (P), so a source that uses it needs kCommonMeansJoins next to the
// supplier's means.
const QString kSupplierAccount = meansAccount(kSupplier, true);
// A supplier's deposit is taken back at the rate it was booked at.
const QString kConverted = S("d.Jml / IF(d.Kurs = 0, 1, d.Kurs) * CASE d.JenisMRef ") +
                           depositCases(kSupplier, S("Kurs"), QString()) + S("ELSE m.Kurs END");
const QString kDepositText = Col(S("CASE d.JenisMRef ") + depositCases(kSupplier, QString(), S(" Deposit No. ")) + S("END"));

// The filter follows without brackets, so it must be one comparison or a chain of ANDs; an OR in
// it would let in documents of the other direction. direction() looks for this exact wording.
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
    // d.Jml is in the base currency; kConverted divides it by the line's rate and multiplies by
    // the deposit's. For 1,600,000 at 16,000 that is 100, and at a deposit rate of 15,500 it comes
    // to 1,550,000. The second row takes the remaining 50,000, so the two together make d.Jml and
    // balance the header's total.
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

// A cash, bank or giro-replacement document with a line at a rate of 0: its windows refuse
// one now, only older data holds one, and the run would book the line at 1 while the deposit
// it gives back counts it at nothing. Each direction names the window that mends it.
QList<TPostingRefusal> zeroRates(const QString& Name, const QString& CaptionIn, const QString& CaptionOut)
{
    QList<TPostingRefusal> refusals;
    // Inside the loop mk is the number of the direction and hides the function of that name.
    // MAX(m.MK) is needed because the condition is tested after grouping; a document has one
    // direction, so at most one of the two refusals fits it.
    for (const auto& [mk, caption] : {std::pair{1, CaptionIn}, std::pair{0, CaptionOut}})
        refusals << TPostingRefusal{S("qoKB") + Name + S(" m\nJOIN qoKB") + Name + S("D d ON (d.Id") + Name +
                                        S(" = m.Id") + Name + S(")\n"),
                                    S("MAX(m.MK) = ") + SqlInt(mk) + S(" AND SUM(d.Kurs <= 0) > 0"),
                                    S("kurs barisnya 0 (dokumen lama?); perbaiki kurs barisnya di jendela ") + caption +
                                        S(" atau hapus dokumennya")};
    return refusals;
}

// The rows of one direction only.
QList<TPostingRow> direction(QList<TPostingRow> Rows, int MK)
{
    // Works on the text that mk() writes: the rows arrive with "m.MK = 0 AND " in the filter and
    // leave with the number given. If that wording changes in mk(), nothing is replaced and the
    // rows stay with direction 0.
    for (TPostingRow& r : Rows)
        r.Filter.replace(S("m.MK = 0 AND "), S("m.MK = ") + SqlInt(MK) + S(" AND "));
    return Rows;
}

// Direction 1 is money coming in: the header's account is debited with the total and the lines are
// credited, with supplier means. Direction 0 goes out: the lines are debited, with customer means,
// and the header is credited. The mk() filters keep the two sets of rows apart, so a document
// posts one of them.
TPostingKind transfer(const TPostingAccounts& A)
{
    const QString id = S("m.IdTTransfer");
    // The header names its giro by one id for both giro tables. The joins admit MGiroM for
    // direction 1 and MGiroK for direction 0, so at most one of the two accounts in the COALESCE
    // is filled.
    const QString header =
        S("CASE m.JenisMRef WHEN 'K' THEN MKas.IdMPrk WHEN 'B' THEN MRek.IdMPrk "
          "WHEN 'G' THEN COALESCE(MGiroM.IdMPrk, MGiroK.IdMPrk) ELSE 0 END");
    // An aggregate, so it fits the per-document rows alone; ordering by the line's id keeps the
    // remarks in the order of the lines.
    const QString notes = Col(S("GROUP_CONCAT(d.Keterangan ORDER BY d.IdTTransferD)"));
    const QString salesman = Col(S("CONCAT(' (kepada ', MSales.NmMSales, ')')"));
    const QString lines = S("COALESCE(d.Jml, 0) <> 0");
    // Unlike kindOn(), this adds no AND after When: the caller's text has to end with one or be
    // empty.
    const auto headerOn = [](const char* Kind, const char* Key, const char* When) {
        return S(When) + S("m.JenisMRef = ") + SqlStr(S(Kind)) + S(" AND ") + S(Key) +
               S(" = m.IdMRef");
    };
    // Names without a D belong to the header, those with a D to the line. Letters G, S and D of a
    // line mean supplier records for direction 1 and customer records for direction 0, and the
    // condition passed to the two means joins makes that choice.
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
    // supplierLineRows() writes its filters for direction 0, so here they are moved to 1, the
    // direction in which a transfer uses supplier means.
    rows += direction(supplierLineRows(S("d.IdTTransferD"), {Col(S("d.Keterangan"))}, A.SelisihKurs), 1);
    // The customer side has no currency, so d.Jml is booked as it stands and no
    // exchange-difference row is needed.
    rows << perLine(row(kCustomerAccount, S("d.Jml"), 1, 1, 11, {Col(S("d.Keterangan")), salesman},
                        mk(0, S("d.Jml <> 0")), S("akun cara bayar")),
                    S("d.IdTTransferD"))
         << perDocument(row(header, S("m.Total"), -1, 12, 2, {notes, salesman}, mk(0, lines),
                            S("akun kas/bank/giro dokumen")),
                        id);
    TPostingKind k{S("Posting Kas/Bank/Giro Masuk"), DocumentSource(S("KTR"), S("qoKB"), S("TTransfer"), joins), rows};
    k.Refusals = zeroRates(S("TTransfer"), S("Terima Kas/Bank/Giro Masuk"), S("Pembayaran Kas/Bank/Giro Keluar"));
    return k;
}

// Moves giros between their own account and the bank account: an incoming giro debits the bank, an
// outgoing one credits it. The bank gets one row with the sum and each giro a row of its own. A
// giro with no nominal is filtered from both, so the sides stay equal. The accounts come from the
// bank account and the giros, hence no settings are passed in.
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
    // The bank account the giro was cleared into or out of, as the bank balance reverses it.
    // An incoming giro neither cleared nor opened as cleared: the row has no account and the
    // run names the giro.
    const QString joins =
        join(S("qoKBMGiroM"), S("MGiroMD"), S("m.MK = 1 AND MGiroMD.IdMGiroM = d.IdMGiro")) +
        join(S("qoKBMGiroK"), S("MGiroKD"), S("m.MK = 0 AND MGiroKD.IdMGiroK = d.IdMGiro")) +
        join(S("qoKBMRek"), S("MRekC"), S("m.MK = 1 AND MRekC.IdMRek = ") + TqoGiroSide::Masuk().ClearedIntoSql(S("MGiroMD"))) +
        join(S("qoKBMRek"), S("MRek"), S("MRek.IdMRek = ") + TqoGiroSide::Keluar().ClearedIntoSql(S("MGiroKD")));
    // NULL for a giro that was not cleared. The row is then left without an account, and its
    // Missing text gives that as the reason.
    const QString clearedInto = S("MRekC.IdMPrk");
    const QStringList in{Text(S("Tolak Giro ")), Col(S("MGiroMD.KdMGiroM"))};
    const QStringList out{Text(S("Tolak Giro ")), Col(S("MGiroKD.KdMGiroK"))};
    const QString line = S("d.IdTTolakGiroD");
    // The clearing of a giro turned round: incoming debits the giro and credits the bank, outgoing
    // the reverse. The bank rows are per line and not summed, because the giros of one document
    // may have been cleared into different accounts.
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

// The giro being replaced is the header's (MGiroM or MGiroK), booked at m.TotalGanti; what
// replaces it are the lines. The entry balances while TotalGanti is the sum of d.Jml. Here
// direction 1 uses customer means and 0 supplier means, the opposite of transfer().
TPostingKind gantiGiro(const TPostingAccounts& A)
{
    const QString joins =
        join(S("qoKBMGiroM"), S("MGiroM"), S("m.MK = 1 AND MGiroM.IdMGiroM = m.IdMGiro")) +
        join(S("qoKBMGiroK"), S("MGiroK"), S("m.MK = 0 AND MGiroK.IdMGiroK = m.IdMGiro")) +
        kCommonMeansJoins + customerMeansJoins(S("m.MK = 1")) + supplierMeansJoins(S("m.MK = 0"));
    const QString lead = S("Penggantian Giro ");
    // Written out per direction because the arms name the aliases of one side: MGiroMD and
    // TSACustD here, MGiroKD and TSASupD in outMeans.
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
    // Lets the giro's row appear when at least one line has an amount, so that the giro is not
    // booked with nothing on the other side.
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
    // Used without direction(): the filters these rows come with, direction 0, are the ones wanted
    // here.
    rows += supplierLineRows(line,
                             {Text(lead), Col(S("MGiroK.KdMGiroK")), Col(outMeans), Text(S(" : ")),
                              Col(S("d.Keterangan"))},
                             A.SelisihKurs);
    TPostingKind k{S("Posting Penggantian Tolakan Giro"), DocumentSource(S("KGG"), S("qoKB"), S("TGantiGiro"), joins),
                   rows};
    // The caption for 1 goes first, as zeroRates() takes the incoming window before the outgoing
    // one.
    k.Refusals = zeroRates(S("TGantiGiro"), TqoGiroDocKind::Penggantian().Caption(1),
                           TqoGiroDocKind::Penggantian().Caption(0));
    return k;
}

}  // namespace

namespace {

// A side's down payments, payments and corrections: captions and codes in that order.
QList<TPostingKind> settlements(const TMeansSide& Side, const char* const (&Captions)[3],
                                const char* const (&Codes)[3], int KoreksiAccount, int SelisihKurs)
{
    // Captions and codes are matched by position: down payment, payment, correction. The array
    // type fixes their number at three, so a longer list does not compile, but swapped entries
    // would go unnoticed.
    return {downPayment(Side, S(Captions[0]), S(Codes[0])),
            payment(Side, S(Captions[1]), S(Codes[1]), SelisihKurs),
            correction(Side, S(Captions[2]), S(Codes[2]), KoreksiAccount, SelisihKurs)};
}

}  // namespace

// The customer's settlements share kCustomer, whose empty Rate leaves the SelisihKurs account
// passed here without a row that uses it.
QList<TPostingKind> ReceivableKinds(const TPostingAccounts& Accounts)
{
    return QList<TPostingKind>{jual(Accounts), rjual(Accounts)} +
           settlements(kCustomer,
                       {"Posting Terima Pembayaran DP Cust", "Posting Terima Pembayaran Piutang", "Posting CN/DN Piutang"},
                       {"RDP", "RBP", "RKP"}, Accounts.KoreksiPiutang, Accounts.SelisihKurs);
}

// The same settlement builders as for receivables, with kSupplier: the signs turn, and the
// exchange-difference rows on SelisihKurs come into play.
QList<TPostingKind> PayableKinds(const TPostingAccounts& Accounts)
{
    return QList<TPostingKind>{beli(Accounts), rbeli(Accounts)} +
           settlements(kSupplier, {"Posting Pembayaran DP Supplier", "Posting Pembayaran Hutang", "Posting CN/DN Hutang"},
                       {"PDP", "PBH", "PKH"}, Accounts.KoreksiHutang, Accounts.SelisihKurs);
}

// Clearing and refusal take no settings, since their accounts come from the giros and bank
// accounts; transfer and replacement need SelisihKurs for supplier deposits.
QList<TPostingKind> CashBankKinds(const TPostingAccounts& Accounts)
{
    return {transfer(Accounts), cairGiro(), tolakGiro(), gantiGiro(Accounts)};
}
