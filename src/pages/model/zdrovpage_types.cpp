#include "zdrovpage.h"

#include "app/zdrovapplication.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup.h"
#include "zdrovsubpage.h"
#include "zdrovsubpages.h"
#include "zrt/product.h"

#include <algorithm>

namespace {

using W = ZDrovPluginWidget;

constexpr char EmbeddedPageName[] = "embedDrovPage";

bool isOneOf(W::WidgetType type, std::initializer_list<W::WidgetType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool showsDocument(const ZDrovSubPage *subPage)
{
    const ZDrovPage *page = subPage->page();
    if (!page)
        return false;
    const W::WidgetType type = subPage->pageType();
    if (type != W::pageBrowser)
        return ZDrovPage::isDocumentPage(type) || ZDrovPage::isCloudDocPage(type);
    const QString cloudFileId = page->property("File_ID").toString();
    return !cloudFileId.isEmpty() && cloudFileId != "-1";
}

} // namespace

bool ZDrovPage::isPage(WidgetType type)
{
    return type >= 0 && type < drovPluginWidgetEnd;
}

bool ZDrovPage::isDocumentPage(WidgetType type)
{
    return isOneOf(type, {pageArdo, pageCalq, pageSlyd, pageMarrel, pageOfd});
}

bool ZDrovPage::isCloudDocPage(WidgetType type)
{
    return isOneOf(type, {pageCloudDocs, pageBrowser, pageProcesson_Flow, pageProcesson_Mind, pageNimbraPreview});
}

bool ZDrovPage::isPageJSApiBrowserWidgetType(WidgetType type)
{
    return isOneOf(type, {pageJsapiBrowser, pageJsapiWebMiniApp});
}

bool ZDrovPage::isSingletonPage(WidgetType type)
{
    static const QList<WidgetType> singletons = {pageStartPage,      pageCloudDocs,
                                                 widgetHelp,         pageUserCenter,
                                                 pageWhatsNew,       pageNewDocSearch,
                                                 pageOption,         pagePlexa,
                                                 pagePlexaTemplate,  pageInfoCenter,
                                                 pageCloudServices,  pageSyncFolder,
                                                 pagePlexaResouce,   pageTemplate,
                                                 pageMeeting,        embedDrovPage,
                                                 pageAppCooperation, pageAppCooperation_Web2Api,
                                                 pageAppEmail,       pageAppTodo,
                                                 pageAppCalendar,    pageAdvertCooperation,
                                                 pageAppMeeting,     pageGovAffairs,
                                                 pageAcademicAI};
    return isDocumentPage(type) || singletons.contains(type);
}

bool ZDrovPage::isMatchMode(WidgetType type)
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (!startup->isIndependentMode() || type == pageProcessonlocal)
        return true;
    static const QHash<int, ZDrovStartup::IndependentAppType> applications = {
        {pageArdo, ZDrovStartup::IndependentAppType::Writer},
        {pageCalq, ZDrovStartup::IndependentAppType::Spreadsheet},
        {pageSlyd, ZDrovStartup::IndependentAppType::Presentation},
        {pageMarrel, ZDrovStartup::IndependentAppType::Pdf},
        {pageOfd, ZDrovStartup::IndependentAppType::Ofd},
    };
    return applications.value(type, ZDrovStartup::IndependentAppType::None) == startup->getIndependentAppType();
}

ZDrovPage::WidgetType ZDrovPage::appNameToPageType(const QString &name)
{
    for (const WidgetType type : {pageArdo, pageCalq, pageSlyd, pageOfd, pageMarrel}) {
        if (name == pageTypeToAppName(type))
            return type;
    }
    return name.startsWith(EmbeddedPageName) ? embedDrovPage : drovPluginWidgetEnd;
}

QString ZDrovPage::pageTypeToAppName(WidgetType type)
{
    switch (type) {
    case pageOfd:
        return QStringLiteral("ofd");
    case embedDrovPage:
        return EmbeddedPageName;
    default:
        return widgetType2AppName(type);
    }
}

QString ZDrovPage::pageTypeToAppDefaultExt(WidgetType type)
{
    switch (type) {
    case pageArdo:
        return QStringLiteral("doc");
    case pageCalq:
        return QStringLiteral("xls");
    case pageSlyd:
        return QStringLiteral("ppt");
    case pageMarrel:
    case pageOfd:
        return pageTypeToAppName(type);
    default:
        return {};
    }
}

bool ZDrovPage::hasAnyDocPageOnMainWin(const ZDrovMainWindow *window)
{
    if (!window || !window->centralArea())
        return false;
    for (const ZDrovPage *page : window->centralArea()->pages()) {
        if (!page || !page->subPages())
            continue;
        const auto subPages = page->subPages()->subPageList(ZDrovSubPages::ActivationOrder);
        if (std::any_of(subPages.begin(), subPages.end(), showsDocument))
            return true;
    }
    return false;
}
