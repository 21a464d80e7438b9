#include "app/zdrovapplication_p.h"

#include "mainwindow/zdrovmainwindow.h"
#include "util/unimplemented.h"

QList<ZDrovMainWindow *> ZDrovApplication::mainWindows() const
{
    QList<ZDrovMainWindow *> windows;
    for (const auto &window : qAsConst(d->mainWindowStack)) {
        if (window)
            windows.append(window);
    }
    return windows;
}

ZDrovMainWindow *ZDrovApplication::currentDrovMainWindow() const
{
    return d->mainWindowStack.value(0);
}

ZDrovMainWindow *ZDrovApplication::findRelativeDrovMainWindow(const QObject *object)
{
    for (; object; object = object->parent()) {
        if (const auto *window = qobject_cast<const ZDrovMainWindow *>(object))
            return const_cast<ZDrovMainWindow *>(window);
    }
    return nullptr;
}

ZDrovMainWindow *ZDrovApplication::newDrovMainWindow()
{
    auto *window = new ZDrovMainWindow;
    addDrovMainWindow(window);
    return window;
}

ZDrovMainWindow *ZDrovApplication::newDrovMainWindowStandAlone()
{
    auto *window = new ZDrovMainWindow(nullptr, ZDrovHeaderBarBase::StandaloneHeaderBar);
    addDrovMainWindow(window);
    return window;
}

void ZDrovApplication::addDrovMainWindow(ZDrovMainWindow *window)
{
    DROV_UNIMPLEMENTED();
    d->mainWindowStack.append(window);
    emit mainWindowAdded(window);
}

QList<ZDrovMainWindow *> ZDrovApplication::drovMainWindows() const
{
    return mainWindows();
}

ZDrovMainWindow *ZDrovApplication::currentOpeningMultiDrovMainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovMainWindow *ZDrovApplication::getOfdDrovMainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovApplication::createDrovMainWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::removeMainWindow(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::bringFrontMainWindow(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::sentBackMainWindow(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::updateDrovMainWindows(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovApplication::canActivatePage(ZDrovMainWindow *, int) const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovApplication::isCurrentPageTypeActivate(int) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovApplication::isSwitchFrom(int pageType) const
{
    return isCurrentPageTypeActivate(pageType);
}

void ZDrovApplication::focusInCurrentPage()
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovApplication::_getDialogParent(bool) const
{
    return currentDrovMainWindow();
}

QRect ZDrovApplication::dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *, bool *) const
{
    DROV_UNIMPLEMENTED();
    return rect;
}

void ZDrovApplication::addMainWindowActiveBlock()
{
    ++d->activeBlockCount;
}

void ZDrovApplication::releaseMainWindowActiveBlock()
{
    --d->activeBlockCount;
}

bool ZDrovApplication::isMainWindowActiveBlock() const
{
    return d->activeBlockCount != 0;
}
