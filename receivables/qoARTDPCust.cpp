/*
 * Supplies the SQL, the column mapping and the line handling for down payments. The free functions
 * build their statements from a TqoDPSide, which carries the table names, key names and message
 * texts, so the same code can serve another side; the TDBTDPCust and TDBTDPCustD members pass in
 * Customer(). The balance in the joined list is computed from the documents that use a down
 * payment up, not read from a column of its own.
 */
#include "receivables/qoARTDPCust.h"

#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

const QString TDBTDPCust::JenisTrans = QStringLiteral("RDP");

const TqoDPSide& TqoDPSide::Customer()
{
    // One static object, because the tables built on a side keep a reference to it and not a copy.
    // UsedText ends in a space since the name of the using document is appended to it. TransferMK
    // and GantiMK become conditions on m.MK, here 0 for cash and bank lines and 1 for giro
    // replacements.
    static const TqoDPSide side{
        .Module = QStringLiteral("AR"),
        .Party = QStringLiteral("Cust"),
        .Code = QStringLiteral("RDP"),
        .Prefix = QStringLiteral("DPM/"),
        .Noun = QStringLiteral("DP customer"),
        .PostedText = QStringLiteral("Penerimaan DP customer %1 sudah diposting."),
        .UsedText = QStringLiteral("Penerimaan DP customer No. %1 sudah pernah digunakan pada transaksi "),
        .PayLines = QStringLiteral("qoARTBPiutDB"),
        .PayHeader = QStringLiteral("qoARTBPiut"),
        .PayId = QStringLiteral("IdTBPiut"),
        .PayBukti = QStringLiteral("BuktiTBPiut"),
        .PayCaller = QStringLiteral("RBP"),
        .PayTail = QStringLiteral("detail pembayaran piutang customer"),
        .TransferMK = 0,
        .GantiMK = 1,
        .GantiLocksVoid = false};
    return side;
}

// On is the SQL expression for the down payment's id that the uses are matched to, for example
// TDPCust.IdTDPCust in the joined list.
QString DownPaymentUseJoinsOf(const TqoDPSide& Side, const QString& Jenis, const QString& On)
{
    return AdvanceUseJoins(Side.PayLines, Side.PayHeader, Side.PayCaller, Side.TransferMK, Side.GantiMK, Jenis, On);
}

QString DownPaymentUseJoins(const QString& Jenis, const QString& On)
{
    return DownPaymentUseJoinsOf(TqoDPSide::Customer(), Jenis, On);
}

// The expression reads the sums that DownPaymentUseJoins brings in, so a statement using it needs
// those joins too.
QString DownPaymentSaldoSql(const QString& Amount)
{
    return AdvanceSaldoSql(Amount, TqoDPSide::Customer().PayLines);
}

// Both forms leave out deleted rows and end in a WHERE clause, which lets the void condition be
// appended with a plain AND. For the customer side the names come out as table qoARTDPCust, alias
// TDPCust, party table qoARMCust and party alias MCust. The party and currency joins are outer
// joins, so a down payment whose party or currency row is gone still appears, with empty texts.
QString DownPaymentListSql(const TqoDPSide& S, bool LeaveOutVoid, bool Joined)
{
    const QString a = S.Alias(), p = S.Party;
    QString s;
    if (!Joined)
        s = QStringLiteral("SELECT %1.*\nFROM %2 %1\nWHERE %1.Hapus = 0\n").arg(a, S.Table());
    else
        s = QStringLiteral("SELECT %1.*, Coalesce(M%2.KdM%2, '') as KdM%2, Coalesce(M%2.NmM%2, '') as NmM%2, "
                           "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, "
                           "Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency, ")
                .arg(a, p) +
            AdvanceSaldoSql(a + QStringLiteral(".Total"), S.PayLines) +
            QStringLiteral(" as Saldo\nFROM %1 %2\n"
                           "LEFT OUTER JOIN qo%3M%4 M%4 ON (%2.IdM%4 = M%4.IdM%4)\n"
                           "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%2.IdMCurrency = MCurrency.IdMCurrency)\n")
                .arg(S.Table(), a, S.Module, p) +
            DownPaymentUseJoinsOf(S, QStringLiteral("D"), a + u'.' + S.Id()) +
            QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
    if (LeaveOutVoid)
        s += QStringLiteral("AND %1.Void = 0\n").arg(a);
    return s;
}

namespace {
// The cash or bank account of a line aliased A: code, name and description.
QString accountColumns(const QString& A)
{
    // The line's kind picks the master that is read: 'K' takes the cash account, 'B' the bank
    // account, and another kind gives empty texts. A bank account's description joins the bank's
    // name and the account's name with ' a.n '. If the account itself no longer exists, code and
    // name are NULL, not empty, as there is no Coalesce here.
    return QStringLiteral(
               "(CASE %1.JenisMRef WHEN 'K' THEN MKas.KdMKas WHEN 'B' THEN MRek.KdMRek ELSE '' END) as KdMRef, "
               "(CASE %1.JenisMRef WHEN 'K' THEN MKas.NmMKas WHEN 'B' THEN MRek.NmMRek ELSE '' END) as NmMRef, "
               "(CASE %1.JenisMRef WHEN 'K' THEN Cast(MKas.NmMKas as char(500)) WHEN 'B' THEN "
               "Cast(Concat(MBank.NmMBank, ' a.n ', MRek.NmMRek) as char(500)) ELSE '' END) as Keterangan\n")
        .arg(A);
}
QString accountJoins(const QString& A)
{
    // The kind belongs in each join condition because IdMRef alone is ambiguous: cash account 3
    // and bank account 3 are different rows. MBank is found through MRek and so must come after
    // it.
    return QStringLiteral("LEFT OUTER JOIN qoKBMKas MKas ON (%1.JenisMRef = 'K' AND %1.IdMRef = MKas.IdMKas)\n"
                          "LEFT OUTER JOIN qoKBMRek MRek ON (%1.JenisMRef = 'B' AND %1.IdMRef = MRek.IdMRek)\n"
                          "LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)\n")
        .arg(A);
}
}  // namespace

// The header is an inner join, so a line needs its header to appear, and lines of deleted headers
// drop out. Those of void headers stay, with Void in the result for the reader to tell them apart.
QString DownPaymentDetailSql(const TqoDPSide& S)
{
    const QString a = S.Alias(), d = a + u'D', p = S.Party;
    return QStringLiteral("SELECT %1.*, %2.Bukti%2, %2.Tgl%2, %2.Void, "
                          "Coalesce(M%3.KdM%3, '') as KdM%3, Coalesce(M%3.NmM%3, '') as NmM%3, "
                          "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, "
                          "Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency, ")
               .arg(d, a, p) +
           accountColumns(d) +
           QStringLiteral("FROM %1D %2\nJOIN %1 %3 ON (%2.%4 = %3.%4)\n"
                          "LEFT OUTER JOIN qo%5M%6 M%6 ON (%3.IdM%6 = M%6.IdM%6)\n"
                          "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%3.IdMCurrency = MCurrency.IdMCurrency)\n")
               .arg(S.Table(), d, a, S.Id(), S.Module, p) +
           accountJoins(d) + QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
}

// IsNew is 0 for rows read from the database, whereas a fresh TTDPCustD starts at 1. The statement
// ends after its joins, so the caller can append its own WHERE.
QString DownPaymentLineSql(const TqoDPSide& S)
{
    const QString d = S.Alias() + u'D';
    return QStringLiteral("SELECT %1.*, 0 as IsNew, ").arg(d) + accountColumns(d) +
           QStringLiteral("FROM %1D %2\n").arg(S.Table(), d) + accountJoins(d);
}

// The names have to match the columns of DownPaymentLineSql, and LineValues looks up JenisMRef,
// IdMRef and Jml by these same names. KdMRef, NmMRef and Keterangan come from the account masters
// and are not written back with the line.
void DefineDownPaymentFields(const TqoDPSide& S, TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(S.Id() + u'D', TqoFieldKind::Integer, 0, true);
    L.AddField(S.Id(), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JenisMRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdMRef"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("KdMRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMRef"), TqoFieldKind::String, 358);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 358);
}

// ---- header ------------------------------------------------------------------------------

TDBTDPCust::TDBTDPCust(QObject* Owner, TqoGlobal* Global_)
    : TqoDownPaymentTableOf(Owner, Global_, TqoDPSide::Customer(), &TTDPCust::IdTDPCust, &TTDPCust::BuktiTDPCust)
{
}

QList<TqoColumn<TTDPCust>> TDBTDPCust::Columns() const
{
    using R = TTDPCust;
    // The id is missing here because the constructor passes it to the base as a member pointer.
    // Saldo is missing too: it exists only as a computed column of the joined list.
    return QList<TqoColumn<R>>{Col("BuktiTDPCust", &R::BuktiTDPCust), Col("TglTDPCust", &R::TglTDPCust),
                               Col("IdMCust", &R::IdMCust),           Col("Total", &R::Total),
                               Col("IdMCurrency", &R::IdMCurrency),   Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QString TDBTDPCust::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    return DownPaymentListSql(TqoDPSide::Customer(), LeaveOutVoid, Joined);
}

QString TDBTDPCust::BuildDetailSql()
{
    return DownPaymentDetailSql(TqoDPSide::Customer());
}

// ---- lines -------------------------------------------------------------------------------

TqoDownPaymentLinesOf::TqoDownPaymentLinesOf(QObject* Owner, TqoGlobal* Global, const TqoDPSide& S)
    : TqoDocLines(Owner, Global->Connection, S.Table() + u'D', S.Id() + u'D', S.Id())
{
}

QString TqoDownPaymentLinesOf::LineColumns() const
{
    // LineValues must give its values in exactly this order. The line's own id and the header's id
    // are not listed; their names go to TqoDocLines through the constructor.
    return QStringLiteral("JenisMRef, IdMRef, Jml");
}

QString TqoDownPaymentLinesOf::LineValues(const TqoMemDataSet& L, int Row) const
{
    return StrAt(L, Row, QStringLiteral("JenisMRef")) + QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdMRef")) +
           QStringLiteral(", ") + CurrAt(L, Row, QStringLiteral("Jml"));
}

TDBTDPCustD::TDBTDPCustD(QObject* Owner, TqoGlobal* Global) : TqoDownPaymentLinesOf(Owner, Global, TqoDPSide::Customer())
{
}

QString TDBTDPCustD::BuildSelectSql()
{
    return DownPaymentLineSql(TqoDPSide::Customer());
}

void TDBTDPCustD::DefineFields(TqoMemDataSet& L)
{
    DefineDownPaymentFields(TqoDPSide::Customer(), L);
}
