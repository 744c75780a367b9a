#pragma once
#include "forms/qoMasterForm.h"
#include "ledger/qoGLMFixedAsset.h"

// "Master Asset Tetap": the live fixed assets with their depreciation state. A depreciated
// asset opens for viewing only and cannot be deleted.
class TFormqoGLMFixedAsset : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMFixedAsset(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                         const QString& Name = QString());

    TDBMFixedAsset* DBMFixedAsset;

    void GetSQL(QStringList& SQL) override;
    // A depreciated asset stays.
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
};
