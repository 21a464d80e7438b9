#pragma once

#include "tabs/menus/zdrovmenu.h"

/// The menu of a standalone window's more button: feedback on the web app that it shows, or a report of it.
class ZDrovStandaloneMoreMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    ZDrovStandaloneMoreMenu(QWidget *parent, const QString &productName);

    /// The address of the form at \a path for that web app. \a userId may be empty.
    static QString formAddress(const QString &path, const QString &productName, const QString &userId);

protected:
    void doLoadDefaults() override;

private:
    void onFeedBackAction();
    void onReportAction();
    void openUrl(const QString &url) const;

    const QString m_productName;
};
