#include "zdrovproxysubpage.h"

#include "app/zdrovapplication.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "diagnostics/trace/zperfscope.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovpage.h"
#include "zrt/zcmc.h"

#include <QScopeGuard>

bool ZDrovProxySubPage::activate(const QString &param, bool force)
{
    ZPerfScope perf("ZDrovProxySubPage::activate");
    const bool timed = m_proxyPageType == ZDrovPage::pageStartPage;
    if (timed)
        ZDrovStartupCounter::instance()->recordStartPageBegin();
    const auto recordEnd = qScopeGuard([timed] {
        if (timed)
            ZDrovStartupCounter::instance()->recordStartPageEnd();
    });

    ensurePolished(param);
    return ZDrovSubPage::activate(param, force);
}

void ZDrovProxySubPage::ensurePolished(const QString &param)
{
    ZPerfScope perf("ZDrovProxySubPage::ensurePolished");
    // While polishing is off nothing counts as tried, so that the activation after a move still builds the page.
    if (m_polished || !m_enablePolish)
        return;
    m_polished = true;

    static const bool startPageEnabled = zrt::zcmc::enable("DrovStartPage");
    if (m_proxyPageType == ZDrovPage::pageStartPage && !startPageEnabled)
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window)
        return;

    // The tab stays in its place, empty, for the real sub page to take.
    const QPointer<ZDrovTab> tab = window->tabBar() ? window->tabBar()->findTab(this) : nullptr;
    if (tab) {
        tab->setAllowReAttachSubwindow(true);
        tab->reAttachSubPage(nullptr);
    }

    ZDrovCentralArea *area = window->centralArea();
    ZDrovPage *realPage = area->addPage(m_proxyPageType, param, {});
    if (!realPage) {
        // The tab would otherwise show nothing at all; the placeholder goes on standing for the page.
        if (tab) {
            tab->reAttachSubPage(this);
            tab->setAllowReAttachSubwindow(false);
        }
        return;
    }
    area->setCurrentPage(realPage);
    realPage->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    area->subPages()->removeSubPage(this);
    deleteLater();
}
