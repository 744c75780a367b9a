/*
 * Shows messages, questions and file choosers as modal Qt dialogs, each call blocking until the
 * user closes its dialog. Every dialog takes its owner from one lookup made at the time of the
 * call, so nothing is kept between calls. Both file choosers run through one helper, which differs
 * only by accept mode and turns the "|" filter text into Qt's form.
 */
#include "platform/ui/qoQtDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

QWidget* TqoQtDialogService::parent()
{
    // The modal window comes first, so that a dialog opened from another dialog stacks over it;
    // with no active window the result is null and the dialog has no owner.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void TqoQtDialogService::ShowError(const QString& text)
{
    QMessageBox::critical(parent(), QStringLiteral("Error"), text);
}

void TqoQtDialogService::ShowWarning(const QString& text)
{
    QMessageBox::warning(parent(), QStringLiteral("Warning"), text);
}

void TqoQtDialogService::ShowInfo(const QString& text)
{
    QMessageBox::information(parent(), QStringLiteral("Information"), text);
}

TqoDialogAnswer TqoQtDialogService::Confirm(const QString& text, bool withCancel)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, parent());
    box.setStandardButtons(withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                      : QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as the mildest answer offered: Cancel when there is one,
    // else No.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes: return TqoDialogAnswer::Yes;
    case QMessageBox::No: return TqoDialogAnswer::No;
    default: return withCancel ? TqoDialogAnswer::Cancel : TqoDialogAnswer::No;
    }
}

bool TqoQtDialogService::InputBox(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent(), caption, prompt, QLineEdit::Normal, value, &ok);
    // On cancel the caller's value stays as it was.
    if (ok)
        value = text;
    return ok;
}

QString TqoQtDialogService::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts go in pairs, so "Sheets|*.xls;*.xlsx" gives "Sheets (*.xls *.xlsx)"; a last part
    // without a partner is dropped, and an empty filter gives an empty text.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

namespace {
QString runFileDialog(QWidget* parent, const TqoFileDialogOptions& o, QFileDialog::AcceptMode mode)
{
    QFileDialog dlg(parent, o.Title, o.Folder);
    dlg.setAcceptMode(mode);
    // Saving may name a file that does not exist yet; opening may not.
    dlg.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilter(TqoQtDialogService::QtFilter(o.Filter));
    dlg.setDefaultSuffix(o.DefaultExt);
    dlg.setOption(QFileDialog::ReadOnly, false);
    if (!o.FileName.isEmpty())
        dlg.selectFile(o.FileName);
    dlg.setSizeGripEnabled(true);
    // An empty result tells the caller that nothing was chosen.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}
}  // namespace

QString TqoQtDialogService::SaveFileName(const TqoFileDialogOptions& options)
{
    return runFileDialog(parent(), options, QFileDialog::AcceptSave);
}

QString TqoQtDialogService::OpenFileName(const TqoFileDialogOptions& options)
{
    return runFileDialog(parent(), options, QFileDialog::AcceptOpen);
}
