/*
 * Brings the document of a message into view. openDocPosition reads the file's id, asks
 * findDocTabByFileId for an open tab and activates it, or starts the launcher with a link when
 * there is none. The search covers the application's current main window and looks at the current
 * sub page of each page. buildCloudDocLink checks the ids before it joins the parts, and an empty
 * link means that nothing is launched. Without drovApp no tab is found and no link is made.
 */
#include "zmessagecenterproxy.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/zdrovtoastmanager.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int ToastDurationMs = 2000;
// Anchored at the bottom centre of the window.
constexpr int ToastPositionFlags = 11;
constexpr int PdfComponent = 3;

/// The ids that go into a link, which the launch splits at "|" and reads as a query, may hold nothing else.
bool isSafeLinkId(const QString &id)
{
    static const QRegularExpression pattern("^[A-Za-z0-9_-]+$");
    return pattern.match(id).hasMatch();
}

QString fileIdOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // A numeric id goes through an integer because QString::number on a double keeps six digits:
    // 123456789 would become "1.23457e+08" and match no tab. A double holds whole numbers exactly
    // up to 2 to the power of 53.
    if (value.isDouble())
        return QString::number(static_cast<quint64>(value.toDouble()));
    return {};
}

bool isCloudWebPage(ZDrovPluginWidget::WidgetType type)
{
    return type == ZDrovPluginWidget::pageNimbraPreview || type == ZDrovPluginWidget::pageCloudDocs
           || type == ZDrovPluginWidget::pageBrowser;
}

ZDrovSubPage *currentSubPageOf(ZDrovMainWindow *window)
{
    ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    ZDrovTab *tab = tabBar ? tabBar->currentTab() : nullptr;
    return tab ? tab->subPage() : nullptr;
}

bool activateDocTab(const ZMessagecenterDocTab &found, const ZDrovSubPage *current)
{
    // A tab that is already in front needs no switch; its window is not raised either, and the
    // result is false.
    if (found.subPage == current)
        return false;
    if (!found.window || !found.centralArea || !found.page || !found.subPage)
        return false;
    // The page is chosen first, then the sub page in it, and the window is raised last, so that it
    // comes up with the right tab showing.
    found.centralArea->setCurrentPage(found.page);
    found.subPage->activate(QString(), true);
    found.window->showToFront(true, true, false);
    return true;
}

} // namespace

void ZMessagecenterProxy::openDocPosition(const QJsonObject &data)
{
    ZxLoggerLite::writeInfo(
        "ZMessagecenterProxy",
        QString("%1:%2").arg("ZMessagecenterProxy::openDocPosition",
                             QString("openDocPos request data:%1").arg(JsonHelper::convertQJsonToString(data))));
    // This window serves only to find out which tab is in front. findDocTabByFileId picks the
    // window for its search by itself.
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    const ZDrovSubPage *current = currentSubPageOf(window);

    const QString fileId = fileIdOf(data.value("fileId"));
    if (fileId.isEmpty())
        return;
    const ZMessagecenterDocTab found = findDocTabByFileId(fileId);
    switch (found.kind) {
    case ZMessagecenterDocTab::None:
        // Keys that are missing from the data arrive as empty strings, which buildCloudDocLink
        // accepts for all but the file id, and that was checked above.
        launchCloudDocLink(fileId, data.value("fileName").toString(), data.value("sid").toString(),
                           data.value("jumpParams").toObject().value("urlParam").toString());
        break;
    case ZMessagecenterDocTab::WebPage:
        activateDocTab(found, current);
        break;
    case ZMessagecenterDocTab::DocumentTab:
        activateDocTab(found, current);
        // The hint does not depend on the result of activateDocTab, so it also appears when the
        // tab was in front already.
        if (ZDrovToastManager *toasts = ZDrovToastManager::instance()) {
            toasts->showToast(ToastPositionFlags,
                              tr("To view comment messages, please switch to collaboration mode first"), found.window,
                              ToastDurationMs, Qt::Tool, QPoint(), false);
        }
        break;
    }
}

ZMessagecenterDocTab findDocTabByFileId(const QString &fileId)
{
    // Its kind stays None even after window and area are filled in below, so a caller must decide
    // by the kind and not by the pointers.
    ZMessagecenterDocTab none;
    if (fileId.isEmpty() || !drovApp)
        return none;
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return none;
    none.window = window;
    none.centralArea = area;
    // A document tab is only remembered while the search goes on, whereas a matching web page ends
    // it at once. With the file open in a document tab and in a later web page, the web page is
    // returned; of two document tabs, the last.
    ZMessagecenterDocTab documentTab;
    for (ZDrovPage *page : area->pages()) {
        ZDrovSubPages *subPages = page ? page->subPages() : nullptr;
        ZDrovSubPage *subPage = subPages ? subPages->currentSubPage() : nullptr;
        if (!subPage)
            continue;
        if (!ZDrovPage::isDocumentPage(page->type())) {
            if (isCloudWebPage(page->type()) && page->property("File_ID").toString() == fileId)
                return {ZMessagecenterDocTab::WebPage, window, area, page, subPage};
            continue;
        }
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (!document)
            continue;
        const auto info = document->getClouldFileInfo();
        if (!info.contains("fileId") && !info.contains("recoverFileId"))
            continue;
        // The recovery id counts only when fileId is absent or empty: a page with fileId "7" and
        // recoverFileId "9" matches 7 but not 9.
        QString id = info.value("fileId");
        if (id.isEmpty())
            id = info.value("recoverFileId");
        if (id == fileId)
            documentTab = {ZMessagecenterDocTab::DocumentTab, window, area, page, subPage};
    }
    return documentTab.kind == ZMessagecenterDocTab::DocumentTab ? documentTab : none;
}

QString buildCloudDocLink(const QString &fileId, const QString &fileName, const QString &sid, const QString &urlParam)
{
    if (fileId.isEmpty() || !drovApp)
        return {};
    // An empty sid is allowed, but one that fails the check rejects the whole link; there is no
    // falling back on the file id.
    if (!isSafeLinkId(fileId) || (!sid.isEmpty() && !isSafeLinkId(sid)))
        return {};
    const ZDomainMgr *domains = drovApp->getDomainMgr();
    if (!domains)
        return {};
    // Both conditions must hold. The outcome picks the base and, when there is no sid, the path as
    // well.
    const bool intranet = zrt::zcmc::support("IntranetVersion") && domains->isIntranet();
    const QString base = domains->getDomainUrl(intranet ? "drive" : "nimbra_api_spec");
    if (base.isEmpty())
        return {};
    // The sid goes before the file id: with fileId "12" and sid "ab" the path is "/l/ab" in either
    // network. Without a sid it is "/p/12", or "/view/p/12" on the intranet.
    QString path;
    if (!sid.isEmpty())
        path = QString("/l/%1").arg(sid);
    else
        path = QString(intranet ? "/view/p/%1" : "/p/%1").arg(fileId);
    const QString url = base + path;
    // The query travels only encoded, so that nothing in it can add a key or a command to the link.
    const QString fullUrl = urlParam.isEmpty() ? url : url + '?' + urlParam;
    // The plain url leaves the query out. Base64 text contains neither "&" nor "|", so the full
    // url stays one value. All three texts go in by one arg call, which leaves a "%2" inside the
    // url untouched.
    QString link = QString("plugin://pageCloudDocs?url=%1&base64url=%2&fileid=%3")
                       .arg(url, QString::fromLatin1(fullUrl.toUtf8().toBase64()), fileId);
    // A name with "|" costs the link both keys: "a|b.docx" gives neither suffix nor filename, and
    // the link is made without them.
    if (!fileName.isEmpty() && !fileName.contains('|')) {
        // The suffix is the name's own text too: an "&" in it would add a key.
        link += QString("&suffix=%1").arg(QFileInfo(fileName).suffix().replace('&', '\n'));
        // Works on a copy, since replace() changes the string in place. "a&b.docx" travels as "a",
        // a line feed and "b.docx".
        link += QString("&filename=%1").arg(QString(fileName).replace('&', '\n'));
    }
    return link;
}

bool launchCloudDocLink(const QString &fileId, const QString &fileName, const QString &sid, const QString &urlParam)
{
    const QString link = buildCloudDocLink(fileId, fileName, sid, urlParam);
    if (link.isEmpty())
        return false;
    QStringList arguments{"/drovane", link, "/:showtofront"};
    if (zrt::product::isIndependentMode()) {
        const ZFileFilter *filter = ZFileFilter::instance();
        QString app = filter ? filter->getAppTypeFromExt(QFileInfo(fileName).suffix()).toLower() : QString();
        // Overrides the type found from the suffix, so the lookup above counts only where this
        // feature is not supported.
        if (zrt::zcmc::support("OnlyFocusOnPDF"))
            app = zrt::componentTypeName(PdfComponent);
        // The component has to come first: the list is then the component, "/drovane", the link
        // and "/:showtofront".
        arguments.prepend(QString("/%1").arg(app));
    }
    return zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), arguments, QString());
}
