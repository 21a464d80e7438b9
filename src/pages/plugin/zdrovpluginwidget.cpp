#include "zdrovpluginwidget.h"

#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/plugin/zlibraries.h"
#include "plugins/panels/zembeddrovpageproxy.h"
#include "zdrovpluginwidgetfactory.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QHash>
#include <QMetaEnum>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using W = ZDrovPluginWidget;

struct PageModule
{
    const char *module;
    const char *library;
    std::vector<W::WidgetType> types;
};

// The shell registers the document pages and its own web pages itself, so they have no row. The start page's and the
// embedded page's rows are there when their switches were on as the table was filled.
std::vector<PageModule> pageModules(bool startPage, bool embedPage)
{
    std::vector<PageModule> modules = {
        {"zclouddocs", "zclouddocs", {W::pageCloudDocs, W::pageNimbraPreview}},
        {"zmarkdown", "zmarkdown", {W::pageMd}},
        {"znewdocs",
         "znewdocs",
         {W::pageNewDocs, W::pagePlexaArdo, W::pagePlexaCalq, W::pagePlexaSlyd, W::pageNewDocsPreload, W::pageMytpl,
          W::widgetCloudFolderShare, W::pagePlexaOfficial, W::pagePlexaAllTypes}},
        {"znewdocs", "zstartznewdocspage", {W::pageNewDocSearch}},
        {"zdrovbrowser", "zdrovbrowser", {W::pageOfficeNav, W::pageBrowser, W::pageBrowserCustomNav}},
        {"zhelp", "zhelp", {W::widgetHelp, W::pageHelpDetail, W::widgetHelpDlg}},
        {"zusercenter", "zusercenter", {W::pageUserCenter, W::pageCloudServices, W::pageSyncFolder}},
        {"zwhatsnew", "zwhatsnew", {W::pageWhatsNew}},
        {"zoptioncenter", "zoptioncenter", {W::pageOption}},
        {"zacademictoolbox", "zacademictoolbox", {W::pageAcademicAI}},
        {"ztemplatepage", "ztemplatepage", {W::pageTemplate}},
        {"zardonote", "zardonote", {W::pageArdoNote}},
        {"zdrovprocesson", "zdrovprocesson", {W::pageProcesson_Flow, W::pageProcesson_Mind, W::pageProcesson}},
        {"zdroveducourse", "zdroveducourse", {W::pageEduCourse}},
        {"zjsapipage", "zjsapipage", {W::pageJSAPI}},
        {"zdrovwebapp", "zdrovwebapp", {W::pageWebApp}},
        {"zdrovchuangkit", "zdrovchuangkit", {W::pageChuangKit, W::widgetChuangKit}},
        {"zdrovform", "zdrovform", {W::pageArdoForm, W::widgetArdoForm}},
        {"zdrovbanber", "zdrovbanber", {W::pageBanber}},
        {"zdrovdydata", "zdrovdydata", {W::pageDyData}},
        {"zdrovresume", "zdrovresume", {W::pageResume, W::pagePlexaRerer, W::pagePlexaResouce, W::pagePlexaLiteEditor}},
        {"zonlinemeeting", "zonlinemeeting", {W::pageMeeting}},
        {"zdrovtempleteshop", "zdrovtempleteshop", {W::pageTempleteShop}},
        {"zdrovprocessonlocal",
         "zdrovprocessonlocal",
         {W::pageProcessonlocal, W::widgetProcessonlocal_Flow, W::widgetProcessonlocal_Mind}},
        {"zdrovthirdapp", "zdrovthirdapp", {W::pagePlexaThirdApp}},
        {"zardonewapp", "zardonewapp", {W::widgetNewApp}},
        {"zappconnectivity",
         "zappconnectivity",
         {W::pageAppCooperation, W::pageAppCooperation_Web2Api, W::pageAppEmail, W::pageAppCalendar,
          W::pageAdvertCooperation, W::pageEmailFile, W::pageAppMeeting, W::pageAppEmailCompose}},
        {"zfacetoface", "zfacetoface", {W::pageFaceToFace}},
        {"zplexapage", "zplexapage", {W::pagePlexa, W::pagePlexaTemplate, W::pagePlexaLibrary}},
        {"zplexacorelite", "zplexacorelite", {W::pagePlexaCmdParser}},
        {"zdrovgovaffairs", "zdrovgovaffairs", {W::pageGovAffairs}},
        {"zmedicalassistant", "zmedicalassistant", {W::pageMedicalTranslation}},
        {"zcuravel", "zcuravel", {W::pageCuravel}},
    };
    if (startPage)
        modules.push_back({"zstartpage", "zstartpage", {W::pageStartPage}});
    if (embedPage)
        modules.push_back({"zembeddrovpage", "zembeddrovpage", {W::embedDrovPage}});
    return modules;
}

// The table of the types' libraries counts as filled from the first load by type, which reads the two switches once;
// each type's library is then looked for on disk when it is first asked for, since a start asks for one of them.
struct TypeLibraries
{
    bool filled = false;
    bool startPage = false;
    bool embedPage = false;
    QHash<int, QString> known;
};

TypeLibraries &typeLibraries()
{
    static TypeLibraries libraries;
    return libraries;
}

void fillTypeLibraries()
{
    TypeLibraries &libraries = typeLibraries();
    if (std::exchange(libraries.filled, true))
        return;
    libraries.startPage = zrt::zcmc::enable("DrovStartPage");
    libraries.embedPage = ZEmbedDrovPageProxy::isEmbedPageEnabled();
}

QString typeLibrary(W::WidgetType type)
{
    TypeLibraries &libraries = typeLibraries();
    if (!libraries.filled)
        return {};
    if (const auto known = libraries.known.constFind(type); known != libraries.known.constEnd())
        return *known;
    QString library;
    for (const PageModule &row : pageModules(libraries.startPage, libraries.embedPage)) {
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end()) {
            library = zrt::dirs::getLibRelativePath(row.module, row.library);
            break;
        }
    }
    libraries.known.insert(type, library);
    return library;
}

QList<W::WidgetType> webEngineTypes()
{
    QList<W::WidgetType> types = {
        W::pageCloudDocs,      W::pageNewDocs,    W::pageUserCenter,    W::pageOfficeNav,
        W::pageBrowser,        W::pageOption,     W::pagePlexa,         W::pageProcesson_Flow,
        W::pageProcesson_Mind, W::pageChuangKit,  W::pagePlexaTemplate, W::pageArdoForm,
        W::pageBanber,         W::pageDyData,     W::pageNimbraPreview, W::pageInfoCenter,
        W::pageResume,         W::pagePlexaRerer, W::pagePlexaResouce,  W::pagePlexaLiteEditor,
        W::pagePlexaLibrary,   W::pageGovAffairs, W::pageCuravel,       W::pageMd};
    for (const W::WidgetType optional : {W::pageTemplate, W::pageBrowserCustomNav}) {
        if (zrt::zcmc::boolValue("PageUseCef", W::convertWidgetType(optional)))
            types.append(optional);
    }
    return types;
}

} // namespace

ZDrovPluginWidget::ZDrovPluginWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
}

QMetaEnum ZDrovPluginWidget::getWidgetTypeEnumrator()
{
    static const QMetaEnum enumerator = QMetaEnum::fromType<WidgetType>();
    return enumerator;
}

QString ZDrovPluginWidget::convertWidgetType(WidgetType type)
{
    return QString::fromLatin1(getWidgetTypeEnumrator().valueToKey(type));
}

ZDrovPluginWidget::WidgetType ZDrovPluginWidget::convertWidgetType(const QString &name)
{
    return WidgetType(getWidgetTypeEnumrator().keyToValue(name.toLatin1().constData()));
}

ZDrovPluginWidget::WidgetType ZDrovPluginWidget::appName2WidgetType(const QString &appName)
{
    for (const WidgetType type : {pageCalq, pageArdo, pageSlyd, pageMarrel}) {
        if (appName.compare(widgetType2AppName(type), Qt::CaseInsensitive) == 0)
            return type;
    }
    return invalidWidgetType;
}

QString ZDrovPluginWidget::widgetType2AppName(WidgetType type)
{
    switch (type) {
    case pageArdo:
        return QStringLiteral("ardo");
    case pageCalq:
        return QStringLiteral("calq");
    case pageSlyd:
        return QStringLiteral("slyd");
    case pageMarrel:
        return zrt::componentTypeName(zrt::ComponentPdf);
    default:
        return {};
    }
}

QString ZDrovPluginWidget::getLibraryName(WidgetType type)
{
    return typeLibrary(type);
}

void ZDrovPluginWidget::loadLibrary(WidgetType type)
{
    constexpr char Tag[] = "ZDrovPluginWidget::loadLibrary";
    ZPerfScope perf(Tag);
    ZTraceSpanScope span("drov.ZDrovPluginWidget.loadLibrary2");

    fillTypeLibraries();
    const QString library = getLibraryName(type);
    if (library.isEmpty())
        return;

    std::optional<ZDrovScopeStubPerfUtil> stub;
    if (isNeedPerfLog(type))
        stub.emplace("Drovane" + convertWidgetType(type), Tag, true);
    ZTraceSpanScope loadSpan("drov.ZDrovPluginWidget.loadLibrary");
    ZLibraries::getInstance()->load(library);
}

void ZDrovPluginWidget::loadLibrary(const QString &name, const QString &library)
{
    ZPerfScope perf("ZDrovPluginWidget::loadLibrary");
    static QHash<QString, QString> nameLibraries;
    if (!name.isEmpty() && !library.isEmpty() && !nameLibraries.contains(name))
        nameLibraries.insert(name, zrt::dirs::getLibRelativePath(library, library));
    if (nameLibraries.contains(name))
        ZLibraries::getInstance()->load(nameLibraries.value(name));
}

ZDrovPluginWidget *ZDrovPluginWidget::createInstance(WidgetType type, QWidget *parent)
{
    ZPerfScope perf("ZDrovPluginWidget::createInstance");
    ZTraceSpanScope span("drov.ZDrovPluginWidget.createInstance1");
    loadLibrary(type);
    return ZDrovPluginWidgetFactory::createPluginWidget(type, parent);
}

ZDrovPluginWidget *ZDrovPluginWidget::createInstance(const QString &name, const QString &library, QWidget *parent)
{
    ZPerfScope perf("ZDrovPluginWidget::createInstance");
    ZTraceSpanScope span("drov.ZDrovPluginWidget.createInstance2");
    loadLibrary(name, library);
    return ZDrovPluginWidgetFactory::createPluginWidget(name, parent);
}

bool ZDrovPluginWidget::isMethodExists(WidgetType type, const QString &method)
{
    ZPerfScope perf("ZDrovPluginWidget::isMethodExists");
    loadLibrary(type);
    return ZDrovPluginWidgetFactory::isMethodExists(type, method);
}

bool ZDrovPluginWidget::isCefPluginPage(WidgetType type)
{
    static const QList<WidgetType> types = webEngineTypes();
    return types.contains(type);
}

bool ZDrovPluginWidget::isNeedPerfLog(WidgetType type)
{
    return ZDrovPerfUtil::isEnablePerf() && (type == pageStartPage || type == widgetHelpDlg);
}
