/*
 * Edits a journal template's header together with its account lines. The constructor declares the
 * line fields, replaces the inherited grid model with TqoGLPrkLines and hooks up the defaults and
 * the check of a line. LoadData fills the editors and reads the stored lines; ValidateData first
 * settles a line still being edited, then checks the header. SaveExtra writes the whole data set
 * back under the record's id.
 */
#include "ledger/qoGLMTemplateInputForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "foundation/qoSYMUser.h"

TFormqoGLMTemplateInput::TFormqoGLMTemplateInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                                 int MenuId, TMTemplate* Record_, int Mode)
    : TFormqoMasterInputGrid(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMTemplate(new TDBMTemplate(this, Global))
{
    setWindowTitle(QStringLiteral("Master Template"));
    TDBMTemplateD::DefineFields(*ClientDataSet);
    // The lines grid looks the accounts up as codes are typed.
    delete DataSource;
    Lines = new TqoGLPrkLines(ClientDataSet, Global, this);
    Lines->NoteFromAccount = true;
    // TqoGLPrkLines calls this when a code is entered on an untouched inserted line, before it
    // writes the account.
    Lines->NewLine = [this](TqoMemDataSet& ds) { newLine(ds); };
    DataSource = Lines;
    Lines->SetColumns({{QStringLiteral("KdMPrkD"), QStringLiteral("Debit"), 80},
                       {QStringLiteral("KdMPrkK"), QStringLiteral("Kredit"), 80},
                       {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 210}});
    DBGrid->SetLinesModel(Lines);
    DBGrid->ConfirmDelete = [this] {
        return this->Global->Confirm(QStringLiteral("Apakah anda yakin data Detail akun akan dihapus ?")) ==
               TqoDialogService::Yes;
    };
    // A line whose IsNew is still null never went through newLine, so it gets its defaults first.
    // Those set both account ids to 0, so such a line is refused below unless Saving is set.
    ClientDataSet->BeforePost = [this](TqoMemDataSet& ds, QString& message) {
        if (ds.FieldByName(QStringLiteral("IsNew")).IsNull())
            newLine(ds);
        if (Saving || ds.FieldByName(QStringLiteral("IdMPrkD")).AsInteger() != 0 ||
            ds.FieldByName(QStringLiteral("IdMPrkK")).AsInteger() != 0)
            return true;
        message = RequiredText(QStringLiteral("Kode Akun"));
        return false;
    };
    LabelNmMPrk = new QLabel(QStringLiteral("Nama Akun : "), this);
    LabelNmMPrk->setObjectName(QStringLiteral("LabelNmMPrk"));
    DetailLayout->addWidget(LabelNmMPrk);
    // The label follows both a move to another line and a code taken on the current one, as the
    // model emits AccountChanged for each.
    connect(Lines, &TqoGLPrkLines::AccountChanged, this,
            [this] { LabelNmMPrk->setText(Lines->AccountText()); });
    BindTable(DBMTemplate, Record);
}

void TFormqoGLMTemplateInput::newLine(TqoMemDataSet& ds)
{
    // Resetting the member first makes each line start from the struct's defaults: IsNew 1, no
    // accounts and an empty note.
    MTemplateD.Clear();
    ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(MTemplateD.IsNew);
    ds.FieldByName(QStringLiteral("IdMTemplateD")).SetAsInteger(Lines->NextLineId(QStringLiteral("IdMTemplateD")));
    // The line statements take the template id as a parameter instead of reading this field, so a
    // value set before the header has its id does no harm.
    ds.FieldByName(QStringLiteral("IdMTemplate")).SetAsInteger(Record->IdMTemplate);
    ds.FieldByName(QStringLiteral("IdMPrkD")).SetAsInteger(MTemplateD.IdMPrkD);
    ds.FieldByName(QStringLiteral("IdMPrkK")).SetAsInteger(MTemplateD.IdMPrkK);
    ds.FieldByName(QStringLiteral("Keterangan")).SetAsString(MTemplateD.Keterangan);
}

void TFormqoGLMTemplateInput::LoadData()
{
    EditKode->setText(Record->KdMTemplate);
    EditNama->setText(Record->NmMTemplate);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
    QString sql;
    TDBMTemplateD::BuildDetailSql(sql);
    LoadLines(sql + QStringLiteral(" WHERE MTemplateD.IdMTemplate = ") + SqlInt(Record->IdMTemplate) +
              QStringLiteral(" ORDER BY MTemplateD.IdMTemplateD"));
    // Set directly, so the label is right for the loaded lines without relying on a signal.
    LabelNmMPrk->setText(Lines->AccountText());
}

bool TFormqoGLMTemplateInput::ValidateData()
{
    if (!TFormqoMasterInputGrid::ValidateData())
        return false;
    TqoMemDataSet& ds = *ClientDataSet;
    // A line still in edit or insert is not yet posted. With both codes blank it is dropped;
    // otherwise it is posted, and a refusal by BeforePost keeps the window open with the focus in
    // the grid.
    if (ds.state() != TqoMemDataSet::dsBrowse) {
        if (ds.FieldByName(QStringLiteral("KdMPrkD")).AsString().trimmed().isEmpty() &&
            ds.FieldByName(QStringLiteral("KdMPrkK")).AsString().trimmed().isEmpty()) {
            ds.Cancel();
        } else if (!ds.Post()) {
            Global->ShowWarning(ds.LastError());
            DBGrid->setFocus();
            return false;
        }
    }
    auto refuse = [this](const QString& text, QWidget* editor) {
        Global->ShowWarning(text);
        editor->setFocus();
        return false;
    };
    const QString kode = EditKode->text().trimmed();
    if (kode.isEmpty())
        return refuse(RequiredText(QStringLiteral("Kode Template")), EditKode);
    // The duplicate check belongs to a new template; in an edit the code would find the template's
    // own row.
    if (Mode == 1 && DBMTemplate->KodeExists(EditKode->text()))
        return refuse(ExistsText(QStringLiteral("Kode Template ") + EditKode->text()), EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Nama Template")), EditNama);
    return true;
}

void TFormqoGLMTemplateInput::CopyToRecord()
{
    Record->KdMTemplate = EditKode->text();
    Record->NmMTemplate = EditNama->text();
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->Aktif = CheckBoxAktif->isChecked();
}

bool TFormqoGLMTemplateInput::SaveExtra()
{
    // The table object lives just for this statement, hence no owner. The header must have its id
    // by now, because the lines are stored under it.
    return TDBMTemplateD(nullptr, Global).ReplaceLines(Record->IdMTemplate, *ClientDataSet, Mode);
}

void TFormqoGLMTemplateInput::BrowseField()
{
    // Does nothing while the focus is outside the grid; PickAt in turn ignores columns that are
    // not account codes.
    if (GridHasFocus())
        Lines->PickAt(DBGrid->currentIndex().column());
}
