#pragma once
#include <QPair>
#include <QList>

#include "forms/qoReportForm.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;

// What the daily document registers share on the report window base: filter groups of a
// code and name or of one document number, each with its picker, the kind choice in the
// setting rows, a row of options that ends with the void choice, and the lines every
// register's statement takes (void, like filters, order by group, group setting).
class TFormqoDocReport : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    QLabel* LabelJenis;
    QComboBox* ComboBoxJenis;
    QCheckBox* CheckBoxShowVoid;

    // The base's, then the first kind and live documents.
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
    // A control of the options row, placed before the void choice.
    void AddOption(QWidget* Option);
    void SetJenisItems(const QString& Caption, const QStringList& Items);
    void SetGroupItems(const QStringList& Items);

    // "WHERE Void = 0|1": the void documents only, or the live ones only.
    QString VoidLine() const;
    // "  AND Column like '%text%'" for each editor with text; a blank one adds nothing.
    using TLikeFilter = QPair<QString, const TqoEdit*>;
    static void LikeLines(QStringList& Sql, const QList<TLikeFilter>& Filters);
    // "SELECT 'key' as SettingGroup " with the key of the chosen group.
    void SettingLine(QStringList& Sql, const QStringList& Keys) const;

private:
    QGridLayout* Groups_;
    QHBoxLayout* Options_;
};
