/*
 * Builds the SQL fragments that sales statements are put together from, and the field list of
 * their in-memory lines. The fragments work in pairs: a names fragment reads the aliases its joins
 * fragment defines, so a statement needs both. The names fragments begin with a comma and so must
 * follow at least one selected column.
 */
#include "sales/qoARDocText.h"

#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

QString CaraBayarStrSql(const QString& A, const QString& Cash, const QString& Days, bool WithNote)
{
    // Starts with a comma because it becomes one more argument of the CONCAT for CaraBayar 1.
    // Without the note the statement never touches CaraBayarKeterangan, so the document need not
    // have that column.
    const QString note = WithNote ? QStringLiteral(",\n    IF(%1.CaraBayarKeterangan <> '', CONCAT(' ', "
                                                   "%1.CaraBayarKeterangan), '')")
                                  : QString();
    // For CaraBayar 1 with 30 percent, 14 days and the note "transfer" the text is "DP 30%
    // Pelunasan 14 hari transfer"; 0 days drops the middle part. All arguments go in with one arg
    // call, so a percent sign inside Cash or Days is not taken for a placeholder.
    return (QStringLiteral("(CASE %1.CaraBayar WHEN 0 THEN %2\n"
                           "  WHEN 1 THEN CONCAT('DP ', %1.CaraBayarDPP, '%',\n"
                           "    IF(%1.CaraBayarTempo <> 0, CONCAT(' Pelunasan ', "
                           "%1.CaraBayarTempo, ' hari'), '')") +
            note +
            QStringLiteral(")\n"
                           "  WHEN 2 THEN CONCAT(%1.CaraBayarTempo, %3)\n"
                           "  ELSE '' END)"))
        .arg(A, SqlStr(Cash), SqlStr(Days));
}

QString GaransiStrSql(const QString& A, const QString& Value, bool ZeroIsNone)
{
    // The zero test must come first, as CASE stops at its first match. It reads the stored
    // GaransiValue, while Value is only what gets shown: a Value of 2 with GaransiJangkaWaktu 1
    // gives "2 Bulan".
    return (QStringLiteral("(CASE ") +
           (ZeroIsNone ? QStringLiteral("WHEN %1.GaransiValue = 0 THEN ''\n  ") : QString()) +
           QStringLiteral("WHEN %1.GaransiJangkaWaktu = 0 THEN CONCAT(%2, ' Tahun')\n"
                          "  WHEN %1.GaransiJangkaWaktu = 1 THEN CONCAT(%2, ' Bulan')\n"
                          "  WHEN %1.GaransiJangkaWaktu = 2 THEN CONCAT(%2, ' Minggu')\n"
                          "  WHEN %1.GaransiJangkaWaktu = 3 THEN CONCAT(%2, ' Hari')\n"
                          "  ELSE '' END)"))
        .arg(A, Value);
}

QString DecimalTextSql(const QString& Column)
{
    // Zeros go before the point: 10.0000 becomes "10." and then "10", the point shielding the zero
    // of the whole part. The column must therefore have decimal places.
    return QStringLiteral("TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM %1))").arg(Column);
}

QString SalesMasterJoinsSql(const QString& A)
{
    // qoARMSales is joined twice, so each role needs its own alias.
    return QStringLiteral(
               "LEFT OUTER JOIN qoARMSales MSales ON (%1.IdMSales = MSales.IdMSales)\n"
               "LEFT OUTER JOIN qoARMSales MSalesManager ON (%1.IdMSalesManager = "
               "MSalesManager.IdMSales)\n"
               "LEFT OUTER JOIN qoARMCust MCust ON (%1.IdMCust = MCust.IdMCust)\n")
        .arg(A);
}

QString SalesMasterNamesSql()
{
    return QStringLiteral(
        ", Coalesce(MSales.KdMSales, '') as KdMSales, Coalesce(MSales.NmMSales, '') as "
        "NmMSales\n"
        ", Coalesce(MSalesManager.KdMSales, '') as KdMSalesManager"
        ", Coalesce(MSalesManager.NmMSales, '') as NmMSalesManager\n"
        ", Coalesce(MCust.KdMCust, '') as KdMCust, Coalesce(MCust.NmMCust, '') as NmMCust\n");
}

QString CurrencyJoinSql(const QString& A)
{
    return QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%1.IdMCurrency = "
                          "MCurrency.IdMCurrency)\n")
        .arg(A);
}

QString CurrencyNamesSql()
{
    return QStringLiteral(", Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency"
                          ", Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n");
}

QString ItemJoinsSql(const QString& D)
{
    // The unit is found through the item, so the MBrg join has to stand first.
    return QStringLiteral("LEFT OUTER JOIN qoINMBrg MBrg ON (%1.IdMBrg = MBrg.IdMBrg)\n"
                          "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n")
        .arg(D);
}

QString ItemNamesSql()
{
    return QStringLiteral(", MBrg.KdMBrg, MBrg.NmMBrg, MBrg.TipeBrg, MBrg.MinStock, "
                          "MBrg.MaxStock, MBrg.HasStock, MStn.KdMStn, MStn.NmMStn\n");
}

void DefinePricedLineFields(TqoMemDataSet& Lines, const QString& KeyField,
                            std::initializer_list<const char*> Ids)
{
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(KeyField, TqoFieldKind::Integer, 0, true);
    for (const char* id : Ids)
        Lines.AddField(QLatin1String(id), TqoFieldKind::Integer);
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
        Lines.AddField(QLatin1String(money), TqoFieldKind::Currency);
    // The item fields carry the names ItemNamesSql selects; TipeBrg alone gets no field here.
    for (const char* text : {"KdMBrg", "KdMStn"})
        Lines.AddField(QLatin1String(text), TqoFieldKind::String, 100);
    for (const char* text : {"NmMBrg", "NmMStn"})
        Lines.AddField(QLatin1String(text), TqoFieldKind::String, 255);
    for (const char* number : {"MinStock", "MaxStock", "HasStock"})
        Lines.AddField(QLatin1String(number), TqoFieldKind::Integer);
}
