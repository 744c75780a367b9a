/*
 * Lists the dated rates of one currency against the base currency and opens the entry window for
 * them. The constructor ties the list to the rate table and gives each new record its currency
 * pair, while GetSQL narrows the general rate list to the shown currency. That currency is held by
 * reference, so the object handed to the constructor must outlive this window.
 */
#include "ledger/qoGLTKursDetailForm.h"

#include <QFont>
#include <QLabel>
#include <QLayout>

#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoDataGrid.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLTKurs.h"
#include "ledger/qoGLTKursInputForm.h"

TFormqoGLTKursDetail::TFormqoGLTKursDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                           int MenuId, const TMCurrency& Currency)
    : TFormqoMaster(Owner, Global, User, MenuId),
      MCurrency(Currency),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    setWindowTitle(QStringLiteral("Kurs Mata Uang"));
    // A new rate is of the shown currency against the base currency.
    ListOf<TFormqoGLTKursInput>(DBTKurs, &TTKurs::IdTKurs, QString(), [this](TTKurs& Record, int& Mode) {
        // Only a new record (mode 1) gets the currency pair; an existing one keeps what was read
        // with it. The names are copied along with the ids because the entry window shows them
        // straight from the record. MCurrencyDefault is read when a record is opened, so it is
        // enough that the constructor fills it after this call.
        if (Mode == 1) {
            Record.IdMCurrency = MCurrency.IdMCurrency;
            Record.KdMCurrency = MCurrency.KdMCurrency;
            Record.NmMCurrency = MCurrency.NmMCurrency;
            Record.IdMCurrencyDefault = MCurrencyDefault.IdMCurrency;
            Record.KdMCurrencyDefault = MCurrencyDefault.KdMCurrency;
            Record.NmMCurrencyDefault = MCurrencyDefault.NmMCurrency;
        }
        return true;
    });
    DBMCurrency->GetDefault(MCurrencyDefault);
    LabelNmMCurrency = new QLabel(MCurrency.NmMCurrency, this);
    LabelNmMCurrency->setObjectName(QStringLiteral("LabelNmMCurrency"));
    QFont bold = LabelNmMCurrency->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    LabelNmMCurrency->setFont(bold);
    // Inserting at the grid's own index pushes the grid down one place, so the name stands
    // directly above it.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(DBGrid), LabelNmMCurrency);
    DataSource->SetColumns({{QStringLiteral("Mata Uang 1"), QStringLiteral("NmMCurrency"), 1, 100},
                            {QStringLiteral("Mata Uang 2"), QStringLiteral("NmMCurrencyDefault"), 1, 100},
                            {QStringLiteral("Tanggal"), QStringLiteral("TglTKurs"), 9, 80, QStringLiteral("dd/mm/yyyy"),
                             Qt::AlignCenter},
                            {QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80, QStringLiteral("#,##0.00")},
                            {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 250}});
    DefaultFilterFieldIdx1 = 0;
    DefaultFilterFieldIdx2 = 0;
    DefaultOrderFieldIdx = 0;
}

void TFormqoGLTKursDetail::FormShow()
{
    LabelNmMCurrency->setText(MCurrency.NmMCurrency);
    TFormqoMaster::FormShow();
}

void TFormqoGLTKursDetail::GetSQL(QStringList& SQL)
{
    QString list;
    TDBTKurs::BuildListSql(list);
    SQL.clear();
    // The added line starts with AND, so it relies on the statement of BuildListSql ending inside
    // its WHERE clause. For the currency with id 3 it reads "AND MCurrency.IdMCurrency = 3".
    SQL << list << QStringLiteral("   AND MCurrency.IdMCurrency = ") + SqlInt(MCurrency.IdMCurrency);
}

QString TFormqoGLTKursDetail::RecordLabel(const TqoRef& Row)
{
    Q_UNUSED(Row);
    // The day comes from the grid's current row and not from Row, so the label is right only while
    // the grid stands on the row meant.
    return QStringLiteral("Kurs tanggal '%1'")
        .arg(DateText(CurrentField(QStringLiteral("TglTKurs")).AsDate(), QStringLiteral("dd MMM yyyy")));
}

bool TFormqoGLTKursDetail::CheckDelete(const TqoRef& Row, QString& Message)
{
    // CheckInUse wants the currency and the day of the rate, so the stored row is read first. When
    // it cannot be read, the answer is true with an empty message.
    TTKurs rate;
    if (!DBTKurs->GetById(Row.Id, rate)) {
        Message.clear();
        return true;
    }
    return DBTKurs->CheckInUse(rate.IdMCurrency, Message, 1, rate.TglTKurs);
}
