/*
 * Asks where to save an Excel file, remembers the folder for the next question, and turns cell
 * values into number text.
 */
#include "foundation/qoExcelOutput.h"
#include "foundation/qoFunction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString TqoExcelOutput::AskFileName(TqoDialogService& dialogs, const QString& proposed) const
{
    TqoFileDialogOptions o;
    o.Title = CompanyCaption(CompanyName, QStringLiteral("Save To Excel"));
    o.Folder = ExcelFolder;
    o.FileName = proposed;
    o.Filter = QStringLiteral("Excel file|*.xlsx");
    o.DefaultExt = QStringLiteral("xlsx");
    return dialogs.SaveFileName(o);
}

void TqoExcelOutput::Saved(const QString& file)
{
    // The folder is kept in native form with one closing separator, which a drive root already
    // has, and is set before the callback receives it.
    ExcelFolder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    if (!ExcelFolder.endsWith(QDir::separator()))
        ExcelFolder += QDir::separator();
    if (ExcelFolderChosen)
        ExcelFolderChosen(ExcelFolder);
}

// False means the value is no number, and text is then left as it was.
bool ExcelNumberText(const QVariant& value, QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits are enough to read the same double back.
        text = QString::number(value.toDouble(), 'g', 17);
        return true;
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    default:
        break;
    }
    QString s = value.toString().trimmed();
    // The first comma becomes the decimal point: "1,5" gives "1.5", while "1,234,567" keeps a
    // comma and is refused.
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0)
        s[comma] = QLatin1Char('.');
    if (!number.match(s).hasMatch())
        return false;
    text = s;
    return true;
}
