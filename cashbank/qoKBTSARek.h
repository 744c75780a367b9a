#pragma once
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBTSA.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"

// The opening balance of a bank account (qoKBTSARek), with the account's number and name and
// its bank for display. Any sign.
struct TTSARek {
    int IdTSARek = 0;
    int IdMRek = 0;
    QDateTime TglTSARek = FirstOfMonth();
    Currency Jml;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    QString Keterangan;
    QString KdMRek;
    QString NmMRek;
    QString KdMBank;
    QString NmMBank;

    void Clear() { *this = TTSARek(); }
};

class TDBTSARek : public TDBKBTSAOf<TTSARek> {
    Q_OBJECT
public:
    TDBTSARek(QObject* Owner, TqoGlobal* Global);

    bool GetByIdMRek(int IdMRek, TTSARek& Record) { return getByAccount(IdMRek, Record); }
    // The rows of the live bank accounts of live banks (OnlyActive: of the active accounts).
    static void BuildListSql(bool OnlyActive, QString& SQL);
    QString SelectSql() const override;

protected:
    QList<TqoColumn<TTSARek>> Columns() const override;
};
