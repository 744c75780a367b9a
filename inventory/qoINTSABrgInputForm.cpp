/*
 * Edits quantity, unit cost and remark of one item's opening stock and works out the amount.
 * FormShow turns editing into viewing when the stock is already posted, LoadData fills the
 * editors, and ValidateData has to accept the numbers before CopyToRecord puts them into the
 * record. The amount comes from subTotal alone, which serves the label, the range check and the
 * stored value, so the three agree.
 */
#include "inventory/qoINTSABrgInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <limits>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/report/ReportFormat.h"

namespace {
const QString kSubTotalFormat = QStringLiteral("#,##0.00#####;(#,##0.00#####)");

QString mustNotBeBelowZero(const QString& What)
{
    return QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(What, QStringLiteral("0"));
}
}  // namespace

TFormqoINTSABrgInput::TFormqoINTSABrgInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, TTSABrg* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record),
      DBTSABrg(new TDBTSABrg(this, Global))
{
    setObjectName(QStringLiteral("FormqoINTSABrgInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Barang"));
    EditQty = new TqoIntegerEdit(this);
    EditQty->setObjectName(QStringLiteral("EditQty"));
    EditQty->SetAllowNeg(true);  // typeable, refused by the check with its own warning
    EditHPP = new TqoFloatEdit(this);
    EditHPP->setObjectName(QStringLiteral("EditHPP"));
    LabelSubTotal = new QLabel(this);
    LabelSubTotal->setObjectName(QStringLiteral("LabelSubTotal"));
    IdLayout->addWidget(new QLabel(QStringLiteral("Qty :"), this), 2, 0);
    IdLayout->addWidget(EditQty, 2, 1);
    IdLayout->addWidget(new QLabel(QStringLiteral("HPP :"), this), 3, 0);
    IdLayout->addWidget(EditHPP, 3, 1);
    IdLayout->addWidget(new QLabel(QStringLiteral("Jumlah :"), this), 4, 0);
    IdLayout->addWidget(LabelSubTotal, 4, 1);
    // Only typing changes a number: the editors' own switch between the formatted and the
    // plain text on entering and leaving them is no change.
    for (TqoNumberEdit* e : {static_cast<TqoNumberEdit*>(EditQty), static_cast<TqoNumberEdit*>(EditHPP)}) {
        connect(e, &QLineEdit::textEdited, this, [this] { Modified = true; });
        // The amount is refreshed when an editor is left or Enter is pressed, not on each key.
        connect(e, &QLineEdit::editingFinished, this, [this] { showSubTotal(); });
    }
    // No required marks: code and name are the item's, shown only.
    SetCaption(LabelKode, QStringLiteral("Kode :"));
    SetCaption(LabelNama, QStringLiteral("Nama :"));
    CheckBoxAktif->hide();
    BindTable(DBTSABrg, Record);
}

void TFormqoINTSABrgInput::FormShow()
{
    EditQty->SetReadOnlyColor(Global->Setting->Color.FieldReadOnlyColor);
    EditHPP->SetReadOnlyColor(Global->Setting->Color.FieldReadOnlyColor);
    // An opening stock booked by a posting is only shown, however the window was opened.
    QString message;
    // Only mode 2 needs the question, since mode 3 is viewing already. The mode has to change
    // before the base class's FormShow runs. CheckPosted also says true when the posting state
    // cannot be read, so that case leads to viewing as well.
    if (Mode == 2 && DBTSABrg->CheckPosted(Record->IdTSABrg, Record->NmMBrg, message)) {
        Mode = 3;
        ViewOnlyReason = message;
    }
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoINTSABrgInput::LoadData()
{
    EditKode->setText(Record->KdMBrg);
    EditNama->setText(Record->NmMBrg);
    EditQty->SetValue(Record->Qty);
    EditHPP->SetCurrencyValue(Record->HPP);
    EditKeterangan->setPlainText(Record->Keterangan);
    // Values set from code do not fire editingFinished, so the amount needs a call of its own
    // here.
    showSubTotal();
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

void TFormqoINTSABrgInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    // Comes after the base class's SetMode so that code and name end up read-only in every mode.
    SetEditorReadOnly(EditKode, true);
    SetEditorReadOnly(EditNama, true);
    SetEditorReadOnly(EditQty, mode == 3);
    SetEditorReadOnly(EditHPP, mode == 3);
    SetEditorReadOnly(EditKeterangan, mode == 3);
    EditQty->setFocus();
}

// Negative numbers are refused before the range test, and zero passes for both. Each refusal from
// here warns, puts the focus into an editor and returns false.
bool TFormqoINTSABrgInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    auto refuse = [this](const QString& text, QWidget* editor) {
        Global->ShowWarning(text);
        editor->setFocus();
        return false;
    };
    if (EditQty->Value() < 0)
        return refuse(mustNotBeBelowZero(QStringLiteral("Jumlah Barang")), EditQty);
    if (EditHPP->CurrencyValue() < Currency())
        return refuse(mustNotBeBelowZero(QStringLiteral("Harga Satuan")), EditHPP);
    if (!subTotal())
        return refuse(Currency::RangeText(QStringLiteral("Jumlah")), EditQty);
    showSubTotal();
    return true;
}

// A typed cost of 12.344 counts as 12.34, so 3 pieces give 37.02; multiplying first and rounding
// after would give 37.03, which no longer matches the stored cost. The result is empty when the
// amount does not fit into a Currency.
std::optional<Currency> TFormqoINTSABrgInput::subTotal() const
{
    // The unit cost as it is stored (two decimals), so that the stored amount is exactly
    // the stored quantity times the stored cost.
    const Currency hpp = RoundCurr(EditHPP->CurrencyValue(), 2);
    // The product is formed in 128 bits because a 64-bit one could overflow before the range test
    // sees it. The quantity is a whole number, so the result keeps the raw scale of the cost.
    const __int128 raw = static_cast<__int128>(hpp.raw()) * EditQty->Value();
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Currency::fromRaw(static_cast<qint64>(raw));
}

void TFormqoINTSABrgInput::showSubTotal()
{
    const std::optional<Currency> total = subTotal();
    // An amount out of range shows as blank; the warning is left to ValidateData.
    LabelSubTotal->setText(total ? ReportFormat::formatDecimal(total->toSql(), kSubTotalFormat,
                                                               QLocale().decimalPoint().front(),
                                                               QLocale().groupSeparator().front())
                                 : QString());
}

void TFormqoINTSABrgInput::CopyToRecord()
{
    Record->Qty = EditQty->Value();
    // Rounded as in subTotal, so that HPP times Qty is exactly SubTotal.
    Record->HPP = RoundCurr(EditHPP->CurrencyValue(), 2);
    // The fallback of 0 stands for an amount out of range, which ValidateData refuses.
    Record->SubTotal = subTotal().value_or(Currency());
    Record->Keterangan = EditKeterangan->toPlainText();
}
