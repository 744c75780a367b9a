/*
 * Builds the SQL for cash and bank accounts: the checks for whether an account is in use, the
 * balance as of a day, the card of one account's movements, the cash flow over both kinds, and the
 * month-end figures. One list of money-moving rows, accountSources, feeds all but the checks:
 * posisi sums their amounts per account and movementBlocks lists them one by one, so a source
 * added there reaches balance, card, cash flow and closing together. A balance starts from a kept
 * month's figures when they end by the day asked for, and adds only later movements. Card and cash
 * flow put the balance of the day before the period in front of the period's movements.
 * AccountWriteClosing stores each month on top of an earlier one, so the months build a chain.
 */
#include "cashbank/qoKBAccount.h"

#include "cashbank/qoKBMGiro.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"

#include <functional>

namespace {

// One rule: the statement ("{J}" stands for the quoted means kind) and the message of either
// kind; a null message leaves the rule out for that kind.
struct TAccountUse {
    // The %1 in the statement and in the messages stays unfilled here; AccountInUse hands both on
    // as templates.
    const char* Sql;
    const char* Kas;
    const char* Rek;
};

// Lines of a document count through their live header.
#define LINES(Lines, Header, Key)                                                             \
    "Select d." Key " from " Lines " d left outer join " Header " m on (d." Key " = m." Key \
    ") where (m.Hapus = 0) and (d.JenisMRef = {J}) and (d.IdMRef = %1) limit 1"

// The order matters: each kind's opening balance rule must stay ahead of its other rules, because
// AccountInUse marks the first rule it keeps as OncePosted. The statements need to find only one
// row, hence the limit 1.
const TAccountUse kUses[] = {
    {"Select IdTSAKas from qoKBTSAKas where (IdMKas = %1) and (Jml <> 0) limit 1",
     "Saldo awal kas %1 sudah diposting.", nullptr},
    {"Select IdTSARek from qoKBTSARek where (IdMRek = %1) and (Jml <> 0) limit 1", nullptr,
     "Saldo awal Rekening No. %1 sudah diposting."},
    {LINES("qoAPTDPSupD", "qoAPTDPSup", "IdTDPSup"),
     "Kas %1 sudah pernah digunakan pada transaksi detail pembayaran DP Supplier.",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail pembayaran DP supplier."},
    {LINES("qoAPTBHutDB", "qoAPTBHut", "IdTBHut"),
     "Kas %1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier"},
    {LINES("qoARTDPCustD", "qoARTDPCust", "IdTDPCust"),
     "Kas %1 sudah pernah digunakan pada transaksi detail penerimaan DP customer.",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail penerimaan DP customer."},
    {LINES("qoARTBPiutDB", "qoARTBPiut", "IdTBPiut"),
     "Kas %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer",
     "No. Rekening %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer"},
    {"Select IdMGiroK from qoKBMGiroK where (Hapus = 0) and (IdMRek = %1) limit 1", nullptr,
     "Rekening No. %1 sudah pernah digunakan pada master giro keluar."},
    {"Select IdTTransfer from qoKBTTransfer where (Hapus = 0) and (JenisMRef = {J}) and "
     "(IdMRef = %1) limit 1",
     "Kas %1 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank.",
     "Rekening No. %1 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank."},
    {LINES("qoKBTTransferD", "qoKBTTransfer", "IdTTransfer"),
     "Kas %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank.",
     "Rekening No. %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas "
     "bank."},
    {"Select IdTCairGiro from qoKBTCairGiro where (Hapus = 0) and (IdMRek = %1) limit 1", nullptr,
     "Rekening No. %1 sudah pernah digunakan pada transaksi pencairan giro."},
    {LINES("qoKBTGantiGiroD", "qoKBTGantiGiro", "IdTGantiGiro"),
     "Kas %1 sudah pernah digunakan pada transaksi penggantian giro.",
     "Rekening No. %1 sudah pernah digunakan pada transaksi penggantian giro."},
};

#undef LINES

}  // namespace

// Runs nothing itself: it returns the rules of one means kind as statement and message pairs. A
// kind other than 'B' gets the cash messages, while {J} takes the letter as passed.
QList<TqoInUse> AccountInUse(char Jenis)
{
    const bool rek = Jenis == 'B';
    const QString jenis = SqlStr(QString(QLatin1Char(Jenis)));
    QList<TqoInUse> uses;
    for (const TAccountUse& u : kUses) {
        const char* message = rek ? u.Rek : u.Kas;
        // Rules about giros and bank opening balances have no cash message and drop out here,
        // before they could count as the first rule of the list.
        if (!message)
            continue;
        // The kind goes in by plain text replacement, so the %1 for the account id survives. A
        // statement without {J} passes through unchanged.
        TqoInUse use{QString::fromUtf8(u.Sql).replace(QStringLiteral("{J}"), jenis),
                     QString::fromUtf8(message)};
        // Only a booked opening balance keeps its account.
        use.OncePosted = uses.isEmpty();
        // For 'B' the cash opening rule was skipped above, so the list is still empty when the
        // bank opening rule arrives and that one gets OncePosted; for 'K' it is the very first
        // entry of kUses.
        uses << use;
    }
    return uses;
}

// Joins for naming the other side of a cash/bank document's line. They must follow a FROM that
// already has the aliases TTransfer and TTransferD.
QString TransferLineJoins()
{
    // IdMRef is an id in a different table for each JenisMRef, so every join tests the kind first;
    // without that test a line naming cash account 5 would also pick up bank account 5 and giro 5.
    // For 'G', 'S' and 'D' the header's MK chooses between two tables as well, so a line matches
    // under one alias at most and the others stay NULL. MK = 1 takes qoKBMGiroK here but
    // qoKBMGiroM in giroJoins, so the two sets of joins are not interchangeable.
    return QStringLiteral(
        " LEFT OUTER JOIN qoKBMKas LK ON (TTransferD.JenisMRef = 'K' AND LK.IdMKas = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoKBMRek LB ON (TTransferD.JenisMRef = 'B' AND LB.IdMRek = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoGLMPrk LP ON (TTransferD.JenisMRef = 'P' AND LP.IdMPrk = TTransferD.IdMRef AND LP.Periode = 0)"
        " LEFT OUTER JOIN qoKBMGiroK LGK ON (TTransfer.MK = 1 AND TTransferD.JenisMRef = 'G' AND LGK.IdMGiroK = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoKBMGiroM LGM ON (TTransfer.MK = 0 AND TTransferD.JenisMRef = 'G' AND LGM.IdMGiroM = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoAPTSASup LSS ON (TTransfer.MK = 1 AND TTransferD.JenisMRef = 'S' AND LSS.IdTSASup = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoARTSACust LSC ON (TTransfer.MK = 0 AND TTransferD.JenisMRef = 'S' AND LSC.IdTSACust = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoAPTDPSup LDS ON (TTransfer.MK = 1 AND TTransferD.JenisMRef = 'D' AND LDS.IdTDPSup = TTransferD.IdMRef)"
        " LEFT OUTER JOIN qoARTDPCust LDC ON (TTransfer.MK = 0 AND TTransferD.JenisMRef = 'D' AND LDC.IdTDPCust = TTransferD.IdMRef)");
}

// Returns an SQL expression, not a text. It reads the aliases LK to LDC of TransferLineJoins, so a
// query using it needs those joins too. In and Out begin the text when the line's kind is known,
// OtherIn and OtherOut when it is not.
QString TransferLineText(const QString& In, const QString& Out, const QString& OtherIn, const QString& OtherOut)
{
    // Also goes inside the quoted prefix. With In "Kas masuk dari " and Also "Rekening No. ", the
    // MK = 1 branch becomes CONCAT('Kas masuk dari Rekening No. ', LB.KdMRek, ' ',
    // TTransferD.Keterangan).
    const auto described = [&](const QString& InValue, const QString& OutValue, const QString& Also = QString()) {
        return QStringLiteral("IF(TTransfer.MK = 1, CONCAT(%1, %3, ' ', TTransferD.Keterangan), "
                              "CONCAT(%2, %4, ' ', TTransferD.Keterangan))")
            .arg(SqlStr(In + Also), SqlStr(Out + Also), InValue, OutValue);
    };
    // All eight parts go in through one arg call, which replaces the markers in a single pass;
    // chained calls would also replace a %1 that happened to stand inside a text already put in.
    return QStringLiteral("CASE TTransferD.JenisMRef WHEN 'K' THEN %1 WHEN 'B' THEN %2 WHEN 'G' THEN %3 WHEN 'S' THEN %4 "
                          "WHEN 'D' THEN %5 WHEN 'P' THEN %6 ELSE IF(TTransfer.MK = 1, CONCAT(%7, TTransferD.Keterangan), "
                          "CONCAT(%8, TTransferD.Keterangan)) END")
        .arg(described("LK.NmMKas", "LK.NmMKas"), described("LB.KdMRek", "LB.KdMRek", "Rekening No. "),
             described("LGK.KdMGiroK", "LGM.KdMGiroM", "Giro No. "),
             described("LSS.BuktiTSASup", "LSC.BuktiTSACust", "DP No. "),
             described("LDS.BuktiTDPSup", "LDC.BuktiTDPCust", "DP No. "), described("LP.NmMPrk", "LP.NmMPrk"),
             SqlStr(OtherIn), SqlStr(OtherOut));
}

namespace {

// One kind of row that moves money into or out of an account, for the balance and the card.
// Card* members left empty take the balance's.
struct TAccountSource {
    // The sources are filled with designated initializers, which must follow the order of
    // declaration, so moving a member here means moving it in every initializer. The balance reads
    // From without Joins, so whatever Account, Where, Amount and Date refer to must already be in
    // From.
    QString From{};        // the rows, with what the amount needs
    // May be an expression rather than a column, as for a bounced giro. Conditions therefore
    // repeat it in full, since a WHERE clause cannot use the alias from the select list.
    QString Account{};     // the column naming the account
    // Read only by the cash flow, which has to label each row with its kind; balance and card
    // already know the kind they asked for.
    QString Kind{};        // the column naming its means kind; empty: the kind is Jenis
    char Jenis = 0;
    QString Where{};       // beyond account and date: live header, means kind
    // Positive for money into the account, negative for money out of it; balances are plain sums
    // of this.
    QString Amount{};      // signed, in the default currency
    QString Date{};
    // Replaces From on the card and in the cash flow, but Account, Where and Date are still
    // applied to it, so it must offer the same aliases.
    QString CardFrom{};
    QString CardAmount{};
    // The balance ignores this, as a zero row changes no sum.
    QString NonZero{};     // a card row only when this is not 0 (empty: always)
    QString IdTrans{}, IdTransD{}, Bukti{}, TglUpdate{};
    // Added only where rows are listed, which spares the balance the joins to names and parties.
    QString Joins{};       // what the description needs
    QString Keterangan{};
};

// Stricter than the rules in kUses, which test Hapus alone: a voided document still counts as use
// of the account but moves no money.
QString live(const QString& Header)
{
    return Header + QStringLiteral(".Hapus = 0 AND ") + Header + QStringLiteral(".Void = 0");
}

// A document's lines with its header: "TDPSup" with "D" is qoAPTDPSupD TDPSupD under
// qoAPTDPSup TDPSup.
QString linesFrom(const QString& Module, const QString& Header, const QString& Suffix)
{
    const QString l = Header + Suffix;
    // The join keeps lines without a header, but live() then meets a NULL Hapus and drops them, so
    // the sources see only lines under a live header.
    return QStringLiteral("qo%1%2 %2 LEFT OUTER JOIN qo%1%3 %3 ON (%2.Id%3 = %3.Id%3)").arg(Module, l, Header);
}

// The giro a replacement or clearing names (IdGiro) by the header's MK, with its party.
QString giroJoins(const QString& MK, const QString& IdGiro)
{
    // The MK tests make GM and GK exclude each other: MK = 1 fills GM, MK = 0 fills GK. Amounts
    // and texts built on these joins must branch on the same MK.
    return QStringLiteral(" LEFT OUTER JOIN qoKBMGiroM GM ON (%1 = 1 AND GM.IdMGiroM = %2)"
                          " LEFT OUTER JOIN qoKBMGiroK GK ON (%1 = 0 AND GK.IdMGiroK = %2)")
        .arg(MK, IdGiro);
}
// Refers to GM and GK, so it has to come after giroJoins in the statement.
const QString kGiroParties = QStringLiteral(" LEFT OUTER JOIN qoARMCust GMC ON (GM.IdMCust = GMC.IdMCust)"
                                            " LEFT OUTER JOIN qoAPMSup GKS ON (GK.IdMSup = GKS.IdMSup)");

// Kinds: "K" cash accounts, "B" bank accounts or "KB" both (the cash flow); Word begins the
// descriptions of a cash/bank document's lines ("Kas" or "Bank").
QString kindIs(const QString& Column, const QString& Kinds)
{
    // The length alone decides: "B" gives = 'B', while "KB" gives the IN list.
    return Kinds.size() == 1 ? Column + QStringLiteral(" = ") + SqlStr(Kinds)
                             : Column + QStringLiteral(" IN ('K', 'B')");
}

// The opening balance as a source like any other, with its own date. A balance drawn from a kept
// month therefore leaves out an opening dated up to that month's end, which the kept figure
// already contains.
TAccountSource opening(char Jenis)
{
    const QString k = Jenis == 'B' ? QStringLiteral("Rek") : QStringLiteral("Kas");
    // For 'B' the pattern becomes qoKBTSARek TSARek joined to qoKBMRek MRek on IdMRek. The master
    // is joined for its Hapus mark and its code; a deleted account's opening is left out. There
    // are no lines beneath it, so IdTransD is 0.
    return {.From = QStringLiteral("qoKBTSA%1 TSA%1 LEFT OUTER JOIN qoKBM%1 M%1 ON (TSA%1.IdM%1 = M%1.IdM%1)").arg(k),
            .Account = QStringLiteral("TSA%1.IdM%1").arg(k),
            .Jenis = Jenis,
            .Where = QStringLiteral("M%1.Hapus = 0").arg(k),
            .Amount = QStringLiteral("TSA%1.Jml").arg(k),
            .Date = QStringLiteral("TSA%1.TglTSA%1").arg(k),
            .NonZero = QStringLiteral("TSA%1.Jml").arg(k),
            .IdTrans = QStringLiteral("TSA%1.IdTSA%1").arg(k),
            .IdTransD = QStringLiteral("0"),
            .Bukti = QStringLiteral("'Saldo Awal %1'").arg(k),
            .TglUpdate = QStringLiteral("TSA%1.TglUpdate").arg(k),
            .Keterangan = QStringLiteral("CONCAT('Saldo Awal %1 ', M%1.KdM%1)").arg(k)};
}

// Kinds is "K", "B" or "KB". With "KB" a source that can hold either kind still appears once, its
// kind test widened, so each row is listed once and labelled by its Kind column.
QList<TAccountSource> accountSources(const QString& Kinds, const QString& word)
{
    // A means line of a payment or receipt of the other subsystems: Sign -1 money out.
    const auto party = [&](const QString& Module, const QString& Header, const QString& Suffix, const char* Sign,
                           const QString& PartyJoin, const QString& Text) {
        const QString l = Header + Suffix;
        // For "AP", "TDPSup", "D" and "-" the amount reads -TDPSupD.Jml * TDPSup.Kurs: a line of
        // 100 at a rate of 15,000 lowers the account by 1,500,000. Column names follow from the
        // header's name, as in TDPSup.TglTDPSup, so only documents that keep this naming can use
        // it.
        return TAccountSource{
            .From = linesFrom(Module, Header, Suffix),
            .Account = l + QStringLiteral(".IdMRef"),
            .Kind = l + QStringLiteral(".JenisMRef"),
            .Where = live(Header) + QStringLiteral(" AND ") + kindIs(l + QStringLiteral(".JenisMRef"), Kinds),
            .Amount = QLatin1String(Sign) + l + QStringLiteral(".Jml * ") + Header + QStringLiteral(".Kurs"),
            .Date = Header + QStringLiteral(".Tgl") + Header,
            .NonZero = l + QStringLiteral(".Jml"),
            .IdTrans = Header + QStringLiteral(".Id") + Header,
            .IdTransD = l + QStringLiteral(".Id") + l,
            .Bukti = Header + QStringLiteral(".Bukti") + Header,
            .TglUpdate = Header + QStringLiteral(".TglUpdate"),
            .Joins = PartyJoin,
            .Keterangan = Text,
        };
    };
    const QString sup = QStringLiteral(" LEFT OUTER JOIN qoAPMSup MSup ON (%1.IdMSup = MSup.IdMSup)");
    const QString cust = QStringLiteral(" LEFT OUTER JOIN qoARMCust MCust ON (%1.IdMCust = MCust.IdMCust)");
    // A payment's own line Keterangan after a blank, when it has one.
    const auto withNote = [](const QString& Lines) {
        // A NULL note makes the comparison NULL, which IF treats as false, so the result is an
        // empty text. That matters because a NULL inside the surrounding CONCAT would turn the
        // whole description into NULL.
        return QStringLiteral("IF(%1.Keterangan <> '', CONCAT(' ', %1.Keterangan), '')").arg(Lines);
    };

    const QString in = word + QStringLiteral(" masuk dari "), out = word + QStringLiteral(" keluar ke ");
    // The fallback texts lack "dari" and "ke" because no other side is named after them. "Kas
    // Masuk " is written out since its capital M would not come from word.
    const QString ketOther = TransferLineText(in, out, word == u"Bank" ? QStringLiteral("Bank masuk ") : QStringLiteral("Kas Masuk "),
                                              word + QStringLiteral(" keluar "));
    const QString transferLines = linesFrom(QStringLiteral("KB"), QStringLiteral("TTransfer"), QStringLiteral("D"));
    const QString tt = QStringLiteral("TTransfer");

    QList<TAccountSource> s;
    // One opening source per letter: two for "KB", because cash and bank openings lie in separate
    // tables.
    for (const QChar k : Kinds)
        s << opening(k.toLatin1());
    // A cash/bank document enters twice, once for the account in its header and once for accounts
    // named in its lines, with opposite signs. With MK = 1, cash account 1 in the header and a
    // line of 500 on bank account 2, cash rises by 500 and the bank falls by 500. Card and balance
    // agree on the header's account as long as the lines add up to Total * Kurs: a total of 10 at
    // 15,000 needs lines worth 150,000, say 100,000 and 50,000.
    s << QList<TAccountSource>{
        party("AP", "TDPSup", "D", "-", sup.arg("TDPSup"), "CONCAT('Pembayaran DP ke Supplier ', MSup.NmMSup)"),
        party("AR", "TDPCust", "D", "", cust.arg("TDPCust"), "CONCAT('Terima Pembayaran DP dari Customer ', MCust.NmMCust)"),
        party("AP", "TBHut", "DB", "-", sup.arg("TBHut"),
              "CONCAT('Pembayaran Hutang ke Supplier ', MSup.NmMSup, " + withNote("TBHutDB") + ")"),
        party("AR", "TBPiut", "DB", "", cust.arg("TBPiut"),
              "CONCAT('Pembayaran Piutang dari Customer ', MCust.NmMCust, " + withNote("TBPiutDB") + ")"),
        // The account as the document's own means: the balance from its total, the card a row
        // per line, each line's Jml already in the default currency.
        {.From = QStringLiteral("qoKBTTransfer TTransfer"),
         .Account = QStringLiteral("TTransfer.IdMRef"),
         .Kind = QStringLiteral("TTransfer.JenisMRef"),
         .Where = live(tt) + QStringLiteral(" AND ") + kindIs(QStringLiteral("TTransfer.JenisMRef"), Kinds),
         .Amount = QStringLiteral("IF(TTransfer.MK = 1, 1, -1) * TTransfer.Total * TTransfer.Kurs"),
         .Date = QStringLiteral("TTransfer.TglTTransfer"),
         .CardFrom = transferLines,
         .CardAmount = QStringLiteral("IF(TTransfer.MK = 1, 1, -1) * TTransferD.Jml"),
         .NonZero = QStringLiteral("TTransferD.Jml"),
         .IdTrans = QStringLiteral("TTransfer.IdTTransfer"),
         .IdTransD = QStringLiteral("TTransferD.IdTTransferD"),
         .Bukti = QStringLiteral("TTransfer.BuktiTTransfer"),
         .TglUpdate = QStringLiteral("TTransfer.TglUpdate"),
         .Joins = TransferLineJoins(),
         .Keterangan = ketOther},
        // The account as a line's means: the money goes the other way.
        {.From = transferLines,
         .Account = QStringLiteral("TTransferD.IdMRef"),
         .Kind = QStringLiteral("TTransferD.JenisMRef"),
         .Where = live(tt) + QStringLiteral(" AND ") + kindIs(QStringLiteral("TTransferD.JenisMRef"), Kinds),
         .Amount = QStringLiteral("IF(TTransfer.MK = 1, -1, 1) * TTransferD.Jml"),
         .Date = QStringLiteral("TTransfer.TglTTransfer"),
         .NonZero = QStringLiteral("TTransferD.Jml"),
         .IdTrans = QStringLiteral("TTransfer.IdTTransfer"),
         .IdTransD = QStringLiteral("TTransferD.IdTTransferD"),
         .Bukti = QStringLiteral("TTransfer.BuktiTTransfer"),
         .TglUpdate = QStringLiteral("TTransfer.TglUpdate"),
         .Keterangan = QStringLiteral("CONCAT(IF(TTransfer.MK = 1, '%1 keluar ', '%1 masuk '), "
                                      "IF(TTransferD.Keterangan IS NULL, '', CONCAT(' (', TTransferD.Keterangan, ') ')), "
                                      "TTransfer.Keterangan)")
                           .arg(word)},
        {.From = linesFrom("KB", "TGantiGiro", "D"),
         .Account = QStringLiteral("TGantiGiroD.IdMRef"),
         .Kind = QStringLiteral("TGantiGiroD.JenisMRef"),
         .Where = live("TGantiGiro") + QStringLiteral(" AND ") + kindIs(QStringLiteral("TGantiGiroD.JenisMRef"), Kinds),
         .Amount = QStringLiteral("IF(TGantiGiro.MK = 1, 1, -1) * TGantiGiroD.Jml"),
         .Date = QStringLiteral("TGantiGiro.TglTGantiGiro"),
         .NonZero = QStringLiteral("TGantiGiroD.Jml"),
         .IdTrans = QStringLiteral("TGantiGiro.IdTGantiGiro"),
         .IdTransD = QStringLiteral("TGantiGiroD.IdTGantiGiroD"),
         .Bukti = QStringLiteral("TGantiGiro.BuktiTGantiGiro"),
         .TglUpdate = QStringLiteral("TGantiGiro.TglUpdate"),
         .Joins = giroJoins("TGantiGiro.MK", "TGantiGiro.IdMGiro") + kGiroParties,
         .Keterangan = QStringLiteral("IF(TGantiGiro.MK = 1, CONCAT('Penggantian giro No. ', GM.KdMGiroM, ' dari Customer ', "
                                      "GMC.NmMCust), CONCAT('Penggantian giro No. ', GK.KdMGiroK, ' kepada Supplier ', "
                                      "GKS.NmMSup))")},
    };
    // Clearing a giro moves the bank account it is cleared into or out of; bouncing it moves
    // the same account back, from the bounce's date. Sign: of an incoming giro's clearing.
    const auto giroDoc = [](const QString& Header, const QString& Account, const char* Sign, const QString& Word) {
        const QString h = Header, d = Header + u'D';
        // The giro joins sit in From because Amount needs the face values even for the balance;
        // the parties serve only the text and go to Joins. An incoming giro of 1,000 gives +1,000
        // when cleared and, with Sign "-", -1,000 when bounced; an outgoing one gives -1,000 and
        // then +1,000. Kind stays empty, so the cash flow labels these rows from Jenis.
        return TAccountSource{
            .From = linesFrom("KB", h, "D") + giroJoins(h + ".MK", d + ".IdMGiro"),
            .Account = Account,
            .Jenis = 'B',
            .Where = live(h),
            .Amount = QLatin1String(Sign) + QStringLiteral("IF(%1.MK = 1, GM.Nominal, -GK.Nominal)").arg(h),
            .Date = h + QStringLiteral(".Tgl") + h,
            .IdTrans = h + QStringLiteral(".Id") + h,
            .IdTransD = d + QStringLiteral(".Id") + d,
            .Bukti = h + QStringLiteral(".Bukti") + h,
            .TglUpdate = h + QStringLiteral(".TglUpdate"),
            .Joins = kGiroParties,
            .Keterangan = QStringLiteral("IF(%1.MK = 1, CONCAT('%2 Giro No. ', GM.KdMGiroM, ' dari Customer ', GMC.NmMCust), "
                                         "CONCAT('%2 Giro No. ', GK.KdMGiroK, ' ke Supplier ', GKS.NmMSup))")
                              .arg(h, Word)};
    };
    // Giros clear through bank accounts only, so a pure cash request skips them. A clearing names
    // the account in its header, whereas a bounce takes it from the giro itself, on the side MK
    // selects.
    if (Kinds.contains(u'B'))
        s << giroDoc(QStringLiteral("TCairGiro"), QStringLiteral("TCairGiro.IdMRek"), "", QStringLiteral("Pencairan"))
          << giroDoc(QStringLiteral("TTolakGiro"),
                     QStringLiteral("IF(TTolakGiro.MK = 1, %1, %2)")
                         .arg(TqoGiroSide::Masuk().ClearedIntoSql(QStringLiteral("GM")),
                              TqoGiroSide::Keluar().ClearedIntoSql(QStringLiteral("GK"))),
                     "-", QStringLiteral("Tolakan"));
    return s;
}

QString accountKey(char Jenis) { return Jenis == 'B' ? QStringLiteral("IdMRek") : QStringLiteral("IdMKas"); }

// An Id of -1 means every account and adds nothing; any other value, 0 included, restricts. The
// text starts with AND, so it must follow an existing condition.
QString only(const QString& Column, int Id)
{
    return Id == -1 ? QString() : QStringLiteral(" AND ") + Column + QStringLiteral(" = ") + SqlInt(Id);
}

QString word(char Jenis) { return Jenis == 'B' ? QStringLiteral("Bank") : QStringLiteral("Kas"); }

// ALL is essential: the balance's blocks carry only account and amount, so a plain UNION would
// merge two separate payments of 100 from one account into one and falsify the sum.
const QString kUnion = QStringLiteral(" \n  UNION ALL \n");

// The movements of the sources in the period, one block each; Columns the leading columns
// naming the account (the card's key, or the cash flow's kind and id).
QStringList movementBlocks(const QList<TAccountSource>& Sources, int Id, const QDate& From, const QDate& To,
                           const std::function<QString(const TAccountSource&)>& Columns)
{
    QStringList blocks;
    // The order of the columns is a contract with the opening rows in AccountKartuSql and
    // CashFlowSql, since a union matches columns by position and takes their names from its first
    // block. A column added here has to be added there at the same place.
    for (const TAccountSource& s : Sources)
        blocks << QStringLiteral("SELECT ") + Columns(s) + QStringLiteral(", ") + s.IdTrans +
                      QStringLiteral(" as IdTrans, ") + s.IdTransD + QStringLiteral(" as IdTransD, ") + s.Bukti +
                      QStringLiteral(" as BuktiTrans, ") + s.Date + QStringLiteral(" as TglTrans, ") + s.TglUpdate +
                      QStringLiteral(" as TglUpdate, ") + (s.CardAmount.isEmpty() ? s.Amount : s.CardAmount) +
                      QStringLiteral(" as Jml, ") + s.Keterangan + QStringLiteral(" as Keterangan FROM ") +
                      (s.CardFrom.isEmpty() ? s.From : s.CardFrom) + s.Joins + QStringLiteral(" WHERE ") + s.Where +
                      QStringLiteral(" AND ") + SqlDayRange(s.Date, From, To) +
                      (s.NonZero.isEmpty() ? QString() : QStringLiteral(" AND ") + s.NonZero + QStringLiteral(" <> 0")) +
                      only(s.Account, Id);
    return blocks;
}

// The movements up to AsOf after Kept's month end, grouped by account, over that month's
// figures; from every document when Kept is none. The live accounts at zero unless
// WithDocuments.
QString posisi(char Jenis, int Id, const QDate& AsOf, const TClosing& Kept, bool WithDocuments)
{
    const QString key = accountKey(Jenis);
    const QString table = Jenis == 'B' ? QStringLiteral("qoKBMRek") : QStringLiteral("qoKBMKas");
    // A month that ends after AsOf would bring in later movements, so it is ignored and everything
    // is summed from the documents. With figures kept to 31 January and AsOf 10 February, the
    // result is those figures plus the movements of 1 to 10 February.
    const bool kept = Kept.Exists() && Kept.End <= AsOf;
    QStringList members;
    // Rows of account -1 are old marks of a written month, no account.
    if (kept)
        members << QStringLiteral("SELECT IdMRef as %1, Jml FROM %2 WHERE Jenis = %3 AND IdMRef <> -1 AND Periode = %4")
                           .arg(key, AccountClosingTable(), SqlStr(QString(QLatin1Char(Jenis))), SqlInt(Kept.Periode)) +
                       only(QStringLiteral("IdMRef"), Id);
    // The zero rows make a live account without any movement appear with a balance of 0. The
    // closing leaves them out and stores only accounts that have a kept figure or a movement.
    if (!WithDocuments)
        members << QStringLiteral("SELECT %1, 0 as Jml FROM %2 WHERE Hapus = 0").arg(key, table) + only(key, Id);
    // Uses From and Amount, never the card's variants, so a cash/bank document counts once by its
    // total. The lower date bound starts after the kept month's end; without it the kept movements
    // would be counted twice.
    for (const TAccountSource& s : accountSources(QString(QLatin1Char(Jenis)), word(Jenis)))
        members << QStringLiteral("SELECT ") + s.Account + QStringLiteral(" as ") + key + QStringLiteral(", ") + s.Amount +
                       QStringLiteral(" as Jml FROM ") + s.From + QStringLiteral(" WHERE ") + s.Where +
                       QStringLiteral(" AND ") + SqlUpToDay(s.Date, AsOf) +
                       (kept ? QStringLiteral(" AND ") + SqlAfterDay(s.Date, Kept.End) : QString()) +
                       only(s.Account, Id);
    // The markers are filled before the blocks are appended, so a percent sign inside a block is
    // left alone. Grouping adds up the kept figure, the zero row and the movements into one row
    // per account.
    return QStringLiteral("SELECT %1, sum(Jml) as Jml \n  FROM ( \n").arg(key) + members.join(kUnion) +
           QStringLiteral(" \n) TablePos%1 \nGROUP BY %2 ").arg(Jenis == 'B' ? "Rek" : "Kas", key);
}

}  // namespace

QString AccountPosisiSql(char Jenis, int Id, const QDate& AsOf, const TClosing& Kept)
{
    return posisi(Jenis, Id, AsOf, Kept, false);
}

// The name under which the posting records these closings; reading and writing both look the
// months up by it, so it must be the same for both.
QString AccountClosingName() { return QStringLiteral("Saldo Kas dan Bank"); }

QString AccountClosingTable() { return QStringLiteral("qoKBSaldoAkhir"); }

// The result is meant as the Kept argument of the statements here, which still check its end
// against their own day.
TClosing AccountLastClosing(TqoDBMySQL* Connection, const QDate& AsOf)
{
    return TDBPosting::KeptBefore(Connection, AccountClosingName(), AsOf);
}

// Stores the balance of every account at End under Periode. It only inserts, so rows the table
// already holds for that month must be gone beforehand. False means the lookup or one of the two
// inserts failed.
bool AccountWriteClosing(TqoQuery& Query, int Periode, const QDate& End)
{
    // From an earlier month's figures, never from the month's own: a month posted again has
    // its row marked posted while its figures are being written anew.
    TClosing before;
    // The day before End cannot reach the month's own closing: for 31 January the search runs to
    // 30 January and finds December or earlier. If there is none, before stays empty and the
    // figures come from all documents.
    if (!TDBPosting(nullptr, Query.Connection).LastClosing(AccountClosingName(), End.addDays(-1), before))
        return false;
    // X.* supplies the account and the amount in the order posisi selects them, matching IdMRef
    // and Jml in the column list. Cash and bank need separate passes because posisi handles one
    // kind at a time, and Jenis keeps their ids apart in the shared table.
    for (const char jenis : {'K', 'B'})
        if (!Query.ExecSQL(QStringLiteral("INSERT INTO %1 (Periode, Jenis, IdMRef, Jml) \nSELECT %2, %3, X.* FROM ( \n")
                               .arg(AccountClosingTable(), SqlInt(Periode), SqlStr(QString(QLatin1Char(jenis)))) +
                           posisi(jenis, -1, End, before, true) + QStringLiteral(") X")))
            return false;
    return true;
}

// The statement has no ORDER BY, so the order of the card's rows is left to whoever uses it.
QString AccountKartuSql(char Jenis, int Id, const QDate& From, const QDate& To, const TClosing& Kept)
{
    const QString key = accountKey(Jenis);
    const QString first = SqlDate(From);
    // The opening row is the balance of the day before From, dated From itself. For a card from 1
    // February it covers everything to 31 January, and Kept is used only if it ends by then. A
    // live account gets this row even at 0, thanks to the zero rows in posisi.
    QStringList members{
        QStringLiteral("SELECT SaldoAwal.%1, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, CAST(%2 as DATE) as TglTrans, "
                       "CAST(%2 as DATETIME) as TglUpdate, SaldoAwal.Jml, %3 as Keterangan FROM (%4) SaldoAwal")
            .arg(key, first,
                 SqlStr(QStringLiteral("Saldo Awal per ") + DateText(From, QStringLiteral("d MMM yyyy"))),
                 AccountPosisiSql(Jenis, Id, From.addDays(-1), Kept))};
    members << movementBlocks(accountSources(QString(QLatin1Char(Jenis)), word(Jenis)), Id, From, To,
                              [&](const TAccountSource& s) { return s.Account + QStringLiteral(" as ") + key; });
    return members.join(kUnion);
}

// An empty Kind asks for cash and bank together and then ignores Id, because the same number can
// be a cash account and a bank account.
bool CashFlowSql(const QString& Kind, int Id, const QDate& From, const QDate& To, QString& SQL, const TClosing& Kept)
{
    // Cleared before the check, so a refused Kind leaves an empty text and not the statement of an
    // earlier call.
    SQL.clear();
    if (Kind != u"K" && Kind != u"B" && !Kind.isEmpty())
        return false;
    const QString kinds = Kind.isEmpty() ? QStringLiteral("KB") : Kind;
    // One account only within a given kind.
    const int id = Kind.isEmpty() ? -1 : Id;
    const QString first = SqlDate(From);
    const QString day = DateText(From, QStringLiteral("d MMM yyyy"));
    QStringList blocks;
    for (const QChar k : kinds) {
        const char jenis = k.toLatin1();
        const QString alias = jenis == 'B' ? QStringLiteral("SaldoAwalRek") : QStringLiteral("SaldoAwalKas");
        const QString text = jenis == 'B' ? QStringLiteral("Saldo Awal per ") : QStringLiteral("Saldo Awal Kas per ");
        // Each kind has its own key column and its own id range, so the opening balances come in
        // one block per kind, with the letter added as JenisMRef and the key renamed to IdMRef.
        blocks << QStringLiteral("SELECT %1 as JenisMRef, %2.%3 as IdMRef, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, "
                                 "CAST(%4 as DATE) as TglTrans, CAST(%4 as DATE) as TglUpdate, %2.Jml, %5 as Keterangan "
                                 "FROM (%6) %2")
                      .arg(SqlStr(QString(k)), alias, accountKey(jenis), first, SqlStr(text + day),
                           AccountPosisiSql(jenis, id, From.addDays(-1), Kept));
    }
    // One call covers all kinds asked for, with "Kas" as the opening word of the texts even for
    // bank rows. A transfer between cash and bank shows up as two rows, one for each account,
    // which cancel out in the total.
    blocks << movementBlocks(accountSources(kinds, QStringLiteral("Kas")), id, From, To, [](const TAccountSource& s) {
        return (s.Kind.isEmpty() ? SqlStr(QString(QLatin1Char(s.Jenis))) : s.Kind) + QStringLiteral(" as JenisMRef, ") +
               s.Account + QStringLiteral(" as IdMRef");
    });
    SQL = blocks.join(kUnion);
    return true;
}
