/*
 * Sets up the receivable card on top of TFormqoARLSaldoPiut, adding a filter on the note text, and
 * builds its query: BuildKartuSql yields signed movements for the period, and GetMasterSQL splits
 * them into debit and credit and sorts them.
 */
#include "receivables/qoARLKartuPiutForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "parties/qoARMCust.h"

TFormqoARLKartuPiut::TFormqoARLKartuPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLSaldoPiut(Owner, Global, User, MenuId)
{
    setObjectName(QStringLiteral("FormqoARLKartuPiut"));
    setWindowTitle(QStringLiteral("Kartu Piutang"));
    Setup(QStringLiteral("qoARLKartuPiut"), false, true, false, false);
    EditKeterangan = NewFilterEdit("EditKeterangan");
    auto* note = new QGridLayout;
    note->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), 0, 0);
    note->addWidget(EditKeterangan, 0, 1);
    FilterBox()->addLayout(note);
}

void TFormqoARLKartuPiut::GetMasterSQL(QStringList& Sql)
{
    QString kartu;
    TDBMCust::BuildKartuSql(-1, WithDP(), EditTglAwal->date(), EditTglAkhir->date(), WithPiut(), kartu);
    QStringList keep;
    AddLikeFilter(keep, QStringLiteral("  AND TableAll.Keterangan like "), EditKeterangan->text());
    // A Jml of -150000 becomes JmlDebit 0 and JmlKredit 150000, and a zero counts as debit. The
    // sort keys added below start with a comma, so the text Wrap returns must end inside an ORDER
    // BY list.
    QString sql = Wrap(QStringLiteral("SELECT TableAll.* \n     , IF(TableAll.Jml >= 0, TableAll.Jml, 0) as JmlDebit \n"
                                      "     , IF(TableAll.Jml >= 0, 0, -1 * TableAll.Jml) as JmlKredit "),
                       kartu, keep.join(u'\n'), false);
    // The opening row heads its customer's rows: an opening note dated in the period is
    // entered earlier than the period starts.
    Sql << sql + QStringLiteral(", IF(TableAll.IdTrans = 0, 0, 1), TableAll.TglTrans, Time(TableAll.TglUpdate), "
                                "TableAll.IdTrans, TableAll.IdTransD ");
}
