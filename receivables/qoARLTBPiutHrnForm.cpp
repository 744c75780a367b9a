#include "receivables/qoARLTBPiutHrnForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARTBPiut.h"
#include "receivables/qoARTDPCust.h"
#include "receivables/qoARTKorPiut.h"

namespace {

// What each kind names: its caption, the suffix of its number and date columns, and template.
struct TJenisShape {
    const char* Caption;
    const char* Suffix;
    const char* Template;
};

const TJenisShape kJenis[] = {
    {"Pembayaran DP Customer", "TDPCust", "qoARLTDPCustHrn"},
    {"Pembayaran Piutang", "TBPiut", "qoARLTBPiutHrn"},
    {"CN/DN Piutang", "TKorPiut", "qoARLTKorPiutHrn"},
};

}  // namespace

TFormqoARLTBPiutHrn::TFormqoARLTBPiutHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMCust(new TDBMCust(this, Global)),
      DBTDPCust(new TDBTDPCust(this, Global)),
      DBTBPiut(new TDBTBPiut(this, Global)),
      DBTKorPiut(new TDBTKorPiut(this, Global))
{
    setObjectName(QStringLiteral("FormqoARLTBPiutHrn"));
    setWindowTitle(QStringLiteral("Laporan Pembayaran DP Customer / Piutang Harian"));
    GroupBox1->setTitle(QStringLiteral("Customer"));
    AsNumberGroup(GroupBox2, QString::fromUtf8(kJenis[BPiut].Caption));
    CheckBoxShowVoid = new QCheckBox(QStringLiteral("Tampilkan Transaksi Void"), this);
    CheckBoxShowVoid->setObjectName(QStringLiteral("CheckBoxShowVoid"));
    FilterBox()->addWidget(CheckBoxShowVoid);

    ComboBoxJenis = new QComboBox(this);
    ComboBoxJenis->setObjectName(QStringLiteral("ComboBoxJenis"));
    if (auto* setting = ShapeSetting->findChild<QGridLayout*>()) {
        setting->addWidget(new QLabel(QStringLiteral("Tampilkan :"), this), 2, 0);
        setting->addWidget(ComboBoxJenis, 2, 1);
    }
    connect(ComboBoxJenis, &QComboBox::currentIndexChanged, this, [this] { ComboBoxJenisChange(); });

    const auto cust = [this] { return DBMCust->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, cust, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, cust, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, [this]() -> TFormqoBrowse* {
        switch (Jenis()) {
        case DPCust:
            return DBTDPCust->Browse();
        case KorPiut:
            return DBTKorPiut->Browse();
        case BPiut:
            break;
        }
        return DBTBPiut->Browse();
    }, 0);
}

TFormqoARLTBPiutHrn::TJenis TFormqoARLTBPiutHrn::Jenis() const
{
    const int i = ComboBoxJenis->currentIndex();
    return i == DPCust || i == KorPiut ? TJenis(i) : BPiut;
}

void TFormqoARLTBPiutHrn::FormShow()
{
    ComboBoxJenis->clear();
    for (const TJenisShape& j : kJenis)
        ComboBoxJenis->addItem(QString::fromUtf8(j.Caption));
    ComboBoxJenis->setCurrentIndex(BPiut);
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal"), QStringLiteral("Customer")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    TFormqoReport::FormShow();
}

void TFormqoARLTBPiutHrn::ComboBoxJenisChange()
{
    GroupBox2->setTitle(QString::fromUtf8(kJenis[Jenis()].Caption));
}

QString TFormqoARLTBPiutHrn::registerSql(const QString& Statement, const QString& Alias, bool Number) const
{
    const QString suffix = QString::fromUtf8(kJenis[Jenis()].Suffix);
    const QString bukti = QStringLiteral("Bukti") + suffix, tgl = QStringLiteral("Tgl") + suffix;
    QStringList sql{QStringLiteral("SELECT * FROM ( \n") + Statement + QStringLiteral(") ") + Alias,
                    QStringLiteral("WHERE Void = ") + SqlBool(CheckBoxShowVoid->isChecked())};
    AddLikeFilter(sql, QStringLiteral("  AND KdMCust like "), EditKode1->text());
    AddLikeFilter(sql, QStringLiteral("  AND NmMCust like "), EditNama1->text());
    if (Number)
        AddLikeFilter(sql, QStringLiteral("  AND ") + bukti + QStringLiteral(" like "), EditKode2->text());
    sql << DateRangeLine(tgl, EditTglAwal->date(), EditTglAkhir->date())
        << OrderLine({QStringLiteral("KdMCust")}, bukti, tgl);
    return sql.join(u'\n');
}

void TFormqoARLTBPiutHrn::GetMasterSQL(QStringList& Sql)
{
    switch (Jenis()) {
    case DPCust:
        Sql << registerSql(TDBTDPCust::BuildListSql(false, true), QStringLiteral("TDPCust"), true);
        break;
    case BPiut:
        Sql << registerSql(TDBTBPiut::BuildListSql(false, true), QStringLiteral("TBPiut"), true);
        break;
    case KorPiut:
        Sql << registerSql(TDBTKorPiut::BuildListSql(false, true), QStringLiteral("TKorPiut"), true);
        break;
    }
}

void TFormqoARLTBPiutHrn::GetDetail1SQL(QStringList& Sql)
{
    switch (Jenis()) {
    case DPCust:
        Sql << registerSql(TDBTDPCust::BuildDetailSql(), QStringLiteral("TDPCustD"), false);
        break;
    case BPiut:
        Sql << registerSql(TDBTBPiut::BuildDetailSql(), QStringLiteral("TBPiutD"), false);
        break;
    case KorPiut:
        Sql << registerSql(TDBTKorPiut::BuildDetailSql(), QStringLiteral("TKorPiutD"), false);
        break;
    }
}

void TFormqoARLTBPiutHrn::GetDetail2SQL(QStringList& Sql)
{
    // Only a receipt has means of payment.
    if (Jenis() == BPiut)
        Sql << registerSql(TDBTBPiut::BuildDetailBayarSql(), QStringLiteral("TBPiutD"), false);
}

void TFormqoARLTBPiutHrn::GetSettingSQL(QStringList& Sql)
{
    TDBMCurrency currency(nullptr, Global);
    Sql << QStringLiteral("SELECT ") +
               SqlStr(ComboBoxGroup->currentIndex() == 1 ? QStringLiteral("MCust") : QStringLiteral("Tgl")) +
               QStringLiteral(" as SettingGroup ")
        << QStringLiteral("     , ") + SqlStr(currency.DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoARLTBPiutHrn::BeforeShow()
{
    LoadTemplateOrBuiltIn(QString::fromUtf8(kJenis[Jenis()].Template));
    SetCompanyTexts();
    SetPeriodText();
}
