/*
 * Shows the journal templates in the shared master list: the constructor ties the list to its
 * table class, entry window and grid columns, and GetSQL hands over the statement that
 * TDBMTemplate builds. Column field names must match the columns of that statement.
 */
#include "ledger/qoGLMTemplateForm.h"

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMTemplate.h"
#include "ledger/qoGLMTemplateInputForm.h"

TFormqoGLMTemplate::TFormqoGLMTemplate(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                       int MenuId)
    : TFormqoMaster(Owner, Global, User, MenuId), DBMTemplate(new TDBMTemplate(this, Global))
{
    setWindowTitle(QStringLiteral("Master Template"));
    ListOf<TFormqoGLMTemplateInput>(DBMTemplate, &TMTemplate::IdMTemplate, QStringLiteral("Template"));
    DataSource->SetColumns({{QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 50},
                            {QStringLiteral("Kode"), QStringLiteral("KdMTemplate"), 1, 100},
                            {QStringLiteral("Nama"), QStringLiteral("NmMTemplate"), 1, 150},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 330}});
    DefaultFilterFieldIdx1 = 2;
}

void TFormqoGLMTemplate::GetSQL(QStringList& SQL)
{
    QString list;
    TDBMTemplate::BuildListSql(list);
    // Clearing first leaves the template statement as the sole entry, whatever the caller passed
    // in.
    SQL.clear();
    SQL << list;
}
