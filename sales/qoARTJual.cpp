#include "sales/qoARTJual.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

TDBTJual::TDBTJual(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoARTJual", .Alias = "TJual", .IdField = "IdTJual",
                     .KodeField = "BuktiTJual", .Noun = "invoice", .KodeCaption = "No. Invoice",
                     .HasAktif = false, .HasVoid = true},
                    {"INV/", "TglTJual", "Invoice %1 sudah diposting."}, &TTJual::IdTJual,
                    &TTJual::BuktiTJual)
{
}

bool TDBTJual::GetByBukti(const QString& Bukti, const QString& Condition, TTJual& Record)
{
    QString sql = SelectSql() + QStringLiteral(" WHERE TJual.Hapus = 0 AND TJual.BuktiTJual = ") +
                  SqlStr(Bukti);
    if (!Condition.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + Condition;
    if (!OpenSQL(sql)) return false;
    const bool found = !Eof();
    if (found) ReadRecord(Record);
    Close();
    return found;
}

QList<TqoColumn<TTJual>> TDBTJual::Columns() const
{
    using R = TTJual;
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTJual"), &R::BuktiTJual),
                               Col(QStringLiteral("TglTJual"), &R::TglTJual),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales),
                               Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager),
                               Col(QStringLiteral("IdMCust"), &R::IdMCust)} +
           Stamps() +
           QList<TqoColumn<R>>{Col(QStringLiteral("CountEdit"), &R::CountEdit),
                               Kept(Col(QStringLiteral("CountPrint"), &R::CountPrint)),
                               Shown(Col(QStringLiteral("Void"), &R::Void)),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)};
}

QString TDBTJualD::BuildSelectSql()
{
    return QStringLiteral("SELECT TJualD.*, 0 as IsNew\n"
                          ", MBrg.KdMBrg, MBrg.NmMBrg, MStn.KdMStn, MStn.NmMStn\n"
                          "FROM qoARTJualD TJualD\n"
                          "LEFT OUTER JOIN qoINMBrg MBrg ON (TJualD.IdMBrg = MBrg.IdMBrg)\n"
                          "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n");
}
