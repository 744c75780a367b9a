#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "foundation/query/qoTable.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoGLMTemplate.
struct TMTemplate {
    int IdMTemplate = 0;
    int IdMUserCreate = 0;
    int IdMUserUpdate = 0;
    QString KdMTemplate;
    QString NmMTemplate;
    QString Keterangan;
    QDateTime TglCreate;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;

    void Clear() { *this = TMTemplate(); }
};

// The defaults of a new template line: one account, on the debit or the credit side.
struct TMTemplateD {
    int IdMTemplateD = 0;
    int IdMTemplate = 0;
    int IdMPrkD = 0;
    int IdMPrkK = 0;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TMTemplateD(); }
};

// Journal templates. No transaction-log row is written for them; they are never in use.
class TDBMTemplate : public TqoTableOf<TMTemplate> {
    Q_OBJECT
public:
    TDBMTemplate(QObject* Owner, TqoGlobal* Global);

    static void BuildListSql(QString& SQL);

protected:
    QList<TqoColumn<TMTemplate>> Columns() const override;
};

// Template lines, written from the entry window's line data set.
class TDBMTemplateD : public TqoQuery {
    Q_OBJECT
public:
    TDBMTemplateD(QObject* Owner, TqoGlobal* Global);

    // The lines with their accounts' codes and names from the live chart; no WHERE clause.
    static void BuildDetailSql(QString& SQL);
    // Declares the fields of the line data set: IdMTemplateD, IdMTemplate, IdMPrkD,
    // IdMPrkK, IsNew, KdMPrkD, NmMPrkD, KdMPrkK, NmMPrkK, Keterangan.
    static void DefineFields(TqoMemDataSet& Lines);

    bool DeleteByTemplate(int IdMTemplate);
    // The value rows of the new (IsNew 1) or the kept lines, appended to List as one entry.
    static void BuildValues(bool NewLines, int IdMTemplate, QStringList& List,
                            const TqoMemDataSet& Lines);
    // New lines get fresh ids, loaded ones keep theirs; true for no lines.
    bool InsertLines(int IdMTemplate, const TqoMemDataSet& Lines);
    // The template's lines become Lines (an edit, mode 2, first drops the stored ones).
    bool ReplaceLines(int IdMTemplate, const TqoMemDataSet& Lines, int Mode);
};
