/*
 * Sets up the receivable balance report on TFormqoARLSaldoPiut and builds its query from the
 * positions at the end date.
 */
#include "receivables/qoARLPosPiutForm.h"

#include <QCheckBox>

#include "forms/qoStdCtrls.h"
#include "parties/qoARMCust.h"

TFormqoARLPosPiut::TFormqoARLPosPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLSaldoPiut(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoARLPosPiut"));
    setWindowTitle(QStringLiteral("Laporan Saldo Piutang"));
    Setup(QStringLiteral("qoARLPosPiut"), true, false, true, true);
}

void TFormqoARLPosPiut::GetMasterSQL(QStringList& Sql)
{
    QString posisi;
    TDBMCust::BuildPosisiSql(-1, EditTglAkhir->date(), posisi);
    // The two amounts are tested apart, so a customer with JmlDP and JmlPiut both 500000 stays;
    // only one with both at zero is dropped.
    Sql << Wrap(QStringLiteral("SELECT TableAll.IdMCust, TableAll.JmlDP, TableAll.JmlPiut "), posisi,
                CheckBoxShowAdaSaldoSaja->isChecked() ? QStringLiteral("  AND (TableAll.JmlDP <> 0 OR TableAll.JmlPiut <> 0)")
                                                      : QString(),
                true);
}
