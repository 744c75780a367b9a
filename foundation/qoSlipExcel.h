#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/qoExcelOutput.h"
#include "foundation/qoRowSource.h"

class TqoDialogService;
class XlsxTemplate;

// Prints a document into a copy of an .xlsx slip template: the tags in the template's
// cells take the values of the company record ("<gd>"), the settings ("<sd>"), the
// document header ("<md>") and its lines ("<dd>"). A document with more lines than one
// page holds is written as one file per page, "Name(1).xlsx", "Name(2).xlsx", ...
class TqoSlipExcel : public QObject {
public:
    TqoSlipExcel(QObject* ListWindow, TqoDialogService& Dialogs);

    // The checks, the save dialog, the export, and "Save To Excel selesai." when ShowDone.
    bool Run(bool ShowDone);
    bool Export(const QString& FileName);

    TqoExcelOutput Output;
    QString TemplateFile;
    QString FileName;
    const TqoRowSource* GlobalInfoData = nullptr;
    const TqoRowSource* SettingData = nullptr;
    const TqoRowSource* MasterData = nullptr;
    const TqoRowSource* DetailQuery = nullptr;
    bool ShowWait = false;
    // The files the last Export wrote (its pages), for a caller that takes them back.
    QStringList Written;
    // The Indonesian words of an amount given as decimal text ("1500.0000"); for an amount
    // it cannot say, the reason in `error`, and no slip is written.
    std::function<QString(const QString& amount, QString* error)> AmountInWords;

private:
    struct Cell;
    void FillPage(XlsxTemplate& Sheet, int Rows, int Cols, int N, int Page) const;
    bool Expand(Cell& cell, int N, int Page, int& LineNo) const;
    bool ExpandData(Cell& cell, const QString& tag, const TqoRowSource* data) const;
    bool ExpandDetail(Cell& cell, int N, int Page) const;

    TqoDialogService& Dialogs;
    mutable QString FillError;  // why the page being filled cannot be written
};
