/*
 * Sets up the list window of giro replacements on top of the shared giro document list. Documents
 * and their means of payment are read through two table classes created with the same MK, and the
 * list opens the replacement entry window. FormShow sets its defaults first and then hands over to
 * the base.
 */
#include "cashbank/qoKBTGantiGiroForm.h"

#include "cashbank/qoKBTGantiGiroInputForm.h"
#include "forms/qoListParts.h"

TFormqoKBTGantiGiro::TFormqoKBTGantiGiro(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK)
    : TFormqoKBTGiroDoc(Owner, Global, User, MenuId, TqoGiroDocKind::Penggantian(), MK),
      DBTGantiGiro(new TDBTGantiGiro(this, Global, MK)),
      DBTGantiGiroD(new TDBTGantiGiroD(this, Global, MK))
{
    setObjectName(QStringLiteral("FormqoKBTGantiGiro"));
    ListOfGiroDocument<TFormqoKBTGantiGiroInput>(DBTGantiGiro, &TTGantiGiro::IdTGantiGiro);
    // Asks the line table class for its select text each time it is called; nothing is run here.
    LinesStatement = [this] {
        QString sql;
        DBTGantiGiroD->BuildSelectSql(sql);
        return sql;
    };
    // KdMGiro is not stored with the replacement: it is the alias given in TDBTGantiGiro's
    // ListNames, so the two must keep the same name.
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTGantiGiro"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTGantiGiro"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Giro"), QStringLiteral("KdMGiro"), 1, 120},
                            {QStringLiteral("Total"), QStringLiteral("TotalGanti"), 6, 80, QStringLiteral("#,##0.##")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoKBTGantiGiro::FormShow()
{
    // Counted from 0 in the columns above, 1 is No. Bukti and 5 is Keterangan, the last one.
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 5;
    DefaultOrderFieldIdx = 1;
    TFormqoKBTGiroDoc::FormShow();
}
