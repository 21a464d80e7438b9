#pragma once

#include "izdrovtaskbar.h"

#include <QWidget>

/// The taskbars of X11 group windows by the WM_CLASS that the desktop file names, and know neither badges nor tabs. A
/// window with a class of its own would lose its icon and its group, so its id is kept as a property only.
class ZDrovX11Taskbar : public IZDrovTaskbar
{
public:
    static constexpr char AppIdProperty[] = "appUserModelId";
    static constexpr char PreventPinningProperty[] = "preventPinning";

    bool isTaskbarAlwaysCombined() const override { return true; }
    bool showsOverlayIcons() const override { return false; }

    void setWindowAppUserModelId(QWidget *window, const QString &id) override
    {
        if (!id.isEmpty())
            window->setProperty(AppIdProperty, id);
    }
    void preventPinning(QWidget *window) override { window->setProperty(PreventPinningProperty, true); }
    void setOverlayIcon(QWidget *, const QIcon &) override {}

    bool registerTab(ZDrovTaskbarTabWin *, QWidget *) override { return false; }
    void unregisterTab(ZDrovTaskbarTabWin *) override {}
    void setTabOrder(ZDrovTaskbarTabWin *, ZDrovTaskbarTabWin *) override {}
    void setTabActive(ZDrovTaskbarTabWin *, QWidget *) override {}
    void setTabTitle(ZDrovTaskbarTabWin *, const QString &) override {}
    void setTabIcon(ZDrovTaskbarTabWin *, const QPixmap &) override {}

    void invalidateTabPictures(ZDrovTaskbarTabWin *) override {}
    bool setTabThumbnail(ZDrovTaskbarTabWin *, const QImage &) override { return false; }
    void setTabLivePreview(ZDrovTaskbarTabWin *, const QImage &, const QPoint &) override {}
};
