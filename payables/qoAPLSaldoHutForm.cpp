/*
 * Adapts the shared balance report form to suppliers. side() describes the supplier table and its
 * movement columns, and the overrides deliver the default currency and the statements for
 * position, card and summary, which static functions of TDBMSup build. The position form adds a
 * choice of exchange rate that it hands to the template as a setting. The summary form turns the
 * master statement into Excel columns, deriving field names and formulas from a common stem and
 * the suffix Def.
 */
#include "payables/qoAPLSaldoHutForm.h"

#include <QGroupBox>
#include <QRadioButton>

#include "forms/qoStdCtrls.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoReportExcel.h"
#include "foundation/qoRowSource.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoAPMSup.h"

namespace {

// The description is built on the first call and lives until the program ends, so the reference
// given to the base constructor stays valid. The Movements names are also the stems from which
// ExportToExcel makes its column names.
const TqoPartyReportSide& side()
{
    static const TqoPartyReportSide s{.Mod = "AP", .Party = "Supplier", .Table = "qoAPMSup", .Alias = "MSup",
                                      .Id = "IdMSup", .Kode = "KdMSup", .Nama = "NmMSup", .Credit = "Hut",
                                      .Word = "Hutang", .Movements = {"JmlBeli", "JmlRBeli", "JmlKorHut", "JmlBHut"},
                                      .CurrencyGroup = true, .FindByBukti = true};
    return s;
}

}  // namespace

// The base constructor runs before DBMSup and DBMCurrency exist. The currency overrides below
// depend on DBMCurrency and can be used only once this constructor has set it.
TFormqoAPLSaldoHut::TFormqoAPLSaldoHut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, Kind Report)
    : TFormqoPartyBalance(Owner, Global, User, MenuId, side(), Report),
      DBMSup(new TDBMSup(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    AddGroupPickers([this] { return DBMSup->Browse(); }, [this] { return DBMCurrency->Browse(); });
}

int TFormqoAPLSaldoHut::DefaultCurrencyId() const
{
    return DBMCurrency->DefaultId();
}

QString TFormqoAPLSaldoHut::DefaultCurrencyCode() const
{
    return DBMCurrency->DefaultCode();
}

// The builder writes the statement into its last argument, so a local string goes in and is
// returned. The card and summary overrides work the same way.
QString TFormqoAPLSaldoHut::PosisiStatement(const QDate& Tgl) const
{
    QString sql;
    TDBMSup::BuildPosisiSql(Global->Connection, -1, Tgl, sql);
    return sql;
}

// DP and Credit are neighbouring bools passed on by position; swapping them would still compile
// and fetch the wrong side.
QString TFormqoAPLSaldoHut::KartuStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const
{
    QString sql;
    TDBMSup::BuildKartuSql(Global->Connection, -1, DP, Credit, From, To, sql);
    return sql;
}

QString TFormqoAPLSaldoHut::RekapStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const
{
    QString sql;
    TDBMSup::BuildRekapSql(Global->Connection, DP, Credit, From, To, sql);
    return sql;
}

TFormqoAPLPosHut::TFormqoAPLPosHut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoAPLSaldoHut(Owner, Global, User, MenuId, Posisi)
{
    // The second caption starts empty because it contains the end date; EndDateChanged writes it.
    RadioGroupKurs = NewOptionGroup(QStringLiteral("Kurs yang digunakan"), {QStringLiteral("Kurs Transaksi"), QString()},
                                    RadioButtonsKurs, nullptr);
    // Connected after the option group is made, since the handler reaches for button 1.
    connect(EditTglAkhir, &TqoDateTimePicker::dateTimeChanged, this, [this] { EndDateChanged(); });
    EndDateChanged();
}

// For an end date of 5 January 2024 the caption reads "Kurs terbaru s/d 5 Jan 2024".
void TFormqoAPLPosHut::EndDateChanged()
{
    RadioButtonsKurs[1]->setText(QStringLiteral("Kurs terbaru s/d ") +
                                 DateText(EditTglAkhir->date(), QStringLiteral("d MMM yyyy")));
}

// Each show returns to the latest rate, whatever was chosen before. The caption is written again
// directly, so it is right even if the base class left the date unchanged and no signal came.
void TFormqoAPLPosHut::FormShow()
{
    TFormqoAPLSaldoHut::FormShow();
    RadioButtonsKurs[1]->setChecked(true);
    EndDateChanged();
}

// KursTransaksi is 1 when the first button is checked and 0 otherwise.
void TFormqoAPLPosHut::GetSettingSQL(QStringList& Sql)
{
    // The template values each balance by the chosen rate; the figures are the same.
    Sql << QStringLiteral("SELECT %1 as KursTransaksi").arg(RadioButtonsKurs[0]->isChecked() ? 1 : 0);
}

// Exports the statement held in MasterSQLText. The column list is emptied first, or a second
// export would add its columns behind those of the first. The result has two supplier columns and
// three groups of nine, 29 in all.
void TFormqoAPLRekapHut::ExportToExcel()
{
    namespace FT = TqoFieldType;
    ReportExcel->Title = windowTitle();
    ReportExcel->SubTitle = PeriodText();
    ReportExcel->SQL = QStringList{MasterSQLText};
    ReportExcel->FileName = ExcelFileName(QDateTime::currentDateTime());
    ReportExcel->Columns.Clear();
    ReportExcel->Columns.Add(QStringLiteral("Kode"), QStringLiteral("KdMSup"), FT::String, 16);
    ReportExcel->Columns.Add(QStringLiteral("Nama Supplier"), QStringLiteral("NmMSup"), FT::String, 48);
    // The movements of each group: caption, the amount's expression of a column name (the
    // payments, returns and DP paid read positive) and its width.
    const auto group = [this](const QString& Currency, const QString& Closing, const QString& Def, const QString& Times,
                              bool Total) {
        // Adds the down payment and payable parts of a balance. In the last group it yields =
        // (JmlSaldoAwalDP + JmlSaldoAwalHut) * NilaiKurs, with each name in angle brackets;
        // without the parentheses the rate would apply to the second part alone.
        const auto sum = [&](const char* A, const char* B) {
            const QString s = QStringLiteral("<%1%3> + <%2%3>").arg(QLatin1String(A), QLatin1String(B), Def);
            return Times.isEmpty() ? QStringLiteral("= ") + s : QStringLiteral("= (%1)%2").arg(s, Times);
        };
        // A column that needs neither a sign change nor a rate is returned as a plain field name,
        // anything else as a formula. A JmlBHut of -500 at a rate of 15000 comes out as -1 * -500
        // * 15000 = 7500000 in the last group.
        const auto one = [&](const char* C, bool Negate) {
            const QString f = QLatin1String(C) + Def;
            if (!Negate && Times.isEmpty())
                return f;
            return QStringLiteral("= ") + (Negate ? QStringLiteral("-1 * ") : QString()) + u'<' + f + u'>' + Times;
        };
        // An empty Currency marks the group in the supplier's own currency, which shows the row's
        // currency code; the other two show the default one.
        ReportExcel->Columns.Add(QStringLiteral("Mata Uang") + Currency,
                                 Currency.isEmpty() ? QStringLiteral("KdMCurrency") : QStringLiteral("KdMCurrencyDefault"),
                                 FT::String, Currency.isEmpty() ? 12 : 24);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Saldo Awal"), sum("JmlSaldoAwalDP", "JmlSaldoAwalHut"), FT::Currency, 18, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Bayar DP"), one("JmlBayarDP", true), FT::Currency, 12, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Pakai DP"), one("JmlPakaiDP", false), FT::Currency, 12, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Pembelian"), one("JmlBeli", false), FT::Currency, 12, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Retur"), one("JmlRBeli", true), FT::Currency, 12, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Koreksi"), one("JmlKorHut", false), FT::Currency, 12, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Pembayaran"), one("JmlBHut", true), FT::Currency, 12, Total);
        ReportExcel->Columns.AddWithTotal(QStringLiteral("Saldo Akhir") + Closing, sum("JmlSaldoAkhirDP", "JmlSaldoAkhirHut"),
                                          FT::Currency, Closing.isEmpty() ? 18 : 26, Total);
    };
    // No totals here, as the rows may be in different currencies and their sum would mean nothing.
    group(QString(), QString(), QString(), QString(), false);
    // The Def columns already hold amounts in the default currency, so no rate is applied.
    group(QStringLiteral(" (Kurs Transaksi)"), QStringLiteral(" (Kurs Transaksi)"), QStringLiteral("Def"), QString(), true);
    // Takes the same fields as the first group and multiplies them by the row's NilaiKurs.
    group(QStringLiteral(" (Kurs Saat Ini)"), QStringLiteral(" (Kurs Saat Ini)"), QString(), QStringLiteral(" * <NilaiKurs>"), true);
    RunReportExcel();
}
