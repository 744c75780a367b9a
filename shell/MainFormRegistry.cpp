/*
 * Keeps one process-wide map from menu number to window factory, which registration fills and
 * lookups read, and opens a registered list window modally with its first filter row preset.
 */
#include "shell/MainFormRegistry.h"

#include <QDialog>
#include <QMap>
#include <memory>
#include <utility>

#include "forms/qoMasterForm.h"

namespace {

QMap<int, TMainWindowFactory>& windows()
{
    // Built at the first call, so a registration made during static initialisation also finds the
    // map ready.
    static QMap<int, TMainWindowFactory> map;
    return map;
}

}  // namespace

void RegisterMainWindow(int MenuId, TMainWindowFactory Factory)
{
    windows().insert(MenuId, std::move(Factory));
}

void UnregisterMainWindow(int MenuId)
{
    windows().remove(MenuId);
}

TMainWindowFactory MainWindowFactory(int MenuId)
{
    return windows().value(MenuId);
}

bool OpenListWindow(QWidget* Owner, TqoGlobal* Global, TMUser& User, int MenuId,
                    const QString& Field, const QString& Text)
{
    const TMainWindowFactory factory = MainWindowFactory(MenuId);
    if (!factory)
        return false;
    // The pointer destroys the window on every return, also when it turns out to be no list.
    std::unique_ptr<QDialog> window(factory({Owner, Global, &User, MenuId, false}));
    auto* list = qobject_cast<TFormqoMaster*>(window.get());
    if (!list)
        return false;
    list->PresetField1 = Field;
    list->PresetText1 = Text;
    list->exec();
    return true;
}
