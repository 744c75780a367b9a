/*
 * Sets up the list window of giro clearings on top of the shared giro document list. The
 * constructor creates the table classes for documents and lines with the same MK, ties the list to
 * its entry window, and supplies the line statement and the grid columns. FormShow sets the
 * default filter and order before the base shows the list.
 */
#include "cashbank/qoKBTCairGiroForm.h"

#include "cashbank/qoKBTCairGiroInputForm.h"
#include "forms/qoListParts.h"

TFormqoKBTCairGiro::TFormqoKBTCairGiro(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK)
    : TFormqoKBTGiroDoc(Owner, Global, User, MenuId, TqoGiroDocKind::Pencairan(), MK),
      DBTCairGiro(new TDBTCairGiro(this, Global, MK)),
      DBTCairGiroD(new TDBTCairGiroD(this, Global, MK))
{
    setObjectName(QStringLiteral("FormqoKBTCairGiro"));
    ListOfGiroDocument<TFormqoKBTCairGiroInput>(DBTCairGiro, &TTCairGiro::IdTCairGiro);
    // The statement is built anew at each call, not once here.
    LinesStatement = [this] {
        QString sql;
        DBTCairGiroD->BuildSelectSql(sql);
        return sql;
    };
    DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 60},
                            {QStringLiteral("No. Bukti"), QStringLiteral("BuktiTCairGiro"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTCairGiro"), 9, 80, QStringLiteral("dd/mm/yyyy")},
                            {QStringLiteral("Rekening"), QStringLiteral("KeteranganMRek"), 1, 200},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
}

void TFormqoKBTCairGiro::FormShow()
{
    // Counted from 0 in the columns above, 1 is No. Bukti and 3 is Rekening; keep the numbers in
    // step when columns move.
    DefaultFilterFieldIdx1 = 1;
    DefaultFilterFieldIdx2 = 3;
    DefaultOrderFieldIdx = 1;
    TFormqoKBTGiroDoc::FormShow();
}
