#include "zdrovstandalonewindowheaderbar.h"

#include "dockpanel/script/idrovbrowsermenuitemmgr.h"
#include "dockpanel/script/zdrovbrowsermenumgrins.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/stats/zdcinfoc.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "zbase/cloudclientnode.h"
#include "zrt/product.h"

#include <QFileInfo>

namespace {

using Header = ZDrovStandaloneWindowHeaderbar;
using Page = ZDrovPluginWidget;

constexpr int PdfComponent = 3;
constexpr char DiagramComponent[] = "PROCESSSON";

struct Content
{
    QString component;
    QString suffix;
    QString fileType;
};

Content describeDocument(ZDrovArdoSubPage *document)
{
    const QMap<int, QString> components{{Page::pageArdo, "ARDO"},
                                        {Page::pageCalq, "CALQ"},
                                        {Page::pageSlyd, "SLYD"},
                                        {Page::pageMarrel, zrt::componentTypeName(PdfComponent)},
                                        {Page::pageOfd, "OFD"}};
    const auto cloud = document->getClouldFileInfo();
    const bool inCloud = cloud.value("fileId").toULongLong() != 0 || !cloud.value("taskId").isEmpty()
                         || cloud.value("fileState").toInt() != 0;
    QString fileName;
    QString folder;
    Header::getFileNameAndVirtualDirPath(document, fileName, folder);
    return {components.value(document->pageType()), QFileInfo(fileName).suffix(),
            inCloud ? "cloud_file" : "local_file"};
}

Content describeOnline(ZDrovSubPage *subPage, const QString &component)
{
    const QString suffix = Header::getOnlineDocSuffix(subPage);
    return {component, suffix, suffix.isEmpty() ? QString() : "nimbra"};
}

Content describe(ZDrovSubPage *subPage)
{
    if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage))
        return describeDocument(document);
    if (qobject_cast<ZDrovBrowserSubPage *>(subPage))
        return describeOnline(subPage, "ARDO_browser");
    switch (subPage->pageType()) {
    case Page::pageCloudDocs:
    case Page::pageNimbraPreview:
        return describeOnline(subPage, "CLOUDDOC");
    case Page::pageProcesson_Flow:
        return {DiagramComponent, "pom", "flow"};
    case Page::pageProcesson_Mind:
        return {DiagramComponent, "pof", "mind"};
    case Page::pageProcesson:
        return {DiagramComponent, {}, {}};
    default:
        return {"widget", {}, {}};
    }
}

} // namespace

Header::Fields ZDrovStandaloneWindowHeaderbar::makePostCollectInfo(const QString &button, ZDrovSubPage *subPage)
{
    if (button.isEmpty() || !subPage)
        return {};
    Content content = describe(subPage);
    if (content.suffix.isEmpty() && content.component != DiagramComponent)
        content.suffix = QFileInfo(subPage->windowTitle()).suffix();
    return {{"button", button},
            {"component", content.component},
            {"suffix", content.suffix},
            {"file_type", content.fileType}};
}

void ZDrovStandaloneWindowHeaderbar::postCollectPopupButtonClick(const Fields &fields)
{
    dozovov::postEvent("popup_button_click", fields);
}

void ZDrovStandaloneWindowHeaderbar::postCollectPopupButtonShow(const Fields &fields)
{
    dozovov::postEvent("popup_button_show", fields);
}

void ZDrovStandaloneWindowHeaderbar::postCollectClick(const QString &button)
{
    if (!currentSubPage())
        return;
    Fields fields = makePostCollectInfo(button, currentSubPage());
    postCollectPopupButtonClick(fields);
    if (button.compare("sticky", Qt::CaseInsensitive) == 0)
        postCollectStickyButtonClick(fields);
}

void ZDrovStandaloneWindowHeaderbar::postCollectStickyButtonClick(Fields &fields)
{
    // The state that the button was just set to: the window manager takes the window's own state on a moment later.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime since = std::exchange(m_pinStart, m_pinned ? now : QDateTime());
    fields["state"] = m_pinned ? "on" : "off";
    fields["duration"] = !m_pinned && since.isValid() ? QString::number(since.secsTo(now)) : QString();
    dozovov::postEvent("popup_sticky_button_click", fields);
}

void ZDrovStandaloneWindowHeaderbar::getFileNameAndVirtualDirPath(ZDrovSubPage *subPage, QString &fileName,
                                                                  QString &dirPath)
{
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!document)
        return;
    const QFileInfo file(document->getDocPath());
    const auto cloud = document->getClouldFileInfo();
    QString virtualPath = cloud.value("virtualPath");
    if (virtualPath.isEmpty() && cloud.value("fileId").toULongLong() != 0)
        virtualPath = zod::logicalName(zod::CloudClientNodeType::CloudDocuments) + '\\' + file.fileName();

    const int separator = qMax(virtualPath.lastIndexOf('\\'), virtualPath.lastIndexOf('/'));
    if (separator < 0) {
        fileName = file.fileName();
        dirPath = virtualPath.isEmpty() ? file.absolutePath() : virtualPath;
        return;
    }
    fileName = virtualPath.mid(separator + 1);
    dirPath = virtualPath.left(separator);
    // A drive, such as "C:".
    if (dirPath.size() == 2)
        dirPath += '/';
}

QString ZDrovStandaloneWindowHeaderbar::getOnlineDocSuffix(ZDrovSubPage *subPage)
{
    const IDrovBrowserMenuItemMgr *manager = subPage ? ZDrovBrowserMenuMgrIns::instantce() : nullptr;
    return manager ? QFileInfo(manager->pageDataOfSubPage(subPage).value("fileName").toString()).suffix() : QString();
}
