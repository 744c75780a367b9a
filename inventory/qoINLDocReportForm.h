#pragma once
#include "forms/qoReportForm.h"

class QCheckBox;
class QGridLayout;
class QLabel;

// What the daily goods receipt and delivery note registers share on the report window base:
// filter groups of a code and name or of one document number, each with its picker, the kind
// and realisation choices, the realisation day, the void choice and the group setting row.
class TFormqoINLDocReport : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoINLDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QLabel* LabelJenis;
    QComboBox *ComboBoxJenis, *ComboBoxRealisasi;
    TqoDateTimePicker* EditTglRealisasi;
    QCheckBox* CheckBoxShowVoid;

    void FormShow() override;

protected:
    // A group "Title" with "No. Bukti :", an editor and its browse button, placed in the grid
    // of extra filter groups at (Row, Col).
    TqoEdit* NumberGroup(const char* Name, const QString& Title, QPushButton*& Button, int Row,
                         int Col);
    // A group "Title" with "Kode :" and "Nama :", each with a browse button.
    void PartyGroup(const char* Name, const QString& Title, TqoEdit*& Kode, TqoEdit*& Nama,
                    QPushButton*& ButtonKode, QPushButton*& ButtonNama, int Row, int Col);
    // Where a filter group goes beside the base's two.
    void PlaceGroup(QWidget* Group, int Row, int Col);
    void SetJenisItems(const QString& Caption, const QStringList& Items);
    void SetGroupItems(const QStringList& Items);

    // "WHERE Void = 0|1": the void documents only, or the live ones only.
    QString VoidLine() const;
    // The realisation choice's lines: realised; open and not realised; closed.
    void RealisasiLines(QStringList& Sql) const;
    // "SELECT 'key' as SettingGroup " with the key of the chosen group.
    void SettingLine(QStringList& Sql, const QStringList& Keys) const;

private:
    QGridLayout* Groups_;
};
