#pragma once
#include <QObject>
#include <QString>

#include "foundation/qoCurrency.h"
#include "parties/qoAPMSup.h"

class QGridLayout;
class QLabel;
class TFormqoEntry;
class TDBMCurrency;
class TDBTKurs;
class TqoFloatEdit;
class TqoGlobal;

// The currency rows of a supplier's document: the supplier's currency ("Mata Uang :"), the
// rate editor ("Kurs :", no negatives, "#,##0.##") with "terhadap " the default currency, and
// the document's total in the default currency ("dalam " the code " :"). The rate is
// editable only for a supplier in another currency and outside view mode; it is fetched for
// the document's date when the supplier is taken, never when the date changes afterwards.
class TqoSupplierRate : public QObject {
    Q_OBJECT
public:
    TqoSupplierRate(TFormqoEntry* Window, TqoGlobal* Global);

    TqoGlobal* const Global;
    QLabel* LabelKdMCurrency;
    TqoFloatEdit* EditKurs;
    QLabel* LabelKdMCurrencyDefault;
    QLabel* LabelKdMCurrencyDefaultTotal;
    QLabel* LabelTotalDefault;
    TMSup Supplier;

    // The currency and rate rows from Row of Layout on (captions in column 0).
    void Place(QGridLayout* Layout, int Row);
    // The document's supplier (none: 0) and stored rate, the default currency's captions.
    void Show(int IdMSup, double Kurs, bool ViewMode);
    // Another supplier taken: its currency, and its rate of the day Tgl.
    void Take(int IdMSup, const QDateTime& Tgl, bool ViewMode);
    bool DefaultCurrency() const;
    // The rate the document keeps: 1 in the default currency.
    double Rate() const;
    void ShowTotal(const Currency& Total);
    // The save's check: a rate above 0 (TDBTKurs::CheckKurs); the focus on the editor.
    bool Check();

private:
    void showSupplier(int IdMSup, bool ViewMode);
    TFormqoEntry* window_;
    TDBMSup* DBMSup;
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    Currency total_;
};
