/*
 * Runs the daily cash, bank and giro report for one direction at a time, receipts or payments. The
 * constructor makes one set of data objects per direction, and the radio buttons choose between
 * them through MK() and transfer() whenever a picker opens or a query is built. The screen's
 * fields are gathered by filter(), and the master and detail queries both start from it, so they
 * are asked for the same selection. FormShow fills the two combo boxes, whose item positions
 * filter() and GetSettingSQL() later test.
 */
#include "cashbank/qoKBLTTransferHrnForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBTTransfer.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "parties/qoARMSales.h"

TFormqoKBLTTransferHrn::TFormqoKBLTTransferHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBTTransferMasuk(new TDBTTransfer(this, Global, 1)),
      DBTTransferKeluar(new TDBTTransfer(this, Global, 0)),
      // Header means: giros of the direction's own side; lines: the other side's giros, down
      // payments and ledger accounts.
      DBMRefMasuk(new TDBMRef(this, Global, 1, true, false, false)),
      DBMRefKeluar(new TDBMRef(this, Global, 0, true, false, false)),
      DBMRefDMasuk(new TDBMRef(this, Global, 0, true, true, true)),
      DBMRefDKeluar(new TDBMRef(this, Global, 1, true, true, true)),
      DBMSales(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBLTTransferHrn"));
    setWindowTitle(QStringLiteral("Laporan Kas / Bank / Giro Harian"));
    auto* filters = FilterBox();

    QList<QRadioButton*> radios;
    // The buttons come back in the order of the captions, so index 0 is "Masuk" and 1 is "Keluar".
    // The handler touches the sales group and its edits, which are made further down, so it must
    // not run before the constructor has passed them.
    RadioGroupFilter = NewOptionGroup(QStringLiteral("Tampilkan"), {QStringLiteral("Masuk"), QStringLiteral("Keluar")},
                                      radios, [this] { RadioGroupFilterClick(); });
    RadioButtonMasuk = radios[0];
    RadioButtonKeluar = radios[1];
    CheckBoxShowVoid = new QCheckBox(QStringLiteral("Tampilkan Transaksi Void"), this);
    CheckBoxShowVoid->setObjectName(QStringLiteral("CheckBoxShowVoid"));
    filters->insertWidget(1, CheckBoxShowVoid);

    GroupBox1->setTitle(QStringLiteral("Kas / Bank / Giro"));
    AsNumberGroup(GroupBox2, QStringLiteral("No. Bukti"));
    // Sets the edit and button pointers that the AddPicker calls below take, so both groups must
    // be made before the pickers.
    GroupBox3 = NewCodeNameGroup(QStringLiteral("Akun Detail"), "3", EditKode3, EditNama3, ButtonBrowseKode3,
                                 ButtonBrowseNama3);
    GroupBoxMSales = NewCodeNameGroup(QStringLiteral("Sales"), "MSales", EditKodeMSales, EditNamaMSales,
                                      ButtonBrowseKodeMSales, ButtonBrowseNamaMSales);
    filters->addWidget(GroupBox3);
    filters->addWidget(GroupBoxMSales);


    // The means pickers: code in "Kode", name in "Keterangan" (the name column is hidden).
    auto ref = [this] { return MK() == 1 ? DBMRefMasuk->Browse() : DBMRefKeluar->Browse(); };
    auto refD = [this] { return MK() == 1 ? DBMRefDMasuk->Browse() : DBMRefDKeluar->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, ref, 1);
    AddPicker(EditNama1, ButtonBrowseNama1, ref, 2, true);
    // The list is taken from transfer() at the time of opening, so the numbers offered belong to
    // the direction chosen then, not to the one at construction.
    AddPicker(EditKode2, ButtonBrowseKode2, [this] { return transfer()->BrowseAll(); }, 1);
    AddPicker(EditKode3, ButtonBrowseKode3, refD, 1);
    AddPicker(EditNama3, ButtonBrowseNama3, refD, 2, true);
    auto sales = [this] { return DBMSales->Browse(); };
    AddPicker(EditKodeMSales, ButtonBrowseKodeMSales, sales, 0);
    AddPicker(EditNamaMSales, ButtonBrowseNamaMSales, sales, 1, true);
}

// Tests the "Keluar" button alone: with neither button checked the answer is 1, receipts.
int TFormqoKBLTTransferHrn::MK() const
{
    return RadioButtonKeluar->isChecked() ? 0 : 1;
}

TDBTTransfer* TFormqoKBLTTransferHrn::transfer() const
{
    return MK() == 1 ? DBTTransferMasuk : DBTTransferKeluar;
}

// The combo boxes are cleared first because the form may be shown again and the items would pile
// up. Item order is a rule here: position 1 means "by means" in the first box and "by date" in the
// second.
void TFormqoKBLTTransferHrn::FormShow()
{
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal"), QStringLiteral("Kode Kas/Bank/Giro")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    TFormqoReport::FormShow();
    RadioButtonMasuk->setChecked(true);
    // setChecked() emits no click, and changes nothing when the button is already checked, so the
    // handler is called directly to bring the sales group in line.
    RadioGroupFilterClick();
}

void TFormqoKBLTTransferHrn::RadioGroupFilterClick()
{
    // Only payments are booked for a salesman.
    const bool payments = MK() == 0;
    GroupBoxMSales->setEnabled(payments);
    for (TqoEdit* e : {EditKodeMSales, EditNamaMSales})
        e->SetReadOnly(!payments);
}

// The designated initialisers must keep the order in which TTransferRegisterFilter declares its
// members. An unselected combo box has index -1, which reads as grouping by date and ordering by
// number.
TTransferRegisterFilter TFormqoKBLTTransferHrn::filter() const
{
    return {.Void = CheckBoxShowVoid->isChecked(),
            .KdMRef = EditKode1->text(),
            .NmMRef = EditNama1->text(),
            .Bukti = EditKode2->text(),
            .KdMRefD = EditKode3->text(),
            .NmMRefD = EditNama3->text(),
            .KdMSales = EditKodeMSales->text(),
            .NmMSales = EditNamaMSales->text(),
            .From = EditTglAwal->date(),
            .To = EditTglAkhir->date(),
            .ByMRef = ComboBoxGroup->currentIndex() == 1,
            .ByTgl = ComboBoxOrder->currentIndex() == 1};
}

void TFormqoKBLTTransferHrn::GetMasterSQL(QStringList& Sql)
{
    QString sql;
    transfer()->BuildRegisterSql(filter(), false, sql);
    Sql << sql;
}

// Differs from the master query in the flag alone. Both must go on using the same filter() and
// transfer(), or the lines would no longer belong to the headers selected.
void TFormqoKBLTTransferHrn::GetDetail1SQL(QStringList& Sql)
{
    QString sql;
    transfer()->BuildRegisterSql(filter(), true, sql);
    Sql << sql;
}

// Hands the report the grouping as a query result, for example SELECT 'MRef' as SettingGroup. The
// test must stay the same as that of ByMRef in filter(), or the report would group on another
// column than the data was built for.
void TFormqoKBLTTransferHrn::GetSettingSQL(QStringList& Sql)
{
    Sql << QStringLiteral("SELECT ") +
               SqlStr(ComboBoxGroup->currentIndex() == 1 ? QStringLiteral("MRef") : QStringLiteral("Tgl")) +
               QStringLiteral(" as SettingGroup ");
}

void TFormqoKBLTTransferHrn::BeforeShow()
{
    // The template is loaded first because the texts below are then set in it by memo name.
    LoadTemplateOrBuiltIn(QStringLiteral("qoKBLTTransferHrn"));
    SetText(QStringLiteral("MemoTitle"), MK() == 1 ? QStringLiteral("LAPORAN PENERIMAAN KAS / BANK / GIRO HARIAN")
                                                   : QStringLiteral("LAPORAN PENGELUARAN KAS / BANK / GIRO HARIAN"));
    SetCompanyTexts();
    SetPeriodText();
}
