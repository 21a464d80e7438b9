/*
 * Picks the icon for a tab that shows a browser widget and follows the widget's loading. The
 * widget's loadingUrl and loadUrlFinished signals start and stop the inherited movie, and the end
 * of a load also emits iconChanged. getIcon asks getOriIcon, which tries its sources in a fixed
 * order and ends with the favicon. The widget is held through a QPointer that may turn null, so
 * the paths that read it check it first.
 */
#include "zdrovbrowsertabdelegate.h"

#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "modulesignals.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zdrovbrowserwidgetbase.h"

#include <QMovie>

namespace {

constexpr char LogTag[] = "ZDrovBrowserTabDelegate";
constexpr int DefaultIconSide = 16;
constexpr char RelayIconSetting[] = "zdrovbrowser/allowRedirectedRelayUrlTabIcon";
constexpr char NimbraDomainKey[] = "nimbra";
constexpr char RelayPrefix[] = "%1/office/link?target=";

QSize defaultIconSize()
{
    return ZLiteStyle::dpiScaledSize(DefaultIconSide, DefaultIconSide);
}

bool relayTabIconsAllowed()
{
    // Read once for the life of the process.
    static const bool allowed = ZDrovPluginSettings().value(RelayIconSetting, true).toBool();
    return allowed;
}

// Methods that the module's widget may declare.
QIcon pageOnlineFileIcon(ZDrovBrowserWidgetBase *browser)
{
    QIcon icon;
    // The method is looked up by name, so a widget class without it is accepted: the icon stays
    // null and getOriIcon goes on to its next source. The direct call is what makes the return
    // value available here.
    if (hasMethod(browser, "getPageOnlineFileIcon()"))
        QMetaObject::invokeMethod(browser, "getPageOnlineFileIcon", Qt::DirectConnection, Q_RETURN_ARG(QIcon, icon));
    return icon;
}

QString pageRedirectUrl(ZDrovBrowserWidgetBase *browser)
{
    QString address;
    if (hasMethod(browser, "getPageNewBrowserRedirectUrl()"))
        QMetaObject::invokeMethod(browser, "getPageNewBrowserRedirectUrl", Qt::DirectConnection,
                                  Q_RETURN_ARG(QString, address));
    return address;
}

} // namespace

ZDrovBrowserTabDelegate::ZDrovBrowserTabDelegate(QWidget *widget, QObject *parent, ZDrovBrowserWidgetBase *browser)
    : ZDrovTabDelegate(widget, parent)
{
    initDelegate(browser);
}

void ZDrovBrowserTabDelegate::initDelegate(ZDrovBrowserWidgetBase *browser)
{
    if (!browser)
        return;
    m_browser = browser;
    connectModuleSignal(browser, "loadingUrl(QMovie*)", this, "onLoadingUrl(QMovie*)", Qt::UniqueConnection);
    connectModuleSignal(browser, "loadUrlFinished()", this, "onLoadUrlFinished()", Qt::UniqueConnection);
}

void ZDrovBrowserTabDelegate::onLoadingUrl(QMovie *movie)
{
    setMovie(movie);
    startMovie();
}

void ZDrovBrowserTabDelegate::onLoadUrlFinished()
{
    // The movie stops before the signal, because getOriIcon returns the loading icon for as long
    // as isMovieRunning() holds.
    stopMovie();
    emit iconChanged();
}

QIcon ZDrovBrowserTabDelegate::getIcon(const QString &)
{
    const QIcon icon = getOriIcon();
    // Covers every null result of getOriIcon, including the one for a tab that shows no text.
    // Without the 2024 tab bar the null icon goes to the caller.
    if (ZDrovUtils::isTabBar2024Enabled() && icon.isNull())
        return ZDrawHelper::loadFileIconByType("other", false, true);
    return icon;
}

QIcon ZDrovBrowserTabDelegate::getBrowserFavIcon(const QSize &size)
{
    return getFavicon(size.isValid() ? size : defaultIconSize());
}

QIcon ZDrovBrowserTabDelegate::getOriIcon()
{
    if (!m_browser)
        return {};
    if (auto *tab = qobject_cast<ZDrovTab *>(parent()); tab && tab->needUpdateIcon()) {
        // A tab that needs an icon update but shows no text ends the search here; neither the
        // relay icon nor the favicon is tried.
        if (!tab->needShowText())
            return {};
        const QIcon fileIcon = pageOnlineFileIcon(m_browser);
        if (!fileIcon.isNull())
            return fileIcon;
    }
    // Asked before the movie, so a page opened through a relay link keeps this icon while it
    // loads. With no account the icon is null and the search goes on.
    if (needUseNimbraDefaultTabIcon()) {
        const QIcon nimbraIcon = getNimbraDefaultTabIcon();
        if (!nimbraIcon.isNull())
            return nimbraIcon;
    }
    if (isMovieRunning())
        return m_browser->loadingIcon();
    return getFavicon(QSize());
}

bool ZDrovBrowserTabDelegate::needUseNimbraDefaultTabIcon() const
{
    if (!relayTabIconsAllowed() || !m_browser)
        return false;
    const QString redirect = pageRedirectUrl(m_browser);
    if (redirect.isEmpty())
        return false;
    ZDomainMgr *domains = zcoreApp ? zcoreApp->getDomainMgr() : nullptr;
    const QString domain = domains ? domains->getDomainUrl(NimbraDomainKey) : QString();
    // An empty domain has to be refused first: the prefix would shrink to its bare path and could
    // match a redirect that names no host. Only the start is compared, so what follows "target="
    // has no influence.
    return !domain.isEmpty() && redirect.startsWith(QString(RelayPrefix).arg(domain), Qt::CaseInsensitive);
}

QIcon ZDrovBrowserTabDelegate::getNimbraDefaultTabIcon() const
{
    zacctoutsdk::ZAccountSdkProxy *accounts = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    auto *account = accounts ? accounts->getAccount(QString()) : nullptr;
    if (!account)
        return {};
    bool number = false;
    const quint64 company = account->companyId().toULongLong(&number);
    // An id of "42" gives the 365 logo; "0", an empty id or one that is not a number gives the
    // plain one.
    return ZDrawHelper::loadIcon(number && company != 0 ? "ardoTab365Logo" : "ardoTabLogo");
}

QIcon ZDrovBrowserTabDelegate::getFavicon(QSize size) const
{
    if (!m_browser)
        return {};
    if (!size.isValid())
        size = defaultIconSize();
    const QList<QIcon> icons = m_browser->favicons();
    if (icons.isEmpty())
        return {};
    QIcon best;
    if (gainBestFavIcon(icons, best, size))
        return best;
    // Reached when no listed size fits. With a target of 16 by 16 and an icon that has only 8 by
    // 8, pixmap() does not enlarge, so scaled() stretches the result to the full target.
    return QIcon(icons.first()
                     .pixmap(size, QIcon::Normal, QIcon::Off)
                     .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Reads only the first icon, and leaves out untouched when it returns false. For a target of 16 by
// 16, the sizes 24, 48 and 32 (all square) give 48; if 16 is also listed, it wins wherever it
// stands.
bool ZDrovBrowserTabDelegate::gainBestFavIcon(const QList<QIcon> &icons, QIcon &out, const QSize &size)
{
    const auto fail = [&icons] {
        ZxLoggerLite::writeInfo(LogTag, QString("gainBestFavIcon failed, iconsCount=%1").arg(icons.size()));
        return false;
    };
    if (icons.isEmpty())
        return fail();
    const QSize target = size.isValid() ? size : defaultIconSize();
    const QList<QSize> sizes = icons.first().availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return fail();
    // Starts below any real size, so the first larger candidate is taken and the check after the
    // loop can tell that nothing was chosen.
    QSize best(-1, -1);
    for (const QSize &candidate : sizes) {
        if (candidate == target) {
            best = candidate;
            break;
        }
        // Both sides must exceed the target and the best so far: 32 by 16 is refused for a 16 by
        // 16 target, since its height is only equal.
        if (candidate.width() > target.width() && candidate.height() > target.height()
            && candidate.width() > best.width() && candidate.height() > best.height())
            best = candidate;
    }
    if (best.width() < 1 || best.height() < 1)
        return fail();
    ZxLoggerLite::writeInfo(
        LogTag, QString("gainBestFavIcon success, icon width=%1, icon height=%2").arg(best.width()).arg(best.height()));
    // Taken at the chosen size and not scaled down, so the result may be larger than the size
    // asked for.
    out = QIcon(icons.first().pixmap(best, QIcon::Normal, QIcon::Off));
    return true;
}
