#pragma once

#include <QObject>
#include <QPointer>

class QWidgetAction;
class ZDrovSubPage;
class ZDrovTabMenu;

/// Fills the context menu of a tab of the template mall's page, with the item that stops it showing by default.
class ZDrovPlexaTabMenuProxy : public QObject
{
    Q_OBJECT

public:
    /// Adds the items to the menu at once; the proxy lives as the menu's child.
    ZDrovPlexaTabMenuProxy(ZDrovTabMenu *menu, ZDrovSubPage *subPage);

private slots:
    void onCloseWidgetHovered();
    void onCloseForeverAction();

private:
    void addTabCloseForeverTips();

    QPointer<ZDrovTabMenu> m_menu;
    QWidgetAction *m_closeForeverAction = nullptr;
};
