/*
 * Gives a tab's menu its common ground: a weak hold on the tab, the sub page reached through it,
 * and items with fixed names. subPage and showsWebApp go through the guarded pointer on each call,
 * so both cope with a tab that is destroyed while the menu runs. Feedback and report are offered
 * by default only on web app pages.
 */
#include "zdrovtabwebappmenu.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/zcmc.h"

namespace {

constexpr int MinimumWidth = 144;

} // namespace

ZDrovTabWebAppMenu::ZDrovTabWebAppMenu(QWidget *parent, ZDrovTab *tab)
    : ZDrovMenu(parent, ThemedShadow)
    , m_tab(tab)
{
    setMinimumWidth(ZLiteStyle::scaled(MinimumWidth));
}

void ZDrovTabWebAppMenu::showMenu()
{
    // exec runs its own event loop until the menu closes, so a tab or sub page fetched before it
    // may be gone afterwards.
    if (!isEmpty())
        exec(QCursor::pos());
}

void ZDrovTabWebAppMenu::enterEvent(QEvent *)
{
    emit enterStatusChanged(true);
}

void ZDrovTabWebAppMenu::leaveEvent(QEvent *)
{
    emit enterStatusChanged(false);
}

void ZDrovTabWebAppMenu::doLoadDefaults()
{
    if (showsWebApp() && zrt::zcmc::support(QStringLiteral("FeedbackAndReportInWebApp"))) {
        addFeedBackAction();
        addReportAction();
    }
}

ZDrovTab *ZDrovTabWebAppMenu::tab() const
{
    return m_tab;
}

ZDrovSubPage *ZDrovTabWebAppMenu::subPage() const
{
    return m_tab ? m_tab->subPage() : nullptr;
}

bool ZDrovTabWebAppMenu::showsWebApp() const
{
    return subPage() && subPage()->pageType() == ZDrovPluginWidget::pageWebApp;
}

QAction *ZDrovTabWebAppMenu::addItem(const QString &iconName, const QString &text, const QString &objectName,
                                     const QString &spyName)
{
    QAction *action = addAction(iconName.isEmpty() ? QIcon() : ZDrawHelper::loadIcon(iconName, this), text);
    action->setObjectName(objectName);
    action->setProperty(ZLiteUi::Prop_QtSpyName, spyName);
    return action;
}
