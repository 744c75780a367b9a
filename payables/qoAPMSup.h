#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One supplier, as the documents that name one read it.
struct TMSup {
    int IdMSup = 0;
    QString KdMSup;
    QString NmMSup;
    bool Aktif = true;
    QString Keterangan;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;

    void Clear() { *this = TMSup(); }
};

// The suppliers. Reads find inactive ones too (callers that refuse them test Aktif); the
// picker offers the active ones.
class TDBMSup : public TqoTableOf<TMSup> {
    Q_OBJECT
public:
    TDBMSup(QObject* Owner, TqoGlobal* Global);

    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMSup>> Columns() const override;

private:
    TqoMasterLookup FBrowse;
};
