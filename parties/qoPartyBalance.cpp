/*
 * Builds the SQL for a partner's down payments and credit balance, and writes the monthly closing
 * figures. members() turns a TqoBalanceSide into one list of document kinds, each with its source,
 * conditions, date, signed amount and rate. posisi() sums that list per partner up to a day; the
 * card and the summary take this position for the day before their period and add the same kinds
 * as movements, so a change to a kind reaches all three. A closing stands in for the documents up
 * to its last day, and only later ones are then read.
 */
#include "parties/qoPartyBalance.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "foundation/qoDateText.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// One kind of document movement of a partner's balance, as the card lists it. Jml carries
// the card's sign (the DP side negative while the money is held); the position turns it
// around for JmlDP. Rate converts Jml into the default currency. Where the position reads
// the header's total instead of the lines, Pos* name that source.
struct TBalanceMember {
    // True for the down payment side, false for the credit side. It decides which total a kind is
    // added to, whether the card and the summary include it, and whether the position turns its
    // sign.
    bool DP;
    QString Rekap;  // the summary column it fills
    QString From;
    QString Keep;  // deleted and void left out, and the kind
    QString Tgl;   // the date that places it in time
    QString Party;
    QString IdTrans, IdTransD, Bukti, TglTrans, TglUpdate, TglNota, TglJT;
    QString Jml;
    QString IdMCurrency, Kurs, Keterangan;
    QString Rate;
    QString PosFrom{}, PosKeep{}, PosJml{};
};

// Void is passed as false for the opening notes, which are filtered by Hapus alone; the other
// kinds need both conditions.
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
    // Terms 1 and 2 add CaraBayarTempo days to the document's date; 0 and any other value leave
    // the date itself as the due date. With a term of 30 days, a document of 10 April falls due on
    // 10 May.
    const QString tempo = QStringLiteral("Date_Add(%1.%2, Interval %1.CaraBayarTempo Day)").arg(A, Tgl);
    return QStringLiteral("IF(%1.CaraBayar = %2, %1.%3, IF(%1.CaraBayar = %4, %5, IF(%1.CaraBayar = %6, %5, %1.%3)))")
        .arg(A, SqlInt(0), Tgl, SqlInt(1), tempo, SqlInt(2));
}

// Works on the text: "-1 * T.Total" becomes "T.Total", and "T.Jml" becomes "-1 * T.Jml". The
// amount must therefore be a single value or product; in a sum such as "a + b" only the first term
// would change its sign.
QString negated(const QString& Jml)
{
    const QString minus = QStringLiteral("-1 * ");
    return Jml.startsWith(minus) ? Jml.mid(minus.size()) : minus + Jml;
}

// The brackets keep the amount together, whatever expression it is, before the rate multiplies it.
QString times(const QString& Jml, const QString& Rate)
{
    return QStringLiteral("(%1) * %2").arg(Jml, Rate);
}

QList<TBalanceMember> members(const TqoBalanceSide& s)
{
    // The side's names put into a text: @Mod, @Party, @Credit, @Word, @Sale, @Ret, @Kor, @Pay.
    const auto x = [&s](QString t) {
        // For the customer side "qo@ModTDP@Party" becomes "qoARTDPCust" and "T@PayDI" becomes
        // "TBPiutDI". None of the placeholders is the beginning of another, so the order of the
        // replacements does not matter; a new one has to keep to that.
        return t.replace(QStringLiteral("@Mod"), s.Mod)
            .replace(QStringLiteral("@Party"), s.Party)
            .replace(QStringLiteral("@Credit"), s.Credit)
            .replace(QStringLiteral("@Word"), s.Word)
            .replace(QStringLiteral("@Sale"), s.Sale)
            .replace(QStringLiteral("@Ret"), s.Return)
            .replace(QStringLiteral("@Kor"), s.Kor)
            .replace(QStringLiteral("@Pay"), s.Pay);
    };
    // The quoted codes of the reference columns. In JenisMRef, S points to an opening note and D
    // to a down payment; in JenisTRef, S is an opening note, T a sale, R a return and K a
    // correction.
    const QString S = SqlStr(QStringLiteral("S")), D = SqlStr(QStringLiteral("D")), T = SqlStr(QStringLiteral("T")),
                  R = SqlStr(QStringLiteral("R")), K = SqlStr(QStringLiteral("K"));
    // The partner is joined only for the code in the description. The amount, date and conditions
    // come from the opening note itself, which is why saBare below can do without the join.
    const QString sa = x(QStringLiteral("qo@ModTSA@Party TSA@Party \n  LEFT OUTER JOIN qo@ModM@Party M@Party ON (TSA@Party.IdM@Party = M@Party.IdM@Party) "));
    // A down payment given back by a cash or bank document, or spent by a giro
    // replacement: at the line's rate, its partner the referred advance's.
    const auto advanceBack = [&](const QString& Doc, int MK) {
        // Doc "Transfer" gives the header alias TTransfer and the line alias TTransferD, which
        // also form the names of the id, number and date columns.
        const QString h = QStringLiteral("T") + Doc, d = h + u'D';
        // Each advance join tests JenisMRef as well as the id, because an opening note and a down
        // payment can have the same id in their own tables. A line thus finds at most the one
        // advance it means.
        const QString from =
            x(QStringLiteral("qoKBT%1D %2 \n"
                             "  LEFT OUTER JOIN qoKBT%1 %3 ON (%2.Id%3 = %3.Id%3) \n"
                             "  LEFT OUTER JOIN qo@ModTSA@Party TSA@Party ON (%2.JenisMRef = %4 AND %2.IdMRef = TSA@Party.IdTSA@Party) \n"
                             "  LEFT OUTER JOIN qo@ModTDP@Party TDP@Party ON (%2.JenisMRef = %5 AND %2.IdMRef = TDP@Party.IdTDP@Party) ")
                  .arg(Doc, d, h, S, D));
        const QString bySA = x(QStringLiteral("IF(%1.JenisMRef = %2, Concat('Pemakaian Saldo Awal DP No. ', TSA@Party.BuktiTSA@Party, ' ', "
                                              "%1.Keterangan), Concat('Pemakaian DP No. ', TDP@Party.BuktiTDP@Party, ' ', %1.Keterangan))")
                                   .arg(d, S));
        // The amount is the line's Jml divided by its Kurs, so 1,500,000 at 15,000 counts as 100.
        // A Kurs of 0 gives 0, where a division in MySQL would give NULL. The result is positive,
        // as it reduces a side that the card carries as negative. The rate is that of the advance,
        // with the header's own as the fallback when no advance is found.
        return TBalanceMember{
            true, QStringLiteral("JmlPakaiDP"), from,
            live(h) + QStringLiteral(" AND %1.MK = %2").arg(h, SqlBool(MK != 0)) +
                QStringLiteral(" AND (%1 OR %2)").arg(kind(d + QStringLiteral(".JenisMRef"), "S"), kind(d + QStringLiteral(".JenisMRef"), "D")),
            h + QStringLiteral(".Tgl") + h,
            x(QStringLiteral("IF(%1.JenisMRef = %2, TSA@Party.IdM@Party, IF(%1.JenisMRef = %3, TDP@Party.IdM@Party, 0))").arg(d, S, D)),
            h + QStringLiteral(".Id") + h, d + QStringLiteral(".Id") + d, h + QStringLiteral(".Bukti") + h,
            h + QStringLiteral(".Tgl") + h, h + QStringLiteral(".TglUpdate"), h + QStringLiteral(".Tgl") + h,
            h + QStringLiteral(".Tgl") + h, QStringLiteral("IF(%1.Kurs = 0, 0, %1.Jml / %1.Kurs)").arg(d),
            d + QStringLiteral(".IdMCurrency"), d + QStringLiteral(".Kurs"), bySA,
            x(QStringLiteral("Coalesce(IF(%1.JenisMRef = %2, TSA@Party.Kurs, TDP@Party.Kurs), %3.Kurs)")).arg(d, S, h)};
    };
    // The two advance joins serve the description and the advance's rate. Without the default
    // currency the position needs neither, and then reads only the line and its payment.
    const QString usedFrom =
        x(QStringLiteral("qo@ModT@PayDB T@PayDB \n"
                         "  LEFT OUTER JOIN qo@ModT@Pay T@Pay ON (T@PayDB.IdT@Pay = T@Pay.IdT@Pay) \n"
                         "  LEFT OUTER JOIN qo@ModTSA@Party TSA@Party ON (T@PayDB.JenisMRef = %1 AND T@PayDB.IdMRef = TSA@Party.IdTSA@Party) \n"
                         "  LEFT OUTER JOIN qo@ModTDP@Party TDP@Party ON (T@PayDB.JenisMRef = %2 AND T@PayDB.IdMRef = TDP@Party.IdTDP@Party) ")
              .arg(S, D));
    // The documents a correction or payment line names, for its description.
    const auto refJoins = [&](const QString& Line) {
        // As with the advances, an id alone is ambiguous between opening notes, sales and returns,
        // so each join also tests JenisTRef. For a given line at most one of the three aliases is
        // filled and the columns of the others are NULL.
        return x(QStringLiteral("  LEFT OUTER JOIN qo@ModTSA@Party TSA@Party ON (%1.IdTRef = TSA@Party.IdTSA@Party AND %2) \n"
                                "  LEFT OUTER JOIN qo@ModT@Sale T@Sale ON (%1.IdTRef = T@Sale.IdT@Sale AND %3) \n"
                                "  LEFT OUTER JOIN qo@ModT@Ret T@Ret ON (%1.IdTRef = T@Ret.IdT@Ret AND %4) ")
                     .arg(Line, kind(Line + QStringLiteral(".JenisTRef"), "S"), kind(Line + QStringLiteral(".JenisTRef"), "T"),
                          kind(Line + QStringLiteral(".JenisTRef"), "R")));
    };
    const QString korD = x(QStringLiteral("T@KorD")), payDI = x(QStringLiteral("T@PayDI"));
    // Starts from the lines, as the card shows one row per corrected document; partner, date and
    // currency come from the header joined to them.
    const QString korFrom = x(QStringLiteral("qo@ModT@KorD T@KorD \n"
                                             "  LEFT OUTER JOIN qo@ModT@Kor T@Kor ON (T@KorD.IdT@Kor = T@Kor.IdT@Kor) \n")) +
                            refJoins(korD);
    // The numbers of the documents a correction corrects, in order.
    const QString korRef = x(QStringLiteral("IF(T@KorD.JenisTRef = %1, TSA@Party.BuktiTSA@Party, IF(T@KorD.JenisTRef = %2, "
                                            "T@Sale.BuktiT@Sale, IF(T@KorD.JenisTRef = %3, T@Ret.BuktiT@Ret, '')))")
                                 .arg(S, T, R));
    // What a payment's correction line names, read for that line alone: a grouping of every
    // correction's lines would be made for each card.
    const QString korNumbers = x(QStringLiteral("(SELECT GROUP_CONCAT(DISTINCT %1 ORDER BY %1) \n"
                                                "    FROM qo@ModT@KorD T@KorD \n%2\n"
                                                "   WHERE T@KorD.IdT@Kor = T@Kor.IdT@Kor)")
                                     .arg(korRef, refJoins(korD)));
    const QString payFrom = x(QStringLiteral("qo@ModT@PayDI T@PayDI \n"
                                             "  LEFT OUTER JOIN qo@ModT@Pay T@Pay ON (T@PayDI.IdT@Pay = T@Pay.IdT@Pay) \n")) +
                            refJoins(payDI) +
                            x(QStringLiteral("\n  LEFT OUTER JOIN qo@ModT@Kor T@Kor ON (T@PayDI.IdTRef = T@Kor.IdT@Kor AND %1) \n"))
                                .arg(kind(payDI + QStringLiteral(".JenisTRef"), "K"));
    const QString saTgl = x(QStringLiteral("TSA@Party.TglTSA@Party"));
    const QString saKeep = x(QStringLiteral("TSA@Party"));
    // The position sums amounts alone: it reads each kind's own table, without the joins its
    // card texts need (fewer tables for the server to plan on every read of one partner).
    const QString saBare = x(QStringLiteral("qo@ModTSA@Party TSA@Party "));
    const QString word = s.Word;
    QList<TBalanceMember> l;
    // An opening down payment, told from an opening credit note by IsDP. TglTSA@Party places it in
    // time, while TglNota is what the card shows as note date and due date. Only PosFrom is given,
    // so the position uses the same conditions and amount as the card.
    l.append({true, QStringLiteral("JmlSaldoAwalDP"), sa, live(saKeep, false) + x(QStringLiteral(" AND TSA@Party.IsDP = ")) + SqlBool(true),
              saTgl, x(QStringLiteral("TSA@Party.IdM@Party")), x(QStringLiteral("TSA@Party.IdTSA@Party")), QStringLiteral("0"),
              x(QStringLiteral("TSA@Party.BuktiTSA@Party")), x(QStringLiteral("TSA@Party.TglTSA@Party")),
              x(QStringLiteral("TSA@Party.TglUpdate")), x(QStringLiteral("TSA@Party.TglNota")), x(QStringLiteral("TSA@Party.TglNota")),
              x(QStringLiteral("-1 * TSA@Party.Jml")), x(QStringLiteral("TSA@Party.IdMCurrency")), x(QStringLiteral("TSA@Party.Kurs")),
              x(QStringLiteral("Concat('Saldo Awal DP No. ', TSA@Party.BuktiTSA@Party, ' ', M@Party.KdM@Party)")),
              x(QStringLiteral("TSA@Party.Kurs")), saBare});
    // The money received or paid in advance, negative while it is held. DPText goes in as it
    // stands and must already be a quoted SQL text. The source is a single table, so the position
    // needs no shorter one.
    l.append({true, QStringLiteral("JmlBayarDP"), x(QStringLiteral("qo@ModTDP@Party TDP@Party ")), live(x(QStringLiteral("TDP@Party"))),
              x(QStringLiteral("TDP@Party.TglTDP@Party")), x(QStringLiteral("TDP@Party.IdM@Party")), x(QStringLiteral("TDP@Party.IdTDP@Party")),
              QStringLiteral("0"), x(QStringLiteral("TDP@Party.BuktiTDP@Party")), x(QStringLiteral("TDP@Party.TglTDP@Party")),
              x(QStringLiteral("TDP@Party.TglUpdate")), x(QStringLiteral("TDP@Party.TglTDP@Party")),
              x(QStringLiteral("TDP@Party.TglTDP@Party")), x(QStringLiteral("-1 * TDP@Party.Total")),
              x(QStringLiteral("TDP@Party.IdMCurrency")), x(QStringLiteral("TDP@Party.Kurs")), s.DPText,
              x(QStringLiteral("TDP@Party.Kurs"))});
    // RefundMK selects the direction of the cash or bank document that counts as giving an advance
    // back for this side.
    l.append(advanceBack(QStringLiteral("Transfer"), s.RefundMK));
    // A negative GantiMK means that giro replacements do not touch this side's advances. It has to
    // be caught here, because advanceBack() would read any value other than 0 as true.
    if (s.GantiMK >= 0)
        l.append(advanceBack(QStringLiteral("GantiGiro"), s.GantiMK));
    // A down payment spent as a means of a payment.
    l.append({true, QStringLiteral("JmlPakaiDP"), usedFrom,
              live(x(QStringLiteral("T@Pay"))) + QStringLiteral(" AND (%1 OR %2)")
                                                     .arg(kind(x(QStringLiteral("T@PayDB.JenisMRef")), "S"),
                                                          kind(x(QStringLiteral("T@PayDB.JenisMRef")), "D")),
              x(QStringLiteral("T@Pay.TglT@Pay")), x(QStringLiteral("T@Pay.IdM@Party")), x(QStringLiteral("T@Pay.IdT@Pay")),
              x(QStringLiteral("T@PayDB.IdT@PayDB")), x(QStringLiteral("T@Pay.BuktiT@Pay")), x(QStringLiteral("T@Pay.TglT@Pay")),
              x(QStringLiteral("T@Pay.TglUpdate")), x(QStringLiteral("T@Pay.TglT@Pay")), x(QStringLiteral("T@Pay.TglT@Pay")),
              x(QStringLiteral("T@PayDB.Jml")), x(QStringLiteral("T@Pay.IdMCurrency")), x(QStringLiteral("T@Pay.Kurs")),
              x(QStringLiteral("IF(T@PayDB.JenisMRef = %1, Concat('Pemakaian Saldo Awal DP No. ', TSA@Party.BuktiTSA@Party), "
                               "Concat('Pemakaian DP No. ', TDP@Party.BuktiTDP@Party))"))
                  .arg(S),
              x(QStringLiteral("Coalesce(IF(T@PayDB.JenisMRef = %1, TSA@Party.Kurs, TDP@Party.Kurs), T@Pay.Kurs)")).arg(S),
              s.Def ? QString()
                    : x(QStringLiteral("qo@ModT@PayDB T@PayDB \n"
                                       "  LEFT OUTER JOIN qo@ModT@Pay T@Pay ON (T@PayDB.IdT@Pay = T@Pay.IdT@Pay) "))});
    // The counterpart of the first kind, with IsDP false and a positive amount. It has the same
    // source, date and partner expressions as that one, which lets posisi() sum both in one pass
    // over the table.
    l.append({false, x(QStringLiteral("JmlSaldoAwal@Credit")), sa,
              live(saKeep, false) + x(QStringLiteral(" AND TSA@Party.IsDP = ")) + SqlBool(false), saTgl,
              x(QStringLiteral("TSA@Party.IdM@Party")), x(QStringLiteral("TSA@Party.IdTSA@Party")), QStringLiteral("0"),
              x(QStringLiteral("TSA@Party.BuktiTSA@Party")), x(QStringLiteral("TSA@Party.TglTSA@Party")),
              x(QStringLiteral("TSA@Party.TglUpdate")), x(QStringLiteral("TSA@Party.TglNota")), x(QStringLiteral("TSA@Party.TglJT")),
              x(QStringLiteral("TSA@Party.Jml")), x(QStringLiteral("TSA@Party.IdMCurrency")), x(QStringLiteral("TSA@Party.Kurs")),
              x(QStringLiteral("Concat('Saldo Awal @Word No. ', TSA@Party.BuktiTSA@Party, ' ', M@Party.KdM@Party)")),
              x(QStringLiteral("TSA@Party.Kurs")), saBare});
    // Raises the credit side by the document's Netto. The partner is joined for the name in the
    // description, so the position reads the sale table alone.
    l.append({false, x(QStringLiteral("Jml@Sale")),
              x(QStringLiteral("qo@ModT@Sale T@Sale \n  LEFT OUTER JOIN qo@ModM@Party M@Party ON (T@Sale.IdM@Party = M@Party.IdM@Party) ")),
              live(x(QStringLiteral("T@Sale"))), x(QStringLiteral("T@Sale.TglT@Sale")), x(QStringLiteral("T@Sale.IdM@Party")),
              x(QStringLiteral("T@Sale.IdT@Sale")), QStringLiteral("0"), x(QStringLiteral("T@Sale.BuktiT@Sale")),
              x(QStringLiteral("T@Sale.TglT@Sale")), x(QStringLiteral("T@Sale.TglUpdate")), x(QStringLiteral("T@Sale.TglT@Sale")),
              dueDate(x(QStringLiteral("T@Sale")), x(QStringLiteral("TglT@Sale"))), x(QStringLiteral("T@Sale.Netto")),
              x(QStringLiteral("T@Sale.IdMCurrency")), x(QStringLiteral("T@Sale.Kurs")),
              x(QStringLiteral("Concat(%1, M@Party.NmM@Party)")).arg(SqlStr(s.SaleText)), x(QStringLiteral("T@Sale.Kurs")),
              x(QStringLiteral("qo@ModT@Sale T@Sale "))});
    // Lowers the credit side, hence the minus. A return need not name a sale: Concat with a
    // missing number is NULL, and Coalesce then leaves that part of the description out instead of
    // losing the whole text.
    l.append({false, x(QStringLiteral("Jml@Ret")),
              x(QStringLiteral("qo@ModT@Ret T@Ret \n  LEFT OUTER JOIN qo@ModM@Party M@Party ON (T@Ret.IdM@Party = M@Party.IdM@Party) \n"
                               "  LEFT OUTER JOIN qo@ModT@Sale T@Sale ON (T@Ret.IdT@Sale = T@Sale.IdT@Sale) ")),
              live(x(QStringLiteral("T@Ret"))), x(QStringLiteral("T@Ret.TglT@Ret")), x(QStringLiteral("T@Ret.IdM@Party")),
              x(QStringLiteral("T@Ret.IdT@Ret")), QStringLiteral("0"), x(QStringLiteral("T@Ret.BuktiT@Ret")),
              x(QStringLiteral("T@Ret.TglT@Ret")), x(QStringLiteral("T@Ret.TglUpdate")), x(QStringLiteral("T@Ret.TglT@Ret")),
              dueDate(x(QStringLiteral("T@Ret")), x(QStringLiteral("TglT@Ret"))), x(QStringLiteral("-1 * T@Ret.Netto")),
              x(QStringLiteral("T@Ret.IdMCurrency")), x(QStringLiteral("T@Ret.Kurs")),
              x(QStringLiteral("Concat(%1, M@Party.NmM@Party, Coalesce(Concat(%2, T@Sale.BuktiT@Sale), ''))"))
                  .arg(SqlStr(s.ReturnText), SqlStr(s.ReturnRefText)),
              x(QStringLiteral("T@Ret.Kurs")), x(QStringLiteral("qo@ModT@Ret T@Ret "))});
    const QString kor = s.KorText;
    // The card lists the lines, but the position takes TotalKoreksi from the header and so needs
    // no join. The opening row and the movements agree only as long as that total equals the sum
    // of the lines. One rate for the whole document makes this possible in the default currency
    // too. KorText and SaleDoc are placed inside quoted literals and must not contain a quote
    // themselves.
    l.append({false, x(QStringLiteral("Jml@Kor")), korFrom, live(x(QStringLiteral("T@Kor"))), x(QStringLiteral("T@Kor.TglT@Kor")),
              x(QStringLiteral("T@Kor.IdM@Party")), x(QStringLiteral("T@Kor.IdT@Kor")), x(QStringLiteral("T@KorD.IdT@KorD")),
              x(QStringLiteral("T@Kor.BuktiT@Kor")), x(QStringLiteral("T@Kor.TglT@Kor")), x(QStringLiteral("T@Kor.TglUpdate")),
              x(QStringLiteral("T@Kor.TglT@Kor")), x(QStringLiteral("T@Kor.TglT@Kor")), x(QStringLiteral("T@KorD.Jml")),
              x(QStringLiteral("T@Kor.IdMCurrency")), x(QStringLiteral("T@Kor.Kurs")),
              x(QStringLiteral("IF(T@KorD.JenisTRef = %1, Concat('%4Saldo Awal @Word Nota No. ', "
                               "TSA@Party.BuktiTSA@Party, ' ', T@KorD.Keterangan), "
                               "IF(T@KorD.JenisTRef = %2, Concat('%4%5', T@Sale.BuktiT@Sale, ' ', "
                               "T@KorD.Keterangan), "
                               "IF(T@KorD.JenisTRef = %3, Concat('%4Nota Retur No. ', T@Ret.BuktiT@Ret, ' ', "
                               "T@KorD.Keterangan), T@KorD.Keterangan)))"))
                  .arg(S, T, R, kor, s.SaleDoc),
              x(QStringLiteral("T@Kor.Kurs")), x(QStringLiteral("qo@ModT@Kor T@Kor ")), live(x(QStringLiteral("T@Kor"))),
              x(QStringLiteral("T@Kor.TotalKoreksi"))});
    // A payment's item line settles at the rate of the item it settles, so a settled item
    // leaves nothing in the default currency either.
    TBalanceMember pay{false, x(QStringLiteral("Jml@Pay")), payFrom, live(x(QStringLiteral("T@Pay"))),
                       x(QStringLiteral("T@Pay.TglT@Pay")), x(QStringLiteral("T@Pay.IdM@Party")), x(QStringLiteral("T@Pay.IdT@Pay")),
                       x(QStringLiteral("T@PayDI.IdT@PayDI")), x(QStringLiteral("T@Pay.BuktiT@Pay")), x(QStringLiteral("T@Pay.TglT@Pay")),
                       x(QStringLiteral("T@Pay.TglUpdate")), x(QStringLiteral("T@Pay.TglT@Pay")), x(QStringLiteral("T@Pay.TglT@Pay")),
                       x(QStringLiteral("-1 * T@PayDI.Jml")), x(QStringLiteral("T@Pay.IdMCurrency")), x(QStringLiteral("T@Pay.Kurs")),
                       x(QStringLiteral("IF(T@PayDI.JenisTRef = %1, Concat('Pembayaran dari Saldo Awal @Word Nota No. ', TSA@Party.BuktiTSA@Party), "
                                        "IF(T@PayDI.JenisTRef = %2, Concat('Pembayaran dari %5', T@Sale.BuktiT@Sale), "
                                        "IF(T@PayDI.JenisTRef = %3, Concat('Pembayaran dari Nota Retur No. ', T@Ret.BuktiT@Ret), "
                                        "IF(T@PayDI.JenisTRef = %4, Concat('Pembayaran dari Nota CN/DN No. ', T@Kor.BuktiT@Kor, "
                                        "' untuk Nota ', {numbers}), ''))))"))
                           .arg(S, T, R, K, s.SaleDoc)
                           .replace(QStringLiteral("{numbers}"), korNumbers),
                       x(QStringLiteral("Coalesce(IF(T@PayDI.JenisTRef = %1, TSA@Party.Kurs, IF(T@PayDI.JenisTRef = %2, T@Sale.Kurs, "
                                        "IF(T@PayDI.JenisTRef = %3, T@Ret.Kurs, IF(T@PayDI.JenisTRef = %4, T@Kor.Kurs, NULL)))), T@Pay.Kurs)"))
                           .arg(S, T, R, K)};
    // Without the default currency the header's total says the same as the lines.
    if (!s.Def) {
        // With Def set this shortcut is not available: each line converts at the rate of the item
        // it settles, which a single header total cannot express, so the position then reads the
        // lines.
        pay.PosFrom = x(QStringLiteral("qo@ModT@Pay T@Pay "));
        pay.PosKeep = live(x(QStringLiteral("T@Pay")));
        pay.PosJml = x(QStringLiteral("-1 * T@Pay.TotalNota"));
    }
    l.append(pay);
    return l;
}

// The conditions of a member: kept rows, dated before Until (whole days, whatever the time
// of day) or from Since, and the partner when one is given.
QString whereOf(const QString& Keep, const QString& Tgl, const QString& Party, const QDate& Since, const QDate& Until,
                int Id)
{
    // Until is exclusive in both forms. With Until 1 February, the open form takes everything
    // before that day, including 31 January in the evening; with Since 1 January the range runs
    // from 1 to 31 January.
    QString w = QStringLiteral(" WHERE ") + Keep + QStringLiteral(" \n   AND ");
    w += Since.isValid() ? SqlDayRange(Tgl, Since, Until.addDays(-1)) : Tgl + QStringLiteral(" < ") + SqlDate(Until);
    // An Id of -1 stands for all partners and adds no condition.
    if (Id != -1)
        w += QStringLiteral(" \n   AND ") + Party + QStringLiteral(" = ") + SqlInt(Id);
    return w + QStringLiteral(" \n");
}

QString idOf(const TqoBalanceSide& s) { return QStringLiteral("IdM") + s.Party; }
QString partyTable(const TqoBalanceSide& s) { return QStringLiteral("qo") + s.Mod + QStringLiteral("M") + s.Party; }

}  // namespace

namespace {

// Must give the table that PartyWriteClosing fills, since the join in posisi() reads it back under
// the same name.
QString closingTable(const TqoBalanceSide& s) { return QStringLiteral("qo") + s.Mod + QStringLiteral("SaldoAkhir") + s.Party; }

// The position as of Tgl from the closing figures of From (none, or ending after Tgl: every
// document) and the documents after its month. WithDocuments keeps only the partners with
// documents up to Tgl, the rows a closing keeps.
QString posisi(const TqoBalanceSide& Side, int Id, const QDate& Tgl, const TClosing& From, bool WithDocuments)
{
    // Every partner: each kind summed by partner on its own and joined to the partners: the
    // server then groups every table by a full read and a sort, where one stacked result of
    // all rows (or a grouping walked along the partner index) costs several times as much.
    // One partner: each kind's sums in one row of their own, read along the partner's index,
    // amount and Def in the same pass.
    const QString id = idOf(Side), p = Side.Party;
    // The day after Tgl, because whereOf() excludes its upper limit and Tgl itself has to count.
    const QDate until = Tgl.addDays(1);
    const bool one = Id != -1;
    // A constant first day lets every kind's date index start there.
    const bool kept = From.Exists() && From.End <= Tgl;
    // With a closing that ends on 31 January and Tgl 15 February, the documents from 1 to 15
    // February are added to the closing. An invalid date means no lower limit, so all documents up
    // to Tgl are read. A closing that ends after Tgl is ignored, as it would contain later
    // documents.
    const QDate since = kept ? From.End.addDays(1) : QDate();
    const QString credit0 = QStringLiteral("Jml") + Side.Credit;
    // The terms of each total, the conditions that keep a partner in the result, and the joins.
    // They grow together, one step per source, and are put into one statement at the end.
    QStringList dp, credit, dpDef, creditDef, has, joins;
    if (kept) {
        // A partner who had no documents yet at the closing has no row there, and the outer join
        // gives NULL; without Coalesce the whole sum would become NULL.
        dp << QStringLiteral("Coalesce(Pos0.JmlDP, 0)");
        credit << QStringLiteral("Coalesce(Pos0.%1, 0)").arg(credit0);
        dpDef << QStringLiteral("Coalesce(Pos0.JmlDPDef, 0)");
        creditDef << QStringLiteral("Coalesce(Pos0.%1Def, 0)").arg(credit0);
        // A partner with carried figures stays in the result even if no document followed, and so
        // is also carried on into the next closing.
        has << QStringLiteral("Pos0.") + id + QStringLiteral(" IS NOT NULL");
        joins << QStringLiteral("  LEFT OUTER JOIN %1 Pos0 ON (Pos0.Periode = %2 AND Pos0.%3 = %4.%3) \n")
                     .arg(closingTable(Side), SqlInt(From.Periode), id, p);
    }
    // Kinds read from the same rows (the opening notes of both sides) share one pass: each
    // kind's sum picks its own rows.
    struct TPart {
        // Keep has one entry per kind and Sums has two: the amount and the amount in the default
        // currency. The second is empty without Def but still takes its place, so that kind k is
        // found at 2k and 2k + 1.
        QString From, Tgl, Party;
        QStringList Keep, Sums;
    };
    QList<TPart> parts;
    for (const TBalanceMember& m : members(Side)) {
        // Source, conditions and amount fall back to the card's one by one, so a kind may replace
        // just the source. A replaced source still has to supply each alias used in the date, the
        // partner, the conditions, the amount and, with Def, the rate.
        const QString from = m.PosFrom.isEmpty() ? m.From : m.PosFrom, keep = m.PosKeep.isEmpty() ? m.Keep : m.PosKeep;
        // Sharing needs the same source, date and partner expressions, because one WHERE and one
        // GROUP BY then serve all kinds of the part. Two kinds that differ in one of them must be
        // read separately.
        auto part = std::find_if(parts.begin(), parts.end(),
                                 [&](const TPart& t) { return t.From == from && t.Tgl == m.Tgl && t.Party == m.Party; });
        if (part == parts.end())
            part = parts.insert(parts.end(), TPart{from, m.Tgl, m.Party, {}, {}});
        // Numbering starts at 1, as Pos0 is the closing. The loop that writes the joins numbers
        // the parts in the same way.
        const QString alias = QStringLiteral("Pos%1").arg(part - parts.begin() + 1);
        // Read before this kind is appended to Keep: the first kind of a part is called Jml, the
        // second finds one entry and is called Jml2. The loop below gives the same names from its
        // index.
        const QString column = part->Keep.isEmpty() ? QStringLiteral("Jml") : QStringLiteral("Jml%1").arg(part->Keep.size() + 1);
        // The card's sign is turned for the down payment side so that JmlDP is positive while
        // money is held. An advance of 500 of which 200 is used stands as -500 and +200 on the
        // card, and as 500 - 200 = 300 here.
        const QString jml = m.DP ? negated(m.PosJml.isEmpty() ? m.Jml : m.PosJml) : (m.PosJml.isEmpty() ? m.Jml : m.PosJml);
        (m.DP ? dp : credit) << QStringLiteral("Coalesce(%1.%2, 0)").arg(alias, column);
        if (Side.Def)
            (m.DP ? dpDef : creditDef) << QStringLiteral("Coalesce(%1.%2Def, 0)").arg(alias, column);
        part->Keep << keep;
        // The rate is applied to the amount after its sign is settled, so both columns of a kind
        // have the same sign.
        part->Sums << jml << (Side.Def ? times(jml, m.Rate) : QString());
    }
    for (int i = 0; i < parts.size(); ++i) {
        const TPart& t = parts[i];
        const QString alias = QStringLiteral("Pos%1").arg(i + 1);
        const bool shared = t.Keep.size() > 1;
        QStringList sums;
        for (int k = 0; k < t.Keep.size(); ++k) {
            const QString column = k == 0 ? QStringLiteral("Jml") : QStringLiteral("Jml%1").arg(k + 1);
            const auto sum = [&](const QString& Jml) {
                // In a shared part the WHERE lets in the rows of all its kinds, so each sum has to
                // pick its own and count 0 for the rest. Jml is then NULL only when none of the
                // kinds has a row, which the test below depends on.
                return shared ? QStringLiteral("sum(IF(%1, %2, 0))").arg(t.Keep[k], Jml) : QStringLiteral("sum(%1)").arg(Jml);
            };
            sums << sum(t.Sums[2 * k]) + QStringLiteral(" as ") + column;
            if (Side.Def)
                sums << sum(t.Sums[2 * k + 1]) + QStringLiteral(" as ") + column + QStringLiteral("Def");
        }
        // Amounts are never NULL: a partner's NULL sum means no document.
        has << alias + u'.' + (one ? QStringLiteral("Jml") : id) + QStringLiteral(" IS NOT NULL");
        // For one partner the subquery has no GROUP BY and so returns exactly one row, even
        // without documents; a plain join keeps the partner. For all partners it returns rows only
        // for those with documents, hence the outer join on the id.
        joins << (one ? QStringLiteral("  JOIN (SELECT ") : QStringLiteral("  LEFT OUTER JOIN (SELECT %1 as %2, ").arg(t.Party, id)) +
                     sums.join(QStringLiteral(", ")) + QStringLiteral(" \n  FROM ") + t.From + QStringLiteral("\n") +
                     whereOf(shared ? QStringLiteral("((") + t.Keep.join(QStringLiteral(") OR (")) + QStringLiteral("))") : t.Keep[0],
                             t.Tgl, t.Party, since, until, Id) +
                     (one ? QStringLiteral("  ) %1 \n").arg(alias)
                          : QStringLiteral("  GROUP BY 1) %1 ON (%1.%2 = %3.%2) \n").arg(alias, id, p));
    }
    QString sql = QStringLiteral("SELECT %1.%2 \n     , ").arg(p, id) + dp.join(QStringLiteral(" + ")) + QStringLiteral(" as JmlDP \n");
    if (Side.Def)
        sql += QStringLiteral("     , ") + dpDef.join(QStringLiteral(" + ")) + QStringLiteral(" as JmlDPDef \n");
    sql += QStringLiteral("     , ") + credit.join(QStringLiteral(" + ")) + QStringLiteral(" as ") + credit0 + QStringLiteral(" \n");
    if (Side.Def)
        sql += QStringLiteral("     , ") + creditDef.join(QStringLiteral(" + ")) + QStringLiteral(" as ") + credit0 +
               QStringLiteral("Def \n");
    // A deleted partner keeps a row while documents of it count.
    sql += QStringLiteral("  FROM %1 %2 \n").arg(partyTable(Side), p) + joins.join(QString()) + QStringLiteral(" WHERE (");
    // Without this alternative a partner has to have a closing row or a document to appear, so one
    // that never had any gets no row in the closing table.
    if (!WithDocuments)
        sql += p + QStringLiteral(".Hapus = ") + SqlBool(false) + QStringLiteral(" OR ");
    sql += has.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    // The subqueries are already limited to this partner, but the partner table is not. Without
    // this condition every live partner would be listed with the figures of this one.
    if (one)
        sql += QStringLiteral(" AND %1.%2 = ").arg(p, id) + SqlInt(Id);
    return sql + QStringLiteral(" \n");
}

}  // namespace

QString PartyPosisiSql(const TqoBalanceSide& Side, int Id, const QDate& Tgl, const TClosing& From)
{
    return posisi(Side, Id, Tgl, From, false);
}

QString PartyClosingTable(const TqoBalanceSide& Side) { return closingTable(Side); }

bool PartyLastClosing(const TqoBalanceSide& Side, TqoDBMySQL* Connection, const QDate& Tgl, TClosing& From)
{
    return TDBPosting(nullptr, Connection).LastClosing(Side.Closing, Tgl, From);
}

bool PartyWriteClosing(const TqoBalanceSide& Side, TqoQuery& Query, int Periode, const QDate& End)
{
    // From an earlier month's figures, never from the month's own: a month posted again has
    // its row marked posted while its figures are being written anew.
    TClosing before;
    // A month ending on 31 January asks as of 30 January, so January's own closing is out of reach
    // and an earlier one is used. If the lookup fails, nothing is inserted.
    if (!PartyLastClosing(Side, Query.Connection, End.addDays(-1), before))
        return false;
    // The order has to follow the SELECT of posisi(): the id, JmlDP, its Def, the credit amount,
    // its Def. The INSERT below takes X.* by position, and a different order here would put
    // amounts into the wrong columns.
    QStringList columns{idOf(Side), QStringLiteral("JmlDP")};
    if (Side.Def)
        columns << QStringLiteral("JmlDPDef");
    columns << QStringLiteral("Jml") + Side.Credit;
    if (Side.Def)
        columns << QStringLiteral("Jml") + Side.Credit + QStringLiteral("Def");
    // Covers all partners and keeps only those with documents or carried figures. This only
    // inserts; rows already stored for Periode are not removed here.
    return Query.ExecSQL(QStringLiteral("INSERT INTO %1 (Periode, %2) \nSELECT %3, X.* FROM ( \n")
                             .arg(closingTable(Side), columns.join(QStringLiteral(", ")), SqlInt(Periode)) +
                         posisi(Side, -1, End, before, true) + QStringLiteral(") X"));
}

QString PartyKartuSql(const TqoBalanceSide& Side, int Id, bool DP, bool Credit, const QDate& TglAwal, const QDate& TglAkhir,
                      const TClosing& From)
{
    const QString id = idOf(Side), m = QStringLiteral("M") + Side.Party, c = QStringLiteral("SaldoAwal.Jml") + Side.Credit;
    // The position ends on the day before TglAwal and the movements start on TglAwal, so no day is
    // counted twice or left out.
    const QString pos = PartyPosisiSql(Side, Id, TglAwal.addDays(-1), From);
    // The cast makes the opening row's constant a date, like the columns it is united with,
    // instead of plain text.
    const QString day = QStringLiteral("Cast(") + SqlDate(TglAwal) + QStringLiteral(" as Date)");
    // The card is a single running amount in which the down payments count against the credit
    // side: with 1,000 owed and 300 held the opening is 700. With only the down payments chosen it
    // is -300, and with neither side it is 0.
    const auto opening = [&](const QString& Def) {
        return DP && Credit ? c + Def + QStringLiteral(" - SaldoAwal.JmlDP") + Def
               : DP         ? QStringLiteral("-1 * SaldoAwal.JmlDP") + Def
               : Credit     ? c + Def
                            : QStringLiteral("0");
    };
    // The month's short name as this workstation writes dates.
    const QString text = QStringLiteral("Saldo Awal per ") + DateText(TglAwal, QStringLiteral("d MMM yyyy"));
    QStringList parts;
    // The opening row must come first, as a UNION takes its column names from the first SELECT and
    // the movements below give no names of their own.
    parts << QStringLiteral("SELECT SaldoAwal.%3, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, %1 as TglTrans, "
                            "%1 as TglUpdate, %1 as TglNota, %1 as TglJT \n     , %2 as Jml")
                     .arg(day, opening(QString()), id) +
                 (Side.Def ? QStringLiteral(", %1 as JmlDef").arg(opening(QStringLiteral("Def"))) : QString()) +
                 QStringLiteral(", %1.IdMCurrencyDefault as IdMCurrency, 0 as Kurs, %2 as Keterangan \n  FROM ( \n").arg(m, SqlStr(text)) +
                 pos + QStringLiteral(") SaldoAwal \n  LEFT OUTER JOIN %1 %2 ON (SaldoAwal.%3 = %2.%3) \n").arg(partyTable(Side), m, id);
    for (const TBalanceMember& b : members(Side)) {
        // Skips the kinds of a side that was not asked for, just as opening() leaves that side out
        // of the first row.
        if (b.DP ? !DP : !Credit)
            continue;
        // The order has to match the opening row column by column, including JmlDef directly after
        // Jml when Def is set, because UNION goes by position.
        QStringList cols{b.Party, b.IdTrans, b.IdTransD, b.Bukti, b.TglTrans, b.TglUpdate, b.TglNota, b.TglJT, b.Jml};
        if (Side.Def)
            cols << times(b.Jml, b.Rate);
        cols << b.IdMCurrency << b.Kurs << b.Keterangan;
        parts << cols.join(QStringLiteral(", ")).prepend(QStringLiteral("SELECT ")) + QStringLiteral(" \n  FROM ") + b.From +
                     QStringLiteral("\n") + whereOf(b.Keep, b.Tgl, b.Party, TglAwal, TglAkhir.addDays(1), Id);
    }
    // UNION ALL keeps rows that happen to be equal; a plain UNION would merge them and lose
    // amounts.
    return parts.join(QStringLiteral("UNION ALL \n"));
}

QString PartyRekapSql(const TqoBalanceSide& Side, bool DP, bool Credit, const QDate& TglAwal, const QDate& TglAkhir,
                      const TClosing& From)
{
    const QString id = idOf(Side), m = QStringLiteral("M") + Side.Party, cr = Side.Credit;
    // These names have to match what members() puts into Rekap, here and in the credit columns
    // below.
    const QStringList dpColumns{"JmlSaldoAwalDP", "JmlBayarDP", "JmlPakaiDP"};
    const QStringList creditColumns{QStringLiteral("JmlSaldoAwal") + cr, QStringLiteral("Jml") + Side.Sale,
                                    QStringLiteral("Jml") + Side.Return, QStringLiteral("Jml") + Side.Kor,
                                    QStringLiteral("Jml") + Side.Pay};
    QStringList columns;
    for (const QString& c : dpColumns + creditColumns) {
        columns << c;
        if (Side.Def)
            columns << c + QStringLiteral("Def");
    }
    // A member's row: its amounts in their own columns, 0 in the others.
    const auto row = [&columns](const QHash<QString, QString>& Amounts) {
        // All rows get the full set of columns in one order, as the UNION requires. An amount
        // under a name that is not in the list would be dropped silently.
        QStringList l;
        for (const QString& c : columns)
            l << Amounts.value(c, QStringLiteral("0")) + QStringLiteral(" as ") + c;
        return l.join(QStringLiteral(", "));
    };
    const QString pos = PartyPosisiSql(Side, -1, TglAwal.addDays(-1), From);
    // The position gives JmlDP as positive, so the minus brings it back to the card's sign, in
    // which the movements are added. A side that was not chosen opens at 0.
    QHash<QString, QString> opening{{QStringLiteral("JmlSaldoAwalDP"), DP ? QStringLiteral("-1 * SaldoAwal.JmlDP") : QStringLiteral("0")},
                                    {QStringLiteral("JmlSaldoAwal") + cr, Credit ? QStringLiteral("SaldoAwal.Jml") + cr : QStringLiteral("0")}};
    if (Side.Def) {
        opening.insert(QStringLiteral("JmlSaldoAwalDPDef"), DP ? QStringLiteral("-1 * SaldoAwal.JmlDPDef") : QStringLiteral("0"));
        opening.insert(QStringLiteral("JmlSaldoAwal") + cr + QStringLiteral("Def"),
                       Credit ? QStringLiteral("SaldoAwal.Jml") + cr + QStringLiteral("Def") : QStringLiteral("0"));
    }
    QStringList parts;
    parts << QStringLiteral("SELECT SaldoAwal.%1, ").arg(id) + row(opening) +
                 QStringLiteral(", %1.IdMCurrencyDefault as IdMCurrency, 0 as Kurs \n  FROM ( \n").arg(m) + pos +
                 QStringLiteral(") SaldoAwal \n  LEFT OUTER JOIN %1 %2 ON (SaldoAwal.%3 = %2.%3) \n").arg(partyTable(Side), m, id);
    for (const TBalanceMember& b : members(Side)) {
        if (b.DP ? !DP : !Credit)
            continue;
        // Several kinds may fill the same column: refunds and advances spent in a payment all go
        // into JmlPakaiDP and are added up by the outer sum. An opening note dated within the
        // period goes into the opening column and not into a movement.
        QHash<QString, QString> amounts{{b.Rekap, b.Jml}};
        if (Side.Def)
            amounts.insert(b.Rekap + QStringLiteral("Def"), times(b.Jml, b.Rate));
        parts << QStringLiteral("SELECT ") + b.Party + QStringLiteral(" as ") + id + QStringLiteral(", ") + row(amounts) +
                     QStringLiteral(", ") + b.IdMCurrency + QStringLiteral(" as IdMCurrency, ") + b.Kurs +
                     QStringLiteral(" as Kurs \n  FROM ") + b.From + QStringLiteral("\n") +
                     whereOf(b.Keep, b.Tgl, b.Party, TglAwal, TglAkhir.addDays(1), -1);
    }
    // Only the partner and the sums leave the inner rows. IdMCurrency and Kurs are selected there
    // but not passed on.
    QStringList sums{id};
    for (const QString& c : columns)
        sums << QStringLiteral("sum(%1) as %1").arg(c);
    // As the amounts already carry their signs, the closing is the plain sum of the columns. An
    // opening of -500, a receipt of -200 and a use of 300 close at -400; 1,000 opening, 400 sales,
    // -50 returns and -600 payments close at 750.
    const auto closing = [&](const QStringList& Of, const QString& Def, const QString& Name) {
        QStringList terms;
        for (const QString& c : Of)
            terms << c + Def;
        sums << QStringLiteral("sum(%1) as %2%3").arg(terms.join(QStringLiteral(" + ")), Name, Def);
    };
    closing(dpColumns, QString(), QStringLiteral("JmlSaldoAkhirDP"));
    if (Side.Def)
        closing(dpColumns, QStringLiteral("Def"), QStringLiteral("JmlSaldoAkhirDP"));
    closing(creditColumns, QString(), QStringLiteral("JmlSaldoAkhir") + cr);
    if (Side.Def)
        closing(creditColumns, QStringLiteral("Def"), QStringLiteral("JmlSaldoAkhir") + cr);
    // Grouping by partner folds the opening row and all movements into one row each. The inner
    // UNION has to be ALL, since two equal amounts of one partner are two documents.
    return QStringLiteral("SELECT ") + sums.join(QStringLiteral("\n     , ")) + QStringLiteral("\n  FROM ( \n") +
           parts.join(QStringLiteral("  UNION ALL \n")) + QStringLiteral(") TableRekap \nGROUP BY ") + id + u' ';
}

QString PartyPosisiSql(const TqoBalanceSide& Side, TqoDBMySQL* Connection, int Id, const QDate& Tgl)
{
    // The closing is chosen by the position's own date, so a position in the past does not start
    // from a month posted later.
    return PartyPosisiSql(Side, Id, Tgl, TDBPosting::KeptBefore(Connection, Side.Closing, Tgl));
}

QString PartyKartuSql(const TqoBalanceSide& Side, TqoDBMySQL* Connection, int Id, bool DP, bool Credit, const QDate& TglAwal,
                      const QDate& TglAkhir)
{
    // The closing belongs to the opening position, so it is looked up for the day before TglAwal.
    // The period's movements are still read in full from the documents.
    return PartyKartuSql(Side, Id, DP, Credit, TglAwal, TglAkhir, TDBPosting::KeptBefore(Connection, Side.Closing, TglAwal.addDays(-1)));
}

QString PartyRekapSql(const TqoBalanceSide& Side, TqoDBMySQL* Connection, bool DP, bool Credit, const QDate& TglAwal,
                      const QDate& TglAkhir)
{
    return PartyRekapSql(Side, DP, Credit, TglAwal, TglAkhir, TDBPosting::KeptBefore(Connection, Side.Closing, TglAwal.addDays(-1)));
}
