#pragma once

#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovexport.h"
#include "zdrovmulticontrolbool.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantMap>

class ZDrovMainWindow;
class ZDrovMenu;
class ZDrovPage;
class ZDrovSubPages;
class ZDrovTab;
class ZDrovTabAssistant;
class ZDrovTabDelegate;
struct ZDrovWorkAreaRecoverItem;

/// What one tab shows: the start page, a web page or a document. It is no widget; that is its page, which may hold
/// several sub pages.
class ZDROV_EXPORT ZDrovSubPage : public QObject
{
    Q_OBJECT

public:
    using ControlType = ZDrovMultiControlBool::ControlType;

    /// How the tab was closed; the numbers are reported in statistics.
    enum ClosePageMode : int {
        NotClosing = -1,
        ClosedByButton = 1,
        ClosedByMiddleClick = 2,
        /// Also when the document process closed the document.
        ClosedByShortcut = 3,
        ClosedWithMainWindow = 4,
        ClosedByMenu = 5,
        ClosedByMenuRightTabs = 6,
        ClosedByMenuOtherTabs = 7,
        ClosedByMenuAllTabs = 8,
        ClosedByDoubleClick = 9,
        ClosedForStandaloneWindow = 10,
        ClosedManually = 11,
    };
    enum AutoSaveStatus : int { AutoSaveIdle = 0, AutoSaving = 1, AutoSaved = 2 };
    enum SubPageTabLocation : int { FlexibleTabArea = 0, FixedTabArea = 1 };

    explicit ZDrovSubPage(ZDrovSubPages *list);
    ~ZDrovSubPage() override;

    ZDrovPage *page() const;
    virtual ZDrovPluginWidget::WidgetType pageType() const;

    // The tab
    ZDrovTab *getTab() const;
    ZDrovTabAssistant *getTabAssistant() const;
    QString windowTitle() const { return m_windowTitle; }
    virtual void setWindowTitle(const QString &title);
    QString windowStateIcon() const { return m_windowStateIcon; }
    void refreshIcon();
    virtual SubPageTabLocation getTabLocation() const { return FlexibleTabArea; }
    virtual bool getAllowContextMenu() const { return true; }
    void attachContextMenuActions(ZDrovMenu *menu);
    virtual void notifyTabPanelEvent(const QString &) {}
    bool isRelativeTabLocked() const { return m_relativeTabLocked; }
    void setRelativeTabLocked(bool locked) { m_relativeTabLocked = locked; }

    // Visibility: the tab shows while no party has hidden it
    bool isVisible() const { return m_visibility.isTrue(); }
    bool isVisible(ControlType type) const { return m_visibility.isTrue(type); }
    void setVisible(bool visible) { setVisible(ZDrovMultiControlBool::DefaultControl, visible); }
    void setVisible(ControlType type, bool visible);

    // Activation
    /// Whether the sub page may become the current one now.
    virtual bool needActive();
    virtual bool needRecoverActive() { return false; }
    virtual bool activate(const QString &param = QString(), bool force = true);
    void emitActivated(bool withBefore);
    /// Whether it has ever been activated.
    bool isOpened() const { return m_opened; }
    virtual bool isOpenPreviewLoading() const { return false; }
    bool canOpenPreviewActivate() const { return m_openPreviewCanActivate || !isOpenPreviewLoading(); }
    void enableOpenPreviewCanActivate(bool enable) { m_openPreviewCanActivate = enable; }

    // Closing
    /// Starts the close chain. The sub page is still there when this returns.
    virtual bool close();
    bool isClosable() const { return m_closable; }
    void setClosable(bool closable) { m_closable = closable; }
    /// When false, a close only switches the window to its first page.
    bool canRemove() const { return m_canRemove; }
    void setCanRemove(bool canRemove) { m_canRemove = canRemove; }
    /// The next close does not ask to save changes.
    void setForceClose(bool force) { m_forceClose = force; }
    ClosePageMode getCloseMode() const { return m_closeMode; }
    void setCloseMode(ClosePageMode mode) { m_closeMode = mode; }

    // Moving between windows
    /// Moves the sub page, or its whole page, to the tab position \a index of another window.
    void moveTo(ZDrovMainWindow *target, int index);
    virtual bool isMoveAble() const { return true; }
    virtual bool isSupportStandaloneWindow() const { return false; }
    void setDragNewMainWindow(bool dragging) { m_dragNewMainWindow = dragging; }
    bool isIndividualWindowTransferring() const { return m_individualWindowTransferring; }
    void setIndividualWindowTransferring(bool transferring) { m_individualWindowTransferring = transferring; }

    // Work areas, snapshots and links
    virtual bool isSupportSnapshot() const { return false; }
    virtual bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item);
    QString getWorkAreaItemId() const { return m_workAreaItemId; }
    void setWorkAreaItemId(const QString &id) { m_workAreaItemId = id; }
    QString getRelativeWorkAreaId() const { return m_relativeWorkAreaId; }
    void setRelativeWorkAreaId(const QString &id) { m_relativeWorkAreaId = id; }
    virtual bool getPageFastLinkInfo(QVariantMap &info);

    // The document
    bool isNewCreate() const { return m_isNewCreate; }
    void setIsNewCreate(bool isNew) { m_isNewCreate = isNew; }
    QDateTime getStartTime() const { return m_startTime; }
    AutoSaveStatus autoSaveStatus() const { return m_autoSaveStatus; }
    void setAutoSaveStatus(AutoSaveStatus status);
    /// Passes a script-page request to the document process of this page type.
    void drovJsapiPage(int command, int id, WId windowId);

    bool event(QEvent *event) override;

    // Defined in one source file, so that the shell and the programs linked to it share one flag.
    static bool s_bFirstFileOpenFinished;

signals:
    void beforeActivated();
    void activated();
    void subPageActived();
    void visibleChanged(bool visible);
    void windowTitleChanged(const QString &title);
    void tabCheckChanged(bool checked);
    void tabHoverChanged(bool hovered);
    void autoSaveStatusChanged(int oldStatus, int newStatus);

protected:
    virtual void closeEvent(QCloseEvent *event);
    /// Ignore the event to answer later, through the ZDrovCloseHandler among the sub page's children.
    virtual void queryCloseEvent(QEvent *) {}
    virtual void doCloseEvent(QEvent *) { doClose(); }
    virtual void doClose();
    void sendClosedInfoCollect();

    void setSubPages(ZDrovSubPages *list);
    virtual void onParentSubPagesChanged(ZDrovSubPages * /*oldList*/, ZDrovSubPages * /*newList*/) {}
    /// A sub page that can leave its page moves itself here.
    virtual void doMoveTo(ZDrovMainWindow * /*target*/, int /*index*/) {}

    virtual ZDrovTabDelegate *createTabDelegate(QWidget *parent);
    virtual void doAttachContextMenuActions(ZDrovMenu *menu);

    QPointer<ZDrovSubPages> m_ownerList;
    QString m_windowTitle;
    QString m_windowStateIcon;
    ZDrovMultiControlBool m_visibility;
    bool m_opened = false;
    bool m_forceClose = false;
    bool m_dragNewMainWindow = false;
    bool m_openPreviewCanActivate = false;

private slots:
    void onCloseHandlerFinished(bool aborted);

private:
    friend class ZDrovStandaloneWindowHeaderbar;
    friend class ZDrovTab;
    void setTab(ZDrovTab *tab);
    bool movesWithoutPage(ZDrovMainWindow *source, ZDrovMainWindow *target) const;
    void leaveLists();

    bool m_isNewCreate = false;
    bool m_closable = true;
    bool m_canRemove = true;
    bool m_relativeTabLocked = false;
    bool m_individualWindowTransferring = false;
    ClosePageMode m_closeMode = NotClosing;
    AutoSaveStatus m_autoSaveStatus = AutoSaveIdle;
    // Only measures how long the page is open: UTC spares the local time's conversions.
    QDateTime m_startTime = QDateTime::currentDateTimeUtc();
    QPointer<ZDrovTabAssistant> m_tabAssistant;
    QString m_workAreaItemId;
    QString m_relativeWorkAreaId;
};
