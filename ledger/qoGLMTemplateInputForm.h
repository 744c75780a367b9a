#pragma once
#include "forms/qoMasterInputGridForm.h"
#include "ledger/qoGLMTemplate.h"

class QLabel;
class TqoGLPrkLines;

// The entry window of a journal template: code, name, note, active, and lines that each
// name one account on the debit or the credit side.
class TFormqoGLMTemplateInput : public TFormqoMasterInputGrid {
    Q_OBJECT
public:
    TFormqoGLMTemplateInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                            TMTemplate* Record, int Mode);

    TMTemplate* Record;
    TDBMTemplate* DBMTemplate;
    TMTemplateD MTemplateD;  // the values of a new line
    TqoGLPrkLines* Lines;
    QLabel* LabelNmMPrk;

    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

protected:
    void CopyToRecord() override;
    // The lines, replaced as a whole.
    bool SaveExtra() override;

private:
    void newLine(TqoMemDataSet& Lines);
};
