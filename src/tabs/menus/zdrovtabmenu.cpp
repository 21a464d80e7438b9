/*
 * Builds the entries of a tab's context menu and runs it. The builders are called one by one, by
 * doLoadDefaults or by whoever fills the menu, and each checks the tab's state before adding its
 * entry. The menu's source and document path must be set before the builders that read them.
 * showMenu comes last: it lets the app handler prepare its entry, then blocks in exec until the
 * menu closes.
 */
#include "zdrovtabmenu.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtab_p.h"
#include "util/remote/remotefeatures.h"
#include "zappmenuitemdisplayhandler.h"

#include <QFileInfo>

namespace {

constexpr qint64 NewShareConfigGroup = 57581;

// The same record serves the "shown" statistic of the window entry and the parameters of the work
// area entry.
QHash<QString, QString> usageRecord(ZDrovSubPage *subPage)
{
    return ZDrovStandaloneWindowHeaderbar::makePostCollectInfo(QStringLiteral("popup"), subPage);
}

bool canStandAlone(ZDrovSubPage *subPage)
{
    // The cast gives null for other kinds of page, and for a null page, so a running PDF export
    // holds back document pages alone.
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    return subPage && ZDrovStandaloneWindowHeaderbar::isSupportStandaloneWindow(subPage) && subPage->isMoveAble()
           && !(document && document->isExportingPdf());
}

} // namespace

ZDrovTabMenu::ZDrovTabMenu(QWidget *parent, ZDrovTab *tab)
    : ZDrovTabWebAppMenu(parent, tab)
    , m_newShareEnabled(isFeatureSupportedByConfig(NewShareConfigGroup, QStringLiteral("EnableTabNewShare"), true))
{
}

void ZDrovTabMenu::showMenu(const QPoint &globalPos)
{
    const ZDrovPage *page = subPage() ? subPage()->page() : nullptr;
    // Must run before isEmpty(), which counts visible actions: the app entry starts hidden and may
    // be all the menu has. The suffix is what follows the last dot, so "plan.v2.doc" gives "doc".
    if (m_appItemHandler && page)
        m_appItemHandler->prepareMenu(this, QFileInfo(m_docPath).suffix(), page->type());
    if (!isEmpty())
        exec(globalPos);
}

void ZDrovTabMenu::showMenu()
{
    showMenu(QCursor::pos());
}

void ZDrovTabMenu::doLoadDefaults()
{
    ZDrovTabWebAppMenu::doLoadDefaults();
    if (!tab() || !drovApp)
        return;
    // The separator divides the web app's entries from the tab's own, so it is left out when there
    // are none above it.
    if (showsWebApp())
        addSeparator();
    addTabFixRelatedAction();
    if (!drovApp->isDocumentIndividualWinMode()) {
        addTabStandAloneWindowAction();
        addTabWorkAreaAction();
        addTabCreateFastLinkAction();
    }
    if (subPage() && subPage()->isClosable())
        addTabCloseAction();
    addTabCloseOtherAction();
}

bool ZDrovTabMenu::isTabVisible() const
{
    return tab() && tab()->isVisible();
}

bool ZDrovTabMenu::isOpenPreview() const
{
    return subPage() && drovApp && drovApp->isOpenPreview(subPage()->pageType());
}

void ZDrovTabMenu::addTabFixRelatedAction()
{
    if (!isTabVisible())
        return;
    const bool locked = tab()->isLock();
    QAction *action = addItem("pushpin_zd", locked ? tr("canel fixed tab") : tr("fixed tab"),
                              locked ? "cancelFixedAction" : "fixedAction", "tabMenu_fixeRelated");
    action->setDisabled(isOpenPreview());
    connect(action, &QAction::triggered, this, &ZDrovTabMenu::onFixedAction);
}

void ZDrovTabMenu::onFixedAction()
{
    // The lock is read again at the click, not taken from when the text was chosen. A locked tab
    // gets setLock(false).
    if (tab())
        tab()->setLock(!tab()->isLock());
}

void ZDrovTabMenu::addTabStandAloneWindowAction()
{
    // An entry that does not apply is left out altogether, while a passing obstacle, such as an
    // open range dialog or a preview, just disables it below.
    if (m_menuSource == FromCrossTerminalPanel || !isTabVisible() || !canStandAlone(subPage()))
        return;
    m_standAloneWindowAction =
        addItem({}, tr("stand alone window"), "standAloneWindowAction", "tabMenu_standAloneWindow");
    m_standAloneWindowAction->setDisabled(tab::isSelectRangeDialogOpen() || isOpenPreview());
    connect(m_standAloneWindowAction, &QAction::triggered, this, &ZDrovTabMenu::onStandAloneWindowAction);
    // Posted once the entry is added, whether or not it is enabled.
    ZDrovStandaloneWindowHeaderbar::postCollectPopupButtonShow(usageRecord(subPage()));
}

void ZDrovTabMenu::onStandAloneWindowAction()
{
    if (subPage())
        ZDrovStandaloneWindowHeaderbar::standAloneWindow(subPage(), QString());
}

void ZDrovTabMenu::addTabWorkAreaAction()
{
    if (!tab())
        return;
    QVariantMap params;
    if (subPage()) {
        const QHash<QString, QString> record = usageRecord(subPage());
        // Copied field by field because a QHash of strings does not convert to a QVariantMap.
        // Without a sub page the map stays empty and the entry is still requested.
        for (auto field = record.cbegin(); field != record.cend(); ++field)
            params.insert(field.key(), field.value());
    }
    ZDrovWorkAreaManagerProxy::instance()->addTabMenuWorkAreaAction(this, tab(), params);
}

void ZDrovTabMenu::addTabCustomizedAction()
{
    if (!isTabVisible())
        return;
    m_appItemHandler = new ZAppMenuItemDisplayHandler(this);
    connect(m_appItemHandler, &ZAppMenuItemDisplayHandler::activateTabPage, this, &ZDrovTabMenu::activateTabPage);

    m_appItemMenu = new ZDrovMenu(this, ThemedShadow);
    // Reads the document path now, so setDocPath has to come before this builder for the title to
    // match the document.
    m_appItemMenu->setTitle(m_appItemHandler->formatConfig(QFileInfo(m_docPath).suffix()).menuText);
    // aboutToShow fires as the sub-menu opens, so the report does not count a tab menu in which it
    // was never opened.
    connect(m_appItemMenu, &QMenu::aboutToShow, this, [this] { m_appItemHandler->reportFuncShow(m_appItemMenu); });

    QAction *item = addMenu(m_appItemMenu);
    item->setDisabled(isOpenPreview());
    // The handler shows it when it has found apps to offer.
    item->setVisible(false);
}

bool ZDrovTabMenu::hasPopupWidgetShow() const
{
    const ZDrovMainWindow *window = tab() ? ZDrovApplication::findRelativeDrovMainWindow(tab()) : nullptr;
    const ZDrovPage *page = window && window->centralArea() ? window->centralArea()->currentPage() : nullptr;
    // A missing tab, window, central area or page leads to a null client, and the answer is then
    // false.
    const auto client = page ? ZDrovProcessHost::getGoodCobClient(page->type()) : nullptr;
    if (!client)
        return false;
    // The menu cannot wait for the process: an answer that comes later sets a flag that nobody reads any more.
    const auto shown = std::make_shared<bool>(false);
    // The callback owns a share of the flag, so a late answer still writes to valid memory. An
    // answer of true during the call returns true; one that comes afterwards leaves the result
    // false.
    client->hasPopupMenuShow(false,
                             {this, [shown](bool answer) { *shown = answer; }, {}, "ZDrovTabMenu::hasPopupWidgetShow"});
    return *shown;
}
