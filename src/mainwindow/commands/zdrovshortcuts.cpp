#include "zdrovshortcuts.h"

#include "util/unimplemented.h"

ZDrovShortcuts::ZDrovShortcuts(QWidget *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovShortcuts::addShortcut(ZDrovShortcut *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovShortcuts::removeShortcut(ZDrovShortcut *)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovShortcuts::count() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

ZDrovShortcut *ZDrovShortcuts::shortcutAt(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovShortcut *ZDrovShortcuts::findShortcut(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovShortcuts::updateShortcutKey(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovShortcuts::openMoreShortcut()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovShortcuts::addSpecialKeys(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovShortcuts::removeSpecialKeys(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovShortcuts::findSpecialKeys(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovShortcuts::isEnableShortcuts() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

void ZDrovShortcuts::setEnableShortcuts(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovShortcuts::isCtrlPress() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovShortcuts::setCtrlPress(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovShortcuts::onClientCtrlPress(bool pressed)
{
    setCtrlPress(pressed);
}
