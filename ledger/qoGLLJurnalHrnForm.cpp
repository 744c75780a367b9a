/*
 * Builds the daily journal's window on the ledger report base and turns its controls into a
 * report. The constructor adds a note field and three check boxes to the base's filter section.
 * GetMasterSQL reads the dates, the note and two of the boxes into one statement; the third box,
 * for account names, changes only the template that BeforeShow loads.
 */
#include "ledger/qoGLLJurnalHrnForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLJurnalHrn::TFormqoGLLJurnalHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId)
    : TFormqoGLLReport(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoGLLJurnalHrn"));
    setWindowTitle(QStringLiteral("Laporan Jurnal Harian"));
    // The two code and name groups have no use here: JurnalHarianReportSQL takes neither filter.
    GroupBox1->hide();
    GroupBox2->hide();
    EditKeterangan = new TqoEdit(this);
    EditKeterangan->setObjectName(QStringLiteral("EditKeterangan"));
    EditKeterangan->SetUpperCase(true);
    CheckBoxShowAdaValueSaja = new QCheckBox(QStringLiteral("Tampilkan Jumlah <> 0 saja"), this);
    CheckBoxShowAdaValueSaja->setObjectName(QStringLiteral("CheckBoxShowAdaValueSaja"));
    CheckBoxShowJurnalMemoOnly =
        new QCheckBox(QStringLiteral("Tampilkan Transaksi Jurnal Memo saja"), this);
    CheckBoxShowJurnalMemoOnly->setObjectName(QStringLiteral("CheckBoxShowJurnalMemoOnly"));
    CheckBoxShowNmMPrk = new QCheckBox(QStringLiteral("Tampilkan Nama Perkiraan"), this);
    CheckBoxShowNmMPrk->setObjectName(QStringLiteral("CheckBoxShowNmMPrk"));
    FilterLayout->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), 0, 0);
    FilterLayout->addWidget(EditKeterangan, 0, 1);
    FilterLayout->addWidget(CheckBoxShowAdaValueSaja, 1, 1);
    FilterLayout->addWidget(CheckBoxShowJurnalMemoOnly, 2, 1);
    FilterLayout->addWidget(CheckBoxShowNmMPrk, 3, 1);
}

void TFormqoGLLJurnalHrn::FormShow()
{
    // Showing the window puts these two boxes back to their defaults, while the note and the
    // account name box are not reset here.
    TFormqoGLLReport::FormShow();
    CheckBoxShowAdaValueSaja->setChecked(true);
    CheckBoxShowJurnalMemoOnly->setChecked(false);
}

void TFormqoGLLJurnalHrn::GetMasterSQL(QStringList& Sql)
{
    // Trimming makes a note of blanks an empty one, which matches every row.
    Sql << TDBLJurnalHrn::JurnalHarianReportSQL(
        EditTglAwal->date(), EditTglAkhir->date(), EditKeterangan->text().trimmed(),
        CheckBoxShowAdaValueSaja->isChecked(), CheckBoxShowJurnalMemoOnly->isChecked());
}

void TFormqoGLLJurnalHrn::BeforeShow()
{
    LoadTemplateOrBuiltIn(CheckBoxShowNmMPrk->isChecked() ? QStringLiteral("qoGLLJurnalHrn_ShowNmMPrk")
                                                       : QStringLiteral("qoGLLJurnalHrn"));
    SetCompanyTexts();
    SetPeriodText();
}
