#pragma once
#include "forms/qoMasterInputSimpleForm.h"

class QGridLayout;

// The master entry window with a page control in place of the "Detail" frame; its first
// page "Detail" holds the remark. Module windows add pages to PageControl. Ctrl+Tab and
// Ctrl+Shift+Tab turn the pages round.
class TFormqoMasterInputMultiTabs : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoMasterInputMultiTabs(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    QTabWidget* PageControl;
    QWidget* TabDetail;
    QAction* ActionChangePage;
    QAction* ActionChangeBackPage;

    void ApplyColors() override;
    void FormShow() override;
    void ChangePage(int Step);

    // A new page after the others, named Name, with a grid of captions and editors (one row
    // each, the editor's column stretching); Page receives the page when asked for.
    QGridLayout* AddPage(const char* Name, const QString& Caption, QWidget** Page = nullptr);
    // A single-line editor named Name on Parent.
    static TqoEdit* NewEdit(QWidget* Parent, const QString& Name);
};
