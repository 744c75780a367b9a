#include "receivables/qoARLSaldoPiutForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"

TFormqoARLSaldoPiut::TFormqoARLSaldoPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMCust(new TDBMCust(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    GroupBox1->setTitle(QStringLiteral("Customer"));
    GroupBox2->setTitle(QStringLiteral("Mata Uang"));
    // Each customer in his own currency: no currency filter is offered, so none applies.
    GroupBox2->hide();
    HideGroupChoice();
    const auto cust = [this] { return DBMCust->Browse(); };
    const auto currency = [this] { return DBMCurrency->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, cust, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, cust, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, currency, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, currency, 1, true);
}

void TFormqoARLSaldoPiut::Setup(const QString& Template, bool AsOfEndDate, bool Sides, bool SaldoBox, bool SaldoChecked)
{
    Template_ = Template;
    AsOfEndDate_ = AsOfEndDate;
    SaldoChecked_ = SaldoChecked;
    if (AsOfEndDate)
        HideStartDate();
    if (Sides)
        RadioGroupFilter = NewOptionGroup(QStringLiteral("Tampilkan"),
                                          {QStringLiteral("Semua"), QStringLiteral("DP"), QStringLiteral("Piutang")},
                                          RadioButtons, nullptr);
    if (SaldoBox) {
        CheckBoxShowAdaSaldoSaja = new QCheckBox(QStringLiteral("Tampilkan Saldo <> 0 saja"), this);
        CheckBoxShowAdaSaldoSaja->setObjectName(QStringLiteral("CheckBoxShowAdaSaldoSaja"));
        FilterBox()->addWidget(CheckBoxShowAdaSaldoSaja);
    }
}

bool TFormqoARLSaldoPiut::WithDP() const
{
    return RadioButtons.isEmpty() || !RadioButtons[2]->isChecked();
}

bool TFormqoARLSaldoPiut::WithPiut() const
{
    return RadioButtons.isEmpty() || !RadioButtons[1]->isChecked();
}

void TFormqoARLSaldoPiut::FormShow()
{
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Kode Customer"), QStringLiteral("Nama Customer")});
    TFormqoReport::FormShow();
    if (!RadioButtons.isEmpty())
        RadioButtons[0]->setChecked(true);
    if (CheckBoxShowAdaSaldoSaja)
        CheckBoxShowAdaSaldoSaja->setChecked(SaldoChecked_);
}

QString TFormqoARLSaldoPiut::RateJoinSql(const QString& IdMCurrencyColumn, const QDate& Tgl)
{
    // One live rate per currency and day, so the newest day names one row.
    return QStringLiteral("LEFT OUTER JOIN (SELECT TKurs.IdMCurrency, TKurs.TglTKurs, TKurs.Kurs \n"
                          "    FROM qoGLTKurs TKurs \n"
                          "   WHERE TKurs.Hapus = %1 \n"
                          "     AND TKurs.TglTKurs = (SELECT Max(LastKurs.TglTKurs) FROM qoGLTKurs LastKurs \n"
                          "                            WHERE LastKurs.IdMCurrency = TKurs.IdMCurrency \n"
                          "                              AND LastKurs.Hapus = %1 \n"
                          "                              AND LastKurs.TglTKurs < %2)) TKurs ON (%3 = TKurs.IdMCurrency) ")
        .arg(SqlBool(false), SqlDate(Tgl.addDays(1)), IdMCurrencyColumn);
}

QString TFormqoARLSaldoPiut::Wrap(const QString& Columns, const QString& Statement, const QString& Keep,
                                  bool ByCurrency) const
{
    const int idDefault = DBMCurrency->DefaultId();
    const QString kdDefault = DBMCurrency->DefaultCode();
    QStringList sql{Columns,
                    QStringLiteral("     , MCust.KdMCust, MCust.NmMCust "),
                    QStringLiteral("     , %1 as IdMCurrencyDefault, %2 as KdMCurrencyDefault ")
                        .arg(SqlInt(idDefault), SqlStr(kdDefault)),
                    QStringLiteral("     , MCust.IdMCurrencyDefault as IdMCurrency, Coalesce(MCurrency.KdMCurrency, '') as "
                                   "KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency "),
                    QStringLiteral("     , Coalesce(TKurs.TglTKurs, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglKurs "
                                   ", Coalesce(TKurs.Kurs, 1) as NilaiKurs, IF(TKurs.IdMCurrency IS NULL, 0, 1) as AdaKurs "),
                    QStringLiteral("FROM ( \n") + Statement + QStringLiteral(") TableAll "),
                    QStringLiteral("LEFT OUTER JOIN qoARMCust MCust ON (TableAll.IdMCust = MCust.IdMCust) "),
                    QStringLiteral("LEFT OUTER JOIN qoGLMCurrency MCurrency ON (MCust.IdMCurrencyDefault = MCurrency.IdMCurrency) "),
                    RateJoinSql(QStringLiteral("MCust.IdMCurrencyDefault"), EditTglAkhir->date()),
                    QStringLiteral("WHERE MCust.Hapus = ") + SqlBool(false)};
    AddLikeFilter(sql, QStringLiteral("  AND MCust.KdMCust like "), EditKode1->text());
    AddLikeFilter(sql, QStringLiteral("  AND MCust.NmMCust like "), EditNama1->text());
    // A customer whose currency row is missing or deleted is still shown, unless a
    // currency is asked for.
    if (!EditKode2->text().trimmed().isEmpty() || !EditNama2->text().trimmed().isEmpty()) {
        AddLikeFilter(sql, QStringLiteral("  AND MCurrency.KdMCurrency like "), EditKode2->text());
        AddLikeFilter(sql, QStringLiteral("  AND MCurrency.NmMCurrency like "), EditNama2->text());
        sql << QStringLiteral("  AND MCurrency.Hapus = ") + SqlBool(false);
    }
    if (!Keep.isEmpty())
        sql << Keep;
    // The id after the name keeps two customers of one name apart.
    const QString customer = ComboBoxOrder->currentIndex() == 1 ? QStringLiteral("MCust.NmMCust, MCust.IdMCust")
                                                                : QStringLiteral("MCust.KdMCust, MCust.IdMCust");
    sql << QStringLiteral("ORDER BY ") + (ByCurrency ? QStringLiteral("MCurrency.KdMCurrency, ") : QString()) + customer;
    return sql.join(u'\n');
}

void TFormqoARLSaldoPiut::WarnMissingRates()
{
    QStringList missing;
    for (int row = 0; row < frxDBDataset.rowCount(); ++row) {
        const int id = frxDBDataset.value(row, QStringLiteral("IdMCurrency")).toInt();
        if (id == frxDBDataset.value(row, QStringLiteral("IdMCurrencyDefault")).toInt() ||
            frxDBDataset.value(row, QStringLiteral("AdaKurs")).toInt() != 0)
            continue;
        QString code = frxDBDataset.value(row, QStringLiteral("KdMCurrency")).toString();
        if (code.isEmpty())
            code = QStringLiteral("(Id %1)").arg(id);
        if (!missing.contains(code))
            missing << code;
    }
    if (missing.isEmpty())
        return;
    Global->ShowWarning(QStringLiteral("Kurs mata uang %1 per tanggal %2 belum ada.\nSaldonya dinilai dengan kurs 1.")
                            .arg(missing.join(QStringLiteral(", ")),
                                 QLocale().toString(EditTglAkhir->date(), QStringLiteral("d MMMM yyyy"))));
}

void TFormqoARLSaldoPiut::BeforeShow()
{
    WarnMissingRates();
    LoadTemplateOrBuiltIn(Template_);
    SetCompanyTexts();
    SetPeriodText(AsOfEndDate_);
}
