/*
 * Keeps a snapshot of what later documents took from a used document's lines and refuses edits
 * that contradict it. TakenSql and PaidSql build the two statements, Read runs them and fills the
 * snapshot, and the refusal methods compare it with the edited lines, answering with a message for
 * the user or an empty string. Lines are matched by the key column given to the constructor. Until
 * Read has run the snapshot is empty and no line is refused.
 */
#include "forms/qoTakenLines.h"

#include <QLocale>

#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

namespace {

QString usedText(const QString& Kode, const QString& What)
{
    return QStringLiteral("Barang %1 sudah digunakan pada transaksi berikutnya, tidak bisa %2.").arg(Kode, What);
}

// Taken is written with the default locale's digit grouping, so 1500 may read "1.500".
QString takenQtyText(const QString& Kode, qint64 Taken)
{
    return QStringLiteral("Jumlah Barang %1 tidak boleh lebih kecil dari %2 yang sudah digunakan pada transaksi berikutnya.")
        .arg(Kode, QLocale().toString(Taken));
}

}  // namespace

// KeyField has to be a column of both the TakenSql result and the edited lines, as both are read
// by it.
TqoTakenLines::TqoTakenLines(QString KeyField) : key_(std::move(KeyField)) {}

void TqoTakenLines::Clear()
{
    taken_.clear();
    paid_ = Currency();
}

bool TqoTakenLines::Read(TqoDBMySQL* Connection, const QString& TakenSql, const QString& PaidSql,
                         const QString& Lock)
{
    Clear();
    // The lock is asked for only inside a transaction; outside one the read goes on without it.
    if (Connection->InTransaction() && !Connection->LockName(Lock)) return false;
    TqoQuery q(nullptr, Connection);
    if (!q.OpenSQL(TakenSql)) return false;
    for (; !q.Eof(); q.Next())
        taken_.insert(q.FieldByName(key_).AsInteger(),
                      {int(q.FieldByName(QStringLiteral("IdMBrg")).AsInteger()), q.FieldByName(QStringLiteral("KdMBrg")).AsString(),
                       q.FieldByName(QStringLiteral("Qty")).AsInteger()});
    q.Close();
    // A failure here leaves the taken lines filled but nothing paid, so the caller must heed the
    // result before using the snapshot.
    if (!q.OpenSQL(PaidSql)) return false;
    paid_ = q.FieldByName(QStringLiteral("Jml")).AsCurrency();
    q.Close();
    return true;
}

const TqoTakenLines::TTaken* TqoTakenLines::takenAt(TqoMemDataSet& Lines) const
{
    // A line added in this edit has no stored key yet, so no later document can name it.
    if (Lines.IsEmpty() || Lines.FieldByName(QStringLiteral("IsNew")).AsInteger() != 0) return nullptr;
    const auto it = taken_.constFind(int(Lines.FieldByName(key_).AsInteger()));
    return it == taken_.cend() ? nullptr : &*it;
}

QString TqoTakenLines::LineRefusal(TqoMemDataSet& Lines, QString& Column) const
{
    const TTaken* t = takenAt(Lines);
    if (!t) return QString();
    // The item is compared before the quantity, since a quantity of another item says nothing
    // about what was taken.
    if (Lines.FieldByName(QStringLiteral("IdMBrg")).AsInteger() != t->IdMBrg) {
        Column = QStringLiteral("KdMBrg");
        return usedText(t->KdMBrg, QStringLiteral("diganti"));
    }
    if (Lines.FieldByName(QStringLiteral("Qty")).AsInteger() < t->Qty) {
        Column = QStringLiteral("Qty");
        return takenQtyText(t->KdMBrg, t->Qty);
    }
    return QString();
}

QString TqoTakenLines::DeleteRefusal(TqoMemDataSet& Lines) const
{
    const TTaken* t = takenAt(Lines);
    return t ? usedText(t->KdMBrg, QStringLiteral("dihapus")) : QString();
}

QString TqoTakenLines::Refusal(const TqoMemDataSet& Lines, const Currency& Netto) const
{
    const int fNew = Lines.FieldIndex(QStringLiteral("IsNew")), fId = Lines.FieldIndex(key_);
    const int fQty = Lines.FieldIndex(QStringLiteral("Qty")), fBrg = Lines.FieldIndex(QStringLiteral("IdMBrg"));
    QHash<int, TTaken> missing = taken_;
    for (int row = 0; row < Lines.RecordCount(); ++row) {
        const int id = Lines.Value(row, fId).toInt();
        if (Lines.Value(row, fNew).toInt() != 0 || !missing.contains(id)) continue;
        const TTaken t = missing.take(id);
        if (Lines.Value(row, fBrg).toInt() != t.IdMBrg) return usedText(t.KdMBrg, QStringLiteral("diganti"));
        if (Lines.Value(row, fQty).toLongLong() < t.Qty) return takenQtyText(t.KdMBrg, t.Qty);
    }
    if (!missing.isEmpty()) return usedText(missing.cbegin()->KdMBrg, QStringLiteral("dihapus"));
    if (Netto < paid_)
        return QStringLiteral("Netto tidak boleh lebih kecil dari %1 yang sudah dibayar.")
            .arg(QLocale().toString(paid_.toDouble(), 'f', 2));
    return QString();
}

QString TqoTakenLines::TakenSql(const QString& LineTable, const QString& LineKey, const QString& HeaderKey, int Id,
                                const QList<TTaker>& Takers)
{
    const QString id = SqlInt(Id);
    // Limits each taker's sum to the lines of this one document.
    const QString mine = QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4)").arg(LineKey, LineTable, HeaderKey, id);
    QStringList greatest, joins, any;
    for (int i = 0; i < Takers.size(); ++i) {
        const TTaker& t = Takers[i];
        const QString a = QStringLiteral("t%1").arg(i);
        // Coalesce is needed because Greatest gives NULL as soon as one argument is NULL. With 3
        // taken by t0 and 5 by t1 the line counts 5, not 8.
        greatest << QStringLiteral("Coalesce(%1.Qty, 0)").arg(a);
        joins << QStringLiteral("LEFT OUTER JOIN (SELECT x.%1, Sum(x.Qty) as Qty FROM %2 x INNER JOIN %3 m ON (x.%4 = m.%4) "
                                "WHERE m.Hapus = 0 AND m.Void = 0 AND x.%1 IN %5 GROUP BY x.%1) %6 ON (%6.%1 = d.%1)\n")
                     .arg(LineKey, QLatin1String(t.Lines), QLatin1String(t.Header), QLatin1String(t.Key), mine, a);
        any << a + u'.' + LineKey + QStringLiteral(" IS NOT NULL");
    }
    // Greatest wants at least two arguments, so a single taker's quantity stands alone.
    const QString qty = greatest.size() == 1 ? greatest.first()
                                             : QStringLiteral("Greatest(") + greatest.join(QStringLiteral(", ")) + u')';
    return QStringLiteral("SELECT d.%1, d.IdMBrg, Coalesce(b.KdMBrg, '') as KdMBrg, %2 as Qty\nFROM %3 d\n"
                          "LEFT OUTER JOIN qoINMBrg b ON (d.IdMBrg = b.IdMBrg)\n")
               .arg(LineKey, qty, LineTable) +
           joins.join(QString()) + QStringLiteral("WHERE d.") + HeaderKey + QStringLiteral(" = ") + id +
           QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + u')';
}

QString TqoTakenLines::PaidSql(const TTaker& S, int Id)
{
    // Sum over no rows is NULL; Coalesce turns it into 0 for a document nobody has paid.
    return QStringLiteral("SELECT Coalesce(Sum(d.Jml), 0) as Jml FROM %1 d INNER JOIN %2 m ON (d.%3 = m.%3) "
                          "WHERE d.JenisTRef = 'T' AND d.IdTRef = %4 AND m.Hapus = 0 AND m.Void = 0")
        .arg(QLatin1String(S.Lines), QLatin1String(S.Header), QLatin1String(S.Key), SqlInt(Id));
}
