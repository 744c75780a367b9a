#pragma once
#include "forms/qoDocReportForm.h"

class TqoDateTimePicker;

// What the daily goods receipt and delivery note registers add to the document registers:
// the realisation choice and the realisation day.
class TFormqoINLDocReport : public TFormqoDocReport {
    Q_OBJECT
public:
    TFormqoINLDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QComboBox* ComboBoxRealisasi;
    TqoDateTimePicker* EditTglRealisasi;

    void FormShow() override;

protected:
    // The realisation choice's lines: realised; open and not realised; closed.
    void RealisasiLines(QStringList& Sql) const;
};
