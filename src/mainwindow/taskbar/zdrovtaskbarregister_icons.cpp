/*
 * Chooses the icon of a main window and keeps it in step with what the window shows. A tabbed
 * window with badges follows its current page, a window per document follows the first document
 * among its sub-pages, and an independent component keeps an icon of its own. Changes of component
 * or file type go through switchWindowIcon(), which holds them back until onDelayChangeIcon()
 * opens the gate that all windows of the process share. An icon for the whole application comes in
 * through setAppIcon(), after which adjustWindowIcon() brings the window into line.
 */
#include "zdrovtaskbarregister.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "izdrovtaskbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "taskbaricons.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// Icons are not switched until the start has settled.
bool iconChangesDelayed = true;

bool isIndependentMode()
{
    return drovApp->startupInfo() && drovApp->startupInfo()->isIndependentMode();
}

bool iconFollowsDocument()
{
    return drovApp->isDocumentIndividualWinMode() && !isIndependentMode();
}

ZDrovSkinCenterProxy *skinCenter()
{
    return drovApp->drovSkin() ? drovApp->drovSkin()->getSkinCenterProxy() : nullptr;
}

QString chosenAppIcon()
{
    return skinCenter() ? skinCenter()->getLastAppIcon() : QString();
}

int currentPageType(const ZDrovMainWindow *window)
{
    const ZDrovPage *page = window->centralArea() ? window->centralArea()->currentPage() : nullptr;
    // A window without a current page gives the invalid type, so callers need not check for one.
    return page ? page->type() : ZDrovPluginWidget::invalidWidgetType;
}

ZDrovPage *cloudPageOf(const ZDrovSubPage *subPage)
{
    const bool cloud = subPage
                       && (subPage->pageType() == ZDrovPluginWidget::pageNimbraPreview
                           || subPage->pageType() == ZDrovPluginWidget::pageBrowser);
    return cloud ? subPage->page() : nullptr;
}

// Takes the first document or cloud document in the list, which need not be the current page. The
// page's own suffix wins over that of its file name, where "a.b.docx" gives "docx". If there is no
// such page, suffix is left as it was and the invalid type is returned.
int findDocumentPageType(const ZDrovMainWindow *window, QString *suffix)
{
    for (const ZDrovSubPage *subPage : window->centralArea()->subPages()->subPageList()) {
        if (!subPage
            || !(ZDrovPage::isDocumentPage(subPage->pageType()) || ZDrovPage::isCloudDocPage(subPage->pageType())))
            continue;
        *suffix = pageProperty(subPage, "suffix").toString();
        if (suffix->isEmpty())
            *suffix = QFileInfo(pageProperty(subPage, "fileName").toString()).suffix();
        return subPage->pageType();
    }
    return ZDrovPluginWidget::invalidWidgetType;
}

// The file name's extension comes first, then the reported file type, then the table. "plan.pdf"
// gives "pdf"; an OFD page with no information gives "ofd"; a page type outside the table gives an
// empty string.
QString cloudDocumentSuffix(int pageType, const QMap<QString, QString> &info)
{
    static const QHash<int, QString> suffixes{{ZDrovPluginWidget::pageProcesson_Mind, "mind"},
                                              {ZDrovPluginWidget::pageProcesson_Flow, "flow"},
                                              {ZDrovPluginWidget::pageChuangKit, "ckt"},
                                              {ZDrovPluginWidget::pageOfd, "ofd"}};
    for (const QString &suffix : {QFileInfo(info.value("fileName")).suffix(), info.value("fileType")}) {
        if (!suffix.isEmpty())
            return suffix;
    }
    return suffixes.value(pageType);
}

// The file type's icon scales freely, but a window manager is sent only the sizes that an icon lists.
QIcon fileTypeWindowIcon(const QString &suffix)
{
    const QIcon scalable = ZDrawHelper::loadFileIconBySuffix(suffix);
    QIcon icon;
    // addPixmap() ignores null pixmaps, so a suffix without a picture leaves the icon null, which
    // switchWindowIcon() tests for.
    for (const int side : {16, 32, 48, 128})
        icon.addPixmap(scalable.pixmap(side));
    return icon;
}

} // namespace

void ZDrovTaskbarRegister::initIcons()
{
    // Once the gate is open, a later window has nothing to wait for. If the timing is over but the
    // gate still shut, the slot runs from the event loop, after the constructor.
    if (const ZThreadTiming *timing = drovApp->getThreadTiming(); timing && iconChangesDelayed) {
        if (timing->isThreadTimingFinished())
            QTimer::singleShot(0, this, &ZDrovTaskbarRegister::onDelayChangeIcon);
        else
            connect(timing, &ZThreadTiming::threadTiming, this, &ZDrovTaskbarRegister::onDelayChangeIcon,
                    Qt::QueuedConnection);
    }
    if (skinCenter())
        connect(skinCenter(), &ZDrovSkinCenterProxy::sigNotifyApplyAppIconFinished, this,
                &ZDrovTaskbarRegister::onApplyAppIconFinished);
    // The program file carries no icon that the desktop could fall back on.
    if (skinCenter() || QApplication::windowIcon().isNull())
        setAppIcon(chosenAppIcon());
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, this,
                &ZDrovTaskbarRegister::on_cloudSvr_loginStatusChanged);
    // The first show sets the icon in every mode, not only where tabs have buttons of their own: the window manager
    // takes its icon from the window itself.
    if (m_window->isVisible())
        adjustWindowIcon();
    else
        m_window->installEventFilter(this);
}

// Serves the first show alone and then removes itself. Returning false lets the window handle the
// event as usual.
bool ZDrovTaskbarRegister::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_window->removeEventFilter(this);
        adjustWindowIcon();
    }
    return false;
}

// Remembers what is shown and sets the window's icon and its badge. With a badge beside the icon,
// a tabbed window keeps the plain base icon and "ardo" appears as the badge; without one, the base
// icon with the "ardo" badge drawn in is used. A window per document shows its file type's icon in
// the first case and its component's icon in the second.
void ZDrovTaskbarRegister::switchWindowIcon(const QString &component, const QString &suffix)
{
    ZPerfScope perf("ZDrovTaskbarRegister::switchWindowIcon");
    if (!m_window)
        return;
    if (iconChangesDelayed) {
        // A later request replaces an earlier one. m_component stays as it is, since nothing has
        // been shown yet.
        m_pendingComponent = component;
        return;
    }
    // switchIconForDocument() compares with these two to skip a change that would alter nothing,
    // and the login handler uses them to tell whether a document is shown.
    m_component = component;
    m_suffix = suffix;

    // Where the taskbar shows no badge beside the icon, it is drawn into the icon, and the icon tells the component
    // rather than the file's type.
    IZDrovTaskbar &taskbar = IZDrovTaskbar::instance();
    const bool asOverlay = taskbar.isTaskbarAlwaysCombined() && taskbar.showsOverlayIcons();
    const bool individual = drovApp->isDocumentIndividualWinMode();
    if (individual && asOverlay && !suffix.isEmpty()) {
        const QIcon icon = fileTypeWindowIcon(suffix);
        // A suffix without an icon must not leave the window bare.
        m_window->setWindowIcon(icon.isNull() ? m_icons.windowIcon(DefaultComponent) : icon);
    } else {
        m_window->setWindowIcon(m_icons.windowIcon(asOverlay && !individual ? DefaultComponent : component));
    }
    taskbar.setOverlayIcon(m_window, asOverlay ? m_icons.overlayIcon(component) : QIcon());
}

// Does nothing without startup information, for the OFD type and for an official start;
// application and window then keep the icons they have.
void ZDrovTaskbarRegister::setAppIcon(const QString &appIcon)
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (!startup || startup->getIndependentAppType() == ZDrovStartup::IndependentAppType::Ofd
        || startup->isOfficialStart())
        return;
    const QIcon icon = ZDrawHelper::loadIcoIcon(applicationIconPath(startup->getIndependentAppType(), appIcon));
    QApplication::setWindowIcon(icon);
    // A window with an icon of its own does not follow the application's, so it is set here too.
    m_window->setWindowIcon(icon);
}

void ZDrovTaskbarRegister::adjustWindowIcon()
{
    if (isIndependentMode())
        adjustIndependentWindowIcon();
    else
        adjustMainWidnowIconIntegrationMode();
}

void ZDrovTaskbarRegister::adjustIndependentWindowIcon()
{
    if (drovApp->isOfficialIndepentComponent())
        return;
    // startupInfo() needs no check: the caller has found independent mode, which implies it.
    const QString path = independentWindowIconPath(drovApp->startupInfo()->getIndependentAppType(), chosenAppIcon());
    m_window->setWindowIcon(ZDrawHelper::loadIcoIcon(path));
}

void ZDrovTaskbarRegister::adjustMainWidnowIconIntegrationMode()
{
    ZPerfScope perf("ZDrovTaskbarRegister::adjustMainWidnowIconIntegrationMode");
    // Read once, so a change of the setting takes effect at the next start. Unless set, badges are
    // off.
    static const bool badges = readTaskbarAppSetting("taskbar_thumb_tabchange_integration_mode", false).toBool();
    if (!badges || zrt::zcmc::support("UOSStore") || drovApp->isDocumentIndividualWinMode())
        return;
    // This also drops the composed icons, so that after a change of the application's icon the
    // badges are drawn onto the new one.
    m_icons.setBaseIcon(QApplication::windowIcon());
    switchWindowIcon(componentNameForPageType(currentPageType(m_window)), {});
}

void ZDrovTaskbarRegister::switchIconForDocument(const QMap<QString, QString> &info)
{
    if (!drovApp->isDocumentIndividualWinMode())
        return;
    QString suffix;
    const int type = findDocumentPageType(m_window, &suffix);
    const QString component = componentNameForPageType(type);
    // The file's suffix may already be known from the page. What the cloud reports, or the page
    // type implies, is used when the type has no component and the page gave no suffix: a mind map
    // thus ends up with "mind".
    if (component == DefaultComponent && suffix.isEmpty())
        suffix = cloudDocumentSuffix(type, info);
    if (component != m_component || suffix != m_suffix)
        switchWindowIcon(component, suffix);
}

void ZDrovTaskbarRegister::onCurrentPageChanged(ZDrovPage *page)
{
    // Only a tabbed window that shows badges has a base icon.
    if (page && m_icons.hasBaseIcon())
        switchWindowIcon(componentNameForPageType(page->type()), {});
}

// Switches between the official badge and the writer's, for writer pages in a tabbed window.
void ZDrovTaskbarRegister::onTabDocViewTypeChanged()
{
    if (isIndependentMode() || drovApp->isDocumentIndividualWinMode() || !zrt::zcmc::support("OfficialComponent")
        || currentPageType(m_window) != ZDrovPluginWidget::pageArdo || !currentTab())
        return;
    const bool official = currentTab()->IsDocViewInOfficial();
    const ZDrovTab *previous = tabBar()->previousCurrentTab();
    // Acts when the current tab and the one before it differ in view. Going from an official tab
    // to an ordinary one brings back the writer's badge; going between two ordinary ones changes
    // nothing. Having no previous tab counts as not official.
    if (official != (previous && previous->IsDocViewInOfficial()))
        switchWindowIcon(official ? "official" : componentNameForPageType(ZDrovPluginWidget::pageArdo), {});
}

void ZDrovTaskbarRegister::onSubPageAdd(ZDrovSubPage *subPage)
{
    if (!iconFollowsDocument())
        return;
    // The slot is given by name, so onCloudPageLoadFinished() has to stay declared as a slot with
    // this signature. The unique connection keeps it from running twice if the page is added
    // again.
    if (const ZDrovPage *page = cloudPageOf(subPage))
        dozovov::connectByName(page, SIGNAL(webFileReady(QMap<QString, QString>)), this,
                               SLOT(onCloudPageLoadFinished(QMap<QString, QString>)), Qt::UniqueConnection);
    // What the cloud knows of the file is not at hand yet; onCloudPageLoadFinished() looks again
    // with it.
    switchIconForDocument({});
}

void ZDrovTaskbarRegister::onSubPageRemoved(ZDrovSubPage *subPage)
{
    if (!iconFollowsDocument())
        return;
    // Drops every connection from the page to this object, so a late load cannot change the icon.
    if (const ZDrovPage *page = cloudPageOf(subPage))
        page->disconnect(this);
    switchIconForDocument({});
}

void ZDrovTaskbarRegister::onCloudPageLoadFinished(const QMap<QString, QString> &info)
{
    // A report without a file id names no file, so the icon stays.
    if (!info.value("fileId").isEmpty())
        switchIconForDocument(info);
}

void ZDrovTaskbarRegister::onDelayChangeIcon()
{
    ZPerfScope perf("ZDrovTaskbarRegister::onDelayChangeIcon");
    // Opened before the switch below, which would otherwise just be stored again.
    iconChangesDelayed = false;
    // Another window may have opened the gate earlier, and this one may have switched since.
    // Repeating that with an empty suffix would replace the file type's icon.
    const bool applied = drovApp->isDocumentIndividualWinMode() && m_pendingComponent == m_component;
    if (!m_pendingComponent.isEmpty() && !applied)
        switchWindowIcon(m_pendingComponent, {});
}

void ZDrovTaskbarRegister::onApplyAppIconFinished(const QString &appIcon)
{
    // The order matters: setAppIcon() can replace the application's icon, which adjustWindowIcon()
    // then takes as the base for badges.
    setAppIcon(appIcon);
    adjustWindowIcon();
}

void ZDrovTaskbarRegister::on_cloudSvr_loginStatusChanged()
{
    // In a window per document, the application's icon would overwrite that of the document, so it
    // is applied there only while neither a component nor a suffix is shown.
    const bool showsDocument = (!m_component.isEmpty() && m_component != DefaultComponent) || !m_suffix.isEmpty();
    if (skinCenter() && !(drovApp->isDocumentIndividualWinMode() && showsDocument))
        onApplyAppIconFinished(chosenAppIcon());
}
