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

    TMFixedAsset MFixedAsset;
    TDBMFixedAsset* DBMFixedAsset;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    void NewRecord() override;
    void OpenRecord(int Mode) override;
    void DeleteRecord() override;
};
