/*
 * Puts together SQL text and message templates for partner masters; nothing here runs a statement,
 * the strings go back to the caller. PartyListSql embeds the expression of PartyCaraBayarStrSql
 * and fills Alias, Table and Prk into the whole text at its end. PartyInUse returns rules whose
 * own place markers must survive the filling done here.
 */
#include "foundation/query/qoPartyText.h"

#include "foundation/query/qoSQLFormat.h"

QString PartyCaraBayarStrSql(const QString& Credit, bool WithNote)
{
    // The leading comma makes the note one more argument of the Concat it is spliced into; without
    // a note the argument list closes as it stands.
    const QString note = WithNote ? QStringLiteral(", IF(CaraBayarKeterangan = '', '', Concat(' ', CaraBayarKeterangan))")
                                  : QString();
    return QStringLiteral("IF(CaraBayar = 0, 'Tunai', IF(CaraBayar = 1, "
                          "Concat('DP ', cast(CaraBayarDPP as char), '%', "
                          "IF(CaraBayarTempo = 0, '', Concat(' Pelunasan ', cast(CaraBayarTempo as char), ' hari'))%1), "
                          "IF(CaraBayar = 2, Concat(%2, cast(CaraBayarTempo as char), ' hari'), '')))")
        .arg(note, SqlStr(Credit + u' '));
}

QString PartyListSql(const QString& Table, const QString& Alias, const QString& Prk, const QString& Credit,
                     bool WithNote, bool ActiveOnly, bool Joined)
{
    QString sql;
    // Prk must not be "DP": its join alias would then equal the fixed alias MPrkDP. Periode = 0
    // stands in the ON clauses, since in the WHERE it would drop partners without an account.
    if (Joined)
        sql = QStringLiteral("SELECT %1.* , ") + PartyCaraBayarStrSql(Credit, WithNote) +
              QStringLiteral(
                  " as CaraBayarStr\n"
                  ", Coalesce(MCurrencyDefault.KdMCurrency, '') as KdMCurrencyDefault, "
                  "Coalesce(MCurrencyDefault.NmMCurrency, '') as NmMCurrencyDefault\n"
                  ", Coalesce(MPrk%3.KdMPrk, '') as KdMPrk%3, Coalesce(MPrk%3.NmMPrk, '') as NmMPrk%3\n"
                  ", Coalesce(MPrkDP.KdMPrk, '') as KdMPrkDP, Coalesce(MPrkDP.NmMPrk, '') as NmMPrkDP\n"
                  "FROM %2 %1\n"
                  "LEFT OUTER JOIN qoGLMCurrency MCurrencyDefault ON (%1.IdMCurrencyDefault = "
                  "MCurrencyDefault.IdMCurrency)\n"
                  "LEFT OUTER JOIN qoGLMPrk MPrk%3 ON (%1.IdMPrk%3 = MPrk%3.IdMPrk AND MPrk%3.Periode = 0)\n"
                  "LEFT OUTER JOIN qoGLMPrk MPrkDP ON (%1.IdMPrkDP = MPrkDP.IdMPrk AND MPrkDP.Periode = 0)\n"
                  " WHERE %1.Hapus = 0 \n");
    else
        sql = QStringLiteral("SELECT %1.* \n"
                             "  FROM %2 %1 \n"
                             " WHERE %1.Hapus = 0 \n");
    if (ActiveOnly)
        sql += QStringLiteral("   AND %1.Aktif = 1 \n");
    // This pass also runs over the embedded payment expression, so Credit must not contain %1, %2
    // or %3.
    return sql.arg(Alias, Table, Prk);
}

QList<TqoInUse> PartyInUse(const QString& Party, const QString& IdField, const QString& Opening,
                           const QString& OpeningWhat, const QList<TqoPartyUsage>& Usages)
{
    // One arg call with several values does not rescan what it inserts, so the inserted "%1" stays
    // as a marker for the partner's key or name. With Party "Customer" the message begins
    // "Customer %1 sudah"; chained arg calls would overwrite that marker.
    QList<TqoInUse> uses{{QStringLiteral("Select %1 from %2 where (Hapus = 0) and (%1 = %3)")
                              .arg(IdField, Opening, QStringLiteral("%1")),
                          QStringLiteral("%1 %2 sudah mempunyai saldo awal %3.").arg(Party, QStringLiteral("%1"), OpeningWhat)}};
    // The number first: the message quotes the first column of the row found.
    for (const TqoPartyUsage& u : Usages)
        uses << TqoInUse{QStringLiteral("Select %1, %2 from %3 where (Hapus = 0) and (%2 = %4)")
                             .arg(QLatin1String(u.Number), IdField, QLatin1String(u.Table), QStringLiteral("%1")),
                         QStringLiteral("%1 %2 sudah pernah digunakan pada %3 %4.")
                             .arg(Party, QStringLiteral("%1"), QLatin1String(u.What), QStringLiteral("%2"))};
    return uses;
}
