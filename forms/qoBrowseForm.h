#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "forms/qoListParts.h"
#include "platform/data/qoDataGridModel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;
class TqoDataGrid;
class TqoFilterRow;
class TqoGlobal;
class TqoGridQuery;
class TqoMemDataSet;
class TqoTable;

// One column of a lookup: its caption (also its key in the list and its text in the filter
// and order boxes), the expression filtered on, the result column shown and ordered by, its
// field type code, its width and whether it is shown and offered.
class TGridExField {
public:
    TGridExField(QObject* Owner, const QString& Caption, const QString& FilterFieldName,
                 const QString& FieldName, int DataType, int Width, bool Visible = true);
    QString Caption;
    QString FilterFieldName;
    QString FieldName;
    int DataType = 0;
    int Width = 0;
    bool Visible = true;
    void Clear();
};

// The columns of a lookup, in grid order, found by caption without regard to case.
class TGridExFieldList {
public:
    void Clear();
    void Add(const QString& Caption, const QString& FilterFieldName, const QString& FieldName,
             int DataType, int Width);
    void AddEx(const QString& Caption, const QString& FilterFieldName, const QString& FieldName,
               int DataType, int Width, bool Visible);
    int Count() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TGridExField* Items(int Index) const { return items_.at(size_t(Index)).get(); }
    int IndexOf(const QString& Caption) const;
    TGridExField* Find(const QString& Caption) const;
    // The shown columns, in order: what the filter and order boxes offer.
    QList<TGridExField*> VisibleFields() const;

private:
    std::vector<std::unique_ptr<TGridExField>> items_;
};

// A column of a master's lookup after its code and name: caption, the result column (filtered,
// shown and ordered by), field type code and width.
struct TqoLookupColumn {
    QString Caption;
    QString Field;
    int DataType = 1;
    int Width = 120;
};

// The modal lookup window with which a caller picks a master row or a document.
//
// A master table's lookup is set up by SetupMaster (or kept by a TqoMasterLookup); any other
// is set up by its owner, once, right after creating it:
//   Browse->FromText = "( " + ListSQL + " ) MStn";
//   Browse->Fields.Clear();
//   Browse->Fields.AddEx("Id", "IdMStn", "IdMStn", 3, 0, false);   // hidden Id first
//   Browse->Fields.Add("Kode", "KdMStn", "KdMStn", 1, 80);
//   Browse->Fields.Add("Nama", "NmMStn", "NmMStn", 1, 170);
//   Browse->IdFieldName = "IdMStn"; Browse->KodeFieldName = "KdMStn";
//   Browse->NamaFieldName = "NmMStn";
//   Browse->DefaultFilterFieldIdx = 0; Browse->DefaultOrderFieldIdx = 0;
// A pick by a caller: set DefaultFilterFieldIdx (0 code, 1 name), FilterText (the caller's
// edit text), Where2Text (the context condition or empty), exec(); when Selected, read
// SelectedKode, SelectedNama, SelectedKey2, SelectedKey4 (otherwise SelectedKode still holds
// FilterText). Given a TargetDataSet the window appends picked rows to it and stays open.
class TFormqoBrowse : public QDialog {
    Q_OBJECT
public:
    TFormqoBrowse(QWidget* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet = nullptr,
                  bool SaveSQLToFile = false);
    ~TFormqoBrowse() override;

    static constexpr int MaxFilterRows = 10;

    TqoGlobal* Global;
    TqoGridQuery* Query;
    TqoMemDataSet* TargetDataSet;
    bool SaveSQLToFile;
    TGridExFieldList Fields;
    QString FromText;
    // Runs right before each load: a table class whose FromText reads temporary tables
    // rebuilds them (and FromText) here, so a load never reads another window's build. False
    // (its error shown) loads nothing.
    std::function<bool()> BeforeLoad;
    QString WhereText;
    QString Where2Text;
    QString IdFieldName, KodeFieldName, NamaFieldName;
    QString Key2FieldName, Key4FieldName;
    QString TargetIdFieldName, TargetKodeFieldName;
    QString FilterText;
    int DefaultFilterFieldIdx = 0;
    int DefaultOrderFieldIdx = 0;
    bool Selected = false;
    QString SelectedKode, SelectedNama, SelectedKey2, SelectedKey4;
    bool Resetting = false;
    bool FilterChanged = false;
    int TimerTicks = 0;

    // Controls (object names as here).
    QWidget* PanelSearch;
    TqoDataGrid* DBGrid;
    TqoDataGridModel* DataSource;
    QWidget* PanelStatus;
    QLabel* LabelFound;
    QList<TqoFilterRow*> FilterRows;
    QPushButton* ButtonAddFilter;
    QPushButton* ButtonDeleteFilter;
    QComboBox* ComboBoxOrderField;
    QComboBox* ComboBoxOrderMode;
    QCheckBox* CheckBoxDoOrder;
    QLineEdit* EditMaxRecords;
    QTimer* Timer;
    QMenu* PopupMenu;
    QAction *ActionRefresh, *ActionClose, *ActionSelectAll, *ActionGoToGrid, *ActionOnEnter,
        *ActionAddFilter, *ActionDeleteFilter, *ActionDebug;

    // The layout file's section of this window.
    QString LayoutSection() const;

    // The lookup of a master table's rows: FromText "( List ) <Alias>", a hidden id, code
    // (80), name (170), More, note (200); id, code and name fields from the table; filtered
    // by name, ordered by the column OrderIdx (0: the id).
    void SetupMaster(const TqoTable& Table, const QString& List, const QList<TqoLookupColumn>& More,
                     int OrderIdx = 0);

    void FormShow();
    void FormClose();
    // The statement of a load, with the filter rows or without them (Esc).
    QString FilterSQL(bool WithFilters);
    void LoadWithFilters();
    void LoadWithoutFilters();
    void Refresh();
    void AddFilter();
    void DeleteFilter();
    void SelectRecord();
    void SelectAll();
    void TimerTimer();
    void TitleClick(int Column);

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TqoFilterRow* newRow(int index);
    void resetRows();
    void layoutPanel();
    void load(bool withFilters);
    void appendToTarget(int row);
    void typed();
    void enableOrderBoxes();
    QList<TqoDataGridColumn> gridColumns() const;
    void applyColors();
    void watchEditors(TqoFilterRow* row);
    QString fieldOfCaption(const QString& caption, bool filterField) const;
    bool shownOnce_ = false;
    bool closing_ = false;
    TqoFilterCase FilterCase_;
};

// A master table's lookup of its active rows, made on the first Get and kept (with its filter
// and layout) until this object goes; the table's owner window owns it, and its going takes
// the lookup with it.
class TqoMasterLookup {
public:
    TqoMasterLookup() = default;
    TqoMasterLookup(const TqoMasterLookup&) = delete;
    TqoMasterLookup& operator=(const TqoMasterLookup&) = delete;
    ~TqoMasterLookup();

    // List: the statement of the active rows; More and OrderIdx as SetupMaster takes them.
    TFormqoBrowse* Get(const TqoTable& Table, const QString& List,
                       const QList<TqoLookupColumn>& More, int OrderIdx = 0);
    // Any other lookup: made on the first Get for the window Owner (the owner of a table or
    // query object) with Target (null: none) and set up by Setup, once.
    TFormqoBrowse* Get(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* Target,
                       const std::function<void(TFormqoBrowse&)>& Setup);
    // The lookup once made, else null (a table whose list is costly to prepare asks first).
    TFormqoBrowse* Existing() const { return FBrowse; }

private:
    QPointer<TFormqoBrowse> FBrowse;
};
