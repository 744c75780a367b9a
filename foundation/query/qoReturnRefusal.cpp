/*
 * Checks a stored return by reading its lines back, so the lines must be written before the call.
 * One query first looks for a line that does not belong to its source; then one query per source
 * weighs the quantities, and the first finding ends the check. The result says only whether the
 * reads worked: a refused return also gives true, so the caller must look at Message.
 */
#include "foundation/query/qoReturnRefusal.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"

namespace qoReturn {

QString SourceLockName(const QString& Table, int Id)
{
    // Documents meet on the same lock only if they pass the same Table text for a source.
    return QStringLiteral("Sisa") + Table + QString::number(Id);
}

bool Refusal(TqoQuery& Q, const TSide& Side, int Id, const QList<int>& SourceIds, QString& Message)
{
    Message.clear();
    const QString id = SqlInt(Id);
    // A line naming a source line of another document, or holding another item.
    QStringList joins, wrong;
    for (int i = 0; i < Side.Sources.size(); ++i) {
        const TSource& s = Side.Sources[i];
        const QString a = QStringLiteral("s%1").arg(i);
        joins << QStringLiteral("LEFT OUTER JOIN %1 %2 ON (%2.%3 = r.%3)\n").arg(s.SourceLines, a, s.LineKey);
        // A line key of 0 draws on no such source and passes. The IS NULL test is needed because
        // comparisons with a missing source line give NULL, which would let the line through. An
        // id absent from SourceIds counts as 0.
        wrong << QStringLiteral("(r.%1 <> 0 AND (%2.%3 IS NULL OR %2.%3 <> %4 OR %2.IdMBrg <> r.IdMBrg))")
                     .arg(s.LineKey, a, s.SourceKey, SqlInt(SourceIds.value(i)));
    }
    // The outer join to the items keeps a wrong line even when its item is not found; the code is
    // then blank, but Message is still filled.
    if (!Q.OpenSQL(QStringLiteral("SELECT Coalesce(b.KdMBrg, '') as KdMBrg FROM %1 r\n").arg(Side.Lines) + joins.join(QString()) +
                   QStringLiteral("LEFT OUTER JOIN qoINMBrg b ON (b.IdMBrg = r.IdMBrg)\nWHERE r.%1 = %2 AND (%3) ORDER BY r.%4")
                       .arg(Side.Key, id, wrong.join(QStringLiteral(" OR ")), Side.LineKey)))
        return false;
    if (!Q.Eof())
        Message = QStringLiteral("Barang %1 bukan dari dokumen sumber retur ini, data tidak bisa disimpan.")
                      .arg(Q.FieldByName(QStringLiteral("KdMBrg")).AsString());
    Q.Close();
    if (!Message.isEmpty())
        return true;
    // Per source line: what this return takes against what it has left, the other live
    // returns (and what else took from it) left out.
    for (const TSource& s : Side.Sources) {
        // This return is already stored, so without the last condition its quantity would count
        // both here and in r.Qty.
        const QString returned =
            QStringLiteral("Coalesce((SELECT Sum(x.Qty) FROM %1 x INNER JOIN %2 m ON (x.%3 = m.%3) WHERE x.%4 = s.%4 AND "
                           "m.Hapus = 0 AND m.Void = 0 AND m.%3 <> %5), 0)")
                .arg(Side.Lines, Side.Header, Side.Key, s.LineKey, id);
        // AlsoTaken stands inside the brackets, so its leading plus adds to what is subtracted: 10
        // received, 3 in other returns and 2 taken elsewhere leave 10 - (3 + 2) = 5.
        const QString left = QStringLiteral("s.Qty - (") + returned + s.AlsoTaken + u')';
        // Summing per source line first catches a split: two return lines of 3 on one source line
        // weigh as 6 and exceed 5.
        if (!Q.OpenSQL(QStringLiteral("SELECT Coalesce(b.KdMBrg, '') as KdMBrg, r.Qty, %1 as Sisa\n"
                                      "FROM (SELECT %2, Sum(Qty) as Qty FROM %3 WHERE %4 = %5 AND %6 GROUP BY %2) r\n"
                                      "INNER JOIN %7 s ON (s.%2 = r.%2)\n"
                                      "LEFT OUTER JOIN qoINMBrg b ON (b.IdMBrg = s.IdMBrg)\n"
                                      "WHERE r.Qty > %1 ORDER BY r.%2")
                           .arg(left, s.LineKey, Side.Lines, Side.Key, id, s.Drawn, s.SourceLines)))
            return false;
        // What is left can already be below 0; the message then says 0.
        if (!Q.Eof())
            Message = QStringLiteral("Jumlah Barang %1 tidak boleh lebih besar dari %2 yang masih bisa diretur.")
                          .arg(Q.FieldByName(QStringLiteral("KdMBrg")).AsString(),
                               QLocale().toString(std::max<qint64>(0, Q.FieldByName(QStringLiteral("Sisa")).AsInteger())));
        Q.Close();
        if (!Message.isEmpty())
            return true;
    }
    return true;
}

}  // namespace qoReturn
