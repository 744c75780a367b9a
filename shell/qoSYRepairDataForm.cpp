/*
 * Builds the data repair window and drives the FIFO cost run behind it. FormShow presets the start
 * date and the close tick, the user narrows the items by parts of code and name, and Run checks
 * the tick, the start date and the item list in that order before it hands them to RunFIFO. The
 * run and the item lookup both come from RepairServices, so either can be absent: the window still
 * opens, but then without its browse buttons or with a Run that only reports the missing module.
 * The close tick is kept in the layout file between uses.
 */
#include "shell/qoSYRepairDataForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/qoBrowseForm.h"
#include "forms/qoFormParts.h"
#include "forms/qoListParts.h"
#include "forms/qoStdCtrls.h"
#include "forms/qoTransInputForm.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/ui/qoFormPaint.h"
#include "platform/ui/qoLayoutFile.h"
#include "shell/qoSYModuleServices.h"

TFormqoSYRepairData::TFormqoSYRepairData(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoSYTool(Owner, Global, "FormqoSYRepairData", QStringLiteral("Repair Data")), User(User), MenuId(MenuId)
{
    resize(480, 340);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    ActionRun = qoNewAction(this, "ActionRun", QStringLiteral("&Run"), Qt::Key_F2);
    ActionClose = qoNewAction(this, "ActionClose", QStringLiteral("&Close"), Qt::ALT | Qt::Key_F4);
    ActionBrowse = qoNewAction(this, "ActionBrowse", QString(), Qt::Key_F4);
    ActionDebug = qoNewAction(this, "ActionDebug", QStringLiteral("Debug"), Qt::ALT | Qt::Key_F7);
    connect(ActionRun, &QAction::triggered, this, &TFormqoSYRepairData::Run);
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    // One F4 key serves both item editors, so the focus decides whether the lookup works by code
    // or by name. With the focus elsewhere the key does nothing.
    connect(ActionBrowse, &QAction::triggered, this, [this] {
        if (EditKdMBrg->hasFocus())
            BrowseItem(false);
        else if (EditNmMBrg->hasFocus())
            BrowseItem(true);
    });
    // The switch shows nothing on the window. It only matters when a run fails, where Run then
    // shows the statements.
    connect(ActionDebug, &QAction::triggered, this, [this] { DebugMode = !DebugMode; });
    ButtonRun = AddToolButton("ButtonRun", ActionRun);
    ButtonClose = AddToolButton("ButtonClose", ActionClose);

    CheckBoxHPFIFO = new QCheckBox(QStringLiteral("Repair HPP FIFO"), this);
    CheckBoxHPFIFO->setObjectName(QStringLiteral("CheckBoxHPFIFO"));
    GroupBoxHPPFIFO = new QGroupBox(this);
    GroupBoxHPPFIFO->setObjectName(QStringLiteral("GroupBoxHPPFIFO"));
    // Builds one editor with its browse button and stores both through the reference parameters,
    // so the members are set once the call returns. The returned row has no parent yet; addRow
    // below hands it to the group's layout.
    const auto itemEdit = [this](const char* edit, const char* button, TqoEdit*& e, QToolButton*& b, bool byName) {
        e = new TqoEdit(GroupBoxHPPFIFO);
        e->setObjectName(QLatin1String(edit));
        e->SetUpperCase(true);
        b = new QToolButton(GroupBoxHPPFIFO);
        b->setObjectName(QLatin1String(button));
        b->setText(QStringLiteral("..."));
        // Clicking the button leaves the focus where it was, so the cursor stays in the editor.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, byName] { BrowseItem(byName); });
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(b);
        return row;
    };
    QHBoxLayout* kode = itemEdit("EditKdMBrg", "ButtonBrowseKdMBrg", EditKdMBrg, ButtonBrowseKdMBrg, false);
    QHBoxLayout* nama = itemEdit("EditNmMBrg", "ButtonBrowseNmMBrg", EditNmMBrg, ButtonBrowseNmMBrg, true);
    EditTglHPPFIFO = new TqoDateTimePicker(GroupBoxHPPFIFO);
    EditTglHPPFIFO->setObjectName(QStringLiteral("EditTglHPPFIFO"));
    EditTglHPPFIFO->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditTglHPPFIFO->setCalendarPopup(true);
    CheckBoxUpdateHPPTBeli = new QCheckBox(QStringLiteral("Update HPP Pembelian"), GroupBoxHPPFIFO);
    CheckBoxUpdateHPPTBeli->setObjectName(QStringLiteral("CheckBoxUpdateHPPTBeli"));
    CheckBoxUpdateHPPTPenyesuaian = new QCheckBox(QStringLiteral("Update HPP Penyesuaian"), GroupBoxHPPFIFO);
    CheckBoxUpdateHPPTPenyesuaian->setObjectName(QStringLiteral("CheckBoxUpdateHPPTPenyesuaian"));
    auto* group = new QFormLayout(GroupBoxHPPFIFO);
    group->addRow(QStringLiteral("Kode :"), kode);
    group->addRow(QStringLiteral("Nama :"), nama);
    group->addRow(QStringLiteral("Mulai Tgl :"), EditTglHPPFIFO);
    group->addRow(QString(), CheckBoxUpdateHPPTBeli);
    group->addRow(QString(), CheckBoxUpdateHPPTPenyesuaian);
    CheckBoxCloseForm = new QCheckBox(QStringLiteral("Tutup form jika selesai proses."), this);
    CheckBoxCloseForm->setObjectName(QStringLiteral("CheckBoxCloseForm"));

    BodyLayout->addWidget(CheckBoxHPFIFO);
    BodyLayout->addWidget(GroupBoxHPPFIFO);
    BodyLayout->addWidget(CheckBoxCloseForm);
    BodyLayout->addStretch();
    BodyLayout->addWidget(ProgressBar);

    const TRepairServices& services = RepairServices();
    // This must come after ProgressBar is made, because the run is given that bar and the status
    // label. Without the factory RunFIFO stays null, which Run tests before using it.
    if (services.CreateRunFIFO)
        RunFIFO = services.CreateRunFIFO(this, LabelUser, ProgressBar, Global);
    // Without the item lookup the parts of code and name are typed.
    ButtonBrowseKdMBrg->setVisible(bool(services.CreateItemBrowse));
    ButtonBrowseNmMBrg->setVisible(bool(services.CreateItemBrowse));
}

// Defined here and not in the header, where TFIFOCostRun is only declared: the unique_ptr needs
// the complete type to delete it.
TFormqoSYRepairData::~TFormqoSYRepairData() = default;

QString TFormqoSYRepairData::LayoutSection() const
{
    // The section combines the owner's object name with the window's own, so the same window under
    // another owner keeps its own tick. Without an owner the first part is empty.
    return TqoLayoutFile::SectionName(parentWidget() ? parentWidget()->objectName() : QString(), objectName());
}

void TFormqoSYRepairData::FormShow()
{
    TFormqoSYTool::FormShow();
    CheckBoxCloseForm->setChecked(TqoLayoutFile().ReadBool(LayoutSection(), QStringLiteral("CloseForm"), false));
    // The earliest day Run can accept is offered as the start. If no valid date comes back, today
    // stands in, so the editor is never given an invalid date.
    const QDate first = Global->FirstOpenDate();
    EditTglHPPFIFO->setDate(first.isValid() ? first : QDate::currentDate());
}

// QDialog's accept and reject both end here, so the close tick is stored whether the window closes
// after a finished run or is simply dismissed.
void TFormqoSYRepairData::done(int result)
{
    TqoLayoutFile file;
    file.WriteBool(LayoutSection(), QStringLiteral("CloseForm"), CheckBoxCloseForm->isChecked());
    file.UpdateFile();
    TFormqo::done(result);
}

bool TFormqoSYRepairData::ItemList(QString& List)
{
    // Cleared first, so that blank editors give an empty list without a query and a failure leaves
    // no old ids behind.
    List.clear();
    const QString kode = EditKdMBrg->text().trimmed();
    const QString nama = EditNmMBrg->text().trimmed();
    if (kode.isEmpty() && nama.isEmpty())
        return true;
    // Both statements go through this one query object, since a session setting holds only for the
    // connection it was made on.
    TqoQuery q(nullptr, Global->Connection);
    // The id list of a wide filter must not be cut at the server's default length.
    if (!q.ExecSQL(QStringLiteral("SET SESSION group_concat_max_len = 67108864")))
        return false;
    // Both parts must match: code AB with a blank name gives LIKE '%AB%' and LIKE '%%', and the
    // second lets any name through. Group_Concat over no rows yields NULL, which Coalesce turns
    // into the empty string that Run tests for.
    if (!q.OpenSQL(QStringLiteral("SELECT Coalesce(Group_Concat(IdMBrg), '') as IdMBrgList FROM qoINMBrg "
                                  "WHERE KdMBrg LIKE ") +
                   SqlStr(QStringLiteral("%") + kode + QStringLiteral("%")) + QStringLiteral(" AND NmMBrg LIKE ") +
                   SqlStr(QStringLiteral("%") + nama + QStringLiteral("%")) +
                   QStringLiteral(" AND Hapus = 0 AND Aktif = 1")))
        return false;
    List = q.FieldByName(QStringLiteral("IdMBrgList")).AsString();
    return true;
}

// Each check returns before anything is changed, and those about the user's input put the focus on
// the control to correct. The costs are touched only by the RunFIFO call near the end.
void TFormqoSYRepairData::Run()
{
    if (!CheckBoxHPFIFO->isChecked()) {
        Global->ShowWarning(QStringLiteral("Tidak ada perbaikan data yang dipilih"));
        CheckBoxHPFIFO->setFocus();
        return;
    }
    // A start inside a posted month, as the cost run refuses it; one inside a month another
    // workstation is posting would change the costs that posting reads.
    const QDate start = EditTglHPPFIFO->date();
    TPosting last;
    if (!Global->DBPosting->GetLastPosted(last))
        return;
    const QDate lock = Global->FirstOpenDate();
    if (!lock.isValid())
        return;
    // The first day after the posted month. With last.Tgl at 1 March this is 1 April, so a start
    // on 31 March is refused and one on 1 April passes.
    const QDate unposted = last.Tgl.date().addMonths(1);
    const bool posted = last.Posted && start < unposted;
    // Two separate bars: a month already posted, and, while a posting is running, any day before
    // the first open date. If both hold, the message for the posted month is shown.
    if (posted || (Global->DBPosting->Running() && start < lock)) {
        Global->ShowWarning(posted ? TFormqoTransInput::PostedText(unposted) : Global->DBPosting->RunningText(lock));
        EditTglHPPFIFO->setFocus();
        return;
    }
    if (!RunFIFO) {
        Global->ShowWarning(QStringLiteral("Repair HPP FIFO belum tersedia: modul persediaan belum terpasang."));
        return;
    }
    QString list;
    if (!ItemList(list))
        return;
    // An empty list means every item: a filter that matches nothing must not become that.
    if (list.isEmpty() && !(EditKdMBrg->text().trimmed().isEmpty() && EditNmMBrg->text().trimmed().isEmpty())) {
        Global->ShowWarning(QStringLiteral("Barang dengan kode / nama tersebut tidak ada."));
        EditKdMBrg->setFocus();
        return;
    }
    // The adjustment flag goes before the purchase flag, the reverse of their order on the window.
    // Both are plain booleans, so swapping them would still compile.
    const bool ok = RunFIFO->Run(list, start, CheckBoxUpdateHPPTPenyesuaian->isChecked(),
                                 CheckBoxUpdateHPPTBeli->isChecked());
    // The window stays open with its entries after a failure, whatever the close tick says, so
    // that the run can be started again.
    if (!ok) {
        if (DebugMode) {
            qoFilter::ShowDebug(QStringLiteral("Debug"), QStringLiteral("Repair HPP FIFO"), RunFIFO->SQL().join(u'\n'));
            qoFilter::ShowDebug(QStringLiteral("Debug"), QStringLiteral("Repair HPP FIFO - Update"),
                                RunFIFO->GetSQL().join(u'\n'));
        }
        return;
    }
    Global->ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Repair Data")));
    if (CheckBoxCloseForm->isChecked())
        accept();
}

void TFormqoSYRepairData::BrowseItem(bool ByName)
{
    const TRepairServices& services = RepairServices();
    if (!services.CreateItemBrowse)
        return;
    // The lookup is made on first use and kept for later calls. If the factory gives null, the
    // next call tries again.
    if (!itemBrowse_)
        itemBrowse_ = services.CreateItemBrowse(this, Global);
    if (!itemBrowse_)
        return;
    TqoEdit* editor = ByName ? EditNmMBrg : EditKdMBrg;
    // The index selects the field the lookup filters on at first, 1 when browsing by name and 0 by
    // code, and the text already typed becomes its filter.
    itemBrowse_->DefaultFilterFieldIdx = ByName ? 1 : 0;
    itemBrowse_->FilterText = editor->text();
    itemBrowse_->exec();
    // Selected decides and not the result of exec. A read-only editor can still open the lookup,
    // but its text is left as it was.
    if (!itemBrowse_->Selected || editor->ReadOnly())
        return;
    // Only the editor that was browsed changes. Text in the other one stays and still narrows the
    // list in ItemList.
    editor->setText(ByName ? itemBrowse_->SelectedNama : itemBrowse_->SelectedKode);
}
