/*
 * Builds the two windows that enter the opening balance of a cash or a bank account. Each passes
 * its record's code and name fields as member pointers to the shared template, whose constructor
 * creates the amount edit and the detail grid, and then adds its own rows to that grid. The bank
 * window also fills a bank label on loading.
 */
#include "cashbank/qoKBTSAInputForm.h"

#include <QCheckBox>

TFormqoKBTSAKasInput::TFormqoKBTSAKasInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTSAKas* Record, int Mode)
    : TFormqoKBTSAInputOf(Owner, Global, User, MenuId, Record, Mode, &TTSAKas::KdMKas, &TTSAKas::NmMKas)
{
    setObjectName(QStringLiteral("FormqoKBTSAKasInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Kas"));
    AddDetail(QStringLiteral("Jumlah :"), EditJml);
}

TFormqoKBTSARekInput::TFormqoKBTSARekInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTSARek* Record, int Mode)
    : TFormqoKBTSAInputOf(Owner, Global, User, MenuId, Record, Mode, &TTSARek::KdMRek, &TTSARek::NmMRek)
{
    setObjectName(QStringLiteral("FormqoKBTSARekInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Rekening Bank"));
    LabelNmMBank = new QLabel(this);
    LabelNmMBank->setObjectName(QStringLiteral("LabelNmMBank"));
    // AddDetail appends below the last row, so the bank stands above the amount.
    AddDetail(QStringLiteral("Bank :"), LabelNmMBank);
    AddDetail(QStringLiteral("Jumlah :"), EditJml);
}

void TFormqoKBTSARekInput::LoadData()
{
    TFormqoKBTSAInputOf::LoadData();
    LabelNmMBank->setText(Record->NmMBank);
}
