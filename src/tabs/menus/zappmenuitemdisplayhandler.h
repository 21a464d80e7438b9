#pragma once

#include "zappmenuitemconfigmgr.h"

#include <QObject>

class QMenu;
class ZDrovTabMenu;

/// Fills a tab menu's sub-menu with the apps that can work on its document, and runs them.
class ZAppMenuItemDisplayHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZAppMenuItemDisplayHandler(QObject *parent);

    AppMenuFormatConfig formatConfig(const QString &format) const;
    /// Fills and shows the sub-menu, or hides it when there is nothing to offer.
    void prepareMenu(ZDrovTabMenu *menu, const QString &format, int pageType);
    void reportFuncShow(QMenu *menu);

signals:
    void activateTabPage();
};
