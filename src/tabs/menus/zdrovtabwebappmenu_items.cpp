// The web-app items of a tab's menu: reload the page, and open the suite's feedback and report forms for the app.
#include "app/zdrovapplication.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "tabs/panes/zdrovwebapptabstatuspane.h"
#include "zdrovtabwebappmenu.h"

#include <QAction>

namespace {

constexpr char FeedbackPath[] = "/feedback/front";
constexpr char ReportPath[] = "/report/front";

} // namespace

void ZDrovTabWebAppMenu::addRefreshAction()
{
    m_refreshAction = addItem("refresh_zd", tr("refresh page"), "refreshAction", "tabMenu_refresh");
    connect(m_refreshAction, &QAction::triggered, this, &ZDrovTabWebAppMenu::onRefreshAction);
}

void ZDrovTabWebAppMenu::addFeedBackAction()
{
    m_feedbackAction = addItem("bubble_two_zd", tr("feed back"), "feedbackAction", "tabMenu_feedback");
    connect(m_feedbackAction, &QAction::triggered, this, &ZDrovTabWebAppMenu::onFeedBackAction);
}

void ZDrovTabWebAppMenu::addReportAction()
{
    m_reportAction = addItem("danger_zd", tr("report"), "reportAction", "tabMenu_report");
    connect(m_reportAction, &QAction::triggered, this, &ZDrovTabWebAppMenu::onReportAction);
}

void ZDrovTabWebAppMenu::onRefreshAction()
{
    auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(subPage());
    if (ZDrovBrowserWidgetBase *browser = webPage ? webPage->getBrowser() : nullptr)
        browser->reload();
}

void ZDrovTabWebAppMenu::onFeedBackAction()
{
    openForm(FeedbackPath);
}

void ZDrovTabWebAppMenu::onReportAction()
{
    openForm(ReportPath);
}

void ZDrovTabWebAppMenu::openForm(const char *path)
{
    auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(subPage());
    if (!webPage || !drovApp)
        return;
    // The same form as the tab's pane opens: each value encoded, and no login key, which the address would carry
    // into the browser's history.
    ZDrovWebAppTabStatusPane::openUrl(ZDrovWebAppTabStatusPane::formAddress(path, webPage->webAppTitle()));
}
