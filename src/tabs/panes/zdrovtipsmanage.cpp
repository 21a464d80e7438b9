#include "zdrovtipsmanage.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/remote/zlantrel.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovdocstandaloneinfopane.h"
#include "zdrovdoctabstatuspane.h"
#include "zdrovprocessontabstatuspane.h"
#include "zdrovtipnewtocloud.h"
#include "zdrovwebappcontentwidget.h"
#include "zdrovwebapptabstatuspane.h"
#include "zrt/settings.h"
#include "zrt/zatexit.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <memory>

namespace {

using Page = ZDrovPluginWidget;

constexpr qint64 StatusPaneConfig = 29716;

const QString HoverSource = QStringLiteral("hover_doclabel");
const QString ClickSource = QStringLiteral("clickicon_doclabel");

bool isTabTipDisplayable()
{
    static const bool displayable = ZCCCommonSettings().value("tabtipdisplayable", true).toBool();
    return displayable;
}

bool isNewComponentLabelPanel()
{
    static const bool on = zrt::ZArdoCloudSettings().value("newComponentLabelPanel", "true").toString() != "false";
    return on;
}

/// A document whose tab shows the document pane on a click too.
bool isClickableDocument(int type)
{
    return type == Page::pageArdo || type == Page::pageCalq || type == Page::pageSlyd || type == Page::pageMarrel;
}

bool isDocument(int type)
{
    return isClickableDocument(type) || type == Page::pageOfd;
}

bool isProcesson(int type)
{
    return type == Page::pageProcesson_Flow || type == Page::pageProcesson_Mind;
}

int pageTypeOf(const ZDrovTab *tab)
{
    return tab->subPage()->pageType();
}

bool canShowTip(const ZDrovTab *tab)
{
    return tab && tab->subPage() && tab->isVisible();
}

bool showsOfficialTemplate(const ZDrovTab *tab)
{
    return tab->IsDocViewInOfficialTemplateView() || tab->IsDocViewInAIOfficialTemplateView();
}

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

// Without the cloud module's label panel a document's tab would show no tip at all, and the user would never read why
// its upload failed: the shell's own pane stands in for it.
bool hasLabelPanel()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    return cloud && cloud->componentLabelPanel_isAvailable();
}

/// Whether a document's tip is the cloud module's label panel also outside the label-panel mode.
bool documentsUseLabelPanel()
{
    return isNewComponentLabelPanel() && hasLabelPanel();
}

void showLabelPanelForHover(ZDrovTab *tab, bool withData, bool rename)
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->componentLabelPanel_setVisible(true, !rename, rename ? "rename" : HoverSource, pageTypeOf(tab), tab,
                                              withData);
}

void showLabelPanelForClick(ZDrovTab *tab)
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->componentLabelPanel_setVisible(true, false, ClickSource, pageTypeOf(tab), tab, false);
}

void hideLabelPanel()
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->componentLabelPanel_setVisible(false, false, {}, 0, nullptr, false);
}

} // namespace

ZDrovTipsManage *ZDrovTipsManage::instance()
{
    static std::unique_ptr<ZDrovTipsManage> manager;
    if (!manager) {
        manager.reset(new ZDrovTipsManage);
        zrt::ZAtExit::registerBeforeExit(manager.get(), [] { manager.reset(); });
    }
    return manager.get();
}

ZDrovTipsManage::ZDrovTipsManage()
{
    if (const ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr) {
        qRegisterMetaType<QMap<QString, QString>>("QMap<QString, QString>");
        connect(host, &ZDrovProcessHost::halvernNotify, this, &ZDrovTipsManage::onHalvernNotify);
    }
    if (ZLantrel *remote = ZLantrel::getInstance())
        remote->addWatch(StatusPaneConfig, this, &ZDrovTipsManage::onWatchVornNotify);
}

ZDrovTipsManage::~ZDrovTipsManage()
{
    destroyTips();
    // It outlives destroyTips(), but not the application.
    delete m_standaloneInfoPane;
}

void ZDrovTipsManage::destroyTips()
{
    delete m_documentPane;
    delete m_processonPane;
    delete m_newToCloudTip;
    delete m_webAppPane;
}

void ZDrovTipsManage::onWatchVornNotify(qint64, qint64)
{
    updateLabelPanelMode();
}

void ZDrovTipsManage::updateLabelPanelMode()
{
    if (const ZLantrelDataPtr data = ZLantrel::getInstance()->getData(StatusPaneConfig))
        m_labelPanelMode = data->items().value("useNewDetalPane").toBool(m_labelPanelMode);
}

void ZDrovTipsManage::onHalvernNotify(const QString &target, const QMap<QString, QString> &data)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (cloud && target == "LabelPanel")
        cloud->componentLabelPanel_halvernNotify(data);
    else if (cloud && target == "ZLumoDlg")
        cloud->zlumoDlg_halvernNotify(data);
}

void ZDrovTipsManage::showStatusTip(ZDrovTab *tab, bool withData, bool rename)
{
    if (!isTabTipDisplayable() || !canShowTip(tab))
        return;
    if (!usesLabelPanel(pageTypeOf(tab)))
        return showOwnPane(tab, withData, rename);

    const int type = pageTypeOf(tab);
    const bool isTemplate =
        isDocument(type) && (showsOfficialTemplate(tab) || tab->IsDocViewInOfficialVersionTemplateView());
    if (type != Page::pageStartPage && !isTemplate)
        showLabelPanelForHover(tab, withData, rename);
}

void ZDrovTipsManage::showOwnPane(ZDrovTab *tab, bool withData, bool rename)
{
    if (!isDocument(pageTypeOf(tab)))
        return showServicePane(tab);
    if (showsOfficialTemplate(tab))
        return;
    if (documentsUseLabelPanel())
        showLabelPanelForHover(tab, withData, rename);
    else if (ZDrovDocTabStatusPane *pane = prepareDocumentPane(tab, HoverSource))
        pane->showForTab(tab);
}

void ZDrovTipsManage::nondelayShowStatusTip(ZDrovTab *tab)
{
    if (!canShowTip(tab))
        return;
    if (!usesLabelPanel(pageTypeOf(tab)))
        return nondelayShowOwnPane(tab);

    const int type = pageTypeOf(tab);
    if (type != Page::pageStartPage && (!isClickableDocument(type) || isNewComponentLabelPanel()))
        showLabelPanelForClick(tab);
}

void ZDrovTipsManage::nondelayShowOwnPane(ZDrovTab *tab)
{
    if (!isClickableDocument(pageTypeOf(tab)))
        return showServicePane(tab);
    if (documentsUseLabelPanel())
        return showLabelPanelForClick(tab);
    if (ZDrovDocTabStatusPane *pane = prepareDocumentPane(tab, ClickSource)) {
        pane->anchorAt(tab);
        pane->nondelayShow();
    }
}

QString ZDrovTipsManage::describePane(const ZDrovTab *tab)
{
    if (!tab || !tab->subPage())
        return {};
    const int type = pageTypeOf(tab);
    if (isDocument(type))
        return ZDrovDocTabStatusPane::describeCloudState(qobject_cast<ZDrovArdoSubPage *>(tab->subPage()));
    if (isProcesson(type))
        return ZDrovProcessonTabStatusPane::describe(tab->subPage());
    if (type == Page::pageWebApp && zrt::zcmc::support("DrovTipPageWebApp"))
        return ZDrovWebAppContentWidget::commandTexts().join(QStringLiteral(", "));
    return {};
}

/// The pane of a diagram or a web app, which comes after a delay also on a click.
void ZDrovTipsManage::showServicePane(ZDrovTab *tab)
{
    const int type = pageTypeOf(tab);
    if (isProcesson(type)) {
        if (!m_processonPane)
            m_processonPane = new ZDrovProcessonTabStatusPane(nullptr);
        m_processonPane->showForTab(tab);
    } else if (type == Page::pageWebApp && zrt::zcmc::support("DrovTipPageWebApp")) {
        if (!m_webAppPane)
            m_webAppPane = new ZDrovWebAppTabStatusPane(nullptr);
        m_webAppPane->showForTab(tab);
    }
}

/// Null while there is no main window to make the pane in.
ZDrovDocTabStatusPane *ZDrovTipsManage::prepareDocumentPane(const ZDrovTab *tab, const QString &source)
{
    if (!m_documentPane) {
        ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        if (!window)
            return nullptr;
        m_documentPane = new ZDrovDocTabStatusPane(window);
    }
    m_documentPane->setStatPosition(source);
    m_documentPane->setPageType(pageTypeOf(tab));
    return m_documentPane;
}

ZDrovTabStatusPane *ZDrovTipsManage::existingPaneFor(int pageType) const
{
    if (isDocument(pageType))
        return m_documentPane;
    if (isProcesson(pageType))
        return m_processonPane;
    return pageType == Page::pageWebApp ? m_webAppPane.data() : nullptr;
}

void ZDrovTipsManage::hideTips(ZDrovTab *tab, bool atOnce)
{
    if (!tab || !tab->subPage() || pageTypeOf(tab) == Page::pageStartPage)
        return;
    const int type = pageTypeOf(tab);
    const bool labelPanel = usesLabelPanel(type);
    if (isDocument(type) ? documentsUseLabelPanel() : labelPanel)
        hideLabelPanel();
    else if (ZDrovTabStatusPane *pane = labelPanel ? nullptr : existingPaneFor(type)) {
        pane->delayHide();
        if (atOnce)
            pane->hide();
    }
}

bool ZDrovTipsManage::usesLabelPanel(int pageType) const
{
    return m_labelPanelMode && (!isDocument(pageType) || hasLabelPanel());
}

bool ZDrovTipsManage::showsStatusOf(const ZDrovTab *tab) const
{
    if (!documentsUseLabelPanel())
        return m_documentPane && m_documentPane->isVisible() && m_documentPane->tab() == tab;
    ZDrovCloudSvrProxy *cloud = cloudService();
    return cloud && cloud->componentLabelPanel_isVisible() && cloud->componentLabelPanel_getTab() == tab;
}

void ZDrovTipsManage::popupNewToCloudTip(ZDrovTab *tab)
{
    if (!canShowTip(tab) || showsStatusOf(tab))
        return;
    if (!m_newToCloudTip)
        m_newToCloudTip = new ZDrovTipNewToCloud;
    m_newToCloudTip->popup(tab);
}

void ZDrovTipsManage::popupDocStandaloneInfoPane(ZDrovStandaloneWindowHeaderbar *header, int mode)
{
    if (!header)
        return;
    if (!m_standaloneInfoPane)
        m_standaloneInfoPane = new ZDrovDocStandaloneInfoPane(nullptr);
    m_standaloneInfoPane->setPopupMode(mode);
    m_standaloneInfoPane->setAnchor(header);
    if (mode == ZDrovDocStandaloneInfoPane::KeyboardMode)
        m_standaloneInfoPane->doShow();
    else
        m_standaloneInfoPane->delayShow();
}

ZDrovDocStandaloneInfoPane *ZDrovTipsManage::standaloneInfoPane() const
{
    return m_standaloneInfoPane;
}

void ZDrovTipsManage::hideDocStandaloneInfoPane()
{
    if (!m_standaloneInfoPane)
        return;
    if (m_standaloneInfoPane->popupMode() == ZDrovDocStandaloneInfoPane::KeyboardMode)
        m_standaloneInfoPane->hide();
    else
        m_standaloneInfoPane->delayHide();
}
