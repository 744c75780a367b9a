#pragma once
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBTSA.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"

// The opening balance of a cash account (qoKBTSAKas), with the account's code and name for
// display. Any sign.
struct TTSAKas {
    int IdTSAKas = 0;
    int IdMKas = 0;
    QDateTime TglTSAKas = FirstOfMonth();
    Currency Jml;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    QString Keterangan;
    QString KdMKas;
    QString NmMKas;

    void Clear() { *this = TTSAKas(); }
};

class TDBTSAKas : public TDBKBTSAOf<TTSAKas> {
    Q_OBJECT
public:
    TDBTSAKas(QObject* Owner, TqoGlobal* Global);

    bool GetByIdMKas(int IdMKas, TTSAKas& Record) { return getByAccount(IdMKas, Record); }
    // The rows of the live cash accounts (OnlyActive: of the active ones).
    static void BuildListSql(bool OnlyActive, QString& SQL);
    QString SelectSql() const override;

protected:
    QList<TqoColumn<TTSAKas>> Columns() const override;
};
