#include "ledger/qoGLMTemplate.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLLineValues.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoGLMTemplate");
const QString kLineTable = QStringLiteral("qoGLMTemplateD");

}  // namespace

void TMTemplate::Clear()
{
    IdMTemplate = IdMUserCreate = IdMUserUpdate = 0;
    KdMTemplate.clear();
    NmMTemplate.clear();
    Keterangan.clear();
    TglCreate = TglUpdate = QDateTime();
    Aktif = true;
    Hapus = false;
}

void TMTemplateD::Clear()
{
    IdMTemplateD = IdMTemplate = IdMPrkD = IdMPrkK = 0;
    Keterangan.clear();
    IsNew = 1;
}

TDBMTemplate::TDBMTemplate(QObject* Owner, TqoGlobal* Global_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_)
{
}

bool TDBMTemplate::InsertRow(TMTemplate& T)
{
    const QStringList values{SqlStr(T.KdMTemplate),    SqlStr(T.NmMTemplate),
                             SqlInt(T.IdMUserCreate),  SqlDateTime(T.TglCreate),
                             SqlInt(T.IdMUserUpdate),  SqlDateTime(T.TglUpdate),
                             SqlBool(T.Aktif),         SqlBool(T.Hapus),
                             SqlStr(T.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable,
                    QStringLiteral("KdMTemplate, NmMTemplate, IdMUserCreate, TglCreate, "
                                   "IdMUserUpdate, TglUpdate, Aktif, Hapus, Keterangan"),
                    values.join(QStringLiteral(", ")), id))
        return false;
    T.IdMTemplate = id;
    return true;
}

bool TDBMTemplate::UpdateRow(const TMTemplate& T)
{
    const QStringList set{QStringLiteral("KdMTemplate = ") + SqlStr(T.KdMTemplate),
                          QStringLiteral("NmMTemplate = ") + SqlStr(T.NmMTemplate),
                          QStringLiteral("IdMUserCreate = ") + SqlInt(T.IdMUserCreate),
                          QStringLiteral("TglCreate = ") + SqlDateTime(T.TglCreate),
                          QStringLiteral("IdMUserUpdate = ") + SqlInt(T.IdMUserUpdate),
                          QStringLiteral("TglUpdate = ") + SqlDateTime(T.TglUpdate),
                          QStringLiteral("Aktif = ") + SqlBool(T.Aktif),
                          QStringLiteral("Hapus = ") + SqlBool(T.Hapus),
                          QStringLiteral("Keterangan = ") + SqlStr(T.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(", ")),
                     QStringLiteral("IdMTemplate = ") + SqlInt(T.IdMTemplate));
}

bool TDBMTemplate::SetHapus(int IdMTemplate, int IdMUser)
{
    return UpdateSet(kTable,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(", TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(", Hapus = 1"),
                     QStringLiteral("IdMTemplate = ") + SqlInt(IdMTemplate));
}

bool TDBMTemplate::GetById(int IdMTemplate, TMTemplate& T)
{
    QString list;
    BuildListSql(list);
    if (!OpenSQL(QStringLiteral("SELECT * FROM ( ") + list +
                 QStringLiteral(" ) MTemplate WHERE IdMTemplate = ") + SqlInt(IdMTemplate)))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(T);
    Close();
    return found;
}

bool TDBMTemplate::KodeExists(const QString& KdMTemplate)
{
    return RecordExists(kTable, QStringLiteral("KdMTemplate = ") + SqlStr(KdMTemplate) +
                                    QStringLiteral(" AND Hapus = 0"));
}

int TDBMTemplate::GetIdByKode(const QString& KdMTemplate)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLMTemplate MTemplate WHERE KdMTemplate = ") +
                 SqlStr(KdMTemplate) + QStringLiteral(" AND Hapus = 0")))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdMTemplate")).AsInteger();
    Close();
    return id;
}

bool TDBMTemplate::CheckInUse(int, const QString&, QString&)
{
    return false;
}

void TDBMTemplate::BuildListSql(QString& SQL)
{
    SQL = QStringLiteral("SELECT MTemplate.* FROM qoGLMTemplate MTemplate WHERE MTemplate.Hapus = 0\n");
}

void TDBMTemplate::ReadRecord(TMTemplate& T)
{
    T.IdMTemplate = FieldByName(QStringLiteral("IdMTemplate")).AsInteger();
    T.KdMTemplate = FieldByName(QStringLiteral("KdMTemplate")).AsString();
    T.NmMTemplate = FieldByName(QStringLiteral("NmMTemplate")).AsString();
    T.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    T.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    T.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    T.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    T.Aktif = FieldByName(QStringLiteral("Aktif")).AsInteger() == 1;
    T.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
}

bool TDBMTemplate::Save(TMTemplate& Template, const TqoMemDataSet& Lines, int Mode, int IdMUser)
{
    TMTemplate T = Template;
    const QDateTime now = ServerNow();
    T.TglUpdate = now;
    T.IdMUserUpdate = IdMUser;
    if (Mode == 1) {
        T.TglCreate = now;
        T.IdMUserCreate = IdMUser;
    }
    TDBMTemplateD lines(nullptr, Global);
    const bool ok = RunInTransaction(Connection, [&] {
        if (Mode == 1)
            return InsertRow(T) && lines.InsertLines(T.IdMTemplate, Lines);
        return UpdateRow(T) && lines.DeleteByTemplate(T.IdMTemplate) &&
               lines.InsertLines(T.IdMTemplate, Lines);
    });
    if (ok)
        Template = T;
    return ok;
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
