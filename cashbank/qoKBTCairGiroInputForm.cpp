/*
 * Runs the entry window of one clearing around a single extra field, the bank account lookup MRek.
 * LoadData fills the editors from Record and CopyToRecord writes them back, with ValidateData
 * checking the account in between. For outgoing giros the account also narrows GiroCondition,
 * which is why changing it has to empty the lines.
 */
#include "cashbank/qoKBTCairGiroInputForm.h"

#include <QGridLayout>
#include <QLabel>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoMemDataSet.h"

// The base is built from Record_->MK, so the record must exist and carry its direction before the
// window is made.
TFormqoKBTCairGiroInput::TFormqoKBTCairGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                 TTCairGiro* Record_, int Mode)
    : TFormqoKBTGiroDocInput(Owner, Global, User, MenuId, Mode, TqoGiroDocKind::Pencairan(), Record_->MK),
      Record(Record_),
      DBTCairGiro(new TDBTCairGiro(this, Global, Record_->MK)),
      DBMRek(new TDBMRek(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBTCairGiroInput"));
    MRek = new TqoLookupField(this, Global, DBMRek, QStringLiteral("MRek"));
    MRek->Subject = QStringLiteral("Rekening No.");
    MRek->Browse = [this] { return DBMRek->Browse(); };
    // The lines of an outgoing clearing belong to its account: another account empties them,
    // once the clerk agrees.
    MRek->Accept = [this](const TqoRef& Row, QString&) {
        // MRek still holds the former account here. With account 5 held, choosing 7 on an outgoing
        // clearing goes on to the question; choosing 5 again, or any account on an incoming one,
        // is accepted at once.
        if (MK == 1 || Row.Id == MRek->Id())
            return true;
        // A refusal returns before ClearDetail, so the lines stay with the account they were
        // chosen for.
        if (!ConfirmClearDetail())
            return false;
        ClearDetail();
        return true;
    };
    WatchEditor(MRek->Edit);
    QLabel* caption = NewCaption(QStringLiteral("Rekening :"), true, "LabelKdMRek");
    MasterLayout->addWidget(caption, 2, 0);
    MasterLayout->addWidget(MRek, 2, 1, 1, 3);

    BindDocument(DBTCairGiro, DBTLines, Record, &TTCairGiro::TglTCairGiro);
}

QString TFormqoKBTCairGiroInput::GiroCondition() const
{
    // For MK 0 and account 7 the text ends in "AND (IdMRek = 7)"; incoming giros are not tied to
    // the account.
    QString condition = QStringLiteral("(Saldo = 0) AND (IsCair = 0) AND (IsTolak = 0)");
    if (MK == 0)
        condition += QStringLiteral(" AND (IdMRek = ") + SqlInt(MRek->Id()) + u')';
    return condition;
}

void TFormqoKBTCairGiroInput::LoadData()
{
    ShowGiroDocument(*Record, &TTCairGiro::BuktiTCairGiro, &TTCairGiro::TglTCairGiro);
    // Set before the base loads, so that a GiroCondition asked for from there on sees the record's
    // account.
    MRek->SetId(Record->IdMRek);
    TFormqoKBTGiroDocInput::LoadData();
}

bool TFormqoKBTCairGiroInput::ValidateData()
{
    if (!TFormqoKBTGiroDocInput::ValidateData())
        return false;
    if (MRek->Edit->text().trimmed().isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("No. Rekening")));
        MRek->Edit->setFocus();
        return false;
    }
    // Comes last, after the base's checks and the empty test, and its result decides the whole
    // validation.
    return MRek->Recheck();
}

void TFormqoKBTCairGiroInput::CopyToRecord()
{
    CopyGiroDocument(*Record, &TTCairGiro::TglTCairGiro);
    Record->IdMRek = MRek->Id();
}
