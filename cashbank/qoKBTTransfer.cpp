/*
 * Builds the SQL and keeps the rules for cash and bank receipts (MK 1) and payments (MK 0), which
 * share one table and are told apart by MK. A header and its lines name their means by a kind
 * letter and an id, so the helper functions build joins that look the id up in the table its kind
 * points to, and CASE expressions that pick that table's text. The list, detail, grouped and
 * register statements are put together from these pieces, the register wrapping the detail
 * statement. The line classes reuse the line helpers under an alias they are given.
 */
#include "cashbank/qoKBTTransfer.h"

#include "foundation/qoGlobal.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoKBTTransfer");

// The giros and down payments a line names belong to the side opposite the header's:
// a receipt's lines name outgoing giros and supplier down payments, a payment's incoming
// giros and customer down payments.
struct LineSide {
    // lineSide fills these members by position, so their order here and the order of its strings
    // must change together. The SA group serves lines of kind S, the DP group lines of kind D.
    QString GiroTable, GiroId, GiroKode, GiroNama;
    QString SATable, SAId, SABukti, SATgl;
    QString DPTable, DPId, DPBukti, DPTgl;
};

LineSide lineSide(int MK)
{
    // Only MK 1 takes the outgoing side; any other value falls through to the incoming one.
    if (MK == 1)
        return {"qoKBMGiroK", "IdMGiroK", "KdMGiroK", "NmMGiroK",
                "qoAPTSASup", "IdTSASup", "BuktiTSASup", "TglTSASup",
                "qoAPTDPSup", "IdTDPSup", "BuktiTDPSup", "TglTDPSup"};
    return {"qoKBMGiroM", "IdMGiroM", "KdMGiroM", "NmMGiroM",
            "qoARTSACust", "IdTSACust", "BuktiTSACust", "TglTSACust",
            "qoARTDPCust", "IdTDPCust", "BuktiTDPCust", "TglTDPCust"};
}

// The joins of a line's means (aliases ending in D), by kind; the giro's side by MK (the
// header's direction of a receipt or payment); Lines the lines' alias.
QString lineJoins(int MK, const QString& Lines = QStringLiteral("TTransferD"))
{
    const LineSide s = lineSide(MK);
    // Opens a join condition that the caller finishes with the table's key: for K it gives
    // "TTransferD.JenisMRef = 'K' AND TTransferD.IdMRef = ", then comes "MKasD.IdMKas)". The kind
    // test is needed because ids of different tables can coincide: IdMRef 5 may be cash account 5
    // or bank account 5, and without the test both would join.
    const auto kind = [&Lines](const char* K) {
        return Lines + QStringLiteral(".JenisMRef = '") + QLatin1String(K) + QStringLiteral("' AND ") + Lines +
               QStringLiteral(".IdMRef = ");
    };
    // The bank is joined through MRekD and so must come after it; in the same way the giro's own
    // account or bank, added below, needs MGiroD first.
    QString joins =
        QStringLiteral("LEFT OUTER JOIN qoKBMKas MKasD ON (") + kind("K") + QStringLiteral("MKasD.IdMKas)\n") +
        QStringLiteral("LEFT OUTER JOIN qoKBMRek MRekD ON (") + kind("B") + QStringLiteral("MRekD.IdMRek)\n") +
        QStringLiteral("LEFT OUTER JOIN qoKBMBank MBankRekD ON (MRekD.IdMBank = MBankRekD.IdMBank)\n") +
        QStringLiteral("LEFT OUTER JOIN ") + s.GiroTable + QStringLiteral(" MGiroD ON (") + kind("G") +
        QStringLiteral("MGiroD.") + s.GiroId + QStringLiteral(")\n");
    // What the giro is drawn on: the own account of an outgoing giro, the bank of an incoming.
    joins += MK == 1 ? QStringLiteral("LEFT OUTER JOIN qoKBMRek MRekGiroD ON (MGiroD.IdMRek = MRekGiroD.IdMRek)\n")
                     : QStringLiteral("LEFT OUTER JOIN qoKBMBank MBankGiroD ON (MGiroD.IdMBank = MBankGiroD.IdMBank)\n");
    // A ledger account is matched on Periode 0 as well as on its id, so its rows of other periods
    // do not multiply the line.
    joins += QStringLiteral("LEFT OUTER JOIN ") + s.SATable + QStringLiteral(" TSAD ON (") + kind("S") +
             QStringLiteral("TSAD.") + s.SAId + QStringLiteral(")\n") + QStringLiteral("LEFT OUTER JOIN ") +
             s.DPTable + QStringLiteral(" TDPD ON (") + kind("D") + QStringLiteral("TDPD.") + s.DPId +
             QStringLiteral(")\n") + QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrkD ON (") + kind("P") +
             QStringLiteral("MPrkD.IdMPrk AND MPrkD.Periode = 0)\n");
    return joins;
}

// "CASE TTransferD.JenisMRef WHEN 'K' THEN ... ELSE '' END" over the line's means.
QString lineCase(const QString& K, const QString& B, const QString& G, const QString& S, const QString& D,
                 const QString& P, const QString& Lines = QStringLiteral("TTransferD"))
{
    // The six texts must be given in the order K, B, G, S, D, P. The ELSE covers an unknown kind,
    // and the outer Coalesce turns the NULL of a means that was not found into an empty text, so
    // the column itself is not NULL.
    return QStringLiteral("Coalesce(CASE ") + Lines + QStringLiteral(".JenisMRef WHEN 'K' THEN ") + K + QStringLiteral(" WHEN 'B' THEN ") +
           B + QStringLiteral(" WHEN 'G' THEN ") + G + QStringLiteral(" WHEN 'S' THEN ") + S +
           QStringLiteral(" WHEN 'D' THEN ") + D + QStringLiteral(" WHEN 'P' THEN ") + P +
           QStringLiteral(" ELSE '' END, '')");
}

// The joins of the header's means, by kind; the giro's register by MK (incoming giros for
// receipts, outgoing for payments).
QString headerJoins(int MK)
{
    // Same scheme as in lineJoins, but on the header's own kind and id. The aliases here lack the
    // D ending, so both sets of joins can stand in one statement, as they do in BuildDetailSql.
    const auto kind = [](const char* K) {
        return QStringLiteral("TTransfer.JenisMRef = '") + QLatin1String(K) + QStringLiteral("' AND TTransfer.IdMRef = ");
    };
    // qoARMSales is joined twice, once for the salesman and once for that salesman's manager, and
    // the second join depends on the first.
    QString joins =
        QStringLiteral("LEFT OUTER JOIN qoARMSales MSales ON (TTransfer.IdMSales = MSales.IdMSales)\n"
                       "LEFT OUTER JOIN qoARMSales MSalesManager ON (MSales.IdMSalesManager = MSalesManager.IdMSales)\n") +
        QStringLiteral("LEFT OUTER JOIN qoKBMKas MKas ON (") + kind("K") + QStringLiteral("MKas.IdMKas)\n") +
        QStringLiteral("LEFT OUTER JOIN qoKBMRek MRek ON (") + kind("B") + QStringLiteral("MRek.IdMRek)\n") +
        QStringLiteral("LEFT OUTER JOIN qoKBMBank MBankRek ON (MRek.IdMBank = MBankRek.IdMBank)\n");
    // Both branches call the giro MGiro, but its columns differ: an incoming giro leads to a bank,
    // an outgoing one to an own account. headerNames must therefore be given the same MK, or it
    // names columns that the joined table lacks.
    if (MK == 1)
        joins += QStringLiteral("LEFT OUTER JOIN qoKBMGiroM MGiro ON (") + kind("G") +
                 QStringLiteral("MGiro.IdMGiroM)\n"
                                "LEFT OUTER JOIN qoKBMBank MBankGiro ON (MGiro.IdMBank = MBankGiro.IdMBank)\n");
    else
        joins += QStringLiteral("LEFT OUTER JOIN qoKBMGiroK MGiro ON (") + kind("G") +
                 QStringLiteral("MGiro.IdMGiroK)\n"
                                "LEFT OUTER JOIN qoKBMRek MRekGiro ON (MGiro.IdMRek = MRekGiro.IdMRek)\n");
    return joins + QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TTransfer.IdMCurrency = MCurrency.IdMCurrency)\n");
}

// The salesman, the header means and the currency named by headerJoins.
QString headerNames(int MK, bool CoalesceCurrency)
{
    // A header has only the kinds K, B and G; another kind, or a means that is not found, gives an
    // empty text.
    const auto means = [](const QString& K, const QString& B, const QString& G) {
        return QStringLiteral("Coalesce(CASE TTransfer.JenisMRef WHEN 'K' THEN ") + K + QStringLiteral(" WHEN 'B' THEN ") +
               B + QStringLiteral(" WHEN 'G' THEN ") + G + QStringLiteral(" ELSE '' END, '')");
    };
    const QString giroKode = MK == 1 ? QStringLiteral("MGiro.KdMGiroM") : QStringLiteral("MGiro.KdMGiroK");
    const QString giroNama = MK == 1 ? QStringLiteral("MGiro.NmMGiroM") : QStringLiteral("MGiro.NmMGiroK");
    // An incoming giro is described by the bank's code and an outgoing one by the account's: code
    // B1 gives "Giro Bank B1" or "Giro Rek B1". The inner Coalesce keeps the fixed words when the
    // code is missing, since CONCAT with a NULL gives NULL.
    const QString giroKet = MK == 1 ? QStringLiteral("CONCAT('Giro Bank ', Coalesce(MBankGiro.KdMBank, ''))")
                                    : QStringLiteral("CONCAT('Giro Rek ', Coalesce(MRekGiro.KdMRek, ''))");
    // Without the Coalesce, a document whose currency is not found has NULL in these two columns;
    // BuildListSql asks for that form, the detail and grouped statements for the empty text.
    const QString currency = CoalesceCurrency
        ? QStringLiteral(", Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n")
        : QStringLiteral(", MCurrency.KdMCurrency, MCurrency.NmMCurrency\n");
    // The fragment starts with a comma and ends with a line break, so it has to follow at least
    // one select column and may be followed by another fragment or by FROM.
    return QStringLiteral(", Coalesce(MSales.KdMSales, '') as KdMSales, Coalesce(MSales.NmMSales, '') as NmMSales\n"
                          ", Coalesce(MSalesManager.KdMSales, '') as KdMSalesManager, "
                          "Coalesce(MSalesManager.NmMSales, '') as NmMSalesManager\n, ") +
           means(QStringLiteral("MKas.KdMKas"), QStringLiteral("MRek.KdMRek"), giroKode) + QStringLiteral(" as KdMRef\n, ") +
           means(QStringLiteral("MKas.NmMKas"), QStringLiteral("MRek.NmMRek"), giroNama) + QStringLiteral(" as NmMRef\n, ") +
           means(QStringLiteral("MKas.NmMKas"),
                 QStringLiteral("CONCAT(Coalesce(MBankRek.NmMBank, ''), ' a.n ', MRek.NmMRek)"), giroKet) +
           QStringLiteral(" as KeteranganMRef\n") + currency;
}

}  // namespace

// The document kind under which ChangeBukti writes its log entry.
const QString TDBTTransfer::JenisTrans = QStringLiteral("KTR");

// Scope confines the table object to one direction, and NextBukti puts it in its condition too, so
// receipts and payments are numbered apart. It is built from the parameter MK_ because the base is
// initialized before the member MK, which has no value yet at that point.
TDBTTransfer::TDBTTransfer(QObject* Owner, TqoGlobal* Global_, int MK_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = kTable, .Alias = "TTransfer", .IdField = "IdTTransfer",
                     .KodeField = "BuktiTTransfer", .Scope = QStringLiteral("MK = ") + SqlInt(MK_),
                     .Noun = "penerimaan / pembayaran kas bank", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"", "TglTTransfer", "Penerimaan / pembayaran kas bank %1 sudah diposting."},
                    &TTTransfer::IdTTransfer, &TTTransfer::BuktiTTransfer),
      MK(MK_)
{
}

TDBTTransfer::~TDBTTransfer()
{
    // The window has no parent when the owner is not a widget, so the table deletes it itself. If
    // BrowseAll was never called the pointer is null and nothing happens.
    delete FBrowseAll;
}

QList<TqoColumn<TTTransfer>> TDBTTransfer::Columns() const
{
    using R = TTTransfer;
    // The MK column gets the direction of this table object, not a value from the record: the
    // lambda ignores its argument and returns this text, which it holds as a copy.
    const QString mk = SqlInt(MK);
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTTransfer"), &R::BuktiTTransfer),
                               Col(QStringLiteral("TglTTransfer"), &R::TglTTransfer),
                               {QStringLiteral("MK"), [mk](const R&) { return mk; }, {}, true, false},
                               Col(QStringLiteral("JenisMRef"), &R::JenisMRef),
                               Col(QStringLiteral("IdMRef"), &R::IdMRef),
                               Col(QStringLiteral("Total"), &R::Total),
                               Col(QStringLiteral("IdMCurrency"), &R::IdMCurrency),
                               Rate(QStringLiteral("Kurs"), &R::Kurs),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales)} +
           Stamps() +
           QList<TqoColumn<R>>{Col(QStringLiteral("CountEdit"), &R::CountEdit),
                               Kept(Col(QStringLiteral("CountPrint"), &R::CountPrint)),
                               Shown(Col(QStringLiteral("Void"), &R::Void)),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)};
}

QString TDBTTransfer::VoidText(const QString& Bukti)
{
    return QStringLiteral("Penerimaan / pembayaran kas bank %1 sudah dibatalkan.").arg(Bukti);
}

// The first letter follows the kind and the second the direction, M for MK 1 and K otherwise: a
// bank receipt gives BM, a giro payment GK. Kinds that only lines may have, such as S or P, give
// an empty text.
QString TDBTTransfer::Prefix(int MK, const QString& JenisMRef)
{
    if (JenisMRef == QLatin1String("K"))
        return MK == 1 ? QStringLiteral("KM") : QStringLiteral("KK");
    if (JenisMRef == QLatin1String("B"))
        return MK == 1 ? QStringLiteral("BM") : QStringLiteral("BK");
    if (JenisMRef == QLatin1String("G"))
        return MK == 1 ? QStringLiteral("GM") : QStringLiteral("GK");
    return QString();
}

QString TDBTTransfer::Stem(int MK, const QString& JenisMRef, const QDate& Tgl)
{
    // In a Qt date format MM is the month, while mm would be read as minutes. A cash receipt of 5
    // March 2024 gives "KM/24/03/".
    return Prefix(MK, JenisMRef) + u'/' + Tgl.toString(QStringLiteral("yy/MM/"));
}

QString TDBTTransfer::NextBukti(const QString& JenisMRef, const QDateTime& Tgl, QString& Message)
{
    // The stem holds kind, direction, year and month, so each such combination has its own run of
    // numbers. Deleted documents are left out of the condition, so their numbers do not count as
    // taken.
    return DrawPrefixedNumber(Info.Table, Info.KodeField, Stem(MK, JenisMRef, Tgl.date()), 4,
                              QStringLiteral("Hapus = 0 AND ") + Info.Scope, Message);
}

// Gives a document a new number and logs the change, all within one transaction. It returns false
// when the number is taken, the document cannot be read, is void or is posted, or a database step
// fails. Message is emptied first, so a text found in it afterwards belongs to this call.
bool TDBTTransfer::ChangeBukti(int IdTTransfer, const QString& NewBukti, int IdMUser, QString& Message)
{
    Message.clear();
    return RunInTransaction(Connection, [&] {
        Message.clear();
        // The new number is locked before it is looked up; in the reverse order another user could
        // take it between the lookup and the update.
        if (!LockNumber(Info.Table, NewBukti))
            return false;
        const TqoFind found = FindKode(NewBukti, IdTTransfer);
        if (found == TqoFind::Found)
            Message = ExistsText(NewBukti);
        TTTransfer r;
        // Going on needs a definite NotFound. A number in use stops here with the text set above,
        // and a lookup that ended any other way stops here too, without a text from this method.
        if (found != TqoFind::NotFound || !GetById(IdTTransfer, r))
            return false;
        // A posted or void document keeps the number it was booked or cancelled under.
        if (r.Void) {
            Message = VoidText(r.BuktiTTransfer);
            return false;
        }
        if (CheckPosted(IdTTransfer, r.BuktiTTransfer, Message))
            return false;
        // The log entry is written only after the update has succeeded, and it quotes the old
        // number from r, which was read before the change. If either step fails the body returns
        // false.
        return UpdateSet(Info.Table, Info.KodeField + QStringLiteral(" = ") + SqlStr(NewBukti),
                         KeyWhere(IdTTransfer)) &&
               Global->LogTrans->AddLog(JenisTrans, IdTTransfer, IdMUser,
                                        QStringLiteral("Ganti Kode ") + r.BuktiTTransfer + QStringLiteral(" -> ") +
                                            NewBukti);
    });
}

// Lists the documents of this direction that are not deleted. Joined adds the names and the joins
// they need, and the two must go together because headerNames refers to aliases that headerJoins
// defines. The text ends inside the WHERE clause, which is why the void test can simply be
// appended.
void TDBTTransfer::BuildListSql(bool ExcludeVoid, bool Joined, QString& SQL) const
{
    SQL = QStringLiteral("SELECT TTransfer.*\n");
    if (Joined)
        SQL += headerNames(MK, false);
    SQL += QStringLiteral("FROM qoKBTTransfer TTransfer\n");
    if (Joined)
        SQL += headerJoins(MK);
    SQL += QStringLiteral("WHERE TTransfer.Hapus = 0 AND TTransfer.MK = ") + SqlInt(MK) + u'\n';
    if (ExcludeVoid)
        SQL += QStringLiteral("AND TTransfer.Void = 0\n");
}

// One row for each line, with its document's header repeated beside it. BuildRegisterSql wraps
// this in a derived table, where two columns of one name are not allowed; hence the header's note
// is renamed KeteranganNota, and the line's means carry the ending D beside the header's KdMRef
// and NmMRef.
void TDBTTransfer::BuildDetailSql(QString& SQL) const
{
    const LineSide s = lineSide(MK);
    // The choice is the reverse of the one in headerNames, because a line's giro belongs to the
    // opposite side: a receipt's line names an outgoing giro, drawn on an own account.
    const QString giroKet = MK == 1 ? QStringLiteral("CONCAT('Giro Rek ', Coalesce(MRekGiroD.KdMRek, ''))")
                                    : QStringLiteral("CONCAT('Giro Bank ', Coalesce(MBankGiroD.KdMBank, ''))");
    // A down payment is described by its date: 5 March 2024 reads "DP Tgl 05 March 2024" when the
    // server uses English month names.
    const auto dp = [](const QString& Alias, const QString& Tgl) {
        return QStringLiteral("CONCAT('DP Tgl ', DATE_FORMAT(") + Alias + u'.' + Tgl + QStringLiteral(", '%d %M %Y'))");
    };
    SQL = QStringLiteral("SELECT TTransferD.*\n"
                         ", TTransfer.BuktiTTransfer, TTransfer.TglTTransfer, TTransfer.Total, TTransfer.CountEdit"
                         ", TTransfer.CountPrint, TTransfer.Void, TTransfer.Hapus, TTransfer.Keterangan as KeteranganNota"
                         ", TTransfer.IdMSales\n") +
          headerNames(MK, true) +
          QStringLiteral(", CASE TTransferD.JenisMRef WHEN 'K' THEN 'Kas' WHEN 'B' THEN 'Bank' WHEN 'G' THEN 'Giro' "
                         "WHEN 'S' THEN 'DP' WHEN 'D' THEN 'DP' WHEN 'P' THEN 'Akun' ELSE '' END as JenisMRefStrD\n, ") +
          lineCase("MKasD.KdMKas", "MRekD.KdMRek", "MGiroD." + s.GiroKode, "TSAD." + s.SABukti,
                   "TDPD." + s.DPBukti, "MPrkD.KdMPrk") +
          QStringLiteral(" as KdMRefD\n, ") +
          lineCase("MKasD.NmMKas", "MRekD.NmMRek", "MGiroD." + s.GiroKode, "TSAD." + s.SABukti,
                   "TDPD." + s.DPBukti, "MPrkD.NmMPrk") +
          QStringLiteral(" as NmMRefD\n, CONCAT(") +
          lineCase("MKasD.NmMKas", "CONCAT(Coalesce(MBankRekD.NmMBank, ''), ' a.n ', MRekD.NmMRek)", giroKet,
                   dp("TSAD", s.SATgl), dp("TDPD", s.DPTgl), "CONCAT('Akun ', MPrkD.KdMPrk)") +
          QStringLiteral(", ' ', TTransferD.Keterangan) as KeteranganMRefD\n"
                         "FROM qoKBTTransferD TTransferD\n"
                         "LEFT OUTER JOIN qoKBTTransfer TTransfer ON (TTransferD.IdTTransfer = TTransfer.IdTTransfer)\n") +
          headerJoins(MK) + lineJoins(MK) +
          QStringLiteral("WHERE TTransfer.Hapus = 0 AND TTransfer.MK = ") + SqlInt(MK) + u'\n';
}

// One row for each document, with the codes and names of its lines joined into two texts. The
// lines are grouped in a subquery of their own, so the header columns need no grouping. The outer
// join keeps a document without lines, whose two texts are then NULL.
void TDBTTransfer::BuildGroupedListSql(QString& SQL) const
{
    const LineSide s = lineSide(MK);
    // The joined means of a document's own lines, both columns in one pass over them. The
    // server reads the grouping per document it shows (a lateral derived table) rather than
    // for every document, so a page costs its own rows' lines only.
    const auto joined = [](const QString& Expression, const QString& As) {
        // GROUP_CONCAT puts a comma between the values, and sorting by the line's id makes the
        // result repeatable: lines K1 and G7 give "K1,G7". The text is cut to 200 characters, so a
        // long document does not show all its lines.
        return QStringLiteral("SubString(GROUP_CONCAT(") + Expression +
               QStringLiteral(" ORDER BY TTransferD.IdTTransferD), 1, 200) as ") + As;
    };
    SQL = QStringLiteral("SELECT TTransfer.IdTTransfer, TTransfer.BuktiTTransfer, TTransfer.TglTTransfer, TTransfer.Total"
                         ", TTransfer.CountEdit, TTransfer.CountPrint, TTransfer.Void, TTransfer.Hapus"
                         ", TTransfer.Keterangan as KeteranganNota\n") +
          headerNames(MK, true) + QStringLiteral(", LinesD.KdMRefD, LinesD.NmMRefD\n") +
          QStringLiteral("FROM qoKBTTransfer TTransfer\n") +
          QStringLiteral("LEFT OUTER JOIN (SELECT TTransferD.IdTTransfer, ") +
          joined(lineCase("MKasD.KdMKas", "MRekD.KdMRek", "MGiroD." + s.GiroKode, "TSAD." + s.SABukti,
                          "TDPD." + s.DPBukti, "MPrkD.KdMPrk"),
                 QStringLiteral("KdMRefD")) +
          QStringLiteral(", ") +
          joined(lineCase("MKasD.NmMKas", "MRekD.NmMRek", "MGiroD." + s.GiroKode, "TSAD." + s.SABukti,
                          "TDPD." + s.DPBukti, "MPrkD.NmMPrk"),
                 QStringLiteral("NmMRefD")) +
          QStringLiteral("\n    FROM qoKBTTransferD TTransferD\n") + lineJoins(MK) +
          QStringLiteral("   GROUP BY TTransferD.IdTTransfer) LinesD ON (LinesD.IdTTransfer = TTransfer.IdTTransfer)\n") +
          headerJoins(MK) + QStringLiteral("WHERE TTransfer.Hapus = 0 AND TTransfer.MK = ") + SqlInt(MK);
}

// The register for a filter, with one row for each line (Lines) or for each document. Both forms
// select from the detail statement, so they work on its column aliases and not on the tables
// behind it. The clauses are collected in SQL order and joined with line breaks at the end.
void TDBTTransfer::BuildRegisterSql(const TTransferRegisterFilter& F, bool Lines, QString& SQL) const
{
    QString detail;
    BuildDetailSql(detail);
    QStringList sql;
    if (Lines)
        sql << QStringLiteral("SELECT * FROM ( ") + detail + QStringLiteral(") TTransferD");
    else
        sql << QStringLiteral("SELECT IdTTransfer, BuktiTTransfer, TglTTransfer, Total, CountEdit, CountPrint, Void, "
                              "Hapus, KeteranganNota")
            << QStringLiteral("     , KdMRef, NmMRef, KeteranganMRef, KdMCurrency, NmMCurrency, KdMSales, NmMSales")
            << QStringLiteral("     , SubString(GROUP_CONCAT(KdMRefD ORDER BY IdTTransferD), 1, 200) as KdMRefD"
                              ", SubString(GROUP_CONCAT(NmMRefD ORDER BY IdTTransferD), 1, 200) as NmMRefD")
            << QStringLiteral("  FROM ( ") + detail + QStringLiteral(") TTransfer");
    // F.Void picks one of two sets, the void documents or the others; the register does not mix
    // them.
    sql << QStringLiteral("WHERE Void = ") + SqlBool(F.Void);
    using Like = std::pair<const char*, QString>;
    QList<Like> likes{{"KdMRef", F.KdMRef}, {"NmMRef", F.NmMRef}};
    // The number filter belongs to the document form; with Lines set, F.Bukti is not looked at.
    if (!Lines)
        likes << Like{"BuktiTTransfer", F.Bukti};
    // These test single lines, and in the document form they act before the grouping. A document
    // appears when at least one line matches, and its joined texts then hold just the matching
    // lines: of K1 and G7, a filter that fits only G7 leaves "G7".
    likes << Like{"KdMRefD", F.KdMRefD} << Like{"NmMRefD", F.NmMRefD};
    // The salesman filters apply to payments only; for receipts they are ignored even when filled
    // in.
    if (MK == 0)
        likes << Like{"KdMSales", F.KdMSales} << Like{"NmMSales", F.NmMSales};
    // A filter for which SqlLikeLine returns an empty line adds no condition. The column names
    // come from the fixed list above, the user's text only from the filter.
    for (const auto& [column, text] : likes)
        if (const QString line = SqlLikeLine(QStringLiteral("  AND %1 like ").arg(QLatin1String(column)), text);
            !line.isEmpty())
            sql << line;
    sql << QStringLiteral("  AND ") + SqlDayRange(QStringLiteral("TglTTransfer"), F.From, F.To);
    if (!Lines)
        sql << QStringLiteral(" GROUP BY IdTTransfer");
    // Within a document the lines follow their ids. The document form cannot sort by that column,
    // as it has been grouped away.
    const QString tail = Lines ? QStringLiteral(", IdTTransferD") : QString();
    // F.ByTgl matters only when F.ByMRef is set: it decides whether date or number comes first
    // within one means. Otherwise the order is by date and then number.
    if (!F.ByMRef)
        sql << QStringLiteral(" ORDER BY TglTTransfer, BuktiTTransfer") + tail;
    else if (F.ByTgl)
        sql << QStringLiteral(" ORDER BY KdMRef, TglTTransfer, BuktiTTransfer") + tail;
    else
        sql << QStringLiteral(" ORDER BY KdMRef, BuktiTTransfer, TglTTransfer") + tail;
    SQL = sql.join(u'\n');
}

QString TDBTTransfer::SelectSql() const
{
    // Void documents are included and the names are joined in, so a record read through this
    // statement can also be a cancelled one.
    QString s;
    BuildListSql(false, true, s);
    return s;
}

// Prepares a picker for one direction, with or without void documents. With them, a Void column is
// added so that the user can tell them apart.
void TDBTTransfer::setupPicker(TFormqoBrowse& B, bool WithVoid) const
{
    QString list;
    BuildListSql(!WithVoid, true, list);
    // The name differs by direction and by variant: payments with void documents give
    // "FormBrowseAllTTransferKeluar", receipts without them "FormBrowseTTransferMasuk".
    B.setObjectName(QStringLiteral("FormBrowse") + (WithVoid ? QStringLiteral("All") : QString()) +
                    (MK == 1 ? QStringLiteral("TTransferMasuk") : QStringLiteral("TTransferKeluar")));
    // Wrapped as a derived table, the list offers joined names such as NmMSales as plain columns,
    // so the fields below can be filtered and sorted without knowing the joins.
    B.FromText = QStringLiteral("( ") + list + QStringLiteral(" ) TTransfer");
    // Emptied first, so setting up the same window again does not add the columns twice.
    B.Fields.Clear();
    B.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdTTransfer"), QStringLiteral("IdTTransfer"),
                   TqoFieldType::Integer, 0, false);
    if (WithVoid)
        B.Fields.Add(QStringLiteral("Void"), QStringLiteral("Void"), QStringLiteral("Void"), TqoFieldType::Boolean, 60);
    B.Fields.Add(QStringLiteral("No. Bukti"), QStringLiteral("BuktiTTransfer"), QStringLiteral("BuktiTTransfer"),
                 TqoFieldType::String, 100);
    B.Fields.Add(QStringLiteral("Tanggal"), QStringLiteral("TglTTransfer"), QStringLiteral("TglTTransfer"),
                 TqoFieldType::Date, 80);
    // Payments are booked for a salesman (the commission report reads them); receipts not.
    B.Fields.AddEx(QStringLiteral("Sales"), QStringLiteral("NmMSales"), QStringLiteral("NmMSales"),
                   TqoFieldType::String, 120, MK == 0);
    B.Fields.Add(QStringLiteral("Kas/Bank/Giro"), QStringLiteral("NmMRef"), QStringLiteral("NmMRef"),
                 TqoFieldType::String, 120);
    B.Fields.Add(QStringLiteral("Total"), QStringLiteral("Total"), QStringLiteral("Total"), TqoFieldType::Currency, 80);
    B.Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), QStringLiteral("Keterangan"),
                 TqoFieldType::String, 200);
    B.WhereText.clear();
    B.IdFieldName = QStringLiteral("IdTTransfer");
    B.KodeFieldName = QStringLiteral("BuktiTTransfer");
    // "No. Bukti": the first shown column, or the second after "Void".
    B.DefaultFilterFieldIdx = WithVoid ? 1 : 0;
    B.DefaultOrderFieldIdx = WithVoid ? 1 : 0;
}

void TDBTTransfer::SetupBrowse(TFormqoBrowse& B) const
{
    setupPicker(B, false);
}

void TDBTTransfer::SetupBrowseAll(TFormqoBrowse& B) const
{
    setupPicker(B, true);
}

TFormqoBrowse* TDBTTransfer::BrowseAll()
{
    // Built on the first call and then kept: later calls return the same window without setting it
    // up again. The table object owns it, so callers must not delete it.
    if (!FBrowseAll) {
        FBrowseAll = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global);
        SetupBrowseAll(*FBrowseAll);
    }
    return FBrowseAll;
}

// ---- lines -------------------------------------------------------------------------------

TDBTMeansD::TDBTMeansD(QObject* Owner, TqoGlobal* Global, const QString& Table, const QString& Alias_,
                       const QString& IdField, const QString& HeaderIdField, int Side_)
    : TqoDocLines(Owner, Global->Connection, Table, IdField, HeaderIdField),
      Side(Side_),
      Alias(Alias_)
{
}

// Reads the lines together with the code and name of their means. The text ends after the joins
// with no WHERE, so a condition on the lines can still be appended.
void TDBTMeansD::BuildSelectSql(QString& SQL) const
{
    // lineSide and lineJoins read the direction of a receipt or payment, whose lines name the
    // other side's giros and down payments.
    const int mk = 1 - Side;
    const LineSide s = lineSide(mk);
    const QString& l = Alias;
    // IsNew is 0 for what comes from the database. The aliases IsNew, KdMCurrency, KdMRef and
    // NmMRef match the fields set up in DefineFields, so a name changed in one place has to change
    // in the other.
    SQL = QStringLiteral("SELECT ") + l + QStringLiteral(".*, 0 as IsNew\n"
                         ", Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency\n, ") +
          lineCase("MKasD.KdMKas", "MRekD.KdMRek", "MGiroD." + s.GiroKode, "TSAD." + s.SABukti,
                   "TDPD." + s.DPBukti, "MPrkD.KdMPrk", l) +
          QStringLiteral(" as KdMRef\n, ") +
          lineCase("MKasD.NmMKas", "MRekD.NmMRek", "MGiroD." + s.GiroNama, "TSAD." + s.SABukti,
                   "TDPD." + s.DPBukti, "MPrkD.NmMPrk", l) +
          QStringLiteral(" as NmMRef\nFROM ") + Table + u' ' + l + QStringLiteral("\nLEFT OUTER JOIN qoGLMCurrency MCurrency ON (") +
          l + QStringLiteral(".IdMCurrency = MCurrency.IdMCurrency)\n") + lineJoins(mk, l);
}

void TDBTMeansD::DefineFields(TqoMemDataSet& L) const
{
    // Passes on the id column names this object was built with; the other overload takes them as
    // parameters, which hide the members of the same name.
    DefineFields(L, IdField, HeaderIdField);
}

void TDBTMeansD::DefineFields(TqoMemDataSet& L, const QString& IdField, const QString& HeaderIdField)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(IdField, TqoFieldKind::Integer);
    L.AddField(HeaderIdField, TqoFieldKind::Integer);
    // One character is enough, as the kinds are single letters.
    L.AddField(QStringLiteral("JenisMRef"), TqoFieldKind::String, 1);
    L.AddField(QStringLiteral("IdMRef"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("IdMCurrency"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Kurs"), TqoFieldKind::Float);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    // This field and the two after it are for display: the statement fills them from the joins,
    // and LineColumns leaves them out when a line is saved.
    L.AddField(QStringLiteral("KdMCurrency"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("KdMRef"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMRef"), TqoFieldKind::String, 255);
}

QString TDBTMeansD::LineColumns() const
{
    // LineValues must give its values in exactly this order, since the two are matched by
    // position. A column added to one has to be added at the same place in the other.
    return QStringLiteral("JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan");
}

QString TDBTMeansD::LineValues(const TqoMemDataSet& L, int Row) const
{
    // Fields are fetched by name, so the order in DefineFields does not matter here, but a data
    // set without one of these names will not do. A line of kind K with IdMRef 5 gives the K first
    // and the 5 second, under JenisMRef and IdMRef.
    return StrAt(L, Row, QStringLiteral("JenisMRef")) + QStringLiteral(", ") + IntAt(L, Row, QStringLiteral("IdMRef")) +
           QStringLiteral(", ") + CurrAt(L, Row, QStringLiteral("Jml")) + QStringLiteral(", ") +
           IntAt(L, Row, QStringLiteral("IdMCurrency")) + QStringLiteral(", ") +
           SqlRate(L.Value(Row, L.FieldIndex(QStringLiteral("Kurs"))).toDouble()) + QStringLiteral(", ") +
           StrAt(L, Row, QStringLiteral("Keterangan"));
}

// The base wants the side of the giros and not the document's direction, hence 1 - MK_: a receipt
// (1) passes side 0, and BuildSelectSql turns that back into 1.
TDBTTransferD::TDBTTransferD(QObject* Owner, TqoGlobal* Global, int MK_)
    : TDBTMeansD(Owner, Global, QStringLiteral("qoKBTTransferD"), QStringLiteral("TTransferD"),
                 QStringLiteral("IdTTransferD"), QStringLiteral("IdTTransfer"), 1 - MK_),
      MK(MK_)
{
}

void TDBTTransferD::DefineFields(TqoMemDataSet& L)
{
    // The two id names are written out here and not taken from members, so they must stay the same
    // as those in the constructor.
    TDBTMeansD::DefineFields(L, QStringLiteral("IdTTransferD"), QStringLiteral("IdTTransfer"));
}
