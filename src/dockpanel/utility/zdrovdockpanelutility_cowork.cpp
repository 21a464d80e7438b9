#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanelcontext.h"
#include "dockpanelids.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovdockpanelutility_p.h"

#include <QJsonArray>
#include <QJsonDocument>

using W = ZDrovPluginWidget;

namespace {

bool isCloudPageType(int type)
{
    return type == W::pageNimbraPreview || type == W::pageCloudDocs || type == W::pageBrowser;
}

} // namespace

QJsonArray ZDrovDockPanelUtilityPrivate::collectSubPageFilePaths() const
{
    QJsonArray paths;
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return paths;
    for (const ZDrovPage *page : area->pages()) {
        const ZDrovSubPages *list = page ? page->subPages() : nullptr;
        if (!list)
            continue;
        for (const QPointer<ZDrovSubPage> &subPage : list->subPageList(ZDrovSubPages::CreationOrder)) {
            const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage.data());
            if (document && !document->getDocPath().isEmpty())
                paths.append(document->getDocPath());
        }
    }
    return paths;
}

void ZDrovDockPanelUtility::notifyCoworkPanelVisibilityChanged(bool visible)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    const QJsonArray paths = d->collectSubPageFilePaths();
    ardo::lumo::NotifyActionsMapArg record;
    record.nActionType = 0;
    record.mapArgs = {{"type", "coworkPanelVisibilityChanged"}, {"visible", visible ? "true" : "false"}};
    if (!paths.isEmpty()) {
        record.mapArgs["filePaths"] =
            QString::fromUtf8(QJsonDocument(paths).toJson(QJsonDocument::Compact)).toLocal8Bit().toStdString();
    }
    cloud->asynCallEx(QStringLiteral("notifyAllClientActionsMap"), QVariant::fromValue(record));
}

void ZDrovDockPanelUtilityPrivate::onNotifyStopCollaboration(const QJsonObject &info)
{
    if (info.isEmpty())
        return;
    const QVariantMap stopped{{"fileId", info.value("fileId").toVariant().toString()},
                              {"cooperationStatus", "close"},
                              {"fileName", info.value("fileName").toVariant().toString()}};
    q->notifyDockMessage(ZDrovDockPanelUtility::getDefaultDockContainerId(), "cooperationStatusChanged",
                         JsonHelper::convertVariantToString(stopped), "cloud");
}

void ZDrovDockPanelUtility::setCoworkPanelWasVisibleBeforePageSwitch(bool visible)
{
    d->coworkPanelWasVisibleBeforePageSwitch = visible;
}

bool ZDrovDockPanelUtility::isCurCloudDocSupportOmbrelPanel() const
{
    if (!isCoworkProxyConfigEnabled())
        return true;
    const ZDrovMainWindow *window = d->relativeDrovMainWindow();
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    ZDrovPage *page = area ? area->currentPage() : nullptr;
    if (!page || !isCloudPageType(page->type()))
        return true;
    QString fileType;
    dozovov::callByName(page, "getPageProperty", Q_RETURN_ARG(QString, fileType), Q_ARG(QString, "fileType"));
    static const QStringList allowed = {"s", "w", "p", "f", "o"};
    return allowed.contains(fileType);
}

void ZDrovDockPanelUtilityPrivate::updateCoworkPanelVisibilityByPageType(const ZDrovSubPage *subPage)
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    const ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    const ZDrovTab *tab = tabBar ? tabBar->currentTab() : nullptr;
    if (!subPage || !tab || tab->subPage() != subPage)
        return;
    const int type = subPage->pageType();
    ZLiteButton *entry = panelEntryButtons.value(coworkDockPanelId());
    const QString ombrel = ombrelDockPanelId();
    const QString cowork = coworkDockPanelId();
    const bool ombrelInContainer = dockContainer && dockContainer->hasDockPanel(ZDrovPanel::OmbrelPanel, ombrel);

    // A panel that a page switch hides is remembered, so that the next page that allows it brings it back.
    const auto hideVisibleCowork = [&] {
        if (q->isDockPanelVisible(cowork)) {
            coworkPanelWasVisibleBeforePageSwitch = true;
            updateDockContainerVisibleStatus(cowork, false);
        }
    };
    const auto hideOmbrelForCowork = [&] {
        if (!ombrelInContainer || !isCoworkProxyConfigEnabled())
            return;
        if (q->isDockPanelVisible(ombrel))
            ombrelPanelWasVisibleBeforePageSwitch = true;
        updateDockContainerVisibleStatus(ombrel, false);
    };

    if (ZDrovPage::isDocumentPage(W::WidgetType(type))) {
        if (entry)
            entry->setVisible(false);
        hideOmbrelForCowork();
        if (coworkPanelWasVisibleBeforePageSwitch && q->isDockPanelCreated(cowork))
            updateDockContainerVisibleStatus(cowork, true);
        coworkPanelWasVisibleBeforePageSwitch = false;
        return;
    }

    if (entry && entry->isVisible())
        entry->setVisible(false);
    hideVisibleCowork();
    if (!isCloudPageType(type)) {
        hideOmbrelForCowork();
        return;
    }
    if (!q->isCurCloudDocSupportOmbrelPanel()) {
        if (ombrelInContainer && q->isDockPanelVisible(ombrel)) {
            ombrelPanelWasVisibleBeforePageSwitch = true;
            updateDockContainerVisibleStatus(ombrel, false);
        }
        return;
    }
    if (ombrelPanelWasVisibleBeforePageSwitch && ombrelInContainer)
        updateDockContainerVisibleStatus(ombrel, true);
    ombrelPanelWasVisibleBeforePageSwitch = false;
}
