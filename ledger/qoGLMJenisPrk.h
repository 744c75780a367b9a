#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// The label of an account-type code (1 "Aktiva" .. 5 "Biaya"); any other code is "".
QString TipePrkStr(int TipePrk);
// "CASE <Column> WHEN 1 THEN 'Aktiva' ... WHEN 5 THEN 'Biaya' ELSE '' END": the same labels
// computed by the server for list and lookup statements.
QString TipePrkCaseSQL(const QString& Column);

// One row of qoGLMJenisPrk.
struct TMJenisPrk {
    int IdMJenisPrk = 0;
    int TipePrk = 1;
    int OrderBy = 0;
    int IdMUserCreate = 0;
    int IdMUserUpdate = 0;
    QString KdMJenisPrk;
    QString NmMJenisPrk;
    QString Keterangan;
    QDateTime TglCreate;  // invalid: the platform's day 0
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;

    void Clear() { *this = TMJenisPrk(); }
};

// The account-type table. Types are deleted softly; a deleted type leaves every code check.
class TDBMJenisPrk : public TqoTableOf<TMJenisPrk> {
    Q_OBJECT
public:
    // Owner is the window the lookup belongs to (a widget, or none).
    TDBMJenisPrk(QObject* Owner, TqoGlobal* Global);

    void BuildListSql(bool ActiveOnly, QString& Statement);

    // The entry rules before a save (mode 1 new, 2 edit): false with the warning and the
    // field to focus ("KdMJenisPrk", "NmMJenisPrk").
    bool CheckRecord(const TMJenisPrk& Record, int Mode, QString& Message, QString& FieldName);
    // The type named by a typed code, as an account takes it: an empty code clears Record
    // and passes; an unknown or inactive type clears Record and fails with the warning.
    bool CheckKode(const QString& Kode, TMJenisPrk& Record, QString& Message);

    // The lookup of active rows, made and set up on the first call; later calls return it.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMJenisPrk>> Columns() const override;
    // An account of any chart period names the type.
    QList<TqoInUse> InUse() const override;

private:
    TqoMasterLookup FBrowse;
};
