#include "ledger/qoGLMTemplate.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLLineValues.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoGLMTemplate");
const QString kLineTable = QStringLiteral("qoGLMTemplateD");

}  // namespace



TDBMTemplate::TDBMTemplate(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "MTemplate", .IdField = "IdMTemplate",
                  .KodeField = "KdMTemplate", .NamaField = "NmMTemplate", .Noun = "template",
                  .KodeCaption = "Kode Template"},
                 &TMTemplate::IdMTemplate, &TMTemplate::KdMTemplate, &TMTemplate::NmMTemplate)
{
}

QList<TqoColumn<TMTemplate>> TDBMTemplate::Columns() const
{
    return MasterColumns();
}

void TDBMTemplate::BuildListSql(QString& SQL)
{
    SQL = QStringLiteral("SELECT MTemplate.* FROM qoGLMTemplate MTemplate WHERE MTemplate.Hapus = 0\n");
}

// ---- lines -------------------------------------------------------------------------------

TDBMTemplateD::TDBMTemplateD(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection)
{
}

void TDBMTemplateD::BuildDetailSql(QString& SQL)
{
    SQL = QStringLiteral(
        "SELECT MTemplateD.*, 0 as IsNew, MPrkD.KdMPrk as KdMPrkD, MPrkD.NmMPrk as NmMPrkD, "
        "MPrkK.KdMPrk as KdMPrkK, MPrkK.NmMPrk as NmMPrkK\n"
        "FROM qoGLMTemplateD MTemplateD\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkD ON (MTemplateD.IdMPrkD = MPrkD.IdMPrk AND MPrkD.Periode = 0)\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkK ON (MTemplateD.IdMPrkK = MPrkK.IdMPrk AND MPrkK.Periode = 0)\n");
}

void TDBMTemplateD::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IdMTemplateD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdMTemplate"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkD"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkK"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("KdMPrkD"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrkD"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("KdMPrkK"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrkK"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
}

bool TDBMTemplateD::DeleteByTemplate(int IdMTemplate)
{
    return DeleteFrom(kLineTable, QStringLiteral("IdMTemplate = ") + SqlInt(IdMTemplate));
}

void TDBMTemplateD::BuildValues(bool NewLines, int IdMTemplate, QStringList& List,
                                const TqoMemDataSet& L)
{
    const int idD = L.FieldIndex(QStringLiteral("IdMTemplateD"));
    const int prkD = L.FieldIndex(QStringLiteral("IdMPrkD"));
    const int prkK = L.FieldIndex(QStringLiteral("IdMPrkK"));
    const int ket = L.FieldIndex(QStringLiteral("Keterangan"));
    const QString rows = LineValueRows(L, NewLines, [&](int row) {
        const QString head = NewLines ? SqlInt(IdMTemplate)
                                      : SqlInt(L.Value(row, idD).toLongLong()) +
                                            QStringLiteral(", ") + SqlInt(IdMTemplate);
        return head + QStringLiteral(", ") + SqlInt(L.Value(row, prkD).toLongLong()) +
               QStringLiteral(", ") + SqlInt(L.Value(row, prkK).toLongLong()) +
               QStringLiteral(", ") + SqlStr(L.Value(row, ket).toString());
    });
    if (!rows.isEmpty())
        List << rows;
}

bool TDBMTemplateD::InsertLines(int IdMTemplate, const TqoMemDataSet& L)
{
    QStringList fresh, kept;
    BuildValues(true, IdMTemplate, fresh, L);
    if (!fresh.isEmpty() &&
        !InsertInto(kLineTable, QStringLiteral("IdMTemplate, IdMPrkD, IdMPrkK, Keterangan"),
                    fresh.join(QString())))
        return false;
    BuildValues(false, IdMTemplate, kept, L);
    return kept.isEmpty() ||
           InsertInto(kLineTable,
                      QStringLiteral("IdMTemplateD, IdMTemplate, IdMPrkD, IdMPrkK, Keterangan"),
                      kept.join(QString()));
}

bool TDBMTemplateD::ReplaceLines(int IdMTemplate, const TqoMemDataSet& L, int Mode)
{
    return (Mode == 1 || DeleteByTemplate(IdMTemplate)) && InsertLines(IdMTemplate, L);
}
