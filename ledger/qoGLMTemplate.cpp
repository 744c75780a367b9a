/*
 * Stores journal templates and their lines. TDBMTemplate describes the header table to the generic
 * table class, while TDBMTemplateD supplies the line statement, declares the matching data set
 * fields and writes the lines back. A save passes the data set to ReplaceLines, which drops the
 * stored lines of an edited template and inserts the current ones. Both BuildValues and
 * InsertLines format a row through lineValues, so the two agree on column order.
 */
#include "ledger/qoGLMTemplate.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoGLMTemplate");
const QString kLineTable = QStringLiteral("qoGLMTemplateD");
const QString kLineId = QStringLiteral("IdMTemplateD");

// A line's values after its own id: template, debit and credit accounts, note.
std::function<QString(int)> lineValues(int IdMTemplate, const TqoMemDataSet& L)
{
    // The field positions are looked up once here and copied into the returned function, which is
    // then called per row. The data set itself is captured by reference, so it must outlive that
    // function.
    const int prkD = L.FieldIndex(QStringLiteral("IdMPrkD"));
    const int prkK = L.FieldIndex(QStringLiteral("IdMPrkK"));
    const int ket = L.FieldIndex(QStringLiteral("Keterangan"));
    return [=, &L](int row) {
        return SqlInt(IdMTemplate) + QStringLiteral(", ") +
               SqlInt(L.Value(row, prkD).toLongLong()) + QStringLiteral(", ") +
               SqlInt(L.Value(row, prkK).toLongLong()) + QStringLiteral(", ") +
               SqlStr(L.Value(row, ket).toString());
    };
}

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
    // Deleted templates stay in the table with Hapus set, so the list has to leave them out.
    SQL = QStringLiteral("SELECT MTemplate.* FROM qoGLMTemplate MTemplate WHERE MTemplate.Hapus = 0\n");
}

// ---- lines -------------------------------------------------------------------------------

TDBMTemplateD::TDBMTemplateD(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection)
{
}

void TDBMTemplateD::BuildDetailSql(QString& SQL)
{
    // The constant 0 marks lines read from the database as kept ones; lines added in the window
    // carry IsNew 1.
    SQL = QStringLiteral("SELECT MTemplateD.*, 0 as IsNew") + PrkLinesColumns() +
          QStringLiteral("\nFROM qoGLMTemplateD MTemplateD\n") +
          PrkLinesJoins(QStringLiteral("MTemplateD"));
}

void TDBMTemplateD::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IdMTemplateD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdMTemplate"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkD"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkK"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    DefinePrkFields(L);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
}

bool TDBMTemplateD::DeleteByTemplate(int IdMTemplate)
{
    return DeleteFrom(kLineTable, QStringLiteral("IdMTemplate = ") + SqlInt(IdMTemplate));
}

void TDBMTemplateD::BuildValues(bool NewLines, int IdMTemplate, QStringList& List,
                                const TqoMemDataSet& L)
{
    // No matching lines gives an empty text, which is not appended, so List never gains a blank
    // entry here.
    const QString rows = LineValueRows(L, NewLines, kLineId, lineValues(IdMTemplate, L));
    if (!rows.isEmpty())
        List << rows;
}

bool TDBMTemplateD::InsertLines(int IdMTemplate, const TqoMemDataSet& L)
{
    // This column list must keep the order in which lineValues writes its four values.
    return InsertLineRows(kLineTable, kLineId,
                          QStringLiteral("IdMTemplate, IdMPrkD, IdMPrkK, Keterangan"), L,
                          lineValues(IdMTemplate, L));
}

bool TDBMTemplateD::ReplaceLines(int IdMTemplate, const TqoMemDataSet& L, int Mode)
{
    // Mode 1 is a new template with no stored lines, so the delete is skipped. Otherwise a failed
    // delete stops the insert.
    return (Mode == 1 || DeleteByTemplate(IdMTemplate)) && InsertLines(IdMTemplate, L);
}
