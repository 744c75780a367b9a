/*
 * Turns the window's filters into the ledger book's statement. The constructor reshapes the
 * inherited report form, and GetMasterSQL reads the dates and filter fields, looks up the kept
 * closing and the matching accounts, and passes both to the statement builder. Either lookup may
 * fail without stopping the report.
 */
#include "ledger/qoGLLBukuBesarForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "ledger/qoGLMPrk.h"

TFormqoGLLBukuBesar::TFormqoGLLBukuBesar(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId)
    : TFormqoGLLReport(Owner, Global, User, MenuId), DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoGLLBukuBesar"));
    setWindowTitle(QStringLiteral("Buku Besar"));
    GroupBox1->setTitle(QStringLiteral("Akun"));
    GroupBox2->hide();
    EditKeterangan = new TqoEdit(this);
    EditKeterangan->setObjectName(QStringLiteral("EditKeterangan"));
    EditKeterangan->SetUpperCase(true);
    CheckBoxShowJurnalMemoOnly =
        new QCheckBox(QStringLiteral("Tampilkan Transaksi Jurnal Memo saja"), this);
    CheckBoxShowJurnalMemoOnly->setObjectName(QStringLiteral("CheckBoxShowJurnalMemoOnly"));
    FilterLayout->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), 0, 0);
    FilterLayout->addWidget(EditKeterangan, 0, 1);
    FilterLayout->addWidget(CheckBoxShowJurnalMemoOnly, 1, 1);
    AddPicker(EditKode1, ButtonBrowseKode1, [this] { return DBMPrk->Browse(); }, 0, false);
    AddPicker(EditNama1, ButtonBrowseNama1, [this] { return DBMPrk->Browse(); }, 1, true);
}

void TFormqoGLLBukuBesar::FormShow()
{
    TFormqoGLLReport::FormShow();
    // Cleared at each show, so a memo-only choice, which also drops the opening balance rows, does
    // not carry over.
    CheckBoxShowJurnalMemoOnly->setChecked(false);
}

void TFormqoGLLBukuBesar::GetMasterSQL(QStringList& Sql)
{
    // A failed read (its error shown) leaves none: every earlier row is summed.
    TClosing kept;
    // The closing must end before the start date: for a range from 1 March, at the latest on the
    // last day of February. Its figures then replace the rows they cover.
    DBLJurnalHrn->ClosingBefore(EditTglAwal->date(), kept);
    const QString kode = EditKode1->text().trimmed(), nama = EditNama1->text().trimmed();
    // The filtered accounts read once make the ledger's read a date range of each account;
    // a failed read (its error shown) leaves the statement to find them.
    QList<int> accounts;
    const bool read = DBLJurnalHrn->BookAccounts(kode, nama, accounts);
    // A null pointer and an empty list differ: when a code or name filter is set, an empty list
    // becomes "0 = 1" and matches no row, while null makes the statement search the chart. With
    // both filters blank the list is ignored.
    Sql << TDBLJurnalHrn::BukuBesarReportSQL(EditTglAwal->date(), EditTglAkhir->date(), kode, nama,
                                             EditKeterangan->text().trimmed(),
                                             CheckBoxShowJurnalMemoOnly->isChecked(), kept,
                                             read ? &accounts : nullptr);
}

void TFormqoGLLBukuBesar::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoGLLBukuBesar"));
    SetCompanyTexts();
    SetPeriodText();
}
