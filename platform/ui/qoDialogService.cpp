/*
 * Shows modal messages, text input and file questions through Qt, and keeps the pointer that
 * decides which service Dialogs() hands out. Confirm is built on the virtual Message, so an
 * installed replacement answers confirmations too. Both file questions run through runFileDialog,
 * which gets its folder and filter from the static helpers StartFolder and QtFilter. The parent
 * window is chosen anew for each dialog, at the moment it opens.
 */
#include "platform/ui/qoDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {
TqoDialogService* g_service = nullptr;

// An explicit parent wins, then the active modal window, then the active window. The result is
// null when no window is active, and the dialog then opens without a parent.
QWidget* dialogParent(QWidget* parent)
{
    if (parent)
        return parent;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
}  // namespace

TqoDialogService& Dialogs()
{
    static TqoQtDialogService qt;
    return g_service ? *g_service : qt;
}

void SetDialogs(TqoDialogService* service)
{
    // Dialogs() dereferences this pointer on every call, so a service must be taken out with
    // nullptr before it is destroyed.
    g_service = service;
}

int TqoQtDialogService::Message(Kind kind, const QString& caption, const QString& text, int buttons)
{
    QMessageBox box(dialogParent(parent_));
    box.setWindowTitle(caption);
    box.setText(text);
    switch (kind) {
    case Error: box.setIcon(QMessageBox::Critical); break;
    case Warning: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    case Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    // Without this, QMessageBox would add an OK button of its own that matches none of the four
    // pointers below, and clicking it would return Cancel.
    if (buttons == None)
        buttons = Ok;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* ok = nullptr;
    if (buttons & Yes) yes = box.addButton(QMessageBox::Yes);
    if (buttons & No) no = box.addButton(QMessageBox::No);
    if (buttons & Ok) ok = box.addButton(QMessageBox::Ok);
    if (buttons & Cancel) cancel = box.addButton(QMessageBox::Cancel);
    if (yes) box.setDefaultButton(static_cast<QPushButton*>(yes));
    else if (ok) box.setDefaultButton(static_cast<QPushButton*>(ok));
    // Escape chooses Cancel, or No when there is no Cancel.
    if (cancel) box.setEscapeButton(cancel);
    else if (no) box.setEscapeButton(no);
    else if (ok) box.setEscapeButton(ok);
    box.exec();
    // Closing the box counts as clicking its escape button, so a closed Yes/No box gives No here.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes) return Yes;
    if (clicked && clicked == no) return No;
    if (clicked && clicked == ok) return Ok;
    return Cancel;
}

bool TqoQtDialogService::Input(const QString& caption, const QString& prompt, QString& value)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(dialogParent(parent_), caption, prompt,
                                               QLineEdit::Normal, value, &accepted);
    // On cancel the caller's value keeps the text it came with.
    if (accepted)
        value = text;
    return accepted;
}

namespace {
QString runFileDialog(QWidget* parent, const TqoFileDialogOptions& o, QFileDialog::AcceptMode mode)
{
    QFileDialog dlg(parent, o.Title,
                    TqoDialogService::StartFolder(o.Folder, mode == QFileDialog::AcceptSave));
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilter(TqoDialogService::QtFilter(o.Filter));
    dlg.setDefaultSuffix(o.DefaultExt);
    if (!o.FileName.isEmpty())
        dlg.selectFile(o.FileName);
    dlg.setSizeGripEnabled(true);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}
}  // namespace

QString TqoQtDialogService::SaveFileName(const TqoFileDialogOptions& options)
{
    return runFileDialog(dialogParent(parent_), options, QFileDialog::AcceptSave);
}

QString TqoQtDialogService::OpenFileName(const TqoFileDialogOptions& options)
{
    return runFileDialog(dialogParent(parent_), options, QFileDialog::AcceptOpen);
}

TqoDialogAnswer TqoDialogService::Confirm(const QString& text, bool withCancel)
{
    // Cancel can come back although it was not offered; without withCancel it is turned into No.
    const int r = Message(Confirmation, QStringLiteral("Confirm"), text,
                          withCancel ? (Yes | No | Cancel) : (Yes | No));
    if (r == Yes)
        return TqoDialogAnswer::Yes;
    if (r == No || !withCancel)
        return TqoDialogAnswer::No;
    return TqoDialogAnswer::Cancel;
}

QString TqoDialogService::StartFolder(const QString& folder, bool saving)
{
    if (folder.isEmpty())
        return QDir::homePath();
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (saving)
        QDir().mkpath(path);
    // Climbs to the nearest existing folder: with only /data present, /data/a/b becomes /data/a,
    // then /data. The root is its own parent, which ends the loop. A save whose mkpath failed
    // takes the same way.
    while (!QDir(path).exists() && path != QFileInfo(path).path())
        path = QFileInfo(path).path();
    return QDir(path).exists() ? path : QDir::homePath();
}

QString TqoDialogService::PictureFolder(const QString& currentPicture)
{
    // Only the folder has to exist, so a picture that was deleted still leads to where it was.
    const QFileInfo current(currentPicture.trimmed());
    if (!currentPicture.trimmed().isEmpty() && current.absoluteDir().exists())
        return current.absolutePath();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

QString TqoDialogService::QtFilter(const QString& filter)
{
    // "Excel|*.xls;*.xlsx|All|*" splits into four parts and gives "Excel (*.xls *.xlsx);;All (*)".
    // A last description without a pattern is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}
