#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One row of qoGLTSAPrk, with the account's code and name for display.
struct TTSAPrk {
    int IdTSAPrk = 0;
    int IdMPrk = 0;
    int IdMUserCreate = 0;
    int IdMUserUpdate = 0;
    QDateTime TglTSAPrk = FirstOfMonth();
    QDateTime TglCreate;  // invalid: the platform's day 0
    QDateTime TglUpdate;
    Currency Jml;
    QString Keterangan;
    QString KdMPrk;
    QString NmMPrk;

    void Clear() { *this = TTSAPrk(); }
};

// Account opening balances: one row per account, created with it, never deleted. Once
// period 1 is posted the balances have gone into the ledger and can no longer change.
class TDBTSAPrk : public TqoTableOf<TTSAPrk> {
    Q_OBJECT
public:
    TDBTSAPrk(QObject* Owner, TqoGlobal* Global);

    // The row of a live account, with the account's code and name.
    bool GetByIdMPrk(int IdMPrk, TTSAPrk& Record);
    // True (with the message) when the row may no longer change: period 1 is posted or the
    // lock date lies after the row's date; also true when this could not be read. False
    // when the row does not exist.
    bool CheckPosted(int IdTSAPrk, const QString& NmMPrk, QString& Message);
    void BuildListSql(QString& Statement);
    QString SelectSql() const override;

protected:
    QList<TqoColumn<TTSAPrk>> Columns() const override;
    // An edit is refused with the message of CheckPosted when the row is posted.
    bool WriteRow(TTSAPrk& Record, int Mode, QString& Message) override;
};
