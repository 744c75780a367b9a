/*
 * Builds the customer summary of down payments and receivables as one SQL statement. TDBMCust
 * writes the inner query for the chosen balances and period, and GetMasterSQL wraps it, with a
 * filter that depends on the checkbox.
 */
#include "receivables/qoARLRekapPiutForm.h"

#include <QCheckBox>

#include "forms/qoStdCtrls.h"
#include "parties/qoARMCust.h"

TFormqoARLRekapPiut::TFormqoARLRekapPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLSaldoPiut(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoARLRekapPiut"));
    setWindowTitle(QStringLiteral("Rekapitulasi Piutang"));
    Setup(QStringLiteral("qoARLRekapPiut"), false, true, true, false);
}

void TFormqoARLRekapPiut::GetMasterSQL(QStringList& Sql)
{
    QString rekap;
    TDBMCust::BuildRekapSql(WithDP(), WithPiut(), EditTglAwal->date(), EditTglAkhir->date(), rekap);
    QStringList any;
    for (const char* c : {"JmlSaldoAwalDP", "JmlBayarDP", "JmlPakaiDP", "JmlSaldoAwalPiut", "JmlJual", "JmlRJual",
                          "JmlKorPiut", "JmlBPiut", "JmlSaldoAkhirDP", "JmlSaldoAkhirPiut"})
        any << QStringLiteral("TableAll.") + QLatin1String(c) + QStringLiteral(" <> 0");
    // One nonzero figure keeps a row: opening balance 100, payment 100 and closing balance 0 still
    // lists the customer. Unticked, the condition is an empty string.
    Sql << Wrap(QStringLiteral("SELECT TableAll.* "), rekap,
                CheckBoxShowAdaSaldoSaja->isChecked() ? QStringLiteral("  AND (") + any.join(QStringLiteral(" OR ")) + u')'
                                                      : QString(),
                true);
}
