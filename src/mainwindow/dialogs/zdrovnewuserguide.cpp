/*
 * Gathers what the guide pane needs to know and sends it to the operation-strategy plug-in in one
 * synchronous call. showUserPane first settles the parent, either the given widget or a new mask
 * over the current main window, then builds the argument map and passes both on. The component
 * name comes from the current page, else from the installer's note in the registry, else from a
 * default. Application, window, tab bar and page may each be absent, and the helpers then fall
 * back to empty or default values.
 */
#include "zdrovnewuserguide.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/registry.h"
#include "pages/model/zdrovpage.h"
#include "plugins/guide/zdrovmaskwidget.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/zcmc.h"

namespace {

constexpr int ShowUserPaneMessage = 2566;
constexpr int HalfTransparentAlpha = 127;
constexpr char DefaultComponent[] = "ardooffice";
// Where the online installer notes the kind of file that the user came for.
constexpr char OnlineSetupKey[] = "Software/Tolvane/zardoonlinesetup";

ZDrovMainWindow *currentMainWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

QString componentOfPageType(int type)
{
    static const QHash<int, QString> components{{ZDrovPluginWidget::pageArdo, "ardo"},
                                                {ZDrovPluginWidget::pageCalq, "calq"},
                                                {ZDrovPluginWidget::pageSlyd, "slyd"},
                                                {ZDrovPluginWidget::pageMarrel, "pdf"}};
    // Other page types give an empty string, which tells componentName to try the next source.
    return components.value(type);
}

QString componentOfInstallerFileType()
{
    static const QHash<QString, QString> components{
        {"writer", "ardo"}, {"calq", "calq"}, {"ppt", "slyd"}, {"pdf", "pdf"}};
    os::Registry settings(os::Hive::User, OnlineSetupKey);
    settings.beginGroup("shortlink");
    // The installer uses names of its own, so "writer" becomes "ardo" and "ppt" becomes "slyd". A
    // missing or unknown value gives an empty string.
    return components.value(settings.value("fileType").toString());
}

QString currentDocumentPath(const ZDrovMainWindow *window)
{
    const ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    const ZDrovTab *tab = tabBar ? tabBar->currentTab() : nullptr;
    // Tabs that hold something other than such a document fail the cast and yield an empty path.
    const auto *document = tab ? qobject_cast<ZDrovArdoSubPage *>(tab->subPage()) : nullptr;
    return document ? document->getDocPath() : QString();
}

} // namespace

ZDrovNewUserGuide::ZDrovNewUserGuide(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

bool ZDrovNewUserGuide::showUserPane(const QVariant &value)
{
    ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr;
    if (!strategy)
        return false;
    QWidget *parent = paneParent();
    if (!parent)
        return false;
    const QVariantMap arguments = request(value);
    bool shown = false;
    const bool answered = strategy->Invoke(ShowUserPaneMessage, QReturnArgument<bool>("bool", shown),
                                           QArgument<QWidget *>("QWidget*", parent),
                                           QArgument<QVariantMap>("const QVariantMap&", arguments));
    // A mask that never reached the plug-in would stay in the window, hidden, for as long as it lives.
    if (!answered && parent != m_parent)
        delete parent;
    // An unanswered call and an answer of false look the same to the caller.
    return answered && shown;
}

QWidget *ZDrovNewUserGuide::paneParent() const
{
    // Returns either m_parent itself or a new mask. showUserPane tells the two apart by comparing
    // with m_parent and deletes only a mask, so no other existing widget may be returned from
    // here.
    if (!zrt::zcmc::support("CommonUserGuideMaskWidget"))
        return m_parent;
    // The plug-in shows the mask with its pane and owns it from then on.
    ZDrovMainWindow *window = currentMainWindow();
    // Without a window there is nothing to cover, and null makes showUserPane give up before it
    // asks the plug-in.
    if (!window)
        return nullptr;
    auto *mask = new ZDrovMaskWidget(window);
    mask->setMaskAlpha(HalfTransparentAlpha);
    mask->setReleaseChildDialogs(true);
    return mask;
}

QVariantMap ZDrovNewUserGuide::request(const QVariant &value) const
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    ZDrovMainWindow *window = currentMainWindow();
    return {{"extern", value},
            {"needOpenFile", startup && startup->isNeedOpenFile()},
            {"component", componentName()},
            {"docPath", currentDocumentPath(window)},
            {"startPage", isStartPageCurrent()},
            {"mainWindow", QVariant::fromValue(window)},
            {"maximized", window && window->isMaximized()}};
}

QString ZDrovNewUserGuide::componentName() const
{
    const ZDrovMainWindow *window = currentMainWindow();
    const ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    if (!tabBar)
        return DefaultComponent;
    if (const QString component = componentOfPageType(tabBar->currentPageType()); !component.isEmpty())
        return component;
    // Reached for pages without a component of their own. A noted file type of "ppt" then gives
    // "slyd", and no usable note gives "ardooffice".
    const QString component = componentOfInstallerFileType();
    return component.isEmpty() ? DefaultComponent : component;
}

bool ZDrovNewUserGuide::isStartPageCurrent()
{
    const ZDrovMainWindow *window = currentMainWindow();
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZDrovPage *page = area ? area->currentPage() : nullptr;
    return !page || page->type() == ZDrovPluginWidget::pageStartPage;
}
