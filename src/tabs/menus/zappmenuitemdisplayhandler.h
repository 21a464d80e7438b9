#pragma once

#include "zappmenuitemconfigmgr.h"

#include <QObject>

#include <memory>

class QMenu;
class ZDrovTabMenu;

/// Fills a tab menu's sub-menu with the apps that can work on its document, and runs them.
class ZAppMenuItemDisplayHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZAppMenuItemDisplayHandler(QObject *parent);
    ~ZAppMenuItemDisplayHandler() override;

    AppMenuFormatConfig formatConfig(const QString &format) const;
    /// Fills and shows the sub-menu, or hides it when there is nothing to offer.
    void prepareMenu(ZDrovTabMenu *menu, const QString &format, int pageType);
    /// Counts the items as seen, each time the sub-menu opens.
    void reportFuncShow(QMenu *menu);

signals:
    void activateTabPage();

private slots:
    void onActionTriggered(bool checked);

private:
    void buildMenu(ZDrovTabMenu *menu, const AppMenuFormatConfig &record);
    QList<AppMenuFuncConfig> filterByAppExistence(const QList<AppMenuFuncConfig> &items, const QString &format) const;

    static void postMenuShow(const QString &format);
    static void postFuncShow(const QString &format, const QString &id, int level);
    static void postFuncClick(const QString &format, const QString &id);

    struct Private;
    std::unique_ptr<Private> d;
};
