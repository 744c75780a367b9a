#include "forms/qoLookupField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"

namespace {

// The row's name takes the room the line has left: a long one never squeezes the code or
// widens the window, it ends in "..." with the whole name in its tool tip.
class TqoNameLabel : public QLabel {
public:
    explicit TqoNameLabel(QWidget* Parent) : QLabel(Parent) { setMinimumWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        setToolTip(shown == text() ? QString() : text());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(r, int(alignment()), shown);
    }
};

}  // namespace

TqoLookupField::TqoLookupField(QWidget* Parent, TqoGlobal* Global, TqoTable* Table,
                               const QString& Stem)
    : QWidget(Parent), Global(Global), Table(Table)
{
    setObjectName(QStringLiteral("Lookup") + Stem);
    Edit = new TqoEdit(this);
    Edit->setObjectName(QStringLiteral("EditKd") + Stem);
    Edit->SetUpperCase(true);
    Edit->installEventFilter(this);
    ButtonBrowse = new QPushButton(QStringLiteral("..."), this);
    ButtonBrowse->setObjectName(QStringLiteral("ButtonBrowse") + Stem);
    ButtonBrowse->setToolTip(QStringLiteral("Browse"));
    ButtonAdd = new QPushButton(QStringLiteral("+"), this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd") + Stem);
    ButtonAdd->setToolTip(QStringLiteral("Add Master"));
    ButtonAdd->hide();
    for (QPushButton* b : {ButtonBrowse, ButtonAdd}) {
        b->setFixedWidth(26);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    LabelNama = new TqoNameLabel(this);
    LabelNama->setObjectName(QStringLiteral("LabelNm") + Stem);
    connect(ButtonBrowse, &QPushButton::clicked, this, &TqoLookupField::BrowseClick);
    connect(ButtonAdd, &QPushButton::clicked, this, [this] {
        if (AddMaster)
            AddMaster();
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Edit);
    row->addWidget(ButtonBrowse);
    row->addWidget(ButtonAdd);
    // The name sits 8 pixels right of the last visible button.
    row->addSpacing(8);
    row->addWidget(LabelNama, 1);
}

void TqoLookupField::showRow(const TqoRef& Row)
{
    Ref = Row;
    Edit->setText(Row.Kode);
    LabelNama->setText(Row.Nama);
}

void TqoLookupField::SetId(int Id)
{
    TqoRef row;
    if (Table)
        Table->ReadRefById([Id] { return Id; }, row);
    showRow(row);
}

bool TqoLookupField::Take(const QString& Kode)
{
    const QString kode = Kode.trimmed();
    if (kode.isEmpty()) {
        showRow(TqoRef());
        if (!rechecking_)
            emit Taken(Ref);
        return true;
    }
    TqoRef row;
    TqoFind found = TqoFind::NotFound;
    // A look-up cut off by a lost connection asks again once the connection is back; one that
    // timed out on a lock is told once, naming the code, which stays for another try.
    const TqoReading reading(Global->Connection, Subject + u' ' + kode);
    if (Table)
        ReadAgainAfterReconnect(Global->Connection, [&] {
            found = Table->FindRef(kode, row);
            return found != TqoFind::Failed;
        });
    QString message;
    bool taken = false;
    if (found == TqoFind::NotFound)
        message = QStringLiteral("%1 tidak ada.").arg(Subject + u' ' + kode);
    else if (found == TqoFind::Found && !row.Aktif && !TakesInactive)
        message = QStringLiteral("%1 tidak aktif.")
                      .arg((InactiveSubject.isEmpty() ? Subject : InactiveSubject) + u' ' + kode);
    else if (found == TqoFind::Found)
        taken = !Accept || Accept(row, message);
    if (taken) {
        showRow(row);
        if (!rechecking_)
            emit Taken(Ref);
        return true;
    }
    // What the edit holds names no row the field may take: its name goes, the code stays
    // for the user to mend.
    const QString typed = Edit->text();
    showRow(TqoRef());
    Edit->setText(typed);
    checking_ = true;
    if (!message.isEmpty())
        Global->ShowWarning(message);
    emit Refused();
    Edit->setFocus();
    checking_ = false;
    return false;
}

bool TqoLookupField::Recheck()
{
    rechecking_ = true;
    const bool taken = Take(Edit->text());
    rechecking_ = false;
    return taken;
}

bool TqoLookupField::BrowseClick()
{
    if (!Browse)
        return false;
    TFormqoBrowse* browse = Browse();
    browse->exec();
    if (Edit->ReadOnly() || !Edit->isEnabled() || !browse->Selected)
        return false;
    if (!Take(browse->SelectedKode))
        return false;
    Edit->setFocus();
    return true;
}

bool TqoLookupField::Focused() const
{
    return Edit->hasFocus();
}

bool TqoLookupField::eventFilter(QObject* Watched, QEvent* Event)
{
    // Leaving the edit by the keyboard or the mouse takes what was typed; the focus lost to
    // another window (a message box, the picker) is no leaving.
    if (Watched == Edit && Event->type() == QEvent::FocusOut && !checking_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !Edit->ReadOnly() && Edit->text() != Ref.Kode)
            Take(Edit->text());
    }
    return QWidget::eventFilter(Watched, Event);
}
