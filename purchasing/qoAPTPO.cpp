#include "purchasing/qoAPTPO.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// What live goods receipts (the calling one left out) and live purchases made without a
// receipt took of the order line TPOD.
QString takenOf(const QString& JenisTransCall, int ExcludedId)
{
    QString receipts = QStringLiteral(
        "Coalesce((SELECT sum(LD.Qty) FROM qoINTLPBD LD JOIN qoINTLPB L ON (L.IdTLPB = LD.IdTLPB)"
        " WHERE LD.IdTPOD = TPOD.IdTPOD AND L.Hapus = 0 AND L.Void = 0");
    if (JenisTransCall == u"IPB")
        receipts += QStringLiteral(" AND L.IdTLPB <> ") + SqlInt(ExcludedId);
    receipts += QStringLiteral("), 0)");
    return receipts + QStringLiteral(
        " + Coalesce((SELECT sum(BD.Qty) FROM qoAPTBeliD BD JOIN qoAPTBeli B ON (B.IdTBeli = BD.IdTBeli)"
        " WHERE BD.IdTPOD = TPOD.IdTPOD AND BD.IdTLPBD = 0 AND B.Hapus = 0 AND B.Void = 0), 0)");
}

QString openOf(const QString& JenisTransCall, int ExcludedId)
{
    const QString open = QStringLiteral("TPOD.Qty - (") + takenOf(JenisTransCall, ExcludedId) + u')';
    return QStringLiteral("GREATEST(") + open + QStringLiteral(", 0)");
}

}  // namespace

TDBTPO::TDBTPO(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoAPTPO", .Alias = "TPO", .IdField = "IdTPO", .KodeField = "BuktiTPO",
                     .Noun = "PO", .KodeCaption = "No. PO", .HasAktif = false, .HasVoid = true},
                    {"PO/", "TglTPO", "PO %1 sudah diposting."}, &TTPO::IdTPO, &TTPO::BuktiTPO)
{
}

QString TDBTPO::ListSql(const QString& JenisTransCall, int ExcludedId)
{
    return QStringLiteral(
               "SELECT TPO.*, Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as NmMSup\n"
               ", IF(EXISTS(SELECT 1 FROM qoAPTPOD TPOD WHERE TPOD.IdTPO = TPO.IdTPO AND ") +
           openOf(JenisTransCall, ExcludedId) +
           QStringLiteral(" > 0), 0, 1) as IsTerealisasi\n"
                          "FROM qoAPTPO TPO\n"
                          "LEFT OUTER JOIN qoAPMSup MSup ON (TPO.IdMSup = MSup.IdMSup)\n"
                          "WHERE TPO.Hapus = 0\n");
}

bool TDBTPO::readWhere(const QString& Where, const QString& JenisTransCall, int ExcludedId,
                       const QString& Condition, TTPO& Record)
{
    QString sql = QStringLiteral("SELECT * FROM (") + ListSql(JenisTransCall, ExcludedId) +
                  QStringLiteral(") TPO WHERE ") + Where;
    if (!Condition.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + Condition;
    if (!OpenSQL(sql)) return false;
    const bool found = !Eof();
    if (found) ReadRecord(Record);
    Close();
    return found;
}

bool TDBTPO::GetById(int IdTPO, TTPO& Record)
{
    return readWhere(idIs(IdTPO), QString(), 0, QString(), Record);
}

bool TDBTPO::GetByBukti(const QString& Bukti, const QString& JenisTransCall, TTPO& Record,
                        const QString& Condition, int ExcludedId)
{
    return readWhere(QStringLiteral("BuktiTPO = ") + SqlStr(Bukti), JenisTransCall, ExcludedId,
                     Condition, Record);
}

void TDBTPO::SetBrowseSql(const QString& JenisTransCall, int ExcludedId)
{
    browseCode_ = JenisTransCall;
    browseExcluded_ = ExcludedId;
}

void TDBTPO::SetupBrowse(TFormqoBrowse& B) const
{
    TqoDocTableOf::SetupBrowse(B);
    B.BeforeLoad = [this, &B] {
        B.FromText = QStringLiteral("( ") + ListSql(browseCode_, browseExcluded_) +
                     QStringLiteral(" AND TPO.Void = 0 ) TPO");
        return true;
    };
    B.Fields.Add(QStringLiteral("Supplier"), QStringLiteral("NmMSup"), QStringLiteral("NmMSup"), 1, 160);
}

QList<TqoColumn<TTPO>> TDBTPO::Columns() const
{
    using R = TTPO;
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTPO"), &R::BuktiTPO),
                               Col(QStringLiteral("TglTPO"), &R::TglTPO),
                               Col(QStringLiteral("IdMSup"), &R::IdMSup)} +
           Stamps() +
           QList<TqoColumn<R>>{Col(QStringLiteral("CountEdit"), &R::CountEdit),
                               Kept(Col(QStringLiteral("CountPrint"), &R::CountPrint)),
                               Shown(Col(QStringLiteral("Void"), &R::Void)),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)};
}

QString TDBTPOD::BuildSaldoSql(const QString& JenisTransCall, int ExcludedId)
{
    return QStringLiteral("SELECT TPOD.*, ") + openOf(JenisTransCall, ExcludedId) +
           QStringLiteral(" as QtySaldo\n, MBrg.KdMBrg, MBrg.NmMBrg, MStn.KdMStn, MStn.NmMStn\n"
                          "FROM qoAPTPOD TPOD\n"
                          "LEFT OUTER JOIN qoINMBrg MBrg ON (TPOD.IdMBrg = MBrg.IdMBrg)\n"
                          "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n");
}
