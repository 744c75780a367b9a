#pragma once
#include "forms/qoMasterForm.h"
#include "ledger/qoGLMCurrency.h"

class QLabel;
class TDBTKurs;

// The rate history of one foreign currency against the base currency.
class TFormqoGLTKursDetail : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLTKursDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                         const TMCurrency& Currency);

    const TMCurrency& MCurrency;  // the caller's
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    TMCurrency MCurrencyDefault;  // the base currency, read once
    QLabel* LabelNmMCurrency;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    // "Kurs tanggal '<day>'": a rate is named by its date.
    QString RecordLabel(const TqoRef& Row) override;
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
};
