/*
 * Stores the opening stock of the items and books it in the stock position and on the stock card.
 * An edit goes through WriteRow, which refuses a posted row by CheckPosted and then runs
 * UnpostStock, the base class's write and PostStock; the first failure stops the chain.
 * BuildListSql makes the joined select, which SelectSql passes on with inactive items included.
 */
#include "inventory/qoINTSABrg.h"

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINLKartuStock.h"
#include "inventory/qoINLPosStock.h"

namespace {
// Marks these bookings in both stock tables. PostStock and UnpostStock must use the same code, or
// the card row would not be found for removal.
const QString kJenisTrans = QStringLiteral("ISA");
}  // namespace

// The rows have no deleted or active flag of their own; BuildListSql reads both from the item.
TDBTSABrg::TDBTSABrg(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoINTSABrg", .Alias = "TSABrg", .IdField = "IdTSABrg",
                  .Noun = "saldo awal barang", .SoftDelete = false, .HasAktif = false},
                 &TTSABrg::IdTSABrg)
{
}

QList<TqoColumn<TTSABrg>> TDBTSABrg::Columns() const
{
    using R = TTSABrg;
    // The item and the date are set when the row is made: an edit changes neither (the
    // posting run moves the date).
    return QList<TqoColumn<R>>{Kept(Col(QStringLiteral("IdMBrg"), &R::IdMBrg)),
                               Kept(Col(QStringLiteral("TglTSABrg"), &R::TglTSABrg)),
                               Col(QStringLiteral("Qty"), &R::Qty),
                               Col(QStringLiteral("HPP"), &R::HPP),
                               Col(QStringLiteral("SubTotal"), &R::SubTotal),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan),
                               Shown(Col(QStringLiteral("KdMBrg"), &R::KdMBrg)),
                               Shown(Col(QStringLiteral("NmMBrg"), &R::NmMBrg))} +
           Stamps();
}

// An item without brand or category still appears, thanks to the outer joins. A row whose item is
// missing drops out, because Hapus is then null and fails the WHERE.
void TDBTSABrg::BuildListSql(bool ActiveOnly, QString& Statement) const
{
    Statement = QStringLiteral(
        "SELECT TSABrg.*, MBrg.KdMBrg, MBrg.NmMBrg, cast(MBrg.TipeBrg as char(500)) as TipeBrgStr, "
        "MBrg.Aktif as AktifMBrg, MStn.KdMStn, MStn.NmMStn, MJenisBrg.KdMJenisBrg, "
        "MJenisBrg.NmMJenisBrg, MKategoriBrg.KdMKategoriBrg, MKategoriBrg.NmMKategoriBrg, "
        "MMerk.KdMMerk, MMerk.NmMMerk\n"
        "FROM qoINTSABrg TSABrg\n"
        "LEFT OUTER JOIN qoINMBrg MBrg ON (TSABrg.IdMBrg = MBrg.IdMBrg)\n"
        "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n"
        "LEFT OUTER JOIN qoINMJenisBrg MJenisBrg ON (MBrg.IdMJenisBrg = MJenisBrg.IdMJenisBrg)\n"
        "LEFT OUTER JOIN qoINMKategoriBrg MKategoriBrg ON "
        "(MBrg.IdMKategoriBrg = MKategoriBrg.IdMKategoriBrg)\n"
        "LEFT OUTER JOIN qoINMMerk MMerk ON (MBrg.IdMMerk = MMerk.IdMMerk)\n"
        "WHERE MBrg.Hapus = 0\n");
    if (ActiveOnly)
        Statement += QStringLiteral("   AND MBrg.Aktif = 1\n");
}

QString TDBTSABrg::SelectSql() const
{
    QString statement;
    BuildListSql(false, statement);
    return statement;
}

bool TDBTSABrg::GetByIdMBrg(int IdMBrg, TTSABrg& R)
{
    return getWhere(QStringLiteral("IdMBrg = ") + SqlInt(IdMBrg), R);
}

bool TDBTSABrg::CheckPosted(int, const QString& NmMBrg, QString& Message)
{
    // Period 1's posting books every opening stock once (also while it runs); a failed read
    // refuses as well.
    const QString posted = QStringLiteral("Saldo awal barang ") + NmMBrg + QStringLiteral(" sudah diposting.");
    if (Global->DBPosting->StillOpen(QDate(), posted, Message))
        return false;
    // An answer of true always comes with a text for the user: StillOpen's own if it left one,
    // else the "sudah diposting" text.
    if (Message.isEmpty())
        Message = posted;
    return true;
}

// For Qty 10 at HPP 1500 with SubTotal 15000, the position goes up by 10 and the card gets one
// row. The card is not written when the position update fails.
bool TDBTSABrg::PostStock(const TTSABrg& R)
{
    TLKartuStock row;
    row.SetData(R.IdMBrg, kJenisTrans, R.IdTSABrg, R.IdTSABrg, 0, QStringLiteral("Saldo Awal"),
                R.TglTSABrg, R.TglUpdate, R.Qty, R.HPP, Currency(), Currency(), R.SubTotal,
                Currency(), Currency(), R.SubTotal, Currency(), Currency(), R.SubTotal, R.HPP);
    return TDBLPosStock(this, Global).UpdateRow(R.IdMBrg, kJenisTrans, R.Qty) &&
           TDBLKartuStock(this, Global).InsertRow(row);
}

bool TDBTSABrg::UnpostStock(const TTSABrg& R)
{
    return TDBLPosStock(this, Global).UpdateRow(R.IdMBrg, kJenisTrans, -R.Qty) &&
           TDBLKartuStock(this, Global).Delete(kJenisTrans, R.IdTSABrg);
}

bool TDBTSABrg::WriteRow(TTSABrg& R, int Mode, QString& Message)
{
    // Mode 1 writes a new row without booking stock or asking about postings.
    if (Mode == 1)
        return TqoTableOf::WriteRow(R, Mode, Message);
    if (CheckPosted(R.IdTSABrg, R.NmMBrg, Message))
        return false;
    return UnpostStock(R) && TqoTableOf::WriteRow(R, Mode, Message) && PostStock(R);
}
