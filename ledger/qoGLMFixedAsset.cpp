/*
 * Reads and writes the fixed-asset rows and guards them against the posting run. One SELECT serves
 * both BuildListSql and SelectSql. A save passes through WriteRow, which asks HeldByRun first,
 * gives a new asset its starting values and then lets the base class write the row. CheckPosted
 * and HeldByRun answer true, which callers treat as a refusal, when their query cannot run.
 */
#include "ledger/qoGLMFixedAsset.h"

#include <QDate>
#include <QStringList>

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kTable = QStringLiteral("qoGLMFixedAsset");

QString listSql()
{
    // Periode = 0 picks the live chart's row of each account. The outer joins keep an asset whose
    // account is not found: its code and name come out empty and the joined text as ' - '.
    return QStringLiteral(
        "SELECT MFixedAsset.*\n"
        ", Coalesce(MPrkBiaya.KdMPrk, '') as KdMPrkBiaya, Coalesce(MPrkBiaya.NmMPrk, '') as "
        "NmMPrkBiaya\n"
        ", CONCAT(Coalesce(MPrkBiaya.KdMPrk, ''), ' - ', Coalesce(MPrkBiaya.NmMPrk, '')) as "
        "KdNmMPrkBiaya\n"
        ", Coalesce(MPrkAkumulasi.KdMPrk, '') as KdMPrkAkumulasi, "
        "Coalesce(MPrkAkumulasi.NmMPrk, '') as NmMPrkAkumulasi\n"
        ", CONCAT(Coalesce(MPrkAkumulasi.KdMPrk, ''), ' - ', Coalesce(MPrkAkumulasi.NmMPrk, '')) "
        "as KdNmMPrkAkumulasi\n"
        "FROM qoGLMFixedAsset MFixedAsset\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkBiaya ON (MFixedAsset.IdMPrkBiaya = MPrkBiaya.IdMPrk AND "
        "MPrkBiaya.Periode = 0)\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkAkumulasi ON (MFixedAsset.IdMPrkAkumulasi = "
        "MPrkAkumulasi.IdMPrk AND MPrkAkumulasi.Periode = 0)\n"
        "WHERE MFixedAsset.Hapus = 0");
}

}  // namespace


TDBMFixedAsset::TDBMFixedAsset(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "MFixedAsset", .IdField = "IdMFixedAsset",
                  .KodeField = "KdMFixedAsset", .NamaField = "NmMFixedAsset", .Noun = "asset",
                  .KodeCaption = "Kode Asset"},
                 &TMFixedAsset::IdMFixedAsset, &TMFixedAsset::KdMFixedAsset, &TMFixedAsset::NmMFixedAsset)
{
}

void TDBMFixedAsset::BuildListSql(QString& SQL)
{
    SQL = listSql();
}

QString TDBMFixedAsset::SelectSql() const
{
    return listSql();
}

QList<TqoColumn<TMFixedAsset>> TDBMFixedAsset::Columns() const
{
    using R = TMFixedAsset;
    // The book value follows the price on the stored accumulation (in an insert, the
    // accumulation the same statement has just written).
    TqoColumn<R> nilaiBuku = Col(QStringLiteral("NilaiBuku"), &R::NilaiBuku);
    // Writes an expression, not the record's book value: a price of 1200 over a stored
    // accumulation of 300 gives 900, even if the record carries something else.
    nilaiBuku.Write = [](const R& r) {
        return SqlCurr(r.HargaPerolehan) + QStringLiteral(" - AkkDepresiasi");
    };
    // nilaiBuku has to stay behind AkkDepresiasi in this list, because its expression reads that
    // column and an insert relies on it having been written already.
    return MasterColumns() << Day(QStringLiteral("TglPerolehan"), &R::TglPerolehan)
                           << Col(QStringLiteral("HargaPerolehan"), &R::HargaPerolehan)
                           << Col(QStringLiteral("UmurEkonomis"), &R::UmurEkonomis)
                           << Col(QStringLiteral("NilaiDepresiasi"), &R::NilaiDepresiasi)
                           << Kept(Col(QStringLiteral("PeriodeDepresiasi"), &R::PeriodeDepresiasi))
                           << Kept(Col(QStringLiteral("AkkDepresiasi"), &R::AkkDepresiasi))
                           << nilaiBuku << Col(QStringLiteral("IdMPrkBiaya"), &R::IdMPrkBiaya)
                           << Col(QStringLiteral("IdMPrkAkumulasi"), &R::IdMPrkAkumulasi);
}

bool TDBMFixedAsset::WriteRow(TMFixedAsset& A, int Mode, QString& Message)
{
    // By its stored and its new date.
    if (HeldByRun(Mode == 1 ? 0 : A.IdMFixedAsset, A.TglPerolehan.date(), Message))
        return false;
    // Only the posting run depreciates: whatever the record carries (a Save As copy carries
    // its source's values), the new asset starts undepreciated.
    if (Mode == 1) {
        // Set before the base call so that the insert takes these values. They also replace what
        // the caller's record held, so it matches the new row.
        A.PeriodeDepresiasi = 0;
        A.AkkDepresiasi = Currency();
        A.NilaiBuku = A.HargaPerolehan;
    }
    return TqoTableOf::WriteRow(A, Mode, Message);
}

bool TDBMFixedAsset::CheckPosted(int IdMFixedAsset, const QString& Text, QString& Message)
{
    Message.clear();
    if (!OpenSQL(QStringLiteral("Select IdMFixedAsset, PeriodeDepresiasi from qoGLMFixedAsset "
                                "where (Hapus = 0) and (IdMFixedAsset = ") +
                 SqlInt(IdMFixedAsset) + u')'))
        return true;
    bool posted = false;
    if (!Eof()) {
        // The text is set for every asset found, also an undepreciated one, so callers must go by
        // the return value and not by whether Message is empty.
        Message = QStringLiteral("Asset ") + Text + QStringLiteral(" sudah pernah diposting.");
        posted = FieldByName(QStringLiteral("PeriodeDepresiasi")).AsInteger() != 0;
    }
    Close();
    return posted;
}

bool TDBMFixedAsset::HeldByRun(int IdMFixedAsset, const QDate& Tgl, QString& Message)
{
    // A running posting depreciates every asset acquired before its period's end: such an
    // asset waits until the run is done.
    Message.clear();
    QDate tgl = Tgl;
    if (IdMFixedAsset != 0) {
        if (!OpenSQL(QStringLiteral("Select TglPerolehan from qoGLMFixedAsset where IdMFixedAsset = ") +
                     SqlInt(IdMFixedAsset)))
            return true;
        if (!Eof()) {
            const QDate stored = FieldByName(QStringLiteral("TglPerolehan")).AsDate();
            // The earlier date decides: with 5 March stored and 20 April typed, 5 March is tested,
            // so moving the date forward does not free an asset the run is working on. Without a
            // valid Tgl the stored date stands alone.
            tgl = tgl.isValid() ? qMin(tgl, stored) : stored;
        }
        Close();
    }
    // With no valid date from either side there is nothing to compare with the period, and the
    // asset counts as free.
    return tgl.isValid() && !Global->DBPosting->StillOpen(tgl, QString(), Message);
}

bool TDBMFixedAsset::CheckAmounts(const TMFixedAsset& A, QString& Message)
{
    // The order matters: the first failed check supplies the message, and the entry window picks
    // the field to focus by going through price, life and monthly amount in the same order.
    const struct {
        bool ok;
        const char* name;
    } checks[] = {{A.HargaPerolehan > Currency(), "Harga Perolehan"},
                  {A.UmurEkonomis > 0, "Umur Ekonomis"},
                  {A.NilaiDepresiasi > Currency(), "Nilai Depresiasi"}};
    for (const auto& c : checks)
        if (!c.ok) {
            Message = QString::fromLatin1(c.name) + QStringLiteral(" harus lebih besar dari 0.");
            return false;
        }
    Message.clear();
    return true;
}
