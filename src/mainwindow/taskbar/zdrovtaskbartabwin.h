#pragma once

#include <QObject>
#include <QSize>

class ZDrovMainWindow;
class ZDrovTab;
class ZDrovTaskbarRegister;

/// Stands for one tab on the taskbar, and gives its thumbnail. It is a child of the tab.
class ZDrovTaskbarTabWin : public QObject
{
    Q_OBJECT

public:
    ZDrovTaskbarTabWin(ZDrovTab *tab, const QString &appId, ZDrovTaskbarRegister *owner);

    static QSize windowFrameSize(ZDrovMainWindow *window);

    void grabWindow(bool invalidate, bool acceptCached);
    void invalidateIconicBitmaps();
    void updateIcon();
    void updateTitle();
};
