#include "zcloudfilehelp.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovcloudfilesmgr.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace {

constexpr char DockMessageTag[] = "ZCloudFileHelp::notifyDockMessage";

quint32 low32(const QString &number)
{
    return quint32(number.toULongLong() & 0xffffffffu);
}

ZDrovArdoSubPage *findLabelSubPage(quint32 windowHandle, quint32 documentId)
{
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        for (int i = 0; area && i < area->pageCount(); ++i) {
            auto *page = qobject_cast<ZDrovArdoPage *>(area->pageAt(i));
            if (!page || quint32(page->containedWindow() & 0xffffffffu) != windowHandle)
                continue;
            if (ZDrovArdoSubPage *subPage = page->findSubPage(int(documentId)))
                return subPage;
        }
    }
    return nullptr;
}

} // namespace

void ZCloudFileHelp::notifyDockMessage(const QString &type, const Payload &payload, QObject *context)
{
    if (!drovApp)
        return;
    ZDrovMainWindow *related = context ? ZDrovApplication::findRelativeDrovMainWindow(context) : nullptr;
    const QPointer<ZDrovMainWindow> window = related ? related : drovApp->currentDrovMainWindow();
    if (!window) {
        writeLogInfo(QStringLiteral("cmd: %1 mainWindow is nullptr, return!").arg(type),
                     QString::fromLatin1(DockMessageTag));
        return;
    }
    ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
    if (!drovApp->cloudFilesMgr() || !dock)
        return;

    QVariantMap message;
    for (auto it = payload.cbegin(); it != payload.cend(); ++it)
        message.insert(it.key(), it.value());
    if (message.isEmpty())
        return;
    const QList<ZDrovPluginWidget::WidgetType> types =
        ZDrovCloudFilesMgr::retrieveWidgetTypesFromFileName(payload.value("fileName"));
    if (types.isEmpty())
        return;
    QStringList numbers;
    for (ZDrovPluginWidget::WidgetType pageType : types)
        numbers << QString::number(int(pageType));
    message.insert("widgetType", numbers.join(';'));
    dock->notifyDockMessage(ZDrovDockPanelUtility::getDefaultDockContainerId(), type,
                            JsonHelper::convertVariantToString(message), QStringLiteral("cloud"), nullptr);
}

bool ZCloudFileHelp::isCurrentDocument(const QString &path, ZDrovArdoSubPage *&subPage)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    ZDrovCentralSubPages *subPages = area ? area->subPages() : nullptr;
    ZDrovSubPage *current = subPages ? subPages->currentSubPage() : nullptr;
    auto *page = area ? qobject_cast<ZDrovArdoPage *>(area->currentPage()) : nullptr;
    if (!current || !page)
        return false;
    bool sameName = false;
    ZDrovArdoSubPage *found = page->findSubPage(path, sameName);
    if (!found || found != current)
        return false;
    subPage = found;
    return true;
}

void ZCloudFileHelp::showLabelRenameTip(const Payload &payload)
{
    if (!drovApp)
        return;
    ZDrovArdoSubPage *subPage = findLabelSubPage(low32(payload.value("mainWindowWid")), low32(payload.value("docId")));
    if (ZDrovTab *tab = subPage ? subPage->getTab() : nullptr)
        tab->showTip(QVariant(), false, true);
}

void ZCloudFileHelp::openCreateNewDocPage(const Payload &payload)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageNewDocs, QString(), {});
    if (!page)
        return;
    const QVariantMap extra{{"from", payload.value("source")}, {"appName", payload.value("fileType")}};
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, extra);
}
