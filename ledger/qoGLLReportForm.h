#pragma once
#include "forms/qoReportForm.h"
#include "foundation/qoGLPosting.h"

#include <functional>
#include <initializer_list>

class QComboBox;
class QFrame;
class QGridLayout;
class TDBLJurnalHrn;
struct TqoColorSetting;

// The base windows paint a group's frame, and with it the texts inside it, in the dark form
// colour; the captions, check boxes and option buttons in a group are written in the light
// one, as the group's title is, so that they can be read.
void qoGLLightGroupTexts(const TqoColorSetting& Color, std::initializer_list<QFrame*> Groups);

// What the five ledger report windows share on top of the report window base: the ledger
// table, the posting periods and the pickers of posted periods and years (each window loads
// its template with LoadTemplateOrBuiltIn). Only the main statement is run; the other three
// stay empty.
class TFormqoGLLReport : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoGLLReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBLJurnalHrn* DBLJurnalHrn;
    TDBPosting* DBPosting;

    void ApplyColors() override;

protected:
    // The rows of the period section (a caption and a control), below the date range.
    QGridLayout* PeriodeLayout;
    // The rows of the filter section, below the two code and name groups.
    QGridLayout* FilterLayout;
    void HideDateRange();
    // A drop-down list "Periode :" in the period section.
    QComboBox* NewPeriodeCombo(const char* Name, const QString& Caption, int Row);
    // Posted and prepared periods ("Maret 2019", period) or years, newest first; an empty
    // list disables the drop-down, a filled one selects its newest item.
    void FillPeriodes(QComboBox* Combo);
    void FillYears(QComboBox* Combo);
    // The number carried by the chosen item; 0 when none is chosen, which selects no rows.
    static int ChosenNumber(const QComboBox* Combo);
    // The text of the item after the chosen one (the older period or year), when there is one.
    static bool OlderItemText(const QComboBox* Combo, QString& Text);
    // The month before period 1 as "MMMM yyyy" (Years: the year before, "yyyy"); "---" when
    // period 1 has no row.
    QString BeforeFirstPeriode(bool Years);
};

// A ledger report of one posted period chosen in "Periode :", without date range or filter
// shape (the balance sheet, the trial balance): its statement is Statement of the period and
// of the kept month it starts from.
class TFormqoGLLPeriodReport : public TFormqoGLLReport {
    Q_OBJECT
public:
    TFormqoGLLPeriodReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                           const QString& Name, const QString& Title,
                           std::function<QString(int Periode, const TClosing& Kept)> Statement);

    QComboBox* ComboBoxPeriode;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;

private:
    std::function<QString(int Periode, const TClosing& Kept)> Statement_;
};
