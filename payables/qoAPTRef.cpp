#include "payables/qoAPTRef.h"

#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace qoAP {

namespace {

// One kind of open item: its letter and label, table and alias, key, number and date
// columns, the date the as-of cut reads, the due date, the signed amount, and its live rows.
// Payment lines of a return carry its negative amount, as the return itself does.
struct TItemKind {
    const char* Jenis;
    const char* Label;
    const char* Table;
    const char* Alias;
    const char* Id;
    const char* Bukti;
    const char* Tgl;
    const char* AsOfTgl;
    const char* TglJT;
    const char* Nominal;
    const char* Live;
};

// A purchase or return falls due on its date when paid in cash, else its terms' days later.
#define QO_AP_DUE(A, T) "(CASE WHEN " A ".CaraBayar IN (1, 2) THEN Date_Add(" A "." T ", Interval " A ".CaraBayarTempo Day) ELSE " A "." T " END)"

const TItemKind kKinds[] = {
    {"S", "Saldo Awal", "qoAPTSASup", "TSASup", "IdTSASup", "BuktiTSASup", "TglTSASup", "TglNota",
     "TSASup.TglJT", "TSASup.Jml", "TSASup.Hapus = 0 AND TSASup.IsDP = 0"},
    {"T", "Pembelian", "qoAPTBeli", "TBeli", "IdTBeli", "BuktiTBeli", "TglTBeli", "TglTBeli",
     QO_AP_DUE("TBeli", "TglTBeli"), "TBeli.Netto", "TBeli.Hapus = 0 AND TBeli.Void = 0"},
    {"R", "Retur", "qoAPTRBeli", "TRBeli", "IdTRBeli", "BuktiTRBeli", "TglTRBeli", "TglTRBeli",
     QO_AP_DUE("TRBeli", "TglTRBeli"), "-1 * TRBeli.Netto", "TRBeli.Hapus = 0 AND TRBeli.Void = 0"},
    {"K", "CN/DN", "qoAPTKorHut", "TKorHut", "IdTKorHut", "BuktiTKorHut", "TglTKorHut", "TglTKorHut",
     "TKorHut.TglTKorHut", "TKorHut.TotalKoreksi", "TKorHut.Hapus = 0 AND TKorHut.Void = 0"},
};

#undef QO_AP_DUE

}  // namespace

TDBTRef::TDBTRef(QObject* Owner, TqoGlobal* Global_, bool IncludeKoreksi_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_), IncludeKoreksi(IncludeKoreksi_)
{
}

QString TDBTRef::BuildRefSqlAsOf(const QString& Jenis, int IdTRef, const QDate& AsOf, const QString& Code,
                                 int IdTBHut) const
{
    return buildUnion(Jenis, IdTRef, AsOf, Code, IdTBHut, false);
}

QString TDBTRef::BuildOpenSqlAsOf(const QDate& AsOf) const
{
    return buildUnion(QString(), -1, AsOf, QString(), -1, true);
}

QString TDBTRef::buildUnion(const QString& Jenis, int IdTRef, const QDate& AsOf, const QString& Code, int IdTBHut,
                            bool Narrow) const
{
    QStringList kinds;
    for (const TItemKind& k : kKinds) {
        const QString jenis = QLatin1String(k.Jenis), a = QLatin1String(k.Alias), id = a + u'.' + QLatin1String(k.Id);
        if ((!Jenis.isEmpty() && Jenis != jenis) || (jenis == QStringLiteral("K") && !IncludeKoreksi))
            continue;
        // The live payments of this kind's items, grouped per item.
        QString paid = QStringLiteral("m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = ") + SqlStr(jenis);
        if (AsOf.isValid())
            paid += QStringLiteral(" AND m.TglTBHut < ") + SqlDate(AsOf.addDays(1));
        if (Code == QStringLiteral("PBH"))
            paid += QStringLiteral(" AND m.IdTBHut <> ") + SqlInt(IdTBHut);
        QString own = QLatin1String(k.Live);
        if (AsOf.isValid())
            own += QStringLiteral(" AND ") + a + u'.' + QLatin1String(k.AsOfTgl) + QStringLiteral(" < ") +
                   SqlDate(AsOf.addDays(1));
        if (!Jenis.isEmpty() && IdTRef != -1) {
            own += QStringLiteral(" AND ") + id + QStringLiteral(" = ") + SqlInt(IdTRef);
            paid += QStringLiteral(" AND d.IdTRef = ") + SqlInt(IdTRef);
        }
        const QString nominal = QLatin1String(k.Nominal);
        const QString saldo = u'(' + nominal + QStringLiteral(" - Coalesce(TBHut.JmlBayar, 0))");
        const QString bukti = a + u'.' + QLatin1String(k.Bukti), tgl = a + u'.' + QLatin1String(k.Tgl);
        const QString tglJT = QLatin1String(k.TglJT);
        QString columns = Narrow ? QStringLiteral("SELECT %1 as JenisTRef, %2 as BuktiTRef, %3 as TglTRef, %4 as TglJT, "
                                                  "%5.IdMCurrency, %6 as Nominal, %7 as Saldo, %5.IdMSup\n")
                                       .arg(SqlStr(jenis), bukti, tgl, tglJT, a, nominal, saldo)
                                 : QStringLiteral("SELECT %1 as JenisTRef, %2 as IdTRef, %3 as LabelTRef, %4 as BuktiTRef, "
                                                  "%5 as TglTRef, %6 as TglJT, %7 as Nominal, %8 as Saldo, %9 as IsAvailable, "
                                                  "%10.IdMSup, %10.IdMCurrency, %10.Kurs, %10.Keterangan\n")
                                       .arg(SqlStr(jenis), id, SqlStr(QLatin1String(k.Label)), bukti, tgl, tglJT, nominal,
                                            saldo, SqlOnOwnSide(nominal, saldo))
                                       .arg(a);
        kinds << columns +
                     QStringLiteral("FROM %1 %2\n"
                                    "LEFT OUTER JOIN (SELECT d.IdTRef, sum(d.Jml) as JmlBayar FROM qoAPTBHutDI d "
                                    "INNER JOIN qoAPTBHut m ON (d.IdTBHut = m.IdTBHut) WHERE %3 GROUP BY d.IdTRef) TBHut "
                                    "ON (%4 = TBHut.IdTRef)\n"
                                    "WHERE %5\n")
                         .arg(QLatin1String(k.Table), a, paid, id, own);
    }
    return kinds.join(QStringLiteral("UNION ALL "));
}

}  // namespace qoAP
