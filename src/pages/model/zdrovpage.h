#pragma once

#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovexport.h"

#include <QPointer>
#include <QVariantMap>
#include <QVector>

#include <memory>

class IZFakeGaussianBlurSupport;
class ZDrovCentralArea;
class ZDrovMainWindow;
class ZDrovSubPage;
class ZDrovSubPages;
struct ZDrovWorkAreaRecoverItem;

/// A widget in a main window's page stack. The tabs show its sub pages: most pages have one, a document page has one
/// per document. A request to close it starts the close chain, at whose end the page deletes itself.
class ZDROV_EXPORT ZDrovPage : public ZDrovPluginWidget
{
    Q_OBJECT

public:
    /// Which of the sub pages that a request makes are activated; the others load when their tab is first chosen.
    enum ProxyStrategy : int { ActivateEach = 0, ActivateNone = 1, ActivateLast = 2 };
    Q_ENUM(ProxyStrategy)

    // Keys of command parameter maps.
    static constexpr char notify_cmd_soucre[] = "from";
    static constexpr char notify_cmd_expectedtabtype[] = "expectedtabtype";
    static constexpr char notify_cmd_action[] = "action";

    explicit ZDrovPage(QWidget *parent = nullptr);
    ~ZDrovPage() override;

    /// The page stack calls this once, before anything else.
    virtual void init(const QVariantMap &params);
    /// Called at every activation of a sub page, so that the content can be built at the first.
    virtual void load() {}

    virtual WidgetType type() const = 0;
    virtual QString getPageTitle() const = 0;
    virtual QString getPageIdentifier() const { return {}; }
    ZDrovCentralArea *centralArea() const;
    ZDrovSubPages *subPages() const;
    ZDrovSubPage *initialSubPage() const;
    virtual ZDrovSubPage *createSubPage(ZDrovSubPages *list);

    // Requests. The tab of a new sub page is placed by the strategy and the relative sub page.
    /// The base makes the one sub page of a simple page.
    virtual bool newDocument(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy,
                             ZDrovSubPage *relative, const QVariantMap &extra);
    virtual bool newOfficialDocument(const QList<QVariant> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                                     const QVariantMap &extra);
    virtual bool openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                           ZDrovSubPage *relative, const QVariantMap &extra, bool showFront);
    virtual bool openCloudFile(const QMap<QString, QString> &file, ProxyStrategy strategy, ZDrovSubPage *relative,
                               const QVariantMap &extra);
    virtual bool openPlexaTemp(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy,
                               ZDrovSubPage *relative, const QVariantMap &extra);
    virtual bool ExportPdfFile(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy,
                               ZDrovSubPage *relative, const QVariantMap &extra, bool showFront);
    virtual bool recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &items, ProxyStrategy strategy,
                              ZDrovSubPage *relative);
    virtual bool printFiles(const QStringList &) { return true; }
    virtual bool handleExtendedFunc(const QStringList &) { return true; }
    virtual void removeRecentFile(const QString &) {}
    virtual void notify(const QString &) {}
    virtual void notifyZalWebStartup(const QString &, WidgetType) {}
    /// Calls the page's slot of that name, for web pages.
    bool handleMsg(const QString &method, const QString &argument);

    // Activation and focus
    virtual void pageActivated(uint state, long otherWindow, bool flag);
    virtual void pageDeactivated(uint, long, bool) {}
    virtual bool isAcitiveAble() const { return true; }
    virtual void notifyFocusIn();
    /// The window of another process that the keys typed into this page belong to; 0 where the page takes them.
    virtual WId keyboardWindow() const { return 0; }
    /// Whether the page has no such window yet but one is on its way, as while a document's process starts.
    virtual bool awaitsKeyboardWindow() const { return false; }
    /// The document that the keys typed into this page are for: the page itself, or the document that it shows.
    virtual const QObject *keyboardDocument() const { return this; }
    virtual void notifyHostMove() {}
    virtual void notifyClientFocusNavigate(int) {}
    virtual void notifyClientAboutDrovCloseFocusNav() {}
    virtual void notifyClientCloseFocusNavigate() {}
    virtual void requestFullExpose() {}
    virtual void stopFullExpose() {}

    // Moving between windows
    /// Moves the page with all its sub pages to the tab position \a index of another window.
    virtual void moveTo(ZDrovMainWindow *target, int index);
    virtual bool isMoveAble() const { return true; }

    // State
    bool isLoading() const { return m_loading; }
    virtual void setLoading(bool loading);
    virtual bool IsEnableUnifiedLoadingUI() const { return false; }
    virtual void SetDirty(bool dirty) { m_dirty = dirty; }
    bool isFileTurboLoad() const { return m_fileTurboLoad; }
    void setFileTurboLoad(bool turbo) { m_fileTurboLoad = turbo; }
    virtual bool canDiscard() const { return false; }
    virtual void discardPage() {}
    virtual bool isDiscardPage() const { return false; }

    // For web pages
    virtual WId GetBrowserHwnd() const { return 0; }
    virtual int getType() const { return -1; }
    virtual void setType(int) {}
    virtual QString getOpenFile() const { return {}; }
    virtual void setIsInternalLink(bool) {}
    virtual bool isUseSystemBrowser(bool, const QString &) { return false; }
    virtual ZDrovPage *getOwnerPage() const { return nullptr; }
    virtual void setOwnerPage(ZDrovPage *) {}

    // Kinds of page
    static bool isPage(WidgetType type);
    static bool isDocumentPage(WidgetType type);
    static bool isCloudDocPage(WidgetType type);
    static bool isPageJSApiBrowserWidgetType(WidgetType type);
    /// Whether a main window holds at most one page of the type.
    static bool isSingletonPage(WidgetType type);
    /// Whether the type may be shown when the process serves one application only.
    static bool isMatchMode(WidgetType type);
    /// drovPluginWidgetEnd for an unknown name.
    static WidgetType appNameToPageType(const QString &name);
    static QString pageTypeToAppName(WidgetType type);
    static QString pageTypeToAppDefaultExt(WidgetType type);
    static bool hasAnyDocPageOnMainWin(const ZDrovMainWindow *window);

signals:
    void printFinshed(const QStringList &files, bool success);
    void handleExtendedFuncFinshed(const QStringList &arguments, bool success);
    void loadingChanged(bool loading);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    /// Ignore the event to answer later, through the ZDrovCloseHandler among the page's children.
    virtual void queryCloseEvent(QEvent *) {}
    virtual void doCloseEvent(QEvent *) { doClose(); }
    virtual void doClose();

    /// The place of the page's current sub page in the main window's list, or -1.
    int getCurrentCentralAreaSubPageIndex() const;
    bool isInSubPages(ZDrovSubPage *subPage) const;

    QPointer<ZDrovSubPages> m_subPages;
    bool m_dirty = false;

private:
    bool _shouldShowLoadingWidget() const;
    void restoreSubPage(const ZDrovWorkAreaRecoverItem &item);

    bool m_fileTurboLoad = false;
    bool m_loading = false;
    bool m_showLoadingWidget = false;
    std::unique_ptr<IZFakeGaussianBlurSupport> m_blurSupport;
};
