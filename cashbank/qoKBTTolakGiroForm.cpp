/*
 * Sets up the list window of giro bounces: the constructor creates the header and line tables for
 * one direction, registers the entry window and defines the columns, and FormShow picks the
 * default filter and order before the base shows the list.
 */
#include "cashbank/qoKBTTolakGiroForm.h"

#include "cashbank/qoKBTTolakGiroInputForm.h"
#include "forms/qoListParts.h"

TFormqoKBTTolakGiro::TFormqoKBTTolakGiro(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK)
    : TFormqoKBTGiroDoc(Owner, Global, User, MenuId, TqoGiroDocKind::Penolakan(), MK),
      DBTTolakGiro(new TDBTTolakGiro(this, Global, MK)),
      DBTTolakGiroD(new TDBTTolakGiroD(this, Global, MK))
{
    setObjectName(QStringLiteral("FormqoKBTTolakGiro"));
    ListOfGiroDocument<TFormqoKBTTolakGiroInput>(DBTTolakGiro, &TTTolakGiro::IdTTolakGiro);
    // The statement is built at each call, through the line table this window holds.
    LinesStatement = [this] {
        QString sql;
        DBTTolakGiroD->BuildSelectSql(sql);
        return sql;
    };
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTTolakGiro"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTTolakGiro"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 350}});
}

void TFormqoKBTTolakGiro::FormShow()
{
    // The indexes count the columns set in the constructor from 0: 1 is No. Bukti, 3 is
    // Keterangan.
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 3;
    DefaultOrderFieldIdx = 1;
    TFormqoKBTGiroDoc::FormShow();
}
