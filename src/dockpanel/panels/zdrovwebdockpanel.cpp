/*
 * Shows a web page in a dock panel and keeps the panel's page state in step with the view's load.
 * init() builds the view once from the stored parameters; the view's signals then bring the
 * browser id, at which the script object and the account handlers are set up, and the load result,
 * which moves the panel to Loaded or Failed. initPanel() reuses that view for later parameters.
 * When the browser is created and when the panel is resized, the view is masked to rounded
 * corners, which small covers refine on scaled screens. The existing panels share one list, from
 * which the trusted-origin source reads their addresses.
 */
#include "zdrovwebdockpanel.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/cefviewmaker.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zwebviewdebugflag.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/zdrovmainwindow.h"
#include "roundcornercover.h"

#include <QPointer>
#include <QRegion>
#include <QUrl>

namespace {

const QString UrlKey = QStringLiteral("url");
const QString DefaultDockSizeKey = QStringLiteral("defaultDockSize");
const QString TitleBarDragHeightKey = QStringLiteral("titleBarDragHeight");
const QString RoundMaskKey = QStringLiteral("roundMask");
const QString WebViewParamKey = QStringLiteral("webview_param");
const QString LoadTimeoutKey = QStringLiteral("loadTimeoutInterval");
const QString MediaPermissionKey = QStringLiteral("mediaPermissionState");
const QString ExtensionAuthIdKey = QStringLiteral("ardoExtensionAuthId");
const QString ExtensionModuleIdKey = QStringLiteral("ardoExtensionModuleId");
constexpr char WebViewIdPrefix[] = "drovWebDockPanel";
constexpr char ThemeClass[] = "ZDrovWebDockPanel";
// Handed to the view when the parameters give no positive timeout.
constexpr int DefaultLoadTimeout = 20000;
// Used, after scaling, when the theme gives no positive radius.
constexpr double DefaultRadius = 8.0;

/// The views of a run are numbered from 1.
int takeViewNumber()
{
    static int next = 1;
    return next++;
}

QList<QPointer<ZDrovWebDockPanel>> &livePanels()
{
    // Built on first use, so it exists however early a panel is made.
    static QList<QPointer<ZDrovWebDockPanel>> panels;
    return panels;
}

void ensureTrustedSource()
{
    // The initialiser of a local static runs once in the process, so the source is added a single
    // time however many panels are made. It reads the live list at each call, so later panels need
    // no registration of their own.
    static const bool added = [] {
        dozovov::addTrustedOriginSource(&ZDrovWebDockPanel::panelAddresses);
        return true;
    }();
    Q_UNUSED(added);
}

// What a panel loads for its address. An address stands as it is given, in either of its forms, so that an encoded
// "#", "&" or "%" in it stays part of it: decoding it would load another page. Only an address escaped whole, as
// "https%3A%2F%2F...", which names no scheme as it stands, is decoded.
QString loadedAddress(const QString &address)
{
    return QUrl(address).scheme().isEmpty() ? QUrl::fromPercentEncoding(address.toUtf8()) : address;
}

QString addressOf(const QVariantMap &params)
{
    // With web debugging on, the configured debug address replaces the one in the parameters, for
    // every panel that keeps this way of getting its address.
    if (ZWebViewDebugFlag::IsEnableWebDebug())
        return dockWebPanelUrl();
    return params.value(UrlKey).toString();
}

} // namespace

ZDrovWebDockPanel::ZDrovWebDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                     const QVariantMap &params)
    : ZDrovDockPanel(parent, type, id, params)
{
    setMinimumWidth(defaultDockPanelMinWidth());
    ensureTrustedSource();
    livePanels().append(this);
}

ZDrovWebDockPanel::~ZDrovWebDockPanel()
{
    // The id is still -1 if no browser was ever created.
    ZDrovDockPanelUtility::removeDockWebPanelWidget(m_browserId);
    // The entry still points to this panel here, since QPointers are cleared only by the base
    // destructors. The second call drops entries that have already become null.
    livePanels().removeAll(this);
    livePanels().removeAll(nullptr);
}

QList<QUrl> ZDrovWebDockPanel::panelAddresses()
{
    QList<QUrl> addresses;
    for (const QPointer<ZDrovWebDockPanel> &panel : qAsConst(livePanels())) {
        if (!panel)
            continue;
        // The address is asked of the panel at each call, so it follows changed parameters and a
        // subclass's own getDockWebPanelUrl(). Panels with an empty or invalid address add
        // nothing.
        const QUrl url(QUrl::fromPercentEncoding(panel->getDockWebPanelUrl().toUtf8()));
        if (url.isValid() && !url.isEmpty())
            addresses.append(url);
    }
    return addresses;
}

void ZDrovWebDockPanel::initPanel(const QVariantMap &params)
{
    // Taken before the base class stores the new parameters; afterwards the old address could no
    // longer be compared.
    const QString before = getDockWebPanelUrl();
    ZDrovDockPanel::initPanel(params);
    // A retry must load the page again, or the loading page would only time out once more.
    ZxWebViewContainer *view = m_cefViewWidget ? m_cefViewWidget->getWebView() : nullptr;
    // Before the view is made, storing the parameters is enough: ensureCefViewWidget() reads them
    // when it builds the view.
    if (!view)
        return;
    const QString address = getDockWebPanelUrl();
    if (address.isEmpty()) {
        showErrorPage(QString());
        return;
    }
    // The service's page moves with the service: a page left at an origin that the panel's address no longer names
    // loads from where the address points now.
    const QUrl url(QUrl::fromPercentEncoding(address.toUtf8()));
    // A reload repeats what the view shows, so it serves only if the address is unchanged, the
    // view has a page, and that page is still at the address's origin. A page that has wandered to
    // another origin is replaced even though the address is the same.
    if (address != before || view->url().isEmpty() || !isSameOrigin(view->url(), url))
        view->load(url);
    else
        view->reload();
}

void ZDrovWebDockPanel::notify(const ZDrovPanel::drovPanelMsg &) {}

int ZDrovWebDockPanel::getWebPanelBrowserId() const
{
    return m_browserId;
}

ZCefViewWidget *ZDrovWebDockPanel::getCefViewWidget() const
{
    return m_cefViewWidget;
}

void ZDrovWebDockPanel::handleEvent(ZDrovPanel::DockEvent, const ZDrovPanel::BaseEventData *) {}

QString ZDrovWebDockPanel::getDockPanelWebViewId() const
{
    return QString::fromLatin1(WebViewIdPrefix);
}

void ZDrovWebDockPanel::setCookie(const QString &url, const QNetworkCookie &cookie,
                                  const std::function<void(bool)> &callback) const
{
    // Without a view the cookie is dropped and the callback is not run, so a caller must not wait
    // for it before the panel has been initialised.
    if (m_cefViewWidget)
        m_cefViewWidget->setCookie(url, cookie, callback);
}

// Does nothing here; a subclass overrides it to renew its cookies, and the account connections
// made in onWebBrowserCreated() reach that override because the method is virtual.
void ZDrovWebDockPanel::updateCookie() {}

void ZDrovWebDockPanel::onWebViewActivateState(bool) {}

void ZDrovWebDockPanel::init()
{
    ZDrovDockPanel::init();
    ensureCefViewWidget();
}

void ZDrovWebDockPanel::resizeEvent(QResizeEvent *)
{
    // A mask is a fixed region that does not follow the widget's size, so it is worked out again
    // from the new rectangle.
    updateWebViewMask();
}

QString ZDrovWebDockPanel::getDockWebPanelUrl() const
{
    return addressOf(params());
}

void ZDrovWebDockPanel::ensureCefViewWidget()
{
    // The view is made once; later calls, and calls on a panel without a parent, leave everything
    // as it is.
    if (!parentWidget() || m_cefViewWidget)
        return;
    const QString address = getDockWebPanelUrl();
    ensureCefViewMaker();
    m_cefViewWidget = new ZCefViewWidget(this);
    setContentPage(m_cefViewWidget);
    setPageState(Loading);

    // The connections are made before init() below, so that no signal sent while the view starts
    // is lost.
    connect(m_cefViewWidget, &ZCefViewWidget::sigWindowActivateState, this, &ZDrovWebDockPanel::onWebViewActivateState);
    connect(m_cefViewWidget, &ZCefViewWidget::sigBrowserCreated, this, &ZDrovWebDockPanel::onWebBrowserCreated);
    connect(m_cefViewWidget, &ZCefViewWidget::sigLoadFinished, this, &ZDrovWebDockPanel::onWebLoadFinished);
    connect(m_cefViewWidget, &ZCefViewWidget::sigLoadError, this, &ZDrovWebDockPanel::onWebLoadError);
    connect(m_cefViewWidget, &ZCefViewWidget::sigBrowserException, this, &ZDrovWebDockPanel::sigBrowserException);
    connect(m_cefViewWidget, &ZCefViewWidget::sigRenderProcessTermiated, this,
            &ZDrovWebDockPanel::sigRenderProcessTermiated);
    connect(m_cefViewWidget, &ZCefViewWidget::sigPageReadyByFrontEnd, this, &ZDrovWebDockPanel::sigPageReadyByFrontEnd);

    const QVariantMap all = params();
    const QSize defaultSize = all.value(DefaultDockSizeKey).toSize();
    const int dragHeight = all.value(TitleBarDragHeightKey).toInt();
    const QVariantMap view = all.value(WebViewParamKey).toMap();
    const int loadTimeout = view.value(LoadTimeoutKey).toInt();

    ZWebviewParams record;
    record.url = loadedAddress(address);
    // The counter keeps the ids of panels with the same prefix apart: the first view made in a run
    // gets drovWebDockPanel_1 unless a subclass changes the prefix.
    record.viewId = QStringLiteral("%1_%2").arg(getDockPanelWebViewId()).arg(takeViewNumber());
    record.usePageReady = isWebUsePageReady();
    // With 5000 in the parameters both the view and the panel's loading page use 5000. With 0, a
    // negative value or none, the view gets 20000 and the panel keeps its own timeout.
    record.loadTimeout = loadTimeout > 0 ? loadTimeout : DefaultLoadTimeout;
    if (defaultSize.isValid())
        record.defaultSize = defaultSize;
    record.dragEnabled = isWebPanelDragEnabled();
    record.mediaPermissionState = view.value(MediaPermissionKey, 0).toInt();
    const QString authId = view.value(ExtensionAuthIdKey).toString();
    // The module id is passed on only together with an authorisation id; alone it is ignored.
    if (!authId.isEmpty()) {
        record.extensionAuthId = authId;
        record.extensionModuleId = view.value(ExtensionModuleIdKey).toString();
    }
    if (loadTimeout > 0)
        setLoadingTimeout(loadTimeout);

    if (!dockPanelPluginName().isEmpty())
        m_cefViewWidget->setGroupName(dockPanelPluginName());
    m_cefViewWidget->init(record);
    // The widget may have another parent after init(), so it is brought back under the panel if
    // needed.
    if (m_cefViewWidget->parentWidget() != this)
        m_cefViewWidget->setParent(this);
    // The drag area is a strip along the top edge: a height of 40 in a panel 600 wide gives the
    // rectangle 0, 0, 600, 40.
    if (dragHeight > 0 && isWebPanelDragEnabled()) {
        m_cefViewWidget->enableDragEnter(true);
        m_cefViewWidget->addDragArea(QRect(0, 0, width(), dragHeight));
    }
    // Comes last, so the error page replaces the Loading state set above. The view exists all the
    // same, and a later initPanel() with an address can load into it.
    if (address.isEmpty())
        showErrorPage(QString());
}

void ZDrovWebDockPanel::onWebBrowserCreated(int browserId)
{
    // A resize that came before the web view existed set no mask, so it is set now.
    updateWebViewMask();
    m_browserId = browserId;
    initWebDockPanelJsApiObj();
    ZDrovDockPanelUtility::addDockWebPanelWidget(browserId, this);
    constexpr char Tag[] = "ZDrovWebDockPanel::onWebBrowserCreated";
    if (!zcoreApp) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("zcoreApp is nullptr"));
        return;
    }
    zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp->getAccountSDK();
    if (!sdk) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("accountsdkproxy is nullptr"));
        return;
    }
    // The unique connection keeps updateCookie() from running twice for one change if the view
    // creates a browser again.
    connect(sdk, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this, &ZDrovWebDockPanel::updateCookie,
            Qt::UniqueConnection);
    // The proxy tells a change of the login's authorisation as a change of its login information; it keeps no
    // device information.
    connect(sdk, &zacctoutsdk::ZAccountSdkProxy::loginInfoChanged, this, &ZDrovWebDockPanel::updateCookie,
            Qt::UniqueConnection);
}

// A failure replaces any state, even Ready, while a success changes every state but Ready. The
// signal goes out in each case.
void ZDrovWebDockPanel::onWebLoadFinished(bool ok)
{
    ZxLoggerLite::writeInfo(
        "ZDrovWebDockPanel::onWebLoadFinished",
        QStringLiteral("id: %1, nBrowserId: %2 load status: %3").arg(getId()).arg(m_browserId).arg(ok ? 1 : 0));
    // A page may say that it is ready before its load has finished; that page stays ready.
    if (!ok || pageState() != Ready)
        setPageState(ok ? Loaded : Failed);
    emit sigWebLoadFinished(ok);
}

// Logs and forwards the error but leaves the page state alone; that changes in
// onWebLoadFinished().
void ZDrovWebDockPanel::onWebLoadError(bool mainFrame, qint64 frameId, const QString &url, const QString &errorText,
                                       int errorCode)
{
    ZxLoggerLite::writeWarning(
        "ZDrovWebDockPanel::onWebLoadError",
        QStringLiteral("id: %1, nBrowserId: %2, nFrameId: %3, errCode: %4, errMsg: %5, panelUrl: %6")
            .arg(getId())
            .arg(m_browserId)
            .arg(frameId)
            .arg(errorCode)
            .arg(errorText, getDockWebPanelUrl()));
    // The failing address goes out here, while the log line above names the panel's own, which can
    // differ when a sub-frame fails.
    emit sigWebLoadError(mainFrame, frameId, url, errorText, errorCode);
}

void ZDrovWebDockPanel::initWebDockPanelJsApiObj()
{
    // The result is only logged, so a failed registration does not stop the rest of the browser's
    // set-up.
    const long result = ZDrovDockPanelUtility::registerDockPanelJsObject(getId());
    ZxLoggerLite::writeInfo(
        "ZDrovWebDockPanel::initWebDockPanelJsApiObj",
        QStringLiteral("panelType: %1, panelId: %2 , hr: %3, panelObj: 0x%4 ZArdoExtentionAPIMgr::AddObject "
                       "webDockPanelJsObject...")
            .arg(int(getType()))
            .arg(getId())
            .arg(result)
            .arg(quintptr(this), 16, 16, QLatin1Char('0')));
}

bool ZDrovWebDockPanel::isDockContainerInnerMode()
{
    if (!drovApp)
        return true;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    // Inner mode is assumed when the application, the window or its utility cannot be found, so
    // such a panel still gets its rounded mask.
    return utility ? utility->isDockContainerInnerMode() : true;
}

void ZDrovWebDockPanel::updateWebViewMask()
{
    if (!isDockContainerInnerMode())
        return;
    const QVariantMap all = params();
    // Rounding is the default: only a roundMask that is present and false turns it off.
    if (all.contains(RoundMaskKey) && !all.value(RoundMaskKey).toBool())
        return;
    ZxWebViewContainer *view = m_cefViewWidget ? m_cefViewWidget->getWebView() : nullptr;
    if (!view)
        return;
    QString themeClass = property(ZDrawHelper::ObjectThemeClassName).toString();
    if (themeClass.isEmpty())
        themeClass = QString::fromLatin1(ThemeClass);
    int flags = ZDrawHelper::getHintFromTheme(themeClass, ZDrawHelper::Prop_RoundFlags, 0);
    if (flags == 0)
        flags = ZDrawHelper::RoundTop;
    int radius =
        int(ZLiteStyle::dpiScaled(ZDrawHelper::getHintFromTheme(themeClass, ZDrawHelper::Prop_BorderRadius, 0)));
    if (radius <= 0)
        radius = int(ZLiteStyle::dpiScaled(DefaultRadius));
    const int border =
        int(ZLiteStyle::dpiScaled(ZDrawHelper::getHintFromTheme(themeClass, ZDrawHelper::Prop_BorderWidth, 0)));
    // The border is taken off the left, top and right but not the bottom. A panel of 400 by 300
    // with a border of 1 gives an area at 1, 1 that is 398 wide and 299 high and still reaches the
    // bottom edge.
    const QRect area = rect().adjusted(border, border, -border, 0);
    QRegion region = roundedRegion(area, flags, radius);
    // Has to run before the masks are set, because it adds the units under the arcs to the region.
    coverRoundedCorners(area, flags, radius, &region);
    m_cefViewWidget->setMask(region);
    view->setMask(region);
}

void ZDrovWebDockPanel::coverRoundedCorners(const QRect &area, int flags, int radius, QRegion *region)
{
    // At a scale of one the mask's units are the screen's pixels, and the region is the shape.
    const bool covered = devicePixelRatioF() > 1 && radius > 0;
    const int r = radius;
    struct Corner
    {
        int flag;
        QRect square;
        QPointF centre;
    };
    // The order must match that of m_cornerCovers, as the loop pairs them by index. QRect's
    // right() and bottom() are the last units inside, hence the added 1: in an area 100 wide from
    // 0 with a radius of 8, the top right square covers 92 to 99 and its centre lies at x = 92.
    const Corner corners[] = {
        {ZDrawHelper::RoundTopLeft, QRect(area.left(), area.top(), r, r), QPointF(area.left() + r, area.top() + r)},
        {ZDrawHelper::RoundTopRight, QRect(area.right() - r + 1, area.top(), r, r),
         QPointF(area.right() + 1 - r, area.top() + r)},
        {ZDrawHelper::RoundBottomLeft, QRect(area.left(), area.bottom() - r + 1, r, r),
         QPointF(area.left() + r, area.bottom() + 1 - r)},
        {ZDrawHelper::RoundBottomRight, QRect(area.right() - r + 1, area.bottom() - r + 1, r, r),
         QPointF(area.right() + 1 - r, area.bottom() + 1 - r)},
    };
    for (std::size_t index = 0; index < m_cornerCovers.size(); ++index) {
        const Corner &corner = corners[index];
        QPointer<ZDrovRoundCornerCover> &cover = m_cornerCovers[index];
        if (!covered || !(flags & corner.flag)) {
            // Deleting clears the QPointer, so a later pass can make the cover again, for instance
            // after a move to a scaled screen; where there is no cover, deleting null does
            // nothing.
            delete cover;
            continue;
        }
        // The view keeps every unit that the arc touches, and the cover cuts them to the arc at the screen's pixels.
        *region += ZDrovRoundCornerCover::touchedUnits(corner.square, corner.centre, r);
        if (!cover)
            cover = new ZDrovRoundCornerCover(this);
        cover->place(corner.square, corner.centre, r);
        cover->follow(m_cefViewWidget);
    }
}

QRegion ZDrovWebDockPanel::roundedRegion(const QRect &rect, int flags, int radius)
{
    const int r = radius;
    // The shape is put together from a centre, four edge strips and four corners. For 100 by 50 at
    // 0, 0 and a radius of 8, the centre is 84 by 34 at 8, 8, the top strip is 84 by 8 at 8, 0,
    // and the right strip starts at x = 92. With a radius of 0 the strips and corners are empty
    // and the centre is the whole rectangle.
    QRegion region(rect.adjusted(r, r, -r, -r));
    region += QRect(rect.left(), rect.top() + r, r, rect.height() - 2 * r);
    region += QRect(rect.left() + r, rect.top(), rect.width() - 2 * r, r);
    region += QRect(rect.right() - r + 1, rect.top() + r, r, rect.height() - 2 * r);
    region += QRect(rect.left() + r, rect.bottom() - r + 1, rect.width() - 2 * r, r);
    struct Corner
    {
        int flag;
        QRect square;
        QRect ellipse;
    };
    const Corner corners[] = {
        {ZDrawHelper::RoundTopLeft, QRect(rect.left(), rect.top(), r, r), QRect(rect.left(), rect.top(), 2 * r, 2 * r)},
        {ZDrawHelper::RoundTopRight, QRect(rect.right() - r + 1, rect.top(), r, r),
         QRect(rect.right() - 2 * r + 1, rect.top(), 2 * r, 2 * r)},
        {ZDrawHelper::RoundBottomLeft, QRect(rect.left(), rect.bottom() - r + 1, r, r),
         QRect(rect.left(), rect.bottom() - 2 * r + 1, 2 * r, 2 * r)},
        {ZDrawHelper::RoundBottomRight, QRect(rect.right() - r + 1, rect.bottom() - r + 1, r, r),
         QRect(rect.right() - 2 * r + 1, rect.bottom() - 2 * r + 1, 2 * r, 2 * r)},
    };
    // A rounded corner adds a full circle of twice the radius; three of its quarters fall on the
    // strips and the centre, so only the outer quarter shapes the corner. A corner without its
    // flag is filled by its square.
    for (const Corner &corner : corners)
        region += (flags & corner.flag) ? QRegion(corner.ellipse, QRegion::Ellipse) : QRegion(corner.square);
    return region;
}
