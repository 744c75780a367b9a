#pragma once
#include "forms/qoMasterForm.h"

class TDBMKas;
class TDBMRek;

// "Master Kas": the live cash accounts, active or not. An account in use is not deleted.
class TFormqoKBMKas : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoKBMKas(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBMKas* DBMKas;

    void GetSQL(QStringList& SQL) override;
};

// "Master Rekening Bank": the company's live bank accounts with their banks (a deleted bank
// too); its in-use messages name the account by its number.
class TFormqoKBMRek : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoKBMRek(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBMRek* DBMRek;

    void GetSQL(QStringList& SQL) override;

protected:
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
};
