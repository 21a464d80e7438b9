#include "zdrovwebbrowserpage.h"

#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"

namespace {

using W = ZDrovPluginWidget;

constexpr char JsApiFlagKey[] = "jsapiFlag";

ZDrovPluginWidgetFactoryItem<ZDrovTypedWebBrowserPage<W::pageOfficeNav>> officeNavItem(W::pageOfficeNav);
ZDrovPluginWidgetFactoryItem<ZDrovTypedWebBrowserPage<W::pageBrowser>> browserItem(W::pageBrowser);
ZDrovPluginWidgetFactoryItem<ZDrovTypedWebBrowserPage<W::pageBrowserCustomNav>> customNavItem(W::pageBrowserCustomNav);

} // namespace

ZDrovWebBrowserPage::ZDrovWebBrowserPage(QWidget *parent, WidgetType type)
    : ZDrovBrowserPageBase(parent, "zdrov_browser", ZDrovBrowserType::Plain, QString(), ZxJsApiHandlerObject)
    , m_type(type)
{
}

QString ZDrovWebBrowserPage::getPageTitle() const
{
    ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr;
    return view ? view->title() : QString();
}

void ZDrovWebBrowserPage::init(const QVariantMap &params)
{
    ZDrovBrowserPageBase::init(params);
    if (params.contains(JsApiFlagKey))
        setJsApiFlag(ZxWebViewCefJsApiFlag(params.value(JsApiFlagKey).toInt() & ZxJsApiAll));
}

bool ZDrovWebBrowserPage::openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                                    ZDrovSubPage *relative, const QVariantMap &options, bool)
{
    const QString address =
        files.isEmpty() ? QString() : QString::fromUtf8(QByteArray::fromBase64(files.first().toLatin1()));
    if (address.isEmpty())
        return false;
    navigateTo(address);
    return newDocument(QString(), args, strategy, relative, options);
}

void ZDrovWebBrowserPage::navigateTo(const QString &url)
{
    m_startupUrl = url;
    if (ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr)
        view->load(QUrl::fromUserInput(url));
}

void ZDrovWebBrowserPage::setToolbarVisible(bool) {}

void ZDrovWebBrowserPage::broadcastEventToCurrentWebview(const QString &name, const QString &data)
{
    ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr;
    if (ZxWebViewAsynJSObject *object = view ? view->jsObject() : nullptr)
        object->fireEvent(name, data);
}

QObject *ZDrovWebBrowserPage::generateJsApiHandler(const QString &, QObject *, QObject *)
{
    return nullptr;
}

void ZDrovWebBrowserPage::onBrowserCreated(ZDrovBrowserWidgetBase *browser)
{
    if (!m_startupUrl.isEmpty())
        browser->setStartupUrl(QUrl::fromUserInput(m_startupUrl).toString());
}
