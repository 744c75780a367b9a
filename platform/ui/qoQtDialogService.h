#pragma once
#include "platform/ui/qoDialogService.h"

class QWidget;

// The dialog service on the desktop: message boxes and file dialogs over the active window.
class TqoQtDialogService : public TqoDialogService {
public:
    void ShowError(const QString& text) override;
    void ShowWarning(const QString& text) override;
    void ShowInfo(const QString& text) override;
    TqoDialogAnswer Confirm(const QString& text, bool withCancel = false) override;
    bool InputBox(const QString& caption, const QString& prompt, QString& value) override;
    QString SaveFileName(const TqoFileDialogOptions& options) override;
    QString OpenFileName(const TqoFileDialogOptions& options) override;

    // "Excel file|*.xlsx|All|*" -> "Excel file (*.xlsx);;All (*)".
    static QString QtFilter(const QString& filter);

private:
    static QWidget* parent();
};
