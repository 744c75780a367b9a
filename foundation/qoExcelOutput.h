#pragma once
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/ui/qoDialogService.h"

// Where the Excel writers save: the company name for the dialog title, the Excel folder
// of the settings, and how a newly chosen folder is kept (the settings' paths saved).
struct TqoExcelOutput {
    QString CompanyName;
    QString ExcelFolder;
    std::function<void(const QString& folder)> ExcelFolderChosen;

    // The save dialog of every Excel file; empty when cancelled.
    QString AskFileName(TqoDialogService& dialogs, const QString& proposed) const;
    // After a successful save: the file's folder (ending with a separator) becomes the
    // Excel folder.
    void Saved(const QString& file);
};

// A value as an xlsx number: the exact decimal text of the value (a decimal comma made
// a point); false when it is no number.
bool ExcelNumberText(const QVariant& value, QString& text);
