#include "zdrovtabassistant.h"

#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "zdrovtab.h"
#include "zdrovtab_p.h"

namespace {

/// Logs \a refusal when a tab cannot hold several sub pages.
bool isBindingEnabled(const char *refusal)
{
    if (ZDrovUtils::isSupportCloudDocsPrint())
        return true;
    ZxLoggerLite::writeInfo(tab::LogTag, QLatin1String(refusal));
    return false;
}

} // namespace

ZDrovTabAssistant::ZDrovTabAssistant(QObject *parent)
    : QObject(parent)
{
}

ZDrovTab *ZDrovTabAssistant::getTab() const
{
    return m_tab;
}

void ZDrovTabAssistant::setTab(ZDrovTab *tab)
{
    m_tab = tab;
}

ZDrovSubPage *ZDrovTabAssistant::subPage() const
{
    return m_subPage;
}

void ZDrovTabAssistant::setSubPage(ZDrovSubPage *subPage)
{
    m_subPage = subPage;
}

void ZDrovTabAssistant::bindTo(ZDrovSubPage *subPage)
{
    if (!isBindingEnabled("ZDrovTabAssistant::bindTo disable"))
        return;
    m_boundSubPages.removeAll(subPage);
    m_boundSubPages.append(subPage);
}

void ZDrovTabAssistant::unbind(ZDrovSubPage *subPage)
{
    if (!isBindingEnabled("ZDrovTabAssistant::unbind disable"))
        return;
    m_boundSubPages.removeAll(subPage);
    m_boundSubPages.removeAll(nullptr);
    emit unbinded(subPage);
}

bool ZDrovTabAssistant::isBind() const
{
    return isBindingEnabled("ZDrovTabAssistant::isBind disable")
           && m_boundSubPages.size() - m_boundSubPages.count(nullptr) > 1;
}

bool ZDrovTabAssistant::isSubPageHidden(ZDrovSubPage *subPage) const
{
    return subPage != m_subPage;
}

bool ZDrovTabAssistant::activate(const QString &source, bool force)
{
    return m_subPage && m_subPage->activate(source, force);
}

void ZDrovTabAssistant::close(bool closeFollowing)
{
    m_closeFollowing = closeFollowing;
    if (m_tab && m_subPage)
        m_subPage->close();
}

void ZDrovTabAssistant::openFile(ZDrovMainWindow *mainWindow, const QString &path)
{
    if (!mainWindow)
        return;

    // The tab bar hands the next sub page to a detached tab that allows it.
    QMetaObject::Connection binding;
    if (isBindingEnabled("ZDrovTabAssistant::openFile disable")) {
        if (m_tab) {
            m_tab->setAllowReAttachSubwindow(true);
            m_tab->reAttachSubPage(nullptr);
        }
        if (const ZDrovCentralArea *area = mainWindow->centralArea())
            binding = connect(area->subPages(), &ZDrovSubPages::subPageAdded, this, &ZDrovTabAssistant::onSubPageAdded);
    }
    mainWindow->notifyOpenFiles({path}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovMainWindow::OpenMode::None);
    disconnect(binding);
}

void ZDrovTabAssistant::onSubPageAdded(ZDrovSubPage *subPage)
{
    if (!m_tab)
        return;
    bindTo(subPage);
    // One handler serves every bound sub page; more would close the same one again.
    connect(this, &ZDrovTabAssistant::unbinded, this, &ZDrovTabAssistant::fallBackFrom, Qt::UniqueConnection);
}

void ZDrovTabAssistant::fallBackFrom(ZDrovSubPage *unbound)
{
    if (!m_tab || !unbound || unbound->getTab() != m_tab || m_boundSubPages.isEmpty())
        return;

    const QPointer<ZDrovSubPage> earlier = m_boundSubPages.last();
    // A closing tab hands the close on from each sub page that goes, shown or not, so that none is left open without a
    // tab to show it.
    if (m_closeFollowing) {
        earlier->close();
        return;
    }
    if (m_tab->subPage() != unbound)
        return;
    m_tab->reAttachSubPage(earlier);
    if (earlier)
        earlier->activate(QString(), true);
}
