/*
 * Hosts a browser object supplied from outside as a page with a tab. setBrowser links the
 * browser's title and favicon signals to the page's slots, which inform the optional handler
 * delegate first and then update the sub-page. When the title or icons are read, the delegate may
 * answer first, and the page's own value is the fallback. The page does not delete the delegate,
 * so its owner must keep it alive while it is set.
 */
#include "zdrovjsapibrowserpage.h"

#include "tabs/tab/zdrovtab.h"
#include "zdrovjsapibrowserpagedelegate.h"

#include "ijsapipagehandlerdelegate.h"
#include "modulesignals.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "zdrovjsapibrowserpagesubpage.h"

namespace {

constexpr char DefaultTitle[] = "Jsapi Browser";

ZDrovPluginWidgetFactoryItem<ZDrovJsapiBrowserPage> factoryItem(ZDrovPluginWidget::pageJsapiBrowser);

} // namespace

ZDrovJsapiBrowserPage::ZDrovJsapiBrowserPage(QWidget *parent)
    : ZDrovPage(parent)
{
}

ZDrovJsapiBrowserPage::~ZDrovJsapiBrowserPage() = default;

QString ZDrovJsapiBrowserPage::getPageTitle() const
{
    QString title;
    if (m_handlerDelegate && m_handlerDelegate->getPageTitle(title))
        return title;
    return DefaultTitle;
}

void ZDrovJsapiBrowserPage::notify(const QString &message)
{
    if (m_handlerDelegate)
        m_handlerDelegate->notify(this, message);
}

ZDrovSubPage *ZDrovJsapiBrowserPage::createSubPage(ZDrovSubPages *list)
{
    // Kept so that setBrowser can reach a tab made before the browser arrived.
    m_subPage = new ZDrovJsapiBrowserPageSubPage(list);
    return m_subPage;
}

void ZDrovJsapiBrowserPage::setBrowser(QObject *browser)
{
    if (!browser)
        return;
    // Stored before the tab delegate is bound below, because its initDelegate reads getBrowser()
    // to connect the loading signals.
    m_browser = browser;
    // Any widget may be handed over; the script-API browser declares both signals.
    connectModuleSignal(browser, "titleChanged(QString)", this, "onTitleChanged(QString)");
    connectModuleSignal(browser, "faviconChange(QList<QIcon>)", this, "onFaviconChange(QList<QIcon>)");
    // A tab made before the browser came follows its loading from now on, or its loading icon would never stop.
    ZDrovTab *tab = m_subPage ? m_subPage->getTab() : nullptr;
    if (auto *delegate = tab ? qobject_cast<ZDrovJsapiBrowserPageDelegate *>(tab->getDelegate()) : nullptr)
        delegate->initDelegate(this);
}

QList<QIcon> ZDrovJsapiBrowserPage::icons() const
{
    QList<QIcon> supplied;
    if (m_handlerDelegate && m_handlerDelegate->icons(const_cast<ZDrovJsapiBrowserPage *>(this), supplied))
        return supplied;
    return m_favicons;
}

void ZDrovJsapiBrowserPage::onTitleChanged(const QString &title)
{
    if (title.isEmpty())
        return;
    if (m_handlerDelegate)
        m_handlerDelegate->onTitleChanged(this, title);
    if (ZDrovSubPage *subPage = initialSubPage())
        subPage->setWindowTitle(title);
}

void ZDrovJsapiBrowserPage::onFaviconChange(const QList<QIcon> &icons)
{
    // Stored first, so that code which reads icons() during the calls below gets the new list.
    m_favicons = icons;
    if (m_handlerDelegate)
        m_handlerDelegate->onFaviconChange(this, icons);
    if (ZDrovSubPage *subPage = initialSubPage())
        subPage->refreshIcon();
    // The tab delegate ends its loading animation on this signal, which is sent for an empty list
    // too.
    emit sigFaviconLoadFinished();
}
