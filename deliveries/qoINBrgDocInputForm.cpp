/*
 * Keeps a running quantity total beside the item lines and hands the line editor its callbacks.
 * SetupLines must run first, as it creates Lines and connects the dataset's signals. From then on
 * a posted, cancelled or deleted line leads to SumQty and then ShowTotal, which share TotalQty.
 */
#include "deliveries/qoINBrgDocInputForm.h"

#include <QLabel>
#include <QLocale>

#include "foundation/query/qoQuery.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoMemDataSet.h"

TFormqoINBrgDocInput::TFormqoINBrgDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, int Mode)
    : TFormqoItemDocInput(Owner, Global, User, MenuId, Mode), DBMBrg(new TDBMBrg(this, Global, 0))
{
    // ShowTotal writes its own caption into LabelTotal.
    LabelCaptionTotal->hide();
}

void TFormqoINBrgDocInput::SetupLines(const QList<TqoGridColumn>& Columns)
{
    // Lines has to exist before the base SetupLines receives it.
    Lines = new TqoINBrgLines(ClientDataSet, Global, DBMBrg, this);
    Lines->NewLine = [this](TqoMemDataSet& ds) { NewLine(ds); };
    PickItem = [this] { Lines->Pick(); };
    TFormqoItemDocInput::SetupLines(Lines, Columns);
    for (auto signal : {&TqoMemDataSet::posted, &TqoMemDataSet::cancelled, &TqoMemDataSet::deleted})
        connect(ClientDataSet, signal, this, [this] {
            // While rows are being loaded the total is left alone; LinesLoaded then sums them
            // once.
            if (Loading) return;
            SumQty();
            ShowTotal();
        });
}

void TFormqoINBrgDocInput::LinesLoaded()
{
    SumQty();
    ShowTotal();
}

void TFormqoINBrgDocInput::SumQty()
{
    // Summed afresh from all rows, so an edit or a deletion needs no difference worked out; no
    // rows give 0.
    TotalQty = 0;
    const int f = ClientDataSet->FieldIndex(QStringLiteral("Qty"));
    for (int row = 0; row < ClientDataSet->RecordCount(); ++row)
        TotalQty += ClientDataSet->Value(row, f).toLongLong();
}

void TFormqoINBrgDocInput::ShowTotal()
{
    // The sign is dropped here because the brackets carry it: -25 is shown as "(25)".
    const QString n = QLocale().toString(std::abs(TotalQty));
    LabelTotal->setText(QStringLiteral("Total Qty : ") +
                        (TotalQty < 0 ? QStringLiteral("(") + n + QStringLiteral(")") : n));
}

void TFormqoINBrgDocInput::TakeReferences(TqoQuery& Source, const QString& Suffix)
{
    // The target is always the name plus "Acuan", only the source varies: HrgStn goes from HrgStn
    // + Suffix to HrgStnAcuan.
    for (const char* f : {"HrgStn", "DiscP", "DiscV"})
        ClientDataSet->FieldByName(QLatin1String(f) + QStringLiteral("Acuan"))
            .SetAsCurrency(Source.FieldByName(QLatin1String(f) + Suffix).AsCurrency().raw());
}
