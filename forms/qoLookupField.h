#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "foundation/query/qoTable.h"

class QLabel;
class QPushButton;
class TFormqoBrowse;
class TqoEdit;
class TqoGlobal;

// A field that names a master row by its code: the code edit (upper case), the browse button,
// the add button and the row's name. Leaving the edit takes what was typed: a blank code
// empties the field, an unknown one is refused with "<Subject> <code> tidak ada.", an inactive
// one with "<InactiveSubject> <code> tidak aktif."; both keep the focus in the edit. A look-up
// that could not run is an error (shown by the query base), never "tidak ada".
//
// In an entry window (on TFormqoEntry) the base does the rest for every lookup field it holds:
// F4 on the edit browses, Shift+F3 adds the master (AddMaster, with the add right on
// MasterMenuId, which also shows the add button), view mode makes the field read-only. The
// module creates the field with its table and stem, sets Subject, Browse and (where offered)
// AddMaster and MasterMenuId, shows its record with SetId, re-checks it with Recheck in its
// ValidateData, and saves Id().
class TqoLookupField : public QWidget {
    Q_OBJECT
public:
    // Stem names the parts: "EditKd" + Stem, "ButtonBrowse" + Stem, "ButtonAdd" + Stem and
    // "LabelNm" + Stem (a window may rename them).
    TqoLookupField(QWidget* Parent, TqoGlobal* Global, TqoTable* Table, const QString& Stem);

    TqoGlobal* Global;
    TqoTable* Table;  // none: no row is found

    TqoEdit* Edit;
    QPushButton* ButtonBrowse;
    QPushButton* ButtonAdd;
    QLabel* LabelNama;

    // How the messages name a code: Subject + " " + code; InactiveSubject when it differs.
    QString Subject;
    QString InactiveSubject;
    // The picker: the table class's lookup window, prepared as this field wants it.
    std::function<TFormqoBrowse*()> Browse;
    // Opens the master's entry window for a new row (it asks the add right itself); empty:
    // the field offers no add.
    std::function<void()> AddMaster;
    int MasterMenuId = 0;
    // False: Shift+F3 works here, but the add button stays hidden (another field shows it).
    bool AddButtonShown = true;
    // An inactive row is taken too (a window that records what an inactive master still
    // brings in).
    bool TakesInactive = false;
    // The window's own rule beyond "exists and is active": false with its warning.
    std::function<bool(const TqoRef& Row, QString& Message)> Accept;

    // The row the field names; Id 0 when none.
    TqoRef Ref;
    int Id() const { return Ref.Id; }

    // Shows the row of Id; none for 0 or a row no longer there.
    void SetId(int Id);
    // A code as the user gave it (see the class comment); true when the field took it.
    bool Take(const QString& Kode);
    // The save's check of what the edit holds now, whether or not it was left.
    bool Recheck();
    // The picker; a picked code goes through Take and the focus returns to the edit. True
    // when a row was picked and taken (the same row as before too).
    bool BrowseClick();
    // The edit has the focus.
    bool Focused() const;

signals:
    // The field refused a code and takes the focus back (a window with pages shows its page).
    void Refused();
    // The field took a row (none for a blank code) when its edit was left or a row was
    // picked; the save's Recheck tells nothing.
    void Taken(const TqoRef& Row);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void showRow(const TqoRef& Row);
    bool checking_ = false;
    bool rechecking_ = false;
};
