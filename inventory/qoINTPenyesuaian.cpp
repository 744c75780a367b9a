/*
 * Builds the SQL for stock adjustments and their lines, maps both onto their tables and carries an
 * adjustment into and out of stock. Posting and unposting both sum the line rows stored in the
 * table, not the entry window's data set, so lines must be written before PostStock, and
 * UnpostStock must run while the old lines still stand. The net quantity per item goes to the
 * stock positions and each line to the stock card, both under the code in JenisTrans.
 */
#include "inventory/qoINTPenyesuaian.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINLKartuStock.h"
#include "inventory/qoINLPosStock.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoINTPenyesuaian");
const QString kLineTable = QStringLiteral("qoINTPenyesuaianD");

// The joins of the line statements: the account of the live chart, the item and its unit.
const QString kLineJoins = QStringLiteral(
    "LEFT OUTER JOIN qoGLMPrk MPrk ON (TPenyesuaianD.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n"
    "LEFT OUTER JOIN qoINMBrg MBrg ON (TPenyesuaianD.IdMBrg = MBrg.IdMBrg)\n"
    "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n");

// Starts with a comma, so it can only follow a select list, and needs the aliases that kLineJoins
// defines.
const QString kLineNames = QStringLiteral(
    ", MPrk.KdMPrk, MPrk.NmMPrk, MBrg.KdMBrg, MBrg.NmMBrg, MStn.KdMStn, MStn.NmMStn\n");

}  // namespace

const QString TDBTPenyesuaian::JenisTrans = QStringLiteral("IPY");

// ---- header ------------------------------------------------------------------------------

TDBTPenyesuaian::TDBTPenyesuaian(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = kTable, .Alias = "TPenyesuaian", .IdField = "IdTPenyesuaian",
                     .KodeField = "BuktiTPenyesuaian", .Noun = "penyesuaian stock",
                     .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"PB/", "TglTPenyesuaian", "Penyesuaian stock %1 sudah diposting."},
                    &TTPenyesuaian::IdTPenyesuaian, &TTPenyesuaian::BuktiTPenyesuaian)
{
}

QList<TqoColumn<TTPenyesuaian>> TDBTPenyesuaian::Columns() const
{
    using R = TTPenyesuaian;
    // The key is not listed here; the constructor hands it to the base by name and member.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTPenyesuaian"), &R::BuktiTPenyesuaian),
                               Col(QStringLiteral("TglTPenyesuaian"), &R::TglTPenyesuaian)} +
           Stamps() +
           QList<TqoColumn<R>>{Col(QStringLiteral("CountEdit"), &R::CountEdit),
                               Kept(Col(QStringLiteral("CountPrint"), &R::CountPrint)),
                               Shown(Col(QStringLiteral("Void"), &R::Void)),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)};
}

QString TDBTPenyesuaian::SelectSql() const
{
    QString s;
    BuildListSql(false, s);
    return s;
}

void TDBTPenyesuaian::BuildListSql(bool VoidFilter, QString& SQL)
{
    // Ends inside a WHERE clause, so further conditions are appended with AND, as the void filter
    // does.
    SQL = QStringLiteral("SELECT TPenyesuaian.*\n"
                         "FROM qoINTPenyesuaian TPenyesuaian\n"
                         "WHERE TPenyesuaian.Hapus = 0\n");
    if (VoidFilter)
        SQL += QStringLiteral("AND TPenyesuaian.Void = 0\n");
}

void TDBTPenyesuaian::BuildDetailSql(QString& SQL)
{
    // The test on the header's Hapus also drops lines without a header, since NULL = 0 is not
    // true. A line whose account, item or unit is missing still appears, with those names NULL.
    SQL = QStringLiteral("SELECT TPenyesuaianD.*\n, ") + TDBTPenyesuaianD::SubTotalShow +
          QStringLiteral("\n, TPenyesuaian.BuktiTPenyesuaian, TPenyesuaian.TglTPenyesuaian, "
                         "TPenyesuaian.Void\n") +
          kLineNames + QStringLiteral("FROM qoINTPenyesuaianD TPenyesuaianD\n") +
          QStringLiteral("LEFT OUTER JOIN qoINTPenyesuaian TPenyesuaian ON "
                         "(TPenyesuaianD.IdTPenyesuaian = TPenyesuaian.IdTPenyesuaian)\n") +
          kLineJoins + QStringLiteral("WHERE TPenyesuaian.Hapus = 0\n");
}

// Grouping gives one row per item however many lines name it: lines of 5 and -2 for one item move
// its position by 3. QtyExpression is pasted into the statement as it stands, so it must be an
// aggregate that fits the grouping.
bool TDBTPenyesuaian::positions(int IdTPenyesuaian, const QString& QtyExpression)
{
    return TDBLPosStock(this, Global).UpdateRows(
        QStringLiteral("select IdMBrg, ") + QtyExpression +
            QStringLiteral(" as Qty from qoINTPenyesuaianD where ") + idIs(IdTPenyesuaian) +
            QStringLiteral(" group by IdMBrg"),
        JenisTrans);
}

// Positions change before the card is written, so a false result can come after part of the work
// is done; undoing that is left to the caller. An adjustment without lines adds no card rows.
bool TDBTPenyesuaian::PostStock(const TTPenyesuaian& R)
{
    if (!positions(R.IdTPenyesuaian, QStringLiteral("sum(Qty)")) || !OpenSQL(QStringLiteral("select * from qoINTPenyesuaiand where ") +
                        idIs(R.IdTPenyesuaian)))
        return false;
    TDBLKartuStock card(this, Global);
    bool ok = true;
    for (; ok && !Eof(); Next()) {
        auto money = [&](const char* Field) { return FieldByName(QLatin1String(Field)).AsCurrency(); };
        const Currency subTotal = money("SubTotal");
        TLKartuStock row;
        // Number, date and update time come from the passed record, quantities and amounts from
        // the stored line, so R must match the saved header.
        row.SetData(FieldByName(QStringLiteral("IdMBrg")).AsInteger(), JenisTrans,
                    R.IdTPenyesuaian, FieldByName(QStringLiteral("IdTPenyesuaianD")).AsInteger(),
                    0, R.BuktiTPenyesuaian, R.TglTPenyesuaian, R.TglUpdate,
                    FieldByName(QStringLiteral("Qty")).AsInteger(), money("HrgStn"), Currency(),
                    Currency(), subTotal, Currency(), Currency(), subTotal, Currency(), Currency(),
                    subTotal, money("HPP"));
        ok = card.InsertRow(row);
    }
    // Reached after a failed insert too, so the line query does not stay open.
    Close();
    return ok;
}

// Negates what the stored lines add up to now. When an edit turns 5 into 8, unposting first takes
// off 5 and posting later adds 8, a net 3; run after the rewrite it would take off 8 and the
// position would not move. The card rows go only if the positions could be changed.
bool TDBTPenyesuaian::UnpostStock(const TTPenyesuaian& R)
{
    return positions(R.IdTPenyesuaian, QStringLiteral("-1 * sum(Qty)")) &&
           TDBLKartuStock(this, Global).Delete(JenisTrans, R.IdTPenyesuaian);
}

// ---- lines -------------------------------------------------------------------------------

const QString TDBTPenyesuaianD::SubTotalShow = QStringLiteral(
    "IF(TPenyesuaianD.Qty <> 0, TPenyesuaianD.SubTotal, TPenyesuaianD.Nilai) as SubTotalShow");

TDBTPenyesuaianD::TDBTPenyesuaianD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, kLineTable, QStringLiteral("IdTPenyesuaianD"),
                  QStringLiteral("IdTPenyesuaian"))
{
}

void TDBTPenyesuaianD::BuildSelectSql(QString& SQL)
{
    // IsNew 0 marks rows that came from the table, against the 1 of a cleared record.
    SQL = QStringLiteral("SELECT TPenyesuaianD.*, 0 as IsNew\n, ") + SubTotalShow + u'\n' +
          kLineNames + QStringLiteral("FROM qoINTPenyesuaianD TPenyesuaianD\n") + kLineJoins;
}

void TDBTPenyesuaianD::DefineFields(TqoMemDataSet& L)
{
    // LineValues looks fields up by these names, so renaming one means changing both. SubTotalShow
    // and the codes and names are for display and are not written back.
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTPenyesuaianD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTPenyesuaian"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrk"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMBrg"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("Qty"), TqoFieldKind::Integer);
    for (const char* money : {"HrgStn", "SubTotal", "HPP", "HPPTotal", "Nilai", "SubTotalShow"})
        L.AddField(QLatin1String(money), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    for (const char* name : {"KdMPrk", "KdMBrg", "KdMStn"})
        L.AddField(QLatin1String(name), TqoFieldKind::String, 100);
    for (const char* name : {"NmMPrk", "NmMBrg", "NmMStn"})
        L.AddField(QLatin1String(name), TqoFieldKind::String, 255);
}

QString TDBTPenyesuaianD::LineColumns() const
{
    // Must keep the order of LineValues, value for value.
    return QStringLiteral("IdMPrk, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal, Nilai, Keterangan");
}

QString TDBTPenyesuaianD::LineValues(const TqoMemDataSet& L, int Row) const
{
    // Three integers, five amounts and the text make the nine values of LineColumns in the same
    // order. A column added to only one of the two would break the statement, and one added at
    // different places would put values into the wrong columns.
    QStringList v;
    for (const char* integer : {"IdMPrk", "IdMBrg", "Qty"})
        v << IntAt(L, Row, QLatin1String(integer));
    for (const char* money : {"HrgStn", "SubTotal", "HPP", "HPPTotal", "Nilai"})
        v << CurrAt(L, Row, QLatin1String(money));
    v << StrAt(L, Row, QStringLiteral("Keterangan"));
    return v.join(QStringLiteral(", "));
}
