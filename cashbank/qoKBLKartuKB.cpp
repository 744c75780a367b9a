/*
 * Composes the text of the ledger-card query from a fixed frame and the parts in which the four
 * kinds differ. shapeOf turns the filter into those parts, and KartuKBReportSql wraps the kind's
 * rows as TableAll, splits the amount by sign, and appends joins, conditions and order. Nothing is
 * run here and no state is kept: the result depends on the filter and on the row queries built
 * from it.
 */
#include "cashbank/qoKBLKartuKB.h"

#include <QStringList>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMGiro.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// How one kind of card differs: its rows, the account's key and table, the columns it
// shows, its joins, the rows it keeps and the columns of the second filter.
struct TKartuShape {
    // Placed in FROM ( ... ) as TableAll, so it must deliver a column named as Key besides the
    // document columns the frame selects.
    QString Rows;
    QString Key;
    QString Alias;
    QString Kode, Nama;
    QString Columns;
    QString Joins;
    // Follows WHERE directly, so it must not be empty or begin with AND; the filters added after
    // it bring their own AND.
    QString Keep;
    // Empty for a kind without a second filter, which is how KartuKBReportSql knows to skip it.
    QString Kode2, Nama2;
    bool Giro = false;
};

// The braces fill TKartuShape by position, so a field added or moved there must be matched in
// every return below.
TKartuShape shapeOf(const TKartuKBFilter& F)
{
    switch (F.Kind) {
    case TKartuKBKind::Bank:
        // Keep tests columns of the joined tables. Where a join finds nothing they are NULL and
        // the test fails, so an account without its bank is dropped in spite of the LEFT OUTER
        // JOIN.
        return {AccountKartuSql('B', -1, F.From, F.To, F.Kept), "IdMRek", "MRek", "MRek.KdMRek", "MRek.NmMRek",
                "     , MRek.KdMRek, MRek.NmMRek, MBank.KdMBank, MBank.NmMBank \n",
                "LEFT OUTER JOIN qoKBMRek MRek ON (MRek.IdMRek = TableAll.IdMRek) \n"
                "LEFT OUTER JOIN qoKBMBank MBank ON (MBank.IdMBank = MRek.IdMBank) \n",
                "MRek.Hapus = 0 \n  AND MBank.Hapus = 0", "MBank.KdMBank", "MBank.NmMBank"};
    case TKartuKBKind::GiroMasuk:
        // Keep names the giro and the customer but not the bank, so a giro whose bank is not found
        // stays on the card with empty bank columns.
        return {TqoGiroSide::Masuk().KartuSql(QString(), F.From, F.To, F.Kept), "IdMGiroM", "MGiroM", "MGiroM.KdMGiroM",
                "MGiroM.NmMGiroM",
                "     , MGiroM.KdMGiroM, MGiroM.NmMGiroM, MGiroM.Nominal, MGiroM.TglJT \n"
                "     , MGiroM.IdMBank, MBank.KdMBank, MBank.NmMBank, MGiroM.IdMCust, MCust.KdMCust, MCust.NmMCust \n",
                "LEFT OUTER JOIN qoKBMGiroM MGiroM ON (MGiroM.IdMGiroM = TableAll.IdMGiroM) \n"
                "LEFT OUTER JOIN qoKBMBank MBank ON (MBank.IdMBank = MGiroM.IdMBank) \n"
                "LEFT OUTER JOIN qoARMCust MCust ON (MCust.IdMCust = MGiroM.IdMCust) \n",
                "MGiroM.Hapus = 0 \n  AND MGiroM.Void = 0 \n  AND MCust.Hapus = 0", "MCust.KdMCust", "MCust.NmMCust",
                true};
    case TKartuKBKind::GiroKeluar:
        // The bank is reached through the giro's own account, so MRek must be joined before MBank.
        // Neither is named in Keep, so a missing one does not remove the giro.
        return {TqoGiroSide::Keluar().KartuSql(QString(), F.From, F.To, F.Kept), "IdMGiroK", "MGiroK", "MGiroK.KdMGiroK",
                "MGiroK.NmMGiroK",
                "     , MGiroK.KdMGiroK, MGiroK.NmMGiroK, MGiroK.Nominal, MGiroK.TglJT \n"
                "     , MGiroK.IdMRek, MRek.KdMRek, MRek.NmMRek, MRek.IdMBank, MBank.KdMBank, MBank.NmMBank \n"
                "     , MGiroK.IdMSup, MSup.KdMSup, MSup.NmMSup \n",
                "LEFT OUTER JOIN qoKBMGiroK MGiroK ON (MGiroK.IdMGiroK = TableAll.IdMGiroK) \n"
                "LEFT OUTER JOIN qoKBMRek MRek ON (MRek.IdMRek = MGiroK.IdMRek) \n"
                "LEFT OUTER JOIN qoKBMBank MBank ON (MBank.IdMBank = MRek.IdMBank) \n"
                "LEFT OUTER JOIN qoAPMSup MSup ON (MSup.IdMSup = MGiroK.IdMSup) \n",
                "MGiroK.Hapus = 0 \n  AND MGiroK.Void = 0 \n  AND MSup.Hapus = 0", "MSup.KdMSup", "MSup.NmMSup", true};
    case TKartuKBKind::Kas:
        break;
    }
    return {AccountKartuSql('K', -1, F.From, F.To, F.Kept), "IdMKas", "MKas", "MKas.KdMKas", "MKas.NmMKas",
            "     , MKas.KdMKas, MKas.NmMKas \n",
            "LEFT OUTER JOIN qoKBMKas MKas ON (MKas.IdMKas = TableAll.IdMKas) \n", "MKas.Hapus = 0", QString(),
            QString()};
}

void addLike(QStringList& Sql, const QString& Column, const QString& Text)
{
    if (const QString line = SqlLikeLine(QStringLiteral("  AND ") + Column + QStringLiteral(" like "), Text);
        !line.isEmpty())
        Sql << line;
}

}  // namespace

QString KartuKBReportSql(const TKartuKBFilter& F)
{
    const TKartuShape s = shapeOf(F);
    const QString key = QStringLiteral("TableAll.") + s.Key;
    // A giro's outstanding amount moves up with its use and bounce, down with its clearing
    // and replacement.
    const QString net = QStringLiteral("((TableAll.JmlPakai + TableAll.JmlTolak) - (TableAll.JmlCair + TableAll.JmlGanti))");
    // A giro row with JmlPakai 100 and the rest 0 nets to 100, a debit; one with JmlCair 100 nets
    // to -100, a credit of 100. The outer brackets of net matter, because -1 * %1 below must
    // negate the whole expression and not just its first half.
    const QString jml = s.Giro ? net : QStringLiteral("TableAll.Jml");
    QStringList sql{QStringLiteral("SELECT ") + key + QStringLiteral(" \n     , TableAll.IdTrans \n     , TableAll.IdTransD \n"
                                                               "     , TableAll.BuktiTrans \n     , TableAll.TglTrans \n"
                                                               "     , TableAll.TglUpdate \n")};
    if (s.Giro)
        sql << QStringLiteral("     , TableAll.JmlPakai, TableAll.JmlCair, TableAll.JmlTolak, TableAll.JmlGanti \n");
    sql << QStringLiteral("     , %1 as Jml \n     , TableAll.Keterangan \n"
                          "     , IF(%1 >= 0, %1, 0) as JmlDebit \n     , IF(%1 >= 0, 0, -1 * %1) as JmlKredit \n")
               .arg(jml)
        << s.Columns << QStringLiteral("FROM ( \n") + s.Rows + QStringLiteral(") TableAll ") + s.Joins
        << QStringLiteral("WHERE ") + s.Keep;
    addLike(sql, s.Kode, F.Kode1);
    addLike(sql, s.Nama, F.Nama1);
    // Cash joins no bank or party table, so a condition on one would name an unknown column.
    if (!s.Kode2.isEmpty()) {
        addLike(sql, s.Kode2, F.Kode2);
        addLike(sql, s.Nama2, F.Nama2);
    }
    // With an empty prefix SqlLikeLine gives the pattern alone, which serves both columns. A
    // single arg call fills both places in one pass, so percent signs within the pattern are not
    // taken for markers.
    if (const QString like = SqlLikeLine(QString(), F.Keterangan); !like.isEmpty())
        sql << QStringLiteral("  AND (TableAll.Keterangan like %1 OR TableAll.BuktiTrans like %1)").arg(like);
    sql << QStringLiteral("ORDER BY ") + (F.ByName ? s.Nama : s.Kode) + QStringLiteral(", ") + key +
               QStringLiteral(", TableAll.TglTrans, Time(TableAll.TglUpdate), TableAll.IdTrans, TableAll.IdTransD ");
    // The line break also separates the last condition from ORDER BY, as Keep ends without a
    // space.
    return sql.join(u'\n');
}
