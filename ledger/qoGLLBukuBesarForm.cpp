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
    connect(ButtonBrowseKode1, &QPushButton::clicked, this, [this] { ButtonBrowseKode1Click(); });
    connect(ButtonBrowseNama1, &QPushButton::clicked, this, [this] { ButtonBrowseNama1Click(); });
}

void TFormqoGLLBukuBesar::FormShow()
{
    TFormqoGLLReport::FormShow();
    CheckBoxShowJurnalMemoOnly->setChecked(false);
}

void TFormqoGLLBukuBesar::GetMasterSQL(QStringList& Sql)
{
    Sql << TDBLJurnalHrn::BukuBesarReportSQL(EditTglAwal->date(), EditTglAkhir->date(),
                                             EditKode1->text().trimmed(),
                                             EditNama1->text().trimmed(),
                                             EditKeterangan->text().trimmed(),
                                             CheckBoxShowJurnalMemoOnly->isChecked());
}

void TFormqoGLLBukuBesar::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoGLLBukuBesar"));
    SetCompanyTexts();
    SetPeriodText();
}

void TFormqoGLLBukuBesar::browse(int FilterIdx, TqoEdit* Edit, bool ByName)
{
    TFormqoBrowse* lookup = DBMPrk->Browse();
    lookup->DefaultFilterFieldIdx = FilterIdx;
    lookup->FilterText = Edit->text();
    lookup->exec();
    if (lookup->Selected && !Edit->ReadOnly())
        Edit->setText(ByName ? lookup->SelectedNama : lookup->SelectedKode);
}

void TFormqoGLLBukuBesar::ButtonBrowseKode1Click()
{
    browse(0, EditKode1, false);
}

void TFormqoGLLBukuBesar::ButtonBrowseNama1Click()
{
    browse(1, EditNama1, true);
}
