#pragma once

#include "zdrovmenu.h"

#include <QPointer>

class ZDrovSubPage;
class ZDrovTab;

/// The part of a tab's menu that concerns web apps: refresh, feedback and report.
class ZDrovTabWebAppMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    ZDrovTabWebAppMenu(QWidget *parent, ZDrovTab *tab);

    /// Runs the menu at the pointer, unless it is empty.
    void showMenu();

    void addRefreshAction();
    void addFeedBackAction();
    void addReportAction();

signals:
    void enterStatusChanged(bool inside);

protected slots:
    void onRefreshAction();
    void onFeedBackAction();
    void onReportAction();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void doLoadDefaults() override;

    /// The tab and its sub page can be destroyed while the menu runs; then these are null.
    ZDrovTab *tab() const;
    ZDrovSubPage *subPage() const;
    bool showsWebApp() const;
    /// Appends an item under the names by which tests and automation find it.
    QAction *addItem(const QString &iconName, const QString &text, const QString &objectName, const QString &spyName);

private:
    void openForm(const char *path);

    QPointer<ZDrovTab> m_tab;
    QAction *m_refreshAction = nullptr;
    QAction *m_feedbackAction = nullptr;
    QAction *m_reportAction = nullptr;
};
