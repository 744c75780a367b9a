/*
 * Keeps general journals and their lines. TDBTJurnal maps the header columns, builds the list
 * statement, offers the checks the entry window makes before a save, and voids, deletes or counts
 * prints together with a log entry. TDBTJurnalD describes the lines, totals them and formats them
 * for storage. The two meet in the balance rule: SumDetail produces the rounded totals that
 * CheckBalance then compares.
 */
#include "ledger/qoGLTJurnal.h"

#include <QStringList>

#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoGLTJurnal");
const QString kLineTable = QStringLiteral("qoGLTJurnalD");
const QString kJenis = QStringLiteral("GTJ");

}  // namespace

const QString TDBTJurnal::AutoBukti = QStringLiteral("<AUTO GENERATE>");



// ---- header ------------------------------------------------------------------------------

TDBTJurnal::TDBTJurnal(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = kTable, .Alias = "TJurnal", .IdField = "IdTJurnal",
                     .KodeField = "BuktiTJurnal", .Noun = "jurnal", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"JR/", "TglTJurnal", "Transaksi Jurnal Umum No. %1 sudah diposting."},
                    &TTJurnal::IdTJurnal, &TTJurnal::BuktiTJurnal)
{
}

QList<TqoColumn<TTJurnal>> TDBTJurnal::Columns() const
{
    using R = TTJurnal;
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTJurnal"), &R::BuktiTJurnal),
                               Col(QStringLiteral("TglTJurnal"), &R::TglTJurnal),
                               Col(QStringLiteral("Total"), &R::Total),
                               Col(QStringLiteral("IdMCurrency"), &R::IdMCurrency),
                               Col(QStringLiteral("Kurs"), &R::Kurs),
                               Col(QStringLiteral("CountEdit"), &R::CountEdit),
                               Kept(Col(QStringLiteral("CountPrint"), &R::CountPrint)),
                               Shown(Col(QStringLiteral("Void"), &R::Void)),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)} +
           Stamps();
}

QString TDBTJurnal::SelectSql() const
{
    QString s;
    // Asks for no void filter, so a voided journal can still be read, and for the currency's code
    // and name.
    BuildListSql(false, true, s);
    return s;
}

void TDBTJurnal::BuildListSql(bool VoidFilter, bool WithCurrency, QString& SQL)
{
    // A journal whose currency is not found stays in the result through the outer join, and
    // Coalesce turns its null code and name into empty texts.
    if (WithCurrency)
        SQL = QStringLiteral(
            "SELECT TJurnal.*\n"
            ", Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency\n"
            ", Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n"
            "FROM qoGLTJurnal TJurnal\n"
            "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TJurnal.IdMCurrency = "
            "MCurrency.IdMCurrency)\n"
            "WHERE TJurnal.Hapus = 0\n");
    else
        SQL = QStringLiteral("SELECT TJurnal.*\n"
                             "FROM qoGLTJurnal TJurnal\n"
                             "WHERE TJurnal.Hapus = 0\n");
    // Works by appending because both statements above end inside their WHERE clause, after a line
    // break.
    if (VoidFilter)
        SQL += QStringLiteral("AND TJurnal.Void = 0\n");
}

// ---- checks of the entry window ----------------------------------------------------------

bool TDBTJurnal::CheckBukti(const QString& Bukti, int Mode, QString& Message)
{
    if (Bukti.trimmed().isEmpty()) {
        Message = QStringLiteral("Field No. Bukti harus diisi.");
        return false;
    }
    // Asked for a new journal alone, since an edited one would find its own number.
    if (Mode == 1 && KodeExists(Bukti)) {
        Message = ExistsText(Bukti);
        return false;
    }
    return true;
}

bool TDBTJurnal::CheckTgl(const QDateTime& TglTJurnal, QString& Message)
{
    // The lock is the first open day, and that day itself is allowed. With a lock of 1 March 2024,
    // a journal of 1 March passes and one of 29 February is refused. The message names the month
    // of the day before the lock, here February 2024. The time of day plays no part.
    const QDate lock = Global->FirstOpenDate();
    if (lock.isValid() && TglTJurnal.date() >= lock)
        return true;
    // A lock date that cannot be read refuses too (its error box has been shown).
    Message = QStringLiteral("Periode ") +
              (lock.isValid() ? DateText(lock.addDays(-1), QStringLiteral("MMMM yyyy"))
                              : QString()) +
              QStringLiteral(" sudah diposting.");
    return false;
}

bool TDBTJurnal::CheckBalance(Currency TotalD, Currency TotalK, QString& Message)
{
    // The comparison is exact, with no tolerance, so the totals should come from SumDetail, which
    // rounds each line as it is stored. Two zero totals count as balanced.
    if (TotalD == TotalK)
        return true;
    Message = QStringLiteral("Total Debit harus sama dengan Total Kredit.");
    return false;
}

// ---- saves -------------------------------------------------------------------------------

bool TDBTJurnal::closeAction(const TTJurnal& J, int IdMUser, QString& Message, bool Delete)
{
    // The steps run in order and stop at the first failure: a posted journal is refused before its
    // flag is set, and the log entry is written only after the flag. Keeping them in one
    // transaction ties the log to the change. CheckPosted returns true to refuse, hence the
    // negation.
    return RunInTransaction(Connection, [&] {
        return !CheckPosted(J.IdTJurnal, J.BuktiTJurnal, Message) &&
               (Delete ? SetHapus(J.IdTJurnal, IdMUser) : SetVoid(J.IdTJurnal, IdMUser)) &&
               Global->LogTrans->AddLog(kJenis, J.IdTJurnal, IdMUser,
                                        Delete ? QStringLiteral("Delete")
                                               : QStringLiteral("Void"));
    });
}

bool TDBTJurnal::VoidJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message)
{
    return closeAction(Jurnal, IdMUser, Message, false);
}

bool TDBTJurnal::DeleteJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message)
{
    return closeAction(Jurnal, IdMUser, Message, true);
}

bool TDBTJurnal::PrintedJurnal(int IdTJurnal, int IdMUser)
{
    // The print counter and its log entry share a transaction, so the count does not move on
    // without a matching log row. There is no posted check: printing leaves the amounts alone.
    return RunInTransaction(Connection, [&] {
        return IncCountPrint(IdTJurnal, 1) &&
               Global->LogTrans->AddLog(kJenis, IdTJurnal, IdMUser, QStringLiteral("Print"));
    });
}

// ---- lines -------------------------------------------------------------------------------

TDBTJurnalD::TDBTJurnalD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, kLineTable, QStringLiteral("IdTJurnalD"),
                  QStringLiteral("IdTJurnal"))
{
}

void TDBTJurnalD::BuildSelectSql(QString& SQL)
{
    // Ends after the joins without a WHERE clause, so the caller adds its own condition and order.
    // IsNew 0 marks the lines as already stored.
    SQL = QStringLiteral("SELECT TJurnalD.*, 0 as IsNew") + PrkLinesColumns() +
          QStringLiteral("\nFROM qoGLTJurnalD TJurnalD\n") + PrkLinesJoins(QStringLiteral("TJurnalD"));
}

void TDBTJurnalD::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTJurnalD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTJurnal"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkD"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkK"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JmlD"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("JmlK"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    // DefinePrkFields adds the code and name fields that PrkLinesColumns selects; the two lists
    // must stay in step.
    DefinePrkFields(L);
}

bool TDBTJurnalD::SumDetail(const TqoMemDataSet& L, Currency& TotalD, Currency& TotalK)
{
    // Each line as it will be stored (two decimals), so a balanced journal stays balanced.
    const int jmlD = L.FieldIndex(QStringLiteral("JmlD"));
    const int jmlK = L.FieldIndex(QStringLiteral("JmlK"));
    TotalD = TotalK = Currency();
    for (int row = 0; row < L.RecordCount(); ++row) {
        // Rounding comes before adding: three lines of 33.333 count as 33.33 each and give 99.99,
        // the sum of the stored amounts, whereas adding first would give 99.999.
        const std::optional<Currency> d = TotalD.plus(RoundCurr(MoneyAt(L, row, jmlD), 2));
        const std::optional<Currency> k = TotalK.plus(RoundCurr(MoneyAt(L, row, jmlK), 2));
        // An empty result means the sum does not fit the currency type. The totals then hold just
        // the lines before this one, so the caller must not use them after false.
        if (!d || !k)
            return false;
        TotalD = *d;
        TotalK = *k;
    }
    return true;
}

QString TDBTJurnalD::LineColumns() const
{
    // The order here must match LineValues below; a new column has to be added to both at the same
    // position.
    return QStringLiteral("IdMPrkD, IdMPrkK, JmlD, JmlK, Keterangan");
}

QString TDBTJurnalD::LineValues(const TqoMemDataSet& L, int Row) const
{
    // Amounts and ids go through the typed helpers, so each value is written in the form its
    // column needs. The names and codes of the accounts are left out, as they are read from the
    // chart by the joins.
    return IntAt(L, Row, QStringLiteral("IdMPrkD")) + QStringLiteral(", ") +
           IntAt(L, Row, QStringLiteral("IdMPrkK")) + QStringLiteral(", ") +
           CurrAt(L, Row, QStringLiteral("JmlD")) + QStringLiteral(", ") +
           CurrAt(L, Row, QStringLiteral("JmlK")) + QStringLiteral(", ") +
           StrAt(L, Row, QStringLiteral("Keterangan"));
}
