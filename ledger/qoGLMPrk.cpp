/*
 * Keeps the chart of accounts in one table, where Periode 0 is the live chart and other numbers
 * hold copies with the same ids. Saving a new account also inserts its opening-balance row, and
 * CheckInUse looks at booked opening balances before it turns to the usage rules that InUse
 * builds. CopyPeriode and ClearPeriode fill and empty a period's copy, and ChangedAccounts
 * compares one with the live chart. SubledgerAccounts reports which accounts other masters hold as
 * their own. The methods that read rows open a statement, walk it to Eof and close it before going
 * on.
 */
#include "ledger/qoGLMPrk.h"

#include <iterator>

#include <QStringList>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMJenisPrk.h"
#include "ledger/qoGLTSAPrk.h"

namespace {
const QString kTable = QStringLiteral("qoGLMPrk");
// Every column after Periode, in table order: the period copy names them all.
const QString kCopyColumns = QStringLiteral(
    "IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, "
    "Aktif, Hapus, Keterangan");

// Arg is passed as UTF-8 because asprintf reads %s that way. The temporary byte array lives until
// the whole expression ends, so its pointer stays valid during the call.
QString msg(const char* Format, const QString& Arg)
{
    return QString::asprintf(Format, Arg.toUtf8().constData());
}

// Turns the items into the inside of an SQL IN (...): two items become two literals with a comma
// between them. An empty list gives empty text, which MySQL does not accept within IN ().
QString inList(const QStringList& Items)
{
    QStringList quoted;
    for (const QString& item : Items)
        quoted << SqlStr(item);
    return quoted.join(QStringLiteral(", "));
}

// Setting items whose value is an account id; they replace %2 in the statements of kUses. A new
// posting-account setting has to be added here for the accounts it names to count as used.
const QStringList kPostingAccounts{
    QStringLiteral("IdMPrkModal"),          QStringLiteral("IdMPrkLabaDitahan"),
    QStringLiteral("IdMPrkLabaBulanBerjalan"), QStringLiteral("IdMPrkSelisihKurs"),
    QStringLiteral("IdMPrkPembulatan"),     QStringLiteral("IdMPrkPenjualan"),
    QStringLiteral("IdMPrkReturPenjualan"), QStringLiteral("IdMPrkDiskonPenjualan"),
    QStringLiteral("IdMPrkHPPPenjualan"),   QStringLiteral("IdMPrkPendapatanLain"),
    QStringLiteral("IdMPrkKoreksiPersediaan"), QStringLiteral("IdMPrkKoreksiPiutang"),
    QStringLiteral("IdMPrkKoreksiHutang"),  QStringLiteral("IdMPrkPPNPenjualan"),
    QStringLiteral("IdMPrkPPNPembelian")};

// The same for %3. The two lists stay apart so that the warning can tell a posting setting from a
// default setting.
const QStringList kDefaultAccounts{
    QStringLiteral("IdMPrkPersediaanDefault"), QStringLiteral("IdMPrkHPPDefault"),
    QStringLiteral("IdMPrkHutDefault"),        QStringLiteral("IdMPrkDPSupDefault"),
    QStringLiteral("IdMPrkPiutDefault"),       QStringLiteral("IdMPrkDPCustDefault"),
    QStringLiteral("IdMPrkKasDefault"),        QStringLiteral("IdMPrkRekDefault"),
    QStringLiteral("IdMPrkGiroMDefault"),      QStringLiteral("IdMPrkGiroKDefault"),
    QStringLiteral("IdMPrkBiayaPenyusutanDefault"),
    QStringLiteral("IdMPrkAkumulasiPenyusutanDefault")};

// One place that books to an account: its statement (%1 the account id, %2 and %3 the setting
// items) and the message ("%1" the account, "%2" the document number found).
struct TPrkUse {
    const char* Sql;
    const char* Text;
};

// Each statement fetches one row at most, since a single use is enough to keep the account. Where
// the message has a "%2", the selected column is the document number. Statements on masters and
// documents skip softly deleted ones, and for detail lines it is the header's Hapus that counts.
// Rows of qoGLLJurnalHrn and the settings count without such a condition.
const TPrkUse kUses[] = {
    {"Select IdMKategoriBrg from qoINMKategoriBrg where (Hapus = 0) and "
     "((IdMPrkPersediaan = %1) or (IdMPrkHPP = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada master kategori barang."},
    {"Select IdMBrg from qoINMBrg where (Hapus = 0) and "
     "((IdMPrkPersediaan = %1) or (IdMPrkHPP = %1) or (IdMPrkBiaya = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada master barang."},
    {"Select IdMSup from qoAPMSup where (Hapus = 0) and "
     "((IdMPrkHut = %1) or (IdMPrkDP = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada master supplier."},
    {"Select KorHut.BuktiTKorHut from qoAPTKorHut KorHut inner join qoAPTKorHutD KorHutD "
     "on (KorHut.IdTKorHut = KorHutD.IdTKorHut) where (KorHut.Hapus = 0) and "
     "(KorHutD.IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada transaksi CN/DN hutang supplier %2."},
    {"Select IdMCust from qoARMCust where (Hapus = 0) and "
     "((IdMPrkPiut = %1) or (IdMPrkDP = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada master customer."},
    {"Select KorPiut.BuktiTKorPiut from qoARTKorPiut KorPiut inner join qoARTKorPiutD KorPiutD "
     "on (KorPiut.IdTKorPiut = KorPiutD.IdTKorPiut) where (KorPiut.Hapus = 0) and "
     "(KorPiutD.IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada transaksi CN/DN piutang customer %2."},
    {"Select IdMKas from qoKBMKas where (Hapus = 0) and (IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada master kas."},
    {"Select IdMRek from qoKBMRek where (Hapus = 0) and (IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada master rekening bank."},
    {"Select IdMGiroM from qoKBMGiroM where (Hapus = 0) and (IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada master giro masuk."},
    {"Select IdMGiroK from qoKBMGiroK where (Hapus = 0) and (IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada master giro keluar."},
    {"Select TransferD.IdTTransferD from qoKBTTransferD TransferD inner join qoKBTTransfer "
     "Transfer on (TransferD.IdTTransfer = Transfer.IdTTransfer) where (Transfer.Hapus = 0) "
     "and (TransferD.JenisMRef = 'P') and (TransferD.IdMRef = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank."},
    {"Select Jurnal.IdTJurnal from qoGLTJurnal Jurnal inner join qoGLTJurnalD JurnalD "
     "on (Jurnal.IdTJurnal = JurnalD.IdTJurnal) where (Jurnal.Hapus = 0) and "
     "((JurnalD.IdMPrkD = %1) or (JurnalD.IdMPrkK = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada transaksi jurnal memo."},
    {"Select IdMPrk from qoGLLJurnalHrn where (IdMPrk = %1) limit 1",
     "Akun %1 sudah terposting."},
    {"Select Penyesuaian.BuktiTPenyesuaian from qoINTPenyesuaian Penyesuaian inner join "
     "qoINTPenyesuaianD PenyesuaianD on (Penyesuaian.IdTPenyesuaian = "
     "PenyesuaianD.IdTPenyesuaian) where (Penyesuaian.Hapus = 0) and "
     "(PenyesuaianD.IdMPrk = %1) limit 1",
     "Akun %1 sudah pernah digunakan pada transaksi penyesuaian stock %2."},
    {"Select IdMFixedAsset from qoGLMFixedAsset where (Hapus = 0) and "
     "((IdMPrkBiaya = %1) or (IdMPrkAkumulasi = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada master aktiva tetap."},
    {"Select Template.IdMTemplate from qoGLMTemplate Template inner join qoGLMTemplateD "
     "TemplateD on (Template.IdMTemplate = TemplateD.IdMTemplate) where (Template.Hapus = 0) "
     "and ((TemplateD.IdMPrkD = %1) or (TemplateD.IdMPrkK = %1)) limit 1",
     "Akun %1 sudah pernah digunakan pada master template jurnal."},
    {"Select Item from qoSYSettingInfo where (Value = %1) and (Item in (%2)) limit 1",
     "Akun %1 sudah pernah digunakan pada setting akun posting."},
    {"Select Item from qoSYSettingInfo where (Value = %1) and (Item in (%3)) limit 1",
     "Akun %1 sudah pernah digunakan pada setting akun default."},
};
}  // namespace


// Scope names the live chart because the period copies repeat its ids and codes: neither IdMPrk
// nor KdMPrk alone singles out one row of the table.
TDBMPrk::TDBMPrk(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "MPrk", .IdField = "IdMPrk", .KodeField = "KdMPrk",
                  .NamaField = "NmMPrk", .Scope = "Periode = 0", .Noun = "akun",
                  .KodeCaption = "Kode Akun"},
                 &TMPrk::IdMPrk, &TMPrk::KdMPrk, &TMPrk::NmMPrk),
      DBTSAPrk(new TDBTSAPrk(this, Global))
{
}

// The two additional columns, NmMJenisPrk and TipePrkStr, are not columns of qoGLMPrk. They exist
// only in the result of ListSQL, through its join and its CASE, so renaming them there means
// renaming them here.
TFormqoBrowse* TDBMPrk::Browse()
{
    QString list;
    ListSQL(true, list);
    return FBrowse.Get(*this, list,
                       {{QStringLiteral("Jenis"), QStringLiteral("NmMJenisPrk"), 1, 120},
                        {QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), 1, 100}});
}

QList<TqoColumn<TMPrk>> TDBMPrk::Columns() const
{
    using R = TMPrk;
    return MasterColumns() << Kept(Col(QStringLiteral("Periode"), &R::Periode))
                           << Col(QStringLiteral("IdMJenisPrk"), &R::IdMJenisPrk);
}

// The account is written first, and its id and stamps are read from R only afterwards for the
// opening-balance row. An edit ends after the base call, because the balance row was made together
// with the account. If the second insert fails, the method returns false although the account row
// was written, so both need to sit in one transaction.
bool TDBMPrk::WriteRow(TMPrk& R, int Mode, QString& Message)
{
    if (!TqoTableOf::WriteRow(R, Mode, Message))
        return false;
    if (Mode != 1)
        return true;
    TTSAPrk sa;
    sa.IdMPrk = R.IdMPrk;
    CopyStamps(R, sa);
    return DBTSAPrk->InsertRow(sa);
}

// Periode 0 is the live chart itself, so the number given here must be that of a copy.
bool TDBMPrk::ClearPeriode(int Periode)
{
    return DeleteFrom(kTable, QStringLiteral("Periode = ") + SqlInt(Periode));
}

// One INSERT ... SELECT does the copying on the server and replaces only the period number: From 0
// and To 5 insert the live rows again with Periode 5. The same column list serves both halves,
// which keeps target and source in step. Rows already stored under To are not removed here;
// ClearPeriode does that.
bool TDBMPrk::CopyPeriode(int From, int To)
{
    return ExecSQL(QStringLiteral("INSERT INTO qoGLMPrk (Periode, ") + kCopyColumns +
                   QStringLiteral(") SELECT ") + SqlInt(To) + QStringLiteral(", ") +
                   kCopyColumns + QStringLiteral(" FROM qoGLMPrk WHERE Periode = ") +
                   SqlInt(From));
}

bool TDBMPrk::ChangedAccounts(int Periode, QString& List)
{
    List.clear();
    // Both sides are filtered before the left join. With Tujuan's Hapus test in the outer WHERE,
    // accounts without a row in the copy would drop out, and those are the ones "Tujuan.IdMPrk is
    // null" is there to find. An account deleted in the live chart is not listed, since the
    // comparison starts from Asal.
    const QString text =
        QStringLiteral("SELECT Asal.KdMPrk, Asal.NmMPrk\n"
                       "FROM (SELECT * FROM qoGLMPrk WHERE Periode = 0 AND Hapus = 0) Asal\n"
                       "LEFT OUTER JOIN (SELECT * FROM qoGLMPrk WHERE Periode = ") +
        SqlInt(Periode) +
        QStringLiteral(" AND Hapus = 0) Tujuan ON (Asal.IdMPrk = Tujuan.IdMPrk)\n"
                       "WHERE Tujuan.IdMPrk is null\n"
                       "     OR Asal.KdMPrk <> Tujuan.KdMPrk\n"
                       "     OR Asal.NmMPrk <> Tujuan.NmMPrk\n"
                       "     OR Asal.Keterangan <> Tujuan.Keterangan\n"
                       "     OR Asal.Aktif <> Tujuan.Aktif\n");
    // List is already empty at this point, so a failed statement looks to the caller the same as a
    // chart without changes.
    if (!OpenSQL(text))
        return false;
    QStringList entries;
    // An account with code 1-110 and name Kas becomes "Kas (1-110)".
    for (; !Eof(); Next())
        entries << FieldByName(QStringLiteral("NmMPrk")).AsString() + QStringLiteral(" (") +
                       FieldByName(QStringLiteral("KdMPrk")).AsString() + u')';
    Close();
    List = entries.join(QStringLiteral(", "));
    return !entries.isEmpty();
}

// The left join keeps an account whose type row is missing; its TipePrk is then NULL, which
// matches no WHEN, so TipePrkStr is "". The text ends inside the WHERE clause, with or without the
// Aktif condition, so a caller can append further AND conditions, as the account list does.
void TDBMPrk::ListSQL(bool ActiveOnly, QString& Statement)
{
    Statement = QStringLiteral("SELECT MPrk.*, MJenisPrk.KdMJenisPrk, MJenisPrk.NmMJenisPrk, "
                               "MJenisPrk.TipePrk, ") +
                TipePrkCaseSQL(QStringLiteral("MJenisPrk.TipePrk")) +
                QStringLiteral(" AS TipePrkStr\n"
                               "FROM qoGLMPrk MPrk\n"
                               "LEFT OUTER JOIN qoGLMJenisPrk MJenisPrk ON "
                               "(MPrk.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n"
                               "WHERE MPrk.Periode = 0\n"
                               "     AND MPrk.Hapus = 0\n");
    if (ActiveOnly)
        Statement += QStringLiteral("     AND MPrk.Aktif = 1\n");
}

// Only %2 and %3 of the statement are filled in here; %1 stays for the account id. The message is
// passed on untouched, because its "%2" means the document number and not the setting list.
QList<TqoInUse> TDBMPrk::InUse() const
{
    QList<TqoInUse> uses;
    for (const TPrkUse& use : kUses)
        uses << TqoInUse{QString::fromUtf8(use.Sql)
                             .replace(QStringLiteral("%2"), inList(kPostingAccounts))
                             .replace(QStringLiteral("%3"), inList(kDefaultAccounts)),
                         QString::fromUtf8(use.Text)};
    return uses;
}

bool TDBMPrk::CheckInUse(int Id, const QString& Nama, QString& Message)
{
    // An opening balance already booked by a posting keeps its account; so does any the first
    // period's run is booking now, whatever its date ("Periode <month year> sedang diposting.").
    const QDate lock = Global->FirstOpenDate();
    // StillOpen is called for the text it leaves in running. While that stays empty, the lock date
    // alone decides below.
    QString running;
    if (lock.isValid() && Global->DBPosting->Running())
        Global->DBPosting->StillOpen(QDate(), QString(), running);
    // Without a run, only balances dated before the lock date count: with a lock date of 1 March,
    // one of 28 February keeps the account and one of 1 March does not. During a run the date
    // bound is dropped. The Jml <> 0 test in the statement lets the zero row that WriteRow adds
    // pass, or every new account would count as booked.
    const QString booked = running.isEmpty() ? QStringLiteral(" and (TglTSAPrk < ") + SqlDate(lock) + u')' : QString();
    // An invalid lock date ends the test before the statement is run, and it is answered like a
    // failed statement: the account counts as used.
    if (!lock.isValid() ||
        !OpenSQL(QStringLiteral("Select IdTSAPrk from qoGLTSAPrk where (IdMPrk = ") + SqlInt(Id) +
                 QStringLiteral(") and (Jml <> 0)") + booked)) {
        Message = UncheckableText(Nama);
        return true;
    }
    // Eof is read before Close because it speaks of the open result. Closing also comes before the
    // base check at the end, which has statements of its own to run.
    const bool posted = !Eof();
    Close();
    if (posted) {
        Message = running.isEmpty() ? QStringLiteral("Saldo awal akun ") + Nama + QStringLiteral(" sudah diposting.")
                                    : running;
        return true;
    }
    return TqoTableOf::CheckInUse(Id, Nama, Message);
}

bool TDBMPrk::SubledgerAccounts(const QList<int>& Ids, QStringList& Lines)
{
    Lines.clear();
    // No ids would produce "IN ()", which MySQL rejects; nothing to look up is a success with no
    // lines.
    if (Ids.isEmpty())
        return true;
    QStringList ids;
    for (const int id : Ids)
        ids << SqlInt(id);
    // Per kind: the holder's table, its name column, its account column and that column's index,
    // what the account is, the report, and a further condition on the holder H. An item names
    // its own stock account only where it is not its category's, which the category names.
    const struct {
        // An entry's position is sent along as Urut and picks the same entry again when the rows
        // are read, so the order here is also the order of an account's lines. FORCE INDEX fails
        // on an unknown index name, and since the kinds form one statement, an index renamed in
        // the database must be renamed here too. For items, an account equal to that of the live
        // category is left out; without such a category Coalesce gives 0, and the item's own
        // account is reported.
        const char *table, *name, *account, *index, *what, *report, *join, *where;
    } kinds[] = {{"qoKBMKas", "NmMKas", "IdMPrk", "ix_IdMPrk", "kas", "kas", "", ""},
                 {"qoKBMRek", "KdMRek", "IdMPrk", "ix_IdMPrk", "rekening bank", "bank", "", ""},
                 {"qoARMCust", "NmMCust", "IdMPrkPiut", "ix_IdMPrkPiut", "piutang customer", "piutang", "", ""},
                 {"qoARMCust", "NmMCust", "IdMPrkDP", "ix_IdMPrkDP", "DP customer", "DP customer", "", ""},
                 {"qoAPMSup", "NmMSup", "IdMPrkHut", "idx_qoAPMSup_PrkHut", "hutang supplier", "hutang", "", ""},
                 {"qoAPMSup", "NmMSup", "IdMPrkDP", "idx_qoAPMSup_PrkDP", "DP supplier", "DP supplier", "", ""},
                 {"qoINMKategoriBrg", "NmMKategoriBrg", "IdMPrkPersediaan", "ix_qoINMKategoriBrg_PrkPersediaan",
                  "persediaan kategori barang", "stock", "", ""},
                 {"qoINMBrg", "NmMBrg", "IdMPrkPersediaan", "ix_qoINMBrg_PrkPersediaan", "persediaan barang", "stock",
                  " LEFT JOIN qoINMKategoriBrg K ON (K.IdMKategoriBrg = H.IdMKategoriBrg AND K.Hapus = 0)",
                  " AND H.IdMPrkPersediaan <> Coalesce(K.IdMPrkPersediaan, 0)"},
                 {"qoKBMGiroM", "KdMGiroM", "IdMPrk", "ix_IdMPrk", "giro masuk", "giro", "", " AND H.Void = 0"},
                 {"qoKBMGiroK", "KdMGiroK", "IdMPrk", "ix_IdMPrk", "giro keluar", "giro", "", " AND H.Void = 0"}};
    // Each part starts from the lines' accounts and reaches their holders through the account
    // column's index (the optimizer would rather take the index of Hapus, which every live
    // holder matches): only the holders of those accounts are read. A shared account names its
    // first three holders and how many more there are.
    QStringList parts;
    // Grouping gives one row per account and kind. Jumlah counts all the holders, while
    // SUBSTRING_INDEX cuts the sorted name list before its third separator, so A, B, C, D becomes
    // "A, B, C".
    for (size_t k = 0; k < std::size(kinds); ++k)
        parts << QStringLiteral("(SELECT %1 as Urut, A.KdMPrk, A.NmMPrk, COUNT(*) as Jumlah, "
                                "SUBSTRING_INDEX(GROUP_CONCAT(H.%2 ORDER BY H.%2 SEPARATOR ', '), ', ', 3) as Nama\n"
                                "FROM qoGLMPrk A STRAIGHT_JOIN %3 H FORCE INDEX (%4) ON (H.%5 = A.IdMPrk)%6\n"
                                "WHERE A.Periode = 0 AND A.IdMPrk IN (%7) AND H.Hapus = 0%8 GROUP BY A.IdMPrk)")
                     .arg(QString::number(k), QLatin1String(kinds[k].name), QLatin1String(kinds[k].table),
                          QLatin1String(kinds[k].index), QLatin1String(kinds[k].account), QLatin1String(kinds[k].join),
                          ids.join(QStringLiteral(", ")), QLatin1String(kinds[k].where));
    // The parts are in parentheses, so the final ORDER BY sorts the whole union: by account code,
    // then by kind.
    if (!OpenSQL(parts.join(QStringLiteral("\nUNION ALL ")) + QStringLiteral("\nORDER BY KdMPrk, Urut")))
        return false;
    for (; !Eof(); Next()) {
        const auto& kind = kinds[FieldByName(QStringLiteral("Urut")).AsInteger()];
        // Five holders leave 2, giving three names and " dan 2 lainnya"; with three or fewer the
        // result is 0 or negative and the addition is left out.
        const int more = FieldByName(QStringLiteral("Jumlah")).AsInteger() - 3;
        // All six texts go into a single arg call, which replaces the markers in one pass. With
        // chained calls, an account name containing "%3" would itself be taken for a marker.
        Lines << QStringLiteral("Akun %1 %2 adalah akun %3 %4%5; saldo laporan %6 tidak ikut berubah.")
                     .arg(FieldByName(QStringLiteral("KdMPrk")).AsString(), FieldByName(QStringLiteral("NmMPrk")).AsString(),
                          QLatin1String(kind.what), FieldByName(QStringLiteral("Nama")).AsString(),
                          more > 0 ? QStringLiteral(" dan %1 lainnya").arg(more) : QString(), QLatin1String(kind.report));
    }
    Close();
    return true;
}

// The tests run in the order code, name, type and stop at the first failure, so Message and
// FieldName describe one field at a time.
bool TDBMPrk::CheckRecord(const TMPrk& R, int Mode, const QString& KdMJenisPrk,
                          TMJenisPrk& JenisPrk, QString& Message, QString& FieldName)
{
    if (R.KdMPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Kode Akun"));
        FieldName = QStringLiteral("KdMPrk");
        return false;
    }
    // Only a new account is tested for a duplicate code; an edited one would meet its own stored
    // code.
    if (Mode == 1 && KodeExists(R.KdMPrk)) {
        Message = ExistsText(R.KdMPrk);
        FieldName = QStringLiteral("KdMPrk");
        return false;
    }
    if (R.NmMPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Nama Akun"));
        FieldName = QStringLiteral("NmMPrk");
        return false;
    }
    // Set ahead of the two remaining tests because both point at the type's code; it is cleared
    // once they pass.
    FieldName = QStringLiteral("KdMJenisPrk");
    if (KdMJenisPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Jenis Akun"));
        return false;
    }
    // CheckKode accepts an empty code, so the test above is what makes the type obligatory. This
    // call also fills JenisPrk.
    TDBMJenisPrk jenis(this, Global);
    if (!jenis.CheckKode(KdMJenisPrk, JenisPrk, Message))
        return false;
    FieldName.clear();
    return true;
}
