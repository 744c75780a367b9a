#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "foundation/query/qoQuery.h"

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

    TMTemplate() { Clear(); }
    // Ids and users 0, texts empty, dates 0, Aktif true, Hapus false.
    void Clear();
};

// The defaults of a new template line: one account, on the debit or the credit side.
struct TMTemplateD {
    int IdMTemplateD = 0;
    int IdMTemplate = 0;
    int IdMPrkD = 0;
    int IdMPrkK = 0;
    QString Keterangan;
    int IsNew = 1;

    TMTemplateD() { Clear(); }
    void Clear();
};

// Journal templates. No transaction-log row is written for them.
class TDBMTemplate : public TqoQuery {
    Q_OBJECT
public:
    TDBMTemplate(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    // The record's id becomes the new row's id.
    bool InsertRow(TMTemplate& Template);
    bool UpdateRow(const TMTemplate& Template);
    bool SetHapus(int IdMTemplate, int IdMUser);
    bool GetById(int IdMTemplate, TMTemplate& Template);
    bool KodeExists(const QString& KdMTemplate);
    int GetIdByKode(const QString& KdMTemplate);
    // Templates are never in use.
    bool CheckInUse(int IdMTemplate, const QString& Name, QString& Message);
    static void BuildListSql(QString& SQL);
    void ReadRecord(TMTemplate& Template);

    // Header and lines in one transaction: mode 1 inserts (the record takes the new id),
    // mode 2 updates and replaces the lines. Stamps the audit columns with the server's clock
    // and IdMUser. On failure the record is left as it was.
    bool Save(TMTemplate& Template, const TqoMemDataSet& Lines, int Mode, int IdMUser);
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
};
