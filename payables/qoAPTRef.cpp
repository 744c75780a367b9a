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
        kinds << QStringLiteral("SELECT %1 as JenisTRef, %2 as IdTRef, %3 as LabelTRef, %4.%5 as BuktiTRef, "
                                "%4.%6 as TglTRef, %7 as TglJT, %8 as Nominal, %9 as Saldo, %10 as IsAvailable, "
                                "%4.IdMSup, %4.IdMCurrency, %4.Kurs, %4.Keterangan\n"
                                "FROM %11 %4\n"
                                "LEFT OUTER JOIN (SELECT d.IdTRef, sum(d.Jml) as JmlBayar FROM qoAPTBHutDI d "
                                "INNER JOIN qoAPTBHut m ON (d.IdTBHut = m.IdTBHut) WHERE %12 GROUP BY d.IdTRef) TBHut "
                                "ON (%2 = TBHut.IdTRef)\n"
                                "WHERE %13\n")
                     .arg(SqlStr(jenis), id, SqlStr(QLatin1String(k.Label)), a, QLatin1String(k.Bukti),
                          QLatin1String(k.Tgl), QLatin1String(k.TglJT), nominal, saldo)
                     .arg(SqlOnOwnSide(nominal, saldo), QLatin1String(k.Table), paid, own);
    }
    return kinds.join(QStringLiteral("UNION ALL "));
}

}  // namespace qoAP
