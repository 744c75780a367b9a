#pragma once
#include <QDialog>
#include <utility>

// The base of every window of the program: a plain dialog of 696 x 480 (the program's
// window placer centres it when shown). It adds no behaviour; the second construction step
// lets a window run its virtual set-up (colours, layout) once the most derived class exists.
class TFormqo : public QDialog {
    Q_OBJECT
public:
    explicit TFormqo(QWidget* Owner = nullptr);

    // The set-up that needs the overrides of the derived class; run by CreateForm.
    virtual void initialize() {}
};

// Every window is made through here: construct, then initialize.
template <class T, class... Args>
T* CreateForm(Args&&... args)
{
    T* form = new T(std::forward<Args>(args)...);
    form->initialize();
    return form;
}
