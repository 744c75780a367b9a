#include "sales/qoARDocText.h"

QString CaraBayarStrSql(const QString& A)
{
    return QStringLiteral("(CASE %1.CaraBayar WHEN 0 THEN 'Tunai'\n"
                          "  WHEN 1 THEN CONCAT('DP ', %1.CaraBayarDPP, '%',\n"
                          "    IF(%1.CaraBayarTempo <> 0, CONCAT(' Pelunasan ', "
                          "%1.CaraBayarTempo, ' hari'), ''),\n"
                          "    IF(%1.CaraBayarKeterangan <> '', CONCAT(' ', "
                          "%1.CaraBayarKeterangan), ''))\n"
                          "  WHEN 2 THEN CONCAT(%1.CaraBayarTempo, ' hari')\n"
                          "  ELSE '' END)")
        .arg(A);
}

QString GaransiStrSql(const QString& A, const QString& Value)
{
    return QStringLiteral("(CASE WHEN %1.GaransiValue = 0 THEN ''\n"
                          "  WHEN %1.GaransiJangkaWaktu = 0 THEN CONCAT(%2, ' Tahun')\n"
                          "  WHEN %1.GaransiJangkaWaktu = 1 THEN CONCAT(%2, ' Bulan')\n"
                          "  WHEN %1.GaransiJangkaWaktu = 2 THEN CONCAT(%2, ' Minggu')\n"
                          "  WHEN %1.GaransiJangkaWaktu = 3 THEN CONCAT(%2, ' Hari')\n"
                          "  ELSE '' END)")
        .arg(A, Value);
}
