#pragma once

#include "zdrovexport.h"

#include <QWidget>

/// The base of every widget that a page factory makes. Its static part knows which kinds of page exist and which
/// module serves each of them.
class ZDROV_EXPORT ZDrovPluginWidget : public QWidget
{
    Q_OBJECT

public:
    /// The numbers travel to document processes and the names appear in logs and statistics: change neither.
    enum WidgetType : int {
        invalidWidgetType = -1,
        pageStartPage = 0,
        pageCloudDocs = 1,
        pageNewDocs = 2,
        pageArdo = 3,
        pageCalq = 4,
        pageSlyd = 5,
        pageHelp = 6,
        widgetHelp = 7,
        pageUserCenter = 8,
        pageOfficeNav = 9,
        pageWhatsNew = 10,
        pageBrowser = 11,
        pageNewDocSearch = 12,
        pageOption = 13,
        pagePlexa = 15,
        pageArdoNote = 16,
        pageMarrel = 17,
        pageHelpDetail = 20,
        pageProcesson_Flow = 21,
        pageEduCourse = 22,
        pagePlexaArdo = 23,
        pagePlexaCalq = 24,
        pagePlexaSlyd = 25,
        pagePlexaPdf = 26,
        pageProcesson_Mind = 27,
        widgetProcesson_Flow = 28,
        widgetProcesson_Mind = 29,
        pageProcesson = 30,
        pageNewDocsPreload = 31,
        pageMytpl = 32,
        pageJSAPI = 33,
        pageTempleteShop = 34,
        pageWebApp = 35,
        pageChuangKit = 36,
        pagePlexaTemplate = 37,
        pageOfd = 38,
        pageProcessonlocal = 39,
        widgetProcessonlocal_Flow = 40,
        widgetProcessonlocal_Mind = 41,
        widgetChuangKit = 42,
        pageArdoForm = 43,
        widgetArdoForm = 44,
        pageBanber = 45,
        pageDyData = 46,
        widgetCloudFolderShare = 47,
        pageNimbraPreview = 48,
        pageInfoCenter = 49,
        pageCloudServices = 50,
        pageResume = 51,
        pageSyncFolder = 52,
        pagePlexaRerer = 53,
        pagePlexaResouce = 54,
        pageTemplate = 55,
        pageMeeting = 56,
        pageSmartForm = 57,
        pagePlexaLiteEditor = 59,
        pagePlexaThirdApp = 60,
        pageWebMiniApp = 61,
        pageBrowserCustomNav = 62,
        pagePlexaOfficial = 63,
        widgetAssistantTool = 64,
        pageBrowserNimbra = 65,
        pageNimbra = 66,
        widgetHelpDlg = 67,
        embedDrovPage = 68,
        widgetNewApp = 69,
        pagePlexaLibrary = 70,
        pageJsapiBrowser = 71,
        pageJsapiWebMiniApp = 72,
        pagePlexaAllTypes = 73,
        pageAppCooperation = 74,
        pageAppCooperation_Web2Api = 75,
        pageAppEmail = 76,
        pageFaceToFace = 77,
        pageAppTodo = 78,
        pageAppCalendar = 79,
        pageAdvertCooperation = 80,
        pageEmailFile = 81,
        pagePlexaCmdParser = 82,
        pageOmbrelDockPanel = 83,
        pageCoworkDockPanel = 84,
        pageAppMeeting = 85,
        pageGovAffairs = 86,
        pageCuravel = 87,
        pageTabBrowser = 88,
        pageCoworkTabBrowser = 89,
        pageAcademicAI = 90,
        pageMedicalTranslation = 91,
        pageMd = 92,
        pagePhotoScan = 93,
        pageEpubLoading = 94,
        pageAppEmailCompose = 95,
        drovPluginWidgetEnd = 96,
    };
    Q_ENUM(WidgetType)

    explicit ZDrovPluginWidget(QWidget *parent = nullptr);

    virtual void onSettingWidget() {}

    /// The enumerator's name, or an empty text.
    static QString convertWidgetType(WidgetType type);
    /// The enumerator of that name, or invalidWidgetType.
    static WidgetType convertWidgetType(const QString &name);
    static WidgetType appName2WidgetType(const QString &appName);
    static QString widgetType2AppName(WidgetType type);

    /// The module that serves a type; empty until the first loadLibrary() by type.
    static QString getLibraryName(WidgetType type);
    static void loadLibrary(WidgetType type);
    /// The first library given for a name serves it for good.
    static void loadLibrary(const QString &name, const QString &library);

    /// Loads the module and makes the widget; null when nothing serves that kind.
    static ZDrovPluginWidget *createInstance(WidgetType type, QWidget *parent);
    static ZDrovPluginWidget *createInstance(const QString &name, const QString &library, QWidget *parent);
    static bool isMethodExists(WidgetType type, const QString &method);

    /// Whether pages of the type need the embedded web engine.
    static bool isCefPluginPage(WidgetType type);
    static bool isNeedPerfLog(WidgetType type);
    static bool isNeedShowBlockLoadingDlg(WidgetType) { return true; }

private:
    static QMetaEnum getWidgetTypeEnumrator();
};
