/*
 * Posts one period into the ledger table qoGLLJurnalHrn and takes the last posted period back,
 * each inside one transaction that commits only when every step has succeeded. Run goes through
 * runSteps: clear the period, copy the chart, write the document rows, then depreciation,
 * rounding, closes and closing figures, each step reading what earlier ones wrote. Undo reverses
 * the asset register and deletes the period's rows. The object is itself the query the methods
 * read through, so a result is copied out and closed before the next one is opened.
 */
#include "posting/qoGLRunPosting.h"

#include "posting/qoGLPostingKinds.h"

#include <QCoreApplication>
#include <QLocale>
#include <functional>
#include <vector>

#include "foundation/qoDateText.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "platform/ui/qoDialogService.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMPrk.h"

namespace {

// These captions are used by Captions(), which gives the progress count, and by runSteps(), which
// shows them. A step added to one and not to the other puts the count out.
const QString kClearMasterAkun = QStringLiteral("Clear Master Akun");
const QString kClearJurnal = QStringLiteral("Clear Jurnal");
const QString kCreateMasterAkun = QStringLiteral("Create Master Akun");
const QString kUpdateTanggal = QStringLiteral("Update Tanggal Saldo Awal");
const QString kSaldoAwal = QStringLiteral("Posting Saldo Awal Akun");
const QString kStockNotRecorded = QStringLiteral("Posting Penyesuaian Stock Belum Tercatat");
const QString kPenyusutan = QStringLiteral("Posting Penyusutan Aset");
const QString kUpdateAsset = QStringLiteral("Update Asset Tetap");
const QString kPembulatan = QStringLiteral("Posting Pembulatan Transaksi");
const QString kTutupPeriode = QStringLiteral("Tutup Periode");
const QString kTutupTahun = QStringLiteral("Tutup Tahun");

// The day the platform counts from: period 1 takes every document dated before its month.
const QDate kZeroDate(1899, 12, 30);

// The opening-balance tables whose date the first period sets, in this order.
const struct {
    const char* table;
    const char* column;
} kOpeningTables[] = {{"qoINTSABrg", "TglTSABrg"},     {"qoAPTSASup", "TglTSASup"},
                      {"qoARTSACust", "TglTSACust"},   {"qoKBTSAKas", "TglTSAKas"},
                      {"qoKBTSARek", "TglTSARek"},     {"qoKBTSAGiroM", "TglTSAGiroM"},
                      {"qoKBTSAGiroK", "TglTSAGiroK"}, {"qoGLTSAPrk", "TglTSAPrk"}};

// Each line gives two rows of opposite sign, the stock account and its counter account, so a
// document balances line by line. The order values put debits first: an increase writes stock at 1
// and counter at 12, a decrease writes counter at 2 and stock at 11.
TPostingKind penyesuaian(int IdMPrkKoreksiPersediaan)
{
    // A line with a quantity is valued at HPPTotal, and one without a quantity is a pure value
    // correction taken from Nilai.
    const QString value = QStringLiteral("IF(d.Qty <> 0, d.HPPTotal, d.Nilai)");
    // The order is chosen by the quantity where there is one, so a line whose HPPTotal is 0 still
    // sorts as the increase or decrease it is.
    const QString signOf = QStringLiteral("IF(d.Qty <> 0, d.Qty, d.Nilai)");
    const QStringList keterangan{Text(QStringLiteral("Penyesuaian Stock ")), Col(QStringLiteral("MBrg.NmMBrg")),
                                 Text(QStringLiteral(" : ")), Col(QStringLiteral("d.Keterangan"))};
    const QString lines = QStringLiteral("d.Qty <> 0 OR d.Nilai <> 0");
    TPostingRow stock;
    stock.Account = QStringLiteral("MBrg.IdMPrkPersediaan");
    stock.Amount = value;
    stock.SignOf = signOf;
    stock.OrderPos = 1;
    stock.OrderNeg = 11;
    stock.IdTransD = QStringLiteral("d.IdTPenyesuaianD");
    stock.Keterangan = keterangan;
    stock.Filter = lines;
    stock.Missing = QStringLiteral("akun persediaan barang");
    // The copy carries over amount, SignOf, line key, description and filter, which keeps both
    // rows on the same lines and the same value.
    TPostingRow counter = stock;
    // The line's own account wins. Both 0 and NULL fall through to the setting account, since a
    // comparison with NULL does not count as true in IF.
    counter.Account = QStringLiteral("IF(d.IdMPrk <> 0, d.IdMPrk, ") +
                      SqlInt(IdMPrkKoreksiPersediaan) + u')';
    counter.Sign = -1;
    counter.OrderPos = 12;
    counter.OrderNeg = 2;
    counter.Missing = QStringLiteral("akun lawan (akun baris atau setting Koreksi Persediaan)");
    return {QStringLiteral("Posting Penyesuaian Stock"),
            DocumentSource(QStringLiteral("IPY"), QStringLiteral("qoIN"), QStringLiteral("TPenyesuaian"),
                           QStringLiteral("LEFT OUTER JOIN qoINMBrg MBrg ON (MBrg.IdMBrg = d.IdMBrg)\n")),
            {stock, counter}};
}

// A journal line has a debit and a credit side, each with its own account, and gives a row for
// each side that is not 0. A line with JmlD 500 and JmlK 0 writes +500 alone and needs no credit
// account. Nothing here makes the document balance; checkBalanced tests that later.
TPostingKind jurnal()
{
    TPostingRow debit;
    debit.Account = QStringLiteral("d.IdMPrkD");
    debit.Amount = QStringLiteral("d.JmlD");
    debit.OrderPos = debit.OrderNeg = 1;
    debit.IdTransD = QStringLiteral("d.IdTJurnalD");
    debit.Keterangan = {Col(QStringLiteral("d.Keterangan"))};
    debit.Filter = QStringLiteral("d.JmlD <> 0");
    debit.Missing = QStringLiteral("akun debit");
    // Copied for the line key and the description. Whatever differs on the credit side has to be
    // set again below, the filter included, or credit rows would be chosen by the debit amount.
    TPostingRow credit = debit;
    credit.Account = QStringLiteral("d.IdMPrkK");
    credit.Amount = QStringLiteral("d.JmlK");
    credit.Sign = -1;
    credit.OrderPos = credit.OrderNeg = 2;
    credit.Filter = QStringLiteral("d.JmlK <> 0");
    credit.Missing = QStringLiteral("akun kredit");
    return {QStringLiteral("Posting Jurnal Umum"),
            DocumentSource(QStringLiteral("GTJ"), QStringLiteral("qoGL"), QStringLiteral("TJurnal")),
            {debit, credit}};
}

// Every kind, in the order of the run, with the setting accounts as they stand now.
QList<TPostingKind> kinds(TDBSettingInfo& Settings)
{
    // The ids are copied at this moment, and penyesuaian() writes its id straight into SQL text. A
    // list built before a setting changes goes on booking to the old account, which is why Run
    // builds it again once it holds the lock on the settings.
    TPostingAccounts a;
    a.Penjualan = Settings.GetIdMPrkPenjualan();
    a.ReturPenjualan = Settings.GetIdMPrkReturPenjualan();
    a.DiskonPenjualan = Settings.GetIdMPrkDiskonPenjualan();
    a.HPPPenjualan = Settings.GetIdMPrkHPPPenjualan();
    a.PendapatanLain = Settings.GetIdMPrkPendapatanLain();
    a.PPNPenjualan = Settings.GetIdMPrkPPNPenjualan();
    a.KoreksiPiutang = Settings.GetIdMPrkKoreksiPiutang();
    a.SelisihKurs = Settings.GetIdMPrkSelisihKurs();
    a.PPNPembelian = Settings.GetIdMPrkPPNPembelian();
    a.KoreksiHutang = Settings.GetIdMPrkKoreksiHutang();
    QList<TPostingKind> list{penyesuaian(Settings.GetIdMPrkKoreksiPersediaan())};
    list += PayableKinds(a);
    list += ReceivableKinds(a);
    list += CashBankKinds(a);
    list << jurnal();
    return list;
}

QString amountText(Currency Value)
{
    return QLocale().toString(Value.toDouble(), 'f', 2);
}

}  // namespace

TRunPosting::TRunPosting(QObject* Owner, TqoGlobal* Global, TProgress Progress)
    : TqoQuery(Owner, Global->Connection),
      Form(Owner),
      Global(Global),
      Progress(std::move(Progress)),
      DBMPrk(new TDBMPrk(this, Global)),
      DBLJurnalHrn(new TDBLJurnalHrn(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    // Read once for the life of the object and used for rows without a currency of their own, for
    // rounding and for the closes. The kinds built next serve Captions() until Run replaces them.
    DefaultCurrencyId = DBMCurrency->DefaultId();
    Kinds_ = kinds(*Global->SettingInfo);
    Writers = ClosingWriters();
}

// Has to list the same captioned steps as runSteps() under the same conditions. Beside one caption
// per document kind there are 8 in an ordinary month, 10 in period 1, 9 in December, and 11 when
// period 1 is a December. The two steps without a caption are not counted.
QStringList TRunPosting::Captions(int Periode, const QDate& Tgl) const
{
    QStringList captions{kClearMasterAkun, kClearJurnal, kCreateMasterAkun};
    for (const TPostingKind& kind : Kinds_)
        captions << kind.Caption;
    if (Periode == 1)
        captions << kUpdateTanggal << kSaldoAwal;
    captions << kStockNotRecorded << kPenyusutan << kUpdateAsset << kPembulatan << kTutupPeriode;
    if (Tgl.month() == 12)
        captions << kTutupTahun;
    return captions;
}

void TRunPosting::ProgressStart(int Count)
{
    Count_ = Count;
    Done_ = 0;
    if (Progress)
        Progress(0, Count_, QString());
    // The run works in the calling thread, so pending events are handled here to let the progress
    // be painted.
    QCoreApplication::processEvents();
}

void TRunPosting::ProgressReset()
{
    Done_ = 0;
    if (Progress)
        Progress(0, Count_, QString());
    QCoreApplication::processEvents();
}

// Called before a step does its work, so the caption shown is that of the step now running, and
// the count is full as soon as the last captioned step begins.
void TRunPosting::ProgressStep(const QString& Caption)
{
    ++Done_;
    if (Progress)
        Progress(Done_, Count_, Caption);
    QCoreApplication::processEvents();
}

TPostingRange TRunPosting::range(int Periode, const QDate& StartDate, const QDate& EndDate) const
{
    return {Periode, StartDate, EndDate, DefaultCurrencyId};
}

// Returns true only after the commit. InTransaction, when given, is called once all steps have
// succeeded and before the commit, so what it writes on this connection stands or falls with the
// ledger rows.
bool TRunPosting::Run(const TPosting& Posting, const std::function<bool()>& InTransaction)
{
    // Cleared first, so that a difference found by an earlier run is not taken for a result of
    // this one.
    OpeningDifference_ = Currency();
    const QDate month = Posting.Tgl.date();
    // Asked before the transaction is opened, as its warning waits for the user. checkAccounts
    // does not cover these accounts: the rounding and closing rows are written after it has run.
    if (!checkSettingAccounts())
        return false;
    ProgressStart(Captions(Posting.Periode, month).size());
    ProgressReset();
    bool ok = false;
    {
        TqoTransaction t(Global->Connection);
        // The setting accounts, read under a shared lock, stay as read until the run ends: a
        // posting window that saves them meanwhile waits for the run.
        const auto settingsRead = [this] {
            if (!OpenSQL(QStringLiteral("SELECT Item FROM qoSYSettingInfo WHERE Item LIKE 'IdMPrk%' OR "
                                        "Item = 'ToleransiPembulatanSen' LOCK IN SHARE MODE")))
                return false;
            Close();
            // The list made in the constructor may hold accounts that have been changed since;
            // from here on the settings are locked.
            Kinds_ = kinds(*Global->SettingInfo);
            return true;
        };
        // The order of this chain is the order of the work. The first false ends it before Commit,
        // and the block is then left with the transaction uncommitted.
        ok = t.Started() && settingsRead() && runSteps(Posting) && (!InTransaction || InTransaction()) &&
             t.Commit();
    }
    ProgressReset();
    return ok;
}

// Builds the list of steps and runs them in order, stopping at the first that fails. The order is
// part of the result, because many steps read rows or dates that an earlier one has written.
bool TRunPosting::runSteps(const TPosting& Posting)
{
    const int p = Posting.Periode;
    const QDate day = Posting.Tgl.date();
    // The period is the whole calendar month of the posting date: 15 February 2024 gives 1 to 29
    // February. Period 1 starts at kZeroDate instead, so that it takes in all older documents too.
    const QDate first(day.year(), day.month(), 1);
    const QDate end = first.addMonths(1).addDays(-1);
    const QDate start = p == 1 ? kZeroDate : first;
    // Shared by two steps through their captures: FirstLedgerDate may move it back, and
    // UpdateOpeningDates then writes it to the opening tables.
    QDate opening = first;

    struct Step {
        QString Caption;  // empty: shown by no caption
        std::function<bool()> Do;
        bool When = true;
    };
    // The chart is copied from period 0, the current one, to the period before any document is
    // posted; checkAccounts and the closes read that copy and not the live chart.
    std::vector<Step> steps{
        {kClearMasterAkun, [&] { return DBMPrk->ClearPeriode(p); }},
        // What an earlier run of the period did to the register goes first, while its rows
        // exist.
        {kClearJurnal, [&] { return ReverseFixedAssets(p) && DBLJurnalHrn->ClearPeriode(p); }},
        {kCreateMasterAkun, [&] { return DBMPrk->CopyPeriode(0, p); }}};
    // Each step holds its own copy of the kind. The other captures are references to locals of
    // this method, valid because the steps are run before it returns.
    for (const TPostingKind& kind : Kinds_)
        steps.push_back({kind.Caption, [&, kind] { return PostKind(kind, p, start, end); }});
    // The opening date is known only after the documents are in the ledger, and the opening
    // balances take their entry date from the tables it is written to. The register is moved by
    // the depreciation rows just posted. Rounding follows the last document row and precedes the
    // closes, so that its amounts are closed with the month.
    const std::vector<Step> rest{
        {QString(), [&] { return FirstLedgerDate(opening); }, p == 1},
        {kUpdateTanggal, [&] { return UpdateOpeningDates(opening, end); }, p == 1},
        {kSaldoAwal, [&] { return PostSaldoAwalAkun(p); }, p == 1},
        {kStockNotRecorded, [&] { return PostStockNotRecorded(p, start, end); }},
        // Every row is written now: an account that does not resolve stops the run here.
        {kPenyusutan, [&] { return PostPenyusutan(p, end) && checkAccounts(p); }},
        {kUpdateAsset, [&] { return UpdateFixedAssets(p); }},
        {kPembulatan, [&] { return PostPembulatan(p); }},
        {kTutupPeriode, [&] { return TutupPeriode(p, end); }},
        {kTutupTahun, [&] { return TutupTahun(p, end); }, first.month() == 12},
        // Last: the figures are those the month ends with, closes included.
        {QString(), [&] { return WriteClosings(p, end); }}};
    steps.insert(steps.end(), rest.begin(), rest.end());
    for (const Step& step : steps) {
        if (!step.When)
            continue;
        if (!step.Caption.isEmpty())
            ProgressStep(step.Caption);
        if (!step.Do())
            return false;
    }
    return true;
}

// Runs one INSERT per row kind. Rows written before a failure are left to the caller's
// transaction.
bool TRunPosting::postRows(const TPostingSource& Source, const QList<TPostingRow>& Rows,
                           const TPostingRange& Range)
{
    for (const TPostingRow& row : Rows)
        if (!ExecSQL(PostingInsertSQL(Source, row, Range)))
            return false;
    return true;
}

// Refusals are tested first, so a document that cannot be posted stops the run before any row of
// its kind is written.
bool TRunPosting::PostKind(const TPostingKind& Kind, int Periode, const QDate& StartDate,
                           const QDate& EndDate)
{
    const TPostingRange r = range(Periode, StartDate, EndDate);
    return refuseDocuments(Kind, r) && postRows(Kind.Source, Kind.Rows, r);
}

// Posts this kind alone, built afresh from the setting and not taken from Kinds_. It opens no
// transaction of its own.
bool TRunPosting::PostPenyesuaian(int Periode, const QDate& StartDate, const QDate& EndDate)
{
    return PostKind(penyesuaian(Global->SettingInfo->GetIdMPrkKoreksiPersediaan()), Periode,
                    StartDate, EndDate);
}

bool TRunPosting::PostJurnal(int Periode, const QDate& StartDate, const QDate& EndDate)
{
    return PostKind(jurnal(), Periode, StartDate, EndDate);
}

bool TRunPosting::PostStockNotRecorded(int, const QDate&, const QDate&)
{
    return true;
}

bool TRunPosting::refuseDocuments(const TPostingKind& Kind, const TPostingRange& Range)
{
    for (const TPostingRefusal& refusal : Kind.Refusals)
        if (!refuseDocuments(Kind, refusal, Range))
            return false;
    return true;
}

// Returns true when no live document of the period meets the refusal's HAVING condition. Otherwise
// it warns with the reason and the first numbers, and returns false, which ends the run. A failed
// query also returns false, without that warning.
bool TRunPosting::refuseDocuments(const TPostingKind& Kind, const TPostingRefusal& Refusal,
                                  const TPostingRange& Range)
{
    // Keeps the kind's live condition and date range and changes the tables alone, so the
    // refusal's From must use the same header alias.
    TPostingSource source = Kind.Source;
    source.From = Refusal.From;
    const QString documents =
        PostingSourceSQL(source, Range,
                         source.BuktiTrans + QStringLiteral(" as Bukti, ") + source.TglTrans +
                             QStringLiteral(" as Tgl, ") + source.IdTrans + QStringLiteral(" as Id")) +
        QStringLiteral("GROUP BY ") + source.IdTrans + QStringLiteral("\nHAVING ") + Refusal.Having;
    // The count covers all the documents found, while the examples stop at five, oldest first.
    // With 7 documents the message lists five numbers followed by an ellipsis.
    if (!OpenSQL(QStringLiteral("SELECT COUNT(*) as Jumlah, SUBSTRING_INDEX(GROUP_CONCAT(Bukti ORDER BY "
                                "Tgl, Id SEPARATOR ', '), ', ', 5) as Contoh FROM (") +
                 documents + QStringLiteral(") Docs")))
        return false;
    const int count = FieldByName(QStringLiteral("Jumlah")).AsInteger();
    const QString examples = FieldByName(QStringLiteral("Contoh")).AsString();
    Close();
    if (count == 0)
        return true;
    Global->ShowWarning(QStringLiteral("Dokumen berikut tidak dapat diposting: ") + Refusal.Reason +
                        QStringLiteral(". Posting dibatalkan.\n") + Kind.Source.Code + u' ' + examples +
                        (count > 5 ? QStringLiteral(", ...") : QString()));
    return false;
}

// Returns true when no tested document is off by more than Tolerance. The bound itself passes:
// with 0.01, a difference of 0.01 goes on to be rounded and 0.02 stops the run. When it refuses,
// it looks up a cause for each document listed and shows them together.
bool TRunPosting::checkBalanced(int Periode, Currency Tolerance)
{
    // Summed over the index of a document's rows; a row is read only for a document found.
    const QString p = SqlInt(Periode);
    // Opening rows carry the account as their IdTrans, so each account would look like a document
    // out of balance; checkOpeningBalance tests them as a whole instead. Kinds that set a price
    // against a cost may differ by any amount.
    QStringList exempt{SqlStr("GSA")};
    for (const TPostingKind& kind : Kinds_)
        if (kind.PriceAgainstCost)
            exempt << SqlStr(kind.Source.Code);
    const QString text =
        QStringLiteral("SELECT Sums.JenisTrans, Sums.IdTrans, Sums.Selisih, (SELECT LJurnal.BuktiTrans FROM "
                       "qoGLLJurnalHrn LJurnal WHERE LJurnal.Periode = ") +
        p +
        QStringLiteral(" AND LJurnal.JenisTrans = Sums.JenisTrans AND LJurnal.IdTrans = "
                       "Sums.IdTrans LIMIT 1) as BuktiTrans\nFROM (SELECT JenisTrans, IdTrans, "
                       "SUM(Jml) as Selisih FROM qoGLLJurnalHrn WHERE Periode = ") +
        p + QStringLiteral(" AND JenisTrans NOT IN (") + exempt.join(QStringLiteral(", ")) +
        QStringLiteral(") GROUP BY JenisTrans, IdTrans HAVING ABS(SUM(Jml)) > ") + SqlCurr(Tolerance) +
        QStringLiteral(") Sums\n"
                       "ORDER BY Sums.JenisTrans, Sums.IdTrans\nLIMIT 21");
    if (!OpenSQL(text))
        return false;
    struct TOff {
        QString Code, Bukti, Cause;
        int Id = 0;
        Currency Selisih;
    };
    QList<TOff> off;
    for (; !Eof(); Next())
        off << TOff{FieldByName(QStringLiteral("JenisTrans")).AsString(), FieldByName(QStringLiteral("BuktiTrans")).AsString(),
                    QString(), FieldByName(QStringLiteral("IdTrans")).AsInteger(),
                    FieldByName(QStringLiteral("Selisih")).AsCurrency()};
    Close();
    if (off.isEmpty())
        return true;
    // The query fetches 21 rows to show 20. The last one merely tells that there are more.
    const bool more = off.size() > 20;
    if (more)
        off.removeLast();
    // Looks for causes kind by kind, because a cause is written against the tables of its kind.
    // Documents whose code belongs to no kind in the list, such as depreciation, stay without a
    // cause.
    for (const TPostingKind& kind : Kinds_) {
        QStringList ids;
        for (const TOff& o : off)
            if (o.Code == kind.Source.Code)
                ids << SqlInt(o.Id);
        for (const TPostingRefusal& cause : kind.Causes) {
            // Stops when every document of the kind has its cause; an empty IN () list would also
            // be a syntax error.
            if (ids.isEmpty())
                break;
            const QString id = kind.Source.IdTrans;
            // Asked by document id without the period or the live condition, since the ids come
            // from rows already posted in this period.
            if (!OpenSQL(QStringLiteral("SELECT ") + id + QStringLiteral(" as Id\nFROM ") + cause.From +
                         QStringLiteral("WHERE ") + id + QStringLiteral(" IN (") + ids.join(QStringLiteral(", ")) +
                         QStringLiteral(")\nGROUP BY ") + id + QStringLiteral("\nHAVING ") + cause.Having))
                return false;
            for (; !Eof(); Next()) {
                const int found = FieldByName(QStringLiteral("Id")).AsInteger();
                // Taken off the list once explained, so that a later cause cannot replace the
                // first that holds.
                ids.removeAll(SqlInt(found));
                for (TOff& o : off)
                    if (o.Code == kind.Source.Code && o.Id == found)
                        o.Cause = cause.Reason;
            }
            Close();
        }
    }
    QStringList lines;
    // One document without a cause is enough to add the general hint to the heading.
    bool unexplained = false;
    for (const TOff& o : off) {
        unexplained = unexplained || o.Cause.isEmpty();
        lines << o.Code + u' ' + o.Bukti + QStringLiteral(": selisih ") + amountText(o.Selisih) +
                     (o.Cause.isEmpty() ? QString() : QStringLiteral("; ") + o.Cause);
    }
    if (more)
        lines << QStringLiteral("...");
    // The clerk is told where the bound is set, should a wider one be the right answer.
    Global->ShowWarning(QStringLiteral("Dokumen berikut tidak seimbang lebih dari batas pembulatan ") +
                        amountText(Tolerance) +
                        (unexplained ? QStringLiteral(" (jurnal tidak seimbang atau akun salah?)") : QString()) +
                        QStringLiteral(". Posting dibatalkan.\nBatas pembulatan diatur pada ") +
                        RoundingToleranceCaption() + QStringLiteral(" di tab Setting jendela Posting.\n") +
                        lines.join(u'\n'));
    return false;
}

// Returns true when every account used in the period stands in the period's copy of the chart. It
// has to run after the last document and depreciation row is written, because it looks at the
// ledger and not at the documents.
bool TRunPosting::checkAccounts(int Periode)
{
    // The accounts the period books to, read from the index, against the period's snapshot:
    // a handful of rows; the documents are read only when one is missing.
    const QString p = SqlInt(Periode);
    // The Hapus test belongs in the join: a deleted account then finds no partner and counts as
    // missing, as does the 0 written for an account that did not resolve. In the WHERE clause it
    // would discard the very rows looked for.
    const QString missing =
        QStringLiteral("SELECT Used.IdMPrk FROM (SELECT DISTINCT IdMPrk FROM qoGLLJurnalHrn "
                       "WHERE Periode = ") +
        p +
        QStringLiteral(") Used\nLEFT OUTER JOIN qoGLMPrk MPrk ON (MPrk.Periode = ") + p +
        QStringLiteral(" AND MPrk.IdMPrk = Used.IdMPrk AND MPrk.Hapus = 0)\n"
                       "WHERE MPrk.IdMPrk IS NULL");
    if (!OpenSQL(missing))
        return false;
    QStringList ids;
    for (; !Eof(); Next())
        ids << SqlInt(FieldByName(QStringLiteral("IdMPrk")).AsInteger());
    Close();
    if (ids.isEmpty())
        return true;
    const QString text =
        QStringLiteral("SELECT LJurnal.JenisTrans, LJurnal.BuktiTrans, LJurnal.OrderBy, "
                       "LJurnal.IdMPrk, LJurnal.Keterangan\nFROM qoGLLJurnalHrn LJurnal\n"
                       "WHERE LJurnal.Periode = ") +
        p + QStringLiteral(" AND LJurnal.IdMPrk IN (") + ids.join(QStringLiteral(", ")) +
        QStringLiteral(")\nORDER BY LJurnal.JenisTrans, LJurnal.IdTrans, LJurnal.OrderBy\nLIMIT 21");
    if (!OpenSQL(text))
        return false;
    // Maps document code and order value to what the account is for, since a ledger row does not
    // say which row kind wrote it. IPY:1 gives the stock account, IPY:2 and IPY:12 the counter
    // account.
    QHash<QString, QString> what;
    const auto name = [&what](const QString& Code, const TPostingRow& Row) {
        // Two row kinds of one order value: the first one names it.
        for (const int order : {Row.OrderPos, Row.OrderNeg})
            if (!what.contains(Code + u':' + QString::number(order)))
                what.insert(Code + u':' + QString::number(order), Row.Missing);
    };
    for (const TPostingKind& kind : Kinds_)
        for (const TPostingRow& row : kind.Rows)
            name(kind.Source.Code, row);
    // Opening balances and depreciation are not among the kinds, so their rows are added by hand
    // under the codes their sources use.
    for (const TPostingRow& row : SaldoAwalRows())
        name(QStringLiteral("GSA"), row);
    for (const TPostingRow& row : PenyusutanRows())
        name(QStringLiteral("TPA"), row);
    QStringList lines;
    for (; !Eof(); Next()) {
        const QString code = FieldByName(QStringLiteral("JenisTrans")).AsString();
        const int account = FieldByName(QStringLiteral("IdMPrk")).AsInteger();
        // Account 0 is reported as not filled in, any other id as absent from the chart. A code
        // and order value without an entry falls back to the plain word for account.
        lines << code + u' ' + FieldByName(QStringLiteral("BuktiTrans")).AsString() + QStringLiteral(": ") +
                     what.value(code + u':' + FieldByName(QStringLiteral("OrderBy")).AsString(),
                                QStringLiteral("akun")) +
                     (account == 0 ? QStringLiteral(" belum diisi")
                                   : QStringLiteral(" (Id ") + QString::number(account) +
                                         QStringLiteral(") tidak ada di daftar akun")) +
                     QStringLiteral(" - ") + FieldByName(QStringLiteral("Keterangan")).AsString();
    }
    Close();
    if (lines.size() > 20) {
        lines.removeLast();
        lines << QStringLiteral("...");
    }
    Global->ShowWarning(QStringLiteral("Akun dokumen berikut tidak ditemukan. Posting dibatalkan.\n") +
                        lines.join(u'\n'));
    return false;
}

// Moves OpeningDate back to the first day of the month of the earliest ledger row, and leaves it
// alone when that is no earlier. In a first period of May 2023 with a document of 17 March 2023,
// it becomes 1 March 2023.
bool TRunPosting::FirstLedgerDate(QDate& OpeningDate)
{
    if (!OpenSQL(QStringLiteral("SELECT MIN(TglTrans) as TglTrans FROM qoGLLJurnalHrn")))
        return false;
    const TqoField first = FieldByName(QStringLiteral("TglTrans"));
    // MIN over an empty ledger still returns one row, holding NULL; the date then stays as it was.
    if (!first.IsNull()) {
        const QDate day = first.AsDate();
        const QDate month(day.year(), day.month(), 1);
        if (month < OpeningDate)
            OpeningDate = month;
    }
    Close();
    return true;
}

// UpdateOpeningDates finds past postings in the log by this code and the two activity texts below.
// If one of them changes, log rows written with the former text are no longer recognised.
QString TRunPosting::LogCode()
{
    return QStringLiteral("GPO");
}

QString TRunPosting::PostedActivity()
{
    return QStringLiteral("Posting");
}

QString TRunPosting::TakenBackActivity()
{
    return QStringLiteral("Batal Posting");
}

bool TRunPosting::UpdateOpeningDates(const QDate& OpeningDate, const QDate& EndDate)
{
    // Every opening row goes to the opening: the windows take a row only while the period is
    // not posted. One an earlier build let in while the period stood posted (dated after it,
    // made in a stretch from a logged posting of the period to its Batal Posting) keeps its
    // own date: the accountant booked it by a journal in its month and the month-end figures
    // counted it there.
    if (!OpenSQL(QStringLiteral("SELECT Activity, Tgl FROM qoSYLogTrans WHERE JenisTrans = ") + SqlStr(LogCode()) +
                 QStringLiteral(" AND IdTrans = 1 ORDER BY Tgl, IdLogTrans")))
        return false;
    // Turns the log into conditions on TglCreate, one for each stretch in which the period stood
    // posted. A posting opens a stretch and the next taking back closes it; a second posting
    // inside an open stretch changes nothing. The end is exclusive, so a row made at the very
    // moment of taking back is outside.
    QStringList stood;
    QDateTime since;
    for (; !Eof(); Next()) {
        const QString activity = FieldByName(QStringLiteral("Activity")).AsString();
        const QDateTime tgl = FieldByName(QStringLiteral("Tgl")).AsDateTime();
        if (activity == PostedActivity() && !since.isValid())
            since = tgl;
        else if (activity == TakenBackActivity() && since.isValid()) {
            stood << QStringLiteral("(TglCreate >= %1 AND TglCreate < %2)").arg(SqlDateTime(since), SqlDateTime(tgl));
            since = QDateTime();
        }
    }
    Close();
    // A posting with no taking back after it leaves its stretch open to the present.
    if (since.isValid())
        stood << QStringLiteral("TglCreate >= ") + SqlDateTime(since);
    for (const auto& t : kOpeningTables) {
        const QString table = QLatin1String(t.table), column = QLatin1String(t.column);
        // The account openings are the period's ledger rows whatever their date.
        const QString condition = stood.isEmpty() || table == QLatin1String("qoGLTSAPrk")
                                      ? QString()
                                      : QStringLiteral("NOT (%1 >= %2 AND (%3))")
                                            .arg(column, SqlDate(EndDate.addDays(1)), stood.join(QStringLiteral(" OR ")));
        if (!UpdateSet(table, column + QStringLiteral(" = ") + SqlDate(OpeningDate), condition))
            return false;
    }
    return true;
}

// Has neither a live condition nor a date column, so all opening rows are read whatever dates the
// range holds. The joins are outer ones, so an opening row whose account has left the chart is
// still posted and then reported by checkAccounts.
TPostingSource TRunPosting::SaldoAwalSource()
{
    TPostingSource s;
    s.Code = QStringLiteral("GSA");
    s.From = QStringLiteral(
        "qoGLTSAPrk TSAPrk\n"
        "LEFT OUTER JOIN qoGLMPrk MPrk ON (TSAPrk.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n"
        "LEFT OUTER JOIN qoGLMJenisPrk MJenisPrk ON (MPrk.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n");
    s.IdTrans = QStringLiteral("TSAPrk.IdMPrk");
    s.BuktiTrans = SqlStr("SALDO AWAL");
    s.TglTrans = QStringLiteral("TSAPrk.TglTSAPrk");
    s.TglCreate = QStringLiteral("TSAPrk.TglUpdate");
    return s;
}

QList<TPostingRow> TRunPosting::SaldoAwalRows()
{
    TPostingRow row;
    row.Account = QStringLiteral("TSAPrk.IdMPrk");
    // The ledger holds debits as positive and credits as negative amounts. Opening amounts of
    // types 1 and 5 keep their sign and the others are turned: 1000 on an account of type 2 is
    // posted as -1000.
    row.Amount = QStringLiteral("IF(MJenisPrk.TipePrk IN (1, 5), TSAPrk.Jml, -TSAPrk.Jml)");
    row.OrderPos = row.OrderNeg = 0;
    row.Keterangan = {Text(QStringLiteral("Saldo Awal ")), Col(QStringLiteral("MPrk.NmMPrk")), Text(QStringLiteral(" ")),
                      Col(QStringLiteral("TSAPrk.Keterangan"))};
    row.Filter = QStringLiteral("TSAPrk.Jml <> 0");
    row.Missing = QStringLiteral("akun saldo awal");
    return {row};
}

// Returns true when the opening balances add up to exactly 0. No tolerance applies, because the
// rounding step leaves opening rows out. The difference stays in OpeningDifference_ after a
// refusal.
bool TRunPosting::checkOpeningBalance()
{
    const TPostingRow row = SaldoAwalRows().first();
    // Each amount is rounded before it is summed, as the insert does, so the test sees the figures
    // that will be written. The empty range is harmless here, as the source has no date column.
    if (!OpenSQL(PostingSourceSQL(SaldoAwalSource(), TPostingRange(),
                                  QStringLiteral("SUM(ROUND(") + row.Amount +
                                      QStringLiteral(", 2)) as Selisih")) +
                 QStringLiteral("AND (") + row.Filter + u')'))
        return false;
    OpeningDifference_ = FieldByName(QStringLiteral("Selisih")).AsCurrency();
    Close();
    if (OpeningDifference_.isZero())
        return true;
    Global->ShowWarning(QStringLiteral("Saldo awal akun tidak seimbang: selisih debit dan kredit ") +
                        amountText(OpeningDifference_) +
                        QStringLiteral(". Posting periode 1 dibatalkan."));
    return false;
}

bool TRunPosting::PostSaldoAwalAkun(int Periode)
{
    return checkOpeningBalance() &&
           postRows(SaldoAwalSource(), SaldoAwalRows(), range(Periode, QDate(), QDate()));
}

// Every asset is its own document, dated at the start of the period's last day. Clock is passed
// in, so all rows of one run share one creation time. The period range is not applied, as there is
// no date column; the acquisition date is tested in Live instead. An asset whose book value has
// reached 0 drops out.
TPostingSource TRunPosting::PenyusutanSource(const QDate& EndDate, const QDateTime& Clock)
{
    TPostingSource s;
    s.Code = QStringLiteral("TPA");
    s.From = QStringLiteral("qoGLMFixedAsset MFixedAsset\n");
    s.IdTrans = QStringLiteral("MFixedAsset.IdMFixedAsset");
    s.BuktiTrans = QStringLiteral("MFixedAsset.KdMFixedAsset");
    s.TglTrans = SqlDateTime(QDateTime(EndDate, QTime(0, 0)));
    s.TglCreate = SqlDateTime(Clock);
    // Deleted or inactive assets are not depreciated; one acquired on the last day is, at
    // whatever time of day.
    s.Live = QStringLiteral("MFixedAsset.Hapus = 0 AND MFixedAsset.Aktif = 1 AND "
                            "MFixedAsset.NilaiBuku > 0 AND ") +
             SqlUpToDay(QStringLiteral("MFixedAsset.TglPerolehan"), EndDate);
    return s;
}

QList<TPostingRow> TRunPosting::PenyusutanRows()
{
    // The last charge is cut to what is left: with a monthly 100000 and a book value of 60000,
    // 60000 is posted. The book value then ends at 0 and not below.
    const QString amount =
        QStringLiteral("LEAST(MFixedAsset.NilaiDepresiasi, MFixedAsset.NilaiBuku)");
    TPostingRow biaya;
    biaya.Account = QStringLiteral("MFixedAsset.IdMPrkBiaya");
    biaya.Amount = amount;
    biaya.OrderPos = biaya.OrderNeg = 1;
    biaya.Keterangan = {Text(QStringLiteral("Biaya Penyusutan ")), Col(QStringLiteral("MFixedAsset.NmMFixedAsset"))};
    biaya.Missing = QStringLiteral("akun biaya penyusutan");
    // The same amount with the opposite sign, so each asset's two rows balance.
    TPostingRow akumulasi = biaya;
    akumulasi.Account = QStringLiteral("MFixedAsset.IdMPrkAkumulasi");
    akumulasi.Sign = -1;
    akumulasi.OrderPos = akumulasi.OrderNeg = 2;
    akumulasi.Keterangan = {Text(QStringLiteral("Akumulasi Penyusutan ")),
                            Col(QStringLiteral("MFixedAsset.NmMFixedAsset"))};
    akumulasi.Missing = QStringLiteral("akun akumulasi penyusutan");
    return {biaya, akumulasi};
}

bool TRunPosting::PostPenyusutan(int Periode, const QDate& EndDate)
{
    return postRows(PenyusutanSource(EndDate, QDateTime::currentDateTime()), PenyusutanRows(),
                    range(Periode, QDate(), EndDate));
}

namespace {

// The register moved by the period's depreciation rows (Direction 1 forward, -1 back).
QString registerUpdate(int Periode, int Direction)
{
    // The order 1 row is the expense row, whose amount is positive. Forward with 100000,
    // accumulated depreciation goes from 300000 to 400000, book value from 900000 to 800000, and
    // the period count rises by one. Backward undoes exactly that. Assets without such a row in
    // the period are not touched.
    const QString sign = Direction > 0 ? QStringLiteral("+") : QStringLiteral("-");
    const QString back = Direction > 0 ? QStringLiteral("-") : QStringLiteral("+");
    return QStringLiteral("UPDATE qoGLMFixedAsset MFixedAsset\n"
                          "JOIN (SELECT IdTrans, Jml FROM qoGLLJurnalHrn WHERE Periode = ") +
           SqlInt(Periode) + QStringLiteral(" AND JenisTrans = ") + SqlStr("TPA") +
           QStringLiteral(" AND OrderBy = 1) TPA ON (TPA.IdTrans = MFixedAsset.IdMFixedAsset)\n"
                          "SET MFixedAsset.PeriodeDepresiasi = MFixedAsset.PeriodeDepresiasi ") +
           sign + QStringLiteral(" 1,\n  MFixedAsset.AkkDepresiasi = MFixedAsset.AkkDepresiasi ") +
           sign + QStringLiteral(" TPA.Jml,\n  MFixedAsset.NilaiBuku = MFixedAsset.NilaiBuku ") +
           back + QStringLiteral(" TPA.Jml");
}

}  // namespace

// Has to follow PostPenyusutan, whose rows it reads. Each call adds the amounts again, so it
// belongs in a run once.
bool TRunPosting::UpdateFixedAssets(int Periode)
{
    return ExecSQL(registerUpdate(Periode, 1));
}

// Works from the ledger rows, so it has to come before they are deleted, and they have to be
// deleted afterwards, or a second call would take the same amounts back twice. In a run it also
// restores the book values from which depreciation is then computed again. Without depreciation
// rows it changes nothing.
bool TRunPosting::ReverseFixedAssets(int Periode)
{
    return ExecSQL(registerUpdate(Periode, -1));
}

namespace {

// The accounts the rounding and the closes book to, with their name in the messages.
const struct {
    const char* item;
    const char* label;
    bool balanceSheet;  // a close account: never an income or expense account
} kSettingAccounts[] = {{"IdMPrkPembulatan", "Pembulatan", false},
                        {"IdMPrkLabaBulanBerjalan", "Laba Bulan Berjalan", true},
                        {"IdMPrkLabaDitahan", "Laba Ditahan", true},
                        {"IdMPrkModal", "Modal", true}};

const QString kTutupPeriodeBukti = QStringLiteral("TUTUP PERIODE");
const QString kTutupTahunBukti = QStringLiteral("TUTUP TAHUN");

}  // namespace

// Returns an empty string when the account can be used, otherwise the message to show. An item not
// in kSettingAccounts is named by its own key and is not held to the balance sheet rule.
QString TRunPosting::SettingAccountProblem(const QString& Item, int IdMPrk)
{
    QString label = Item;
    bool balanceSheet = false;
    for (const auto& s : kSettingAccounts)
        if (Item == QLatin1String(s.item)) {
            label = QLatin1String(s.label);
            balanceSheet = s.balanceSheet;
        }
    if (IdMPrk == 0)
        return QStringLiteral("Setting akun ") + label + QStringLiteral(" belum diisi.");
    // Looks in period 0, the current chart, as the period's copy does not exist yet when Run asks.
    // A query that fails is returned as a problem too, so an account that could not be checked
    // does not pass.
    if (!OpenSQL(QStringLiteral("SELECT MPrk.KdMPrk, MPrk.NmMPrk, MJenisPrk.TipePrk FROM qoGLMPrk MPrk\n"
                                "LEFT OUTER JOIN qoGLMJenisPrk MJenisPrk ON (MJenisPrk.IdMJenisPrk = "
                                "MPrk.IdMJenisPrk)\nWHERE MPrk.Periode = 0 AND MPrk.Hapus = 0 AND "
                                "MPrk.IdMPrk = ") +
                 SqlInt(IdMPrk)))
        return QStringLiteral("Setting akun ") + label + QStringLiteral(" tidak dapat diperiksa.");
    if (Eof()) {
        Close();
        return QStringLiteral("Setting akun ") + label + QStringLiteral(" (Id ") +
               QString::number(IdMPrk) + QStringLiteral(") tidak ada di daftar akun.");
    }
    const QString name = FieldByName(QStringLiteral("NmMPrk")).AsString() + QStringLiteral(" (") +
                         FieldByName(QStringLiteral("KdMPrk")).AsString() + u')';
    const int tipe = FieldByName(QStringLiteral("TipePrk")).AsInteger();
    Close();
    // A close account of income or expense would be emptied by the close it receives.
    if (balanceSheet && (tipe == 4 || tipe == 5))
        return QStringLiteral("Akun ") + name + QStringLiteral(" adalah akun ") +
               (tipe == 4 ? QStringLiteral("pendapatan") : QStringLiteral("biaya")) +
               QStringLiteral(" dan tidak dapat dipakai sebagai akun ") + label +
               QStringLiteral(": akun penutupan harus akun neraca.");
    return QString();
}

// Gathers the problems of all the accounts before warning, so the user can put them right in one
// go.
bool TRunPosting::checkSettingAccounts()
{
    QStringList problems;
    for (const auto& s : kSettingAccounts) {
        const QString item = QLatin1String(s.item);
        const QString problem = SettingAccountProblem(item, Global->SettingInfo->GetValue(item));
        if (!problem.isEmpty())
            problems << problem;
    }
    if (problems.isEmpty())
        return true;
    Global->ShowWarning(problems.join(u'\n') + QStringLiteral("\nPeriode tidak dapat diposting."));
    return false;
}

// A value of 0 counts as not set and gives one cent, so the tolerance cannot be switched off by
// entering 0.
int TRunPosting::RoundingToleranceCents()
{
    const int cents = Global->SettingInfo->GetValue(RoundingToleranceItem());
    return cents == 0 ? 1 : cents;
}

// Cents to currency: a setting of 5 gives 0.05.
Currency TRunPosting::RoundingTolerance()
{
    return Currency::fromUnits(RoundingToleranceCents()) / 100;
}

// The same name stands as a literal in the locking query of Run. Both have to change together, or
// the tolerance is no longer held fixed during a run.
QString TRunPosting::RoundingToleranceItem()
{
    return QStringLiteral("ToleransiPembulatanSen");
}

// Also quoted in the warning of checkBalanced, to lead the user to the field.
QString TRunPosting::RoundingToleranceCaption()
{
    return QStringLiteral("Toleransi Pembulatan (sen)");
}

// The check has to come first: the insert evens out a difference of any size, and afterwards no
// document would show as out of balance.
bool TRunPosting::PostPembulatan(int Periode)
{
    return checkBalanced(Periode, RoundingTolerance()) && ExecSQL(PembulatanSQL(Periode));
}

QString TRunPosting::PembulatanSQL(int Periode)
{
    const QString p = SqlInt(Periode);
    return QStringLiteral("INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, "
                          "BuktiTrans, TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan)\n"
                          "SELECT ") +
           p + QStringLiteral(", ") + SqlInt(Global->SettingInfo->GetIdMPrkPembulatan()) +
           QStringLiteral(", JenisTrans, IdTrans, 0, MAX(BuktiTrans), MAX(TglTrans), MAX(TglCreate), 9, "
                          "-SUM(Jml), ") +
           SqlInt(DefaultCurrencyId) + QStringLiteral(", 1, ") + SqlStr("Pembulatan") +
           QStringLiteral("\nFROM qoGLLJurnalHrn WHERE Periode = ") + p +
           QStringLiteral(" AND JenisTrans <> ") + SqlStr("GSA") +
           QStringLiteral("\nGROUP BY JenisTrans, IdTrans HAVING SUM(Jml) <> 0");
}

// From has to supply Jml under the alias LJurnal. A SUM without grouping returns exactly one row,
// so the end of the result is not tested.
bool TRunPosting::sumOf(const QString& From, Currency& Amount)
{
    if (!OpenSQL(QStringLiteral("SELECT SUM(LJurnal.Jml) as Total\n") + From))
        return false;
    Amount = FieldByName(QStringLiteral("Total")).AsCurrency();
    Close();
    return true;
}

namespace {

// The income and expense accounts of the period, by the period's own chart, each with the sum
// of its rows (and Where on them) as LJurnal.Jml: summed per account first, then joined to the
// chart a row each, where joining every row read the chart for each of them.
QString incomeExpense(int Periode, const QString& Where = QString())
{
    // Where is added straight after the period condition, so it has to begin with a space and AND.
    // Types 4 and 5 are income and expense, and the inner joins drop every other account.
    const QString p = SqlInt(Periode);
    return QStringLiteral("FROM (SELECT LJurnal.IdMPrk, SUM(LJurnal.Jml) as Jml FROM qoGLLJurnalHrn LJurnal "
                          "WHERE LJurnal.Periode = ") +
           p + Where +
           QStringLiteral(" GROUP BY LJurnal.IdMPrk) LJurnal\nJOIN qoGLMPrk MPrk ON (MPrk.Periode = ") + p +
           QStringLiteral(" AND MPrk.IdMPrk = LJurnal.IdMPrk)\nJOIN qoGLMJenisPrk MJenisPrk ON (MJenisPrk.IdMJenisPrk = "
                          "MPrk.IdMJenisPrk)\nWHERE MJenisPrk.TipePrk IN (4, 5)");
}

// A later period's rows never count in an earlier period's close, should it be run again.
QString accountUpTo(int IdMPrk, int Periode)
{
    return QStringLiteral("FROM qoGLLJurnalHrn LJurnal\nWHERE LJurnal.IdMPrk = ") + SqlInt(IdMPrk) +
           QStringLiteral(" AND LJurnal.Periode <= ") + SqlInt(Periode);
}

}  // namespace

// The closing rows are left out because they cancel the accounts: counted in, a closed month would
// come to 0. Income is negative, so income of -1000 and expense of 700 give -300, which is a
// profit.
bool TRunPosting::ProfitLossOfPeriode(int Periode, Currency& Amount)
{
    return sumOf(incomeExpense(Periode, QStringLiteral(" AND LJurnal.JenisTrans NOT IN (") + SqlStr("TTB") +
                                            QStringLiteral(", ") + SqlStr("TTH") + u')'),
                 Amount);
}

bool TRunPosting::CurrentEarningsBalance(int Periode, Currency& Amount)
{
    return sumOf(accountUpTo(Global->SettingInfo->GetIdMPrkLabaBulanBerjalan(), Periode), Amount);
}

bool TRunPosting::RetainedEarningsBalance(int Periode, Currency& Amount)
{
    return sumOf(accountUpTo(Global->SettingInfo->GetIdMPrkLabaDitahan(), Periode), Amount);
}

// Writes one closing row, under document and line id 0. The time comes from Clock_, which
// TutupPeriode sets, so TutupTahun relies on having been preceded by it in the same run.
bool TRunPosting::closeRow(int Periode, int IdMPrk, const QString& JenisTrans, const QDate& EndDate,
                           int OrderBy, Currency Jml, const QString& Keterangan)
{
    return DBLJurnalHrn->InsertRow(Periode, IdMPrk, JenisTrans, 0, 0,
                                   JenisTrans == QLatin1String("TTB") ? kTutupPeriodeBukti : kTutupTahunBukti,
                                   QDateTime(EndDate, QTime(0, 0)), Clock_, OrderBy, Jml,
                                   DefaultCurrencyId, BaseRate, Keterangan);
}

// First moves what current earnings still hold to retained earnings, then empties the income and
// expense accounts, then books the month's result to current earnings. With -500 held over, income
// -1000 and expense 700, the rows are 500 and -500, then 1000 and -700, then -300, which add up to
// 0.
bool TRunPosting::TutupPeriode(int Periode, const QDate& EndDate)
{
    Clock_ = QDateTime::currentDateTime();
    const QString ttb = QStringLiteral("TTB");
    const QString month = DateText(EndDate, QStringLiteral("MMMM yyyy"));
    const int berjalan = Global->SettingInfo->GetIdMPrkLabaBulanBerjalan();
    Currency earlier, result;
    // The balance is read before this month's result is booked; read afterwards, it would carry
    // the new result on to retained earnings as well.
    if (!CurrentEarningsBalance(Periode, earlier) ||
        !closeRow(Periode, berjalan, ttb, EndDate, 1, -earlier,
                  QStringLiteral("Dipindahkan ke Laba/Rugi Ditahan")) ||
        !closeRow(Periode, Global->SettingInfo->GetIdMPrkLabaDitahan(), ttb, EndDate, 2, earlier,
                  QStringLiteral("Pindahan dari Laba/Rugi Berjalan periode ") + month))
        return false;
    if (!ExecSQL(TutupPeriodeSQL(Periode, EndDate, Clock_)))
        return false;
    // Can be computed after the accounts have been emptied, because the closing rows are not
    // counted.
    return ProfitLossOfPeriode(Periode, result) &&
           closeRow(Periode, berjalan, ttb, EndDate, 5, result,
                    QStringLiteral("Laba/Rugi periode ") + month);
}

// Writes one row per income or expense account with its negated sum, at order 3 for income and 4
// for expense. The inner query has summed per account already, so MAX and SUM here work on a
// single row each and merely satisfy the grouping.
QString TRunPosting::TutupPeriodeSQL(int Periode, const QDate& EndDate, const QDateTime& Clock) const
{
    return QStringLiteral("INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, "
                          "BuktiTrans, TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan)\n"
                          "SELECT ") +
           SqlInt(Periode) + QStringLiteral(", LJurnal.IdMPrk, ") + SqlStr("TTB") +
           QStringLiteral(", 0, 0, ") + SqlStr(kTutupPeriodeBukti) + QStringLiteral(", ") +
           SqlDateTime(QDateTime(EndDate, QTime(0, 0))) + QStringLiteral(", ") + SqlDateTime(Clock) +
           QStringLiteral(", IF(MAX(MJenisPrk.TipePrk) = 4, 3, 4), -SUM(LJurnal.Jml), ") +
           SqlInt(DefaultCurrencyId) + QStringLiteral(", 1, CONCAT(") + SqlStr("Penyesuaian ") +
           QStringLiteral(", MAX(MPrk.NmMPrk))\n") + incomeExpense(Periode) +
           QStringLiteral("\nGROUP BY LJurnal.IdMPrk");
}

// Empties retained earnings into the capital account, in December only. It runs after
// TutupPeriode, so the balance includes what that has just moved there: -1200 gives a row of 1200
// on retained earnings and -1200 on capital.
bool TRunPosting::TutupTahun(int Periode, const QDate& EndDate)
{
    const QString tth = QStringLiteral("TTH");
    Currency retained;
    return RetainedEarningsBalance(Periode, retained) &&
           closeRow(Periode, Global->SettingInfo->GetIdMPrkLabaDitahan(), tth, EndDate, 1, -retained,
                    QStringLiteral("Dipindahkan ke Modal")) &&
           closeRow(Periode, Global->SettingInfo->GetIdMPrkModal(), tth, EndDate, 2, retained,
                    QStringLiteral("Laba/Rugi Tahun ") + EndDate.toString(QStringLiteral("yyyy")));
}

// Takes the last period back: asks what it needs to ask first, then does all the work in one
// transaction. Returns false when a later period exists, when the user declines, or when a step
// fails.
bool TRunPosting::Undo(const TPosting& Posting, const std::function<bool()>& InTransaction)
{
    const int p = Posting.Periode;
    // Only the last period goes back: a later one's closes were built on this one's.
    if (!OpenSQL(QStringLiteral("SELECT GREATEST(COALESCE((SELECT MAX(Periode) FROM qoGLLJurnalHrn), 0), "
                                "COALESCE((SELECT MAX(Periode) FROM qoGLMPrk), 0)) as Terakhir, "
                                "EXISTS (SELECT 1 FROM qoGLMPrk WHERE Periode = ") +
                 SqlInt(p) + QStringLiteral(") as AdaSalinan")))
        return false;
    const int last = FieldByName(QStringLiteral("Terakhir")).AsInteger();
    // Taken back already (a retried undo): no chart to compare, nothing to ask.
    const bool snapshot = FieldByName(QStringLiteral("AdaSalinan")).AsInteger() != 0;
    Close();
    if (last > p) {
        Global->ShowWarning(QStringLiteral("Periode ") + QString::number(p) +
                            QStringLiteral(" bukan periode terakhir yang diposting. Batalkan periode ") +
                            QString::number(last) + QStringLiteral(" lebih dulu."));
        return false;
    }
    bool restore = false;
    QString changed;
    if (snapshot && DBMPrk->ChangedAccounts(p, changed)) {
        if (Global->Confirm(QStringLiteral("Nomor perkiraan ") + changed + QStringLiteral(" periode ") +
                            DateText(Posting.Tgl.date(), QStringLiteral("MMM yyyy")) +
                            QStringLiteral(" tidak sama dengan periode saat ini. Dilanjutkan ?")) !=
            TqoDialogService::Yes)
            return false;
        // Yes keeps the chart as it is now; any other answer brings back the one saved with the
        // period.
        restore = Global->Confirm(QStringLiteral("Gunakan Nomor Perkiraan dari periode saat ini ?")) !=
                  TqoDialogService::Yes;
    }
    // Opened after the questions, so that no locks are held while a dialog waits for an answer.
    TqoTransaction t(Global->Connection);
    // restoreChart reads the period's copy of the chart and ReverseFixedAssets reads its
    // depreciation rows, so both have to come before the two ClearPeriode calls that remove them.
    return t.Started() && (!restore || restoreChart(p)) && ReverseFixedAssets(p) &&
           DBMPrk->ClearPeriode(p) && DBLJurnalHrn->ClearPeriode(p) && ClearClosings(p) &&
           (!InTransaction || InTransaction()) && t.Commit();
}

// Removes the period's marks and its rows in every table the writers name. Used by Undo, and by
// WriteClosings before it writes anew.
bool TRunPosting::ClearClosings(int Periode)
{
    if (!ExecSQL(QStringLiteral("DELETE FROM ") + TDBPosting::ClosingMarkTable() +
                 QStringLiteral(" WHERE Periode = ") + SqlInt(Periode)))
        return false;
    for (const TClosingWriter& w : Writers)
        for (const QString& table : w.Tables)
            if (!ExecSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Periode = ") +
                         SqlInt(Periode)))
                return false;
    return true;
}

// Clearing first lets a period be run again without doubling its figures. Each mark is inserted
// after its writer has succeeded, so a mark tells that those figures are in place.
bool TRunPosting::WriteClosings(int Periode, const QDate& EndDate)
{
    if (!ClearClosings(Periode))
        return false;
    for (const TClosingWriter& w : Writers)
        if (!w.Write(Global, *this, Periode, EndDate) ||
            !ExecSQL(QStringLiteral("INSERT INTO ") + TDBPosting::ClosingMarkTable() +
                     QStringLiteral(" (Periode, Nama) VALUES (") + SqlInt(Periode) + QStringLiteral(", ") +
                     SqlStr(w.Caption) + u')'))
            return false;
    return true;
}

// Brings the current chart, period 0, back to the copy saved with the period. If the copy holds A
// and B and the current chart holds a renamed A and a new C, then A gets its old name, B comes
// back, and C is deleted or, when in use, set inactive.
bool TRunPosting::restoreChart(int Periode)
{
    const QString p = SqlInt(Periode);
    // Accounts added since the period: removed, unless something books to them; then they
    // stay, inactive, and the user is told which.
    if (!OpenSQL(QStringLiteral("SELECT L.IdMPrk, L.KdMPrk, L.NmMPrk FROM qoGLMPrk L\n"
                                "LEFT OUTER JOIN qoGLMPrk S ON (S.Periode = ") +
                 p + QStringLiteral(" AND S.IdMPrk = L.IdMPrk)\nWHERE L.Periode = 0 AND L.Hapus = 0 AND "
                                    "S.IdMPrk IS NULL ORDER BY L.KdMPrk")))
        return false;
    struct Added {
        int Id;
        QString Name;
    };
    // Read into a list first, because the query has to be closed before the checks and changes
    // that follow.
    QList<Added> added;
    for (; !Eof(); Next())
        added.append({FieldByName(QStringLiteral("IdMPrk")).AsInteger(),
                      FieldByName(QStringLiteral("NmMPrk")).AsString() + QStringLiteral(" (") +
                          FieldByName(QStringLiteral("KdMPrk")).AsString() + u')'});
    Close();
    QStringList kept, removed;
    for (const Added& a : added) {
        QString message;
        if (DBMPrk->CheckInUse(a.Id, a.Name, message))
            kept << a.Name + QStringLiteral(": ") + message;
        else
            removed << SqlInt(a.Id);
    }
    // The accounts that were added and not marked for removal, as a list for SQL. The texts in
    // kept are for the message and carry no id.
    const QString keptIds = [&] {
        QStringList ids;
        for (const Added& a : added)
            if (!removed.contains(SqlInt(a.Id)))
                ids << SqlInt(a.Id);
        return ids.join(QStringLiteral(", "));
    }();
    // An empty IN () list is a syntax error, so both deletes are skipped when nothing is to be
    // removed. Opening rows of amount 0 go together with their account.
    if (!removed.isEmpty() &&
        (!ExecSQL(QStringLiteral("DELETE FROM qoGLTSAPrk WHERE Jml = 0 AND IdMPrk IN (") +
                  removed.join(QStringLiteral(", ")) + u')') ||
         !ExecSQL(QStringLiteral("DELETE FROM qoGLMPrk WHERE Periode = 0 AND IdMPrk IN (") +
                  removed.join(QStringLiteral(", ")) + u')')))
        return false;
    // These accounts are not in the saved copy, so the delete and insert that follow pass them by
    // and they stay inactive.
    if (!keptIds.isEmpty() &&
        !ExecSQL(QStringLiteral("UPDATE qoGLMPrk SET Aktif = 0 WHERE Periode = 0 AND IdMPrk IN (") +
                 keptIds + u')'))
        return false;
    // The accounts of the period get their code, name, note and flags back.
    if (!ExecSQL(QStringLiteral("DELETE L FROM qoGLMPrk L JOIN qoGLMPrk S ON (S.Periode = ") + p +
                 QStringLiteral(" AND S.IdMPrk = L.IdMPrk) WHERE L.Periode = 0")) ||
        !ExecSQL(QStringLiteral("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, "
                                "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, Aktif, Hapus, "
                                "Keterangan)\nSELECT 0, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, "
                                "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, Aktif, Hapus, "
                                "Keterangan FROM qoGLMPrk WHERE Periode = ") +
                 p))
        return false;
    if (!kept.isEmpty())
        Global->ShowInfo(QStringLiteral("Akun berikut masih dipakai sehingga tidak dihapus, "
                                        "hanya dinonaktifkan:\n") +
                         kept.join(u'\n'));
    return true;
}
