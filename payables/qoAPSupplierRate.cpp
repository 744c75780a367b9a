/*
 * Shows a supplier's currency and rate on a document window and converts the document's total into
 * the default currency. Show and Take both load the supplier through showSupplier, then fill the
 * rate editor: Show with the document's stored rate, Take with one looked up for a date. The
 * loaded Supplier decides whether the rate may be edited, and total_ keeps the last total so that
 * it can be converted again when only the rate changes.
 */
#include "payables/qoAPSupplierRate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "forms/qoEntryForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoTransInputForm.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"

TqoSupplierRate::TqoSupplierRate(TFormqoEntry* Window, TqoGlobal* Global_)
    : QObject(Window),
      Global(Global_),
      LabelKdMCurrency(new QLabel(Window)),
      EditKurs(new TqoFloatEdit(Window)),
      LabelKdMCurrencyDefault(new QLabel(Window)),
      LabelKdMCurrencyDefaultTotal(new QLabel(Window)),
      LabelTotalDefault(new QLabel(Window)),
      window_(Window),
      DBMSup(new TDBMSup(this, Global_)),
      DBMCurrency(new TDBMCurrency(this, Global_)),
      DBTKurs(new TDBTKurs(this, Global_))
{
    LabelKdMCurrency->setObjectName(QStringLiteral("LabelKdMCurrency"));
    EditKurs->setObjectName(QStringLiteral("EditKurs"));
    EditKurs->SetAllowNeg(false);
    EditKurs->SetDecimals(6);  // the document's rate column
    EditKurs->SetDisplayFormat(QStringLiteral("#,##0.##"));
    EditKurs->setAlignment(Qt::AlignRight);
    LabelKdMCurrencyDefault->setObjectName(QStringLiteral("LabelKdMCurrencyDefault"));
    LabelKdMCurrencyDefaultTotal->setObjectName(QStringLiteral("LabelKdMCurrencyDefaultTotal"));
    LabelTotalDefault->setObjectName(QStringLiteral("LabelTotalDefault"));
    LabelTotalDefault->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelTotalDefault->setMinimumWidth(140);
    EditKurs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Typing a rate converts the remembered total again, so the window need not pass it in a
    // second time.
    connect(EditKurs, &QLineEdit::textChanged, this, [this] { ShowTotal(total_); });
    Window->WatchEditor(EditKurs);
}

void TqoSupplierRate::Place(QGridLayout* Layout, int Row)
{
    const auto caption = [this](const char* Text, const char* Name) {
        auto* l = new QLabel(QString::fromLatin1(Text), window_);
        l->setObjectName(QLatin1String(Name));
        return l;
    };
    Layout->addWidget(caption("Mata Uang :", "LabelCurrency"), Row, 0);
    Layout->addWidget(LabelKdMCurrency, Row, 1);
    Layout->addWidget(caption("Kurs :", "LabelKurs"), Row + 1, 0);
    auto* rate = new QHBoxLayout;
    rate->addWidget(EditKurs);
    rate->addWidget(LabelKdMCurrencyDefault);
    rate->addStretch(1);
    Layout->addLayout(rate, Row + 1, 1, 1, 2);
}

// No supplier counts as the default currency, so the editor stays locked and Rate gives 1 until
// one is taken.
bool TqoSupplierRate::DefaultCurrency() const
{
    return Supplier.IdMSup == 0 || Supplier.IdMCurrencyDefault == DBMCurrency->DefaultId();
}

void TqoSupplierRate::showSupplier(int IdMSup, bool ViewMode)
{
    // An id of 0 or a failed read clears Supplier, so nothing of the previous supplier lingers in
    // the later tests.
    if (IdMSup == 0 || !DBMSup->GetById(IdMSup, Supplier))
        Supplier.Clear();
    QString code;
    TMCurrency currency;
    if (Supplier.IdMSup != 0 && DBMCurrency->GetById(Supplier.IdMCurrencyDefault, currency))
        code = currency.KdMCurrency;
    LabelKdMCurrency->setText(code);
    window_->SetEditorReadOnly(EditKurs, ViewMode || DefaultCurrency());
}

void TqoSupplierRate::Show(int IdMSup, double Kurs, bool ViewMode)
{
    showSupplier(IdMSup, ViewMode);
    EditKurs->SetValue(Kurs);
    const QString def = DBMCurrency->DefaultCode();
    LabelKdMCurrencyDefault->setText(QStringLiteral("terhadap ") + def);
    LabelKdMCurrencyDefaultTotal->setText(QStringLiteral("dalam ") + def + QStringLiteral(" :"));
}

// The supplier has to be loaded first, because DefaultCurrency and the rate lookup both read
// Supplier. When no rate is found for Tgl, the editor gets 1.
void TqoSupplierRate::Take(int IdMSup, const QDateTime& Tgl, bool ViewMode)
{
    showSupplier(IdMSup, ViewMode);
    EditKurs->SetValue(DefaultCurrency() ? 1 : DBTKurs->RateValueAt(Supplier.IdMCurrencyDefault, Tgl).value_or(1));
    ShowTotal(total_);
}

// In the default currency the editor's text is ignored, so a leftover rate can't reach the record.
double TqoSupplierRate::Rate() const
{
    return DefaultCurrency() ? 1 : EditKurs->Value();
}

void TqoSupplierRate::ShowTotal(const Currency& Total)
{
    // Multiplies by the editor's value, not by Rate: a total of 250 at 15000 shows as 3,750,000.
    total_ = Total;
    LabelTotalDefault->setText(
        TFormqoTransInput::AmountText(Currency::fromDouble(Total.toDouble() * EditKurs->Value())));
}

bool TqoSupplierRate::Check()
{
    QString message;
    if (TDBTKurs::CheckKurs(EditKurs->CurrencyValue(), message))
        return true;
    Global->ShowWarning(message);
    EditKurs->setFocus();
    return false;
}
