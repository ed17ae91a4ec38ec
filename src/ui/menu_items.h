#pragma once
// The items the window adds to its designed menus in code.

#include <QAction>
#include <QString>
#include <QWidget>

// An item named name (its objectName: tests and the window's states find it by that), owned by
// owner and put into menu before `before` (at the end without one); choosing it runs handler.
template <class Owner>
QAction* InsertMenuItem(QWidget* menu, QAction* before, const char* name, const QString& text, Owner* owner,
                        void (Owner::*handler)())
{
    auto* item = new QAction(text, owner);
    item->setObjectName(QLatin1String(name));
    QObject::connect(item, &QAction::triggered, owner, handler);
    menu->insertAction(before, item);
    return item;
}
