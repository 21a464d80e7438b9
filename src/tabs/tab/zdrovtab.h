#pragma once

#include "dozovov/app/zdevicedependent.h"
#include "dozovov/core/izaccessibledescription.h"
#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/input/izpopuptouchhandler.h"
#include "zdrovcompressmorphsupport.h"
#include "zdrovexport.h"

#include <QIcon>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QMenu;
class ZDrovMainWindow;
class ZDrovStyleTab;
class ZDrovSubPage;
class ZDrovTabAssistant;
class ZDrovTabDelegate;
class ZDrovTabGestureFilter;
class ZDrovTabMenu;
class ZDrovTaskbarTabWin;
class ZOpacityMorphHelp;

/// One tab of a main window's tab bar. It shows what one sub page holds, in the look that the sub page's delegate gives
/// it. Mouse events that are not its own business reach its parent, which reorders and drags tabs.
class ZDROV_EXPORT ZDrovTab : public QWidget,
                              public ZDrovCompressMorphSupport,
                              public IZPopupTouchHandler,
                              public ZDeviceDependent,
                              public IZAccessiblePress,
                              public IZAccessibleDescription
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString titleText READ titleText)
    Q_PROPERTY(bool checked READ isChecked)
    Q_PROPERTY(bool locked READ isLock)
    Q_PROPERTY(bool subPageDirty READ isSubPageDirty)
    Q_PROPERTY(bool newCreate READ isNewCreate)

public:
    explicit ZDrovTab(QWidget *parent = nullptr);
    ~ZDrovTab() override;

    // The sub page
    /// Null detaches the tab, which keeps its look until the next sub page comes.
    void reAttachSubPage(ZDrovSubPage *subPage);
    ZDrovSubPage *subPage() const;
    ZDrovTabAssistant *tabAssisant() const { return m_assistant.get(); }
    ZDrovTabAssistant *createAssisant();
    ZDrovTabDelegate *getDelegate() const;
    void setDelegate(ZDrovTabDelegate *delegate);
    bool isAllowReAttachSubwindow() const { return m_allowReAttachSubwindow; }
    void setAllowReAttachSubwindow(bool allow) { m_allowReAttachSubwindow = allow; }
    ZDrovTaskbarTabWin *getTaskBarProxyTabWin() const { return m_taskBarProxyTabWin; }
    void setTaskBarProxyTabWin(ZDrovTaskbarTabWin *window) { m_taskBarProxyTabWin = window; }

    // State
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    bool isLock() const { return m_locked; }
    void setLock(bool locked);
    bool isIconOnly() const { return m_iconOnly; }
    /// Whether anything changed.
    bool setIconOnly(bool iconOnly);
    bool isNewCreate() const { return m_newCreate; }
    bool isSubPageDirty() const;
    void setDocViewType(int type);
    bool IsDocViewInOfficial() const;
    bool IsDocViewInOfficialTemplateView() const;
    bool IsDocViewInOfficialVersionTemplateView() const;
    bool IsDocViewInAIOfficialTemplateView() const;

    // Text and icon
    /// The sub page's title; for a document often its whole path.
    QString text() const { return m_text; }
    void setText(const QString &text);
    /// What the tab shows of it.
    QString titleText() const { return m_titleText; }
    /// The tab's name in lists of tabs.
    QString displayText() const;
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    bool isIconInRunningState() const;
    bool needUpdateIcon() const { return m_needUpdateIcon; }
    /// Title and close button are hidden while the tab comes in, goes or is dragged.
    void hideContent();
    void showContent();
    bool needShowText() const { return m_contentShown; }

    // Activation and closing
    Q_INVOKABLE void activate();
    bool canActivate() const;
    bool needActive() const;
    bool fromOtherTabActive(const QMouseEvent *) const { return false; }
    /// Asks the sub page to close. The tab may be gone when this returns.
    Q_INVOKABLE void tryClose();
    void wannaHideForClose();
    /// Stops the loading of a document that is shown as a preview meanwhile.
    void openPreviewBreakIO(ZDrovSubPage *subPage);

    // The close button
    QAbstractButton *closeBtn() const;
    bool canClose() const;
    void setCloseEnable(bool enable) const;
    void updateCloseButtonVisibility();

    // Size and painting
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void paintOn(QPainter *painter, bool withFrame);
    /// The outline, in the coordinates of \a relativeTo or else in the tab's own.
    QPainterPath boundingPainterPath(const QWidget *relativeTo = nullptr) const;
    void setDrawEnable(bool enable);
    void setForceDrawBackground() { m_forceDrawBackground = true; }
    void setLayerZeroThicknessOnActiveHint(bool hint) { m_layerZeroThicknessOnActiveHint = hint; }
    bool isLayerZeroThicknessOnActive() const;
    void resetDeviceDependentResources() override;
    static QString tabShowAnimationProperty();

    // Pointer and dragging
    bool isHoverState() const { return underMouse(); }
    void updateMouseHoverState();
    bool isDragging() const { return m_dragging; }
    void setDraggingState(bool dragging);
    /// Runs a drag of the tab. If nobody takes it, the window moves or, without \a moveWindow, the tab is torn off.
    bool dragAndDropTab(QMouseEvent *event, bool moveWindow);
    PopupTouchResult handleTouchForPopup(const PopupTouchInfo &info) override;
    /// A screen reader's press: what a click does, without the drag that it may begin.
    void accessiblePress() override;

    // The context menu
    bool isAllowContextMenu() const { return m_allowContextMenu; }
    void setAllowContextMenu(bool allow) { m_allowContextMenu = allow; }
    /// Returns when the menu has closed. A null position stands for the pointer's.
    Q_INVOKABLE void popupMenu(const QString &from = QString(), const QPoint &globalPos = QPoint());

    // Status tips
    void showTip(const QVariant &data, bool withData, bool rename);
    void nondelayShowStatusTip();
    Q_INVOKABLE void hideTips();
    void hideStatusTip() { hideTips(); }
    bool statusTipShowing() const { return m_statusTipShowing; }
    /// What the tab's status pane tells of it, for a screen reader: where its document is kept, in the cloud with its
    /// upload, or else on the disk with when it was last changed there, or that it is not saved; a diagram's name and
    /// source; a web app's commands; empty for a tab whose pane tells nothing.
    QString statusDescription() const;
    QString accessibleDescriptionNow() const override { return statusDescription(); }

public slots:
    void onTabDragBegin(const QWidget *tab);
    void onTabMoveFinished(const QWidget *tab);
    void onLoginStatusChanged();
    void onPrivilegeInfoChanged();

signals:
    void tabClicked();
    /// The tab was asked to close and has no sub page.
    void tabWannaClose();
    void tabLockChanged(bool locked);
    void tabHoverChanged(bool hovered);
    /// On every setChecked(), also without a change.
    void tabCheckChanged(bool checked);
    void tabVisibleChanged(bool visible);
    void tabWannaHideForClose();
    void tabBeforeActive();
    void tabTitleChanged();
    void tabIconChanged();
    void tabAttachToExistSubpage();
    void inkDrawStateChange();
    void tabTryToJumpToLastActiveSubPage();
    void tabTryClose();
    void docViewTypeChanged();
    // These four are the tab bars' to emit.
    void tabRemoveAnimationFinished();
    void tabAddAnimationFinished();
    void tabMoveAnimationFinished(const QRect &geometry);
    void tabFirstPaintFinished();
    void tabAnimationValueChanged();
    void tabTipActive(bool active);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void updateForMorphing(const QStringList &names) override;
    void morphStartEvent(const QString &name, bool forward) override;
    void morphEndEvent(const QString &name, bool forward) override;

    virtual void initStyleOption(ZDrovStyleTab *option) const;
    bool hitButton(const QPoint &pos) const;
    void setExtendMargins(const QMargins &margins);

private slots:
    void onCloseBtnClicked();
    void on_subPage_windowTitleChanged(const QString &title);
    void on_subPage_visibleChanged(bool visible);
    void onSubPageAutoSaveStatusChanged(int oldStatus, int newStatus);
    void onDelegateStateIconChanged();
    void onDelegateIconChanged();
    void onDelegateUpdated();
    void onDelegateShowTip(const QVariant &data);
    void onPopupNewToCloudTipe(qint64 id);
    void onTryToJumpToLastActiveSubPage();
    void onNotifyIdMsoIsDisable(const QString &idMso);

private:
    // Model
    int pageType() const;
    void connectSubPage(ZDrovSubPage *subPage);
    void adoptLookOf(ZDrovSubPage *subPage);
    QIcon iconFor(const QString &fileName) const;
    void _setIcon(bool withStateIcon);
    void clearStateIcon();
    bool needUpdateTabIcon() const;
    bool showsDirtyMark() const;
    /// Whether the tab's classic strip holds another tab; empty where it is in no such strip.
    std::optional<bool> hasTabLeft(ZDrovMainWindow *window);

    // Geometry and painting
    void initMargins();
    int animatedMinimumWidth(int width, double show) const;
    bool processActivatingAnimation(int minimumWidth, int startWidth, QSize &size) const;
    void initCloseButtonOption(ZDrovStyleTab *option) const;
    void initBackgroundOption(ZDrovStyleTab *option) const;
    void updateCloseButtonGeomtry();
    QRect visualCloseButtonRect() const;
    bool crowdsCloseButton(const QPoint &iconPos) const;
    bool isCloseBtnNeedVisible() const;
    bool isInStateIconArea(const QPoint &pos) const;

    // Input
    bool isInTouchMode() const;
    bool isHeldBackByOpenPreview() const;
    bool isInPressArea(const QPoint &pos) const;
    void applyHover(bool hit);
    bool askPreviewToOpen();
    bool pressForward(QMouseEvent *event);
    bool handleLeftPress(QMouseEvent *event, ZDrovMainWindow *window, bool wasCurrentStartTab);
    void announceInkDrawState(ZDrovMainWindow *window);
    void startWindowDrag();
    bool showsCloudError() const;
    void showStatusTip(bool withData, bool rename);
    void setStatusTipFromKeys(bool fromKeys);
    /// \a atOnce for the tip that the keys brought, which goes also from under the pointer.
    void hideTips(bool atOnce);
    bool canPopupMenu() const;
    void disableMenuActionByIdMso(QMenu *menu);

    QString m_text;
    QString m_titleText;
    QIcon m_icon;
    QIcon m_stateIcon;
    QPointer<QAbstractButton> m_closeBtn;
    /// A plain widget, because its events still come when its subclass has been destroyed.
    QPointer<QWidget> m_mainWindow;
    QPointer<ZDrovTabMenu> m_tabMenu;
    QPointer<ZDrovTabDelegate> m_delegate;
    std::unique_ptr<ZDrovTabAssistant> m_assistant;
    std::shared_ptr<ZDrovTabGestureFilter> m_gestureFilter;
    ZOpacityMorphHelp *m_opacityHelper = nullptr;
    ZDrovTaskbarTabWin *m_taskBarProxyTabWin = nullptr;
    /// The part of the widget that lies around the visible tab.
    QMargins m_extendMargins;
    /// Where a left press armed the dragging of the window; null when it did not.
    QPoint m_pressPos;
    int m_docViewType = 0;
    int m_widthAtCheck = 0;
    /// Where the last animation of the minimum width ended.
    mutable int m_shownMinimumWidth = 0;
    bool m_checked = false;
    bool m_locked = false;
    bool m_contentShown = true;
    bool m_menuShowing = false;
    bool m_allowContextMenu = true;
    bool m_allowReAttachSubwindow = false;
    bool m_layerZeroThicknessOnActiveHint = false;
    bool m_iconOnly = false;
    bool m_drawEnable = true;
    bool m_newCreate = false;
    bool m_hoverHit = false;
    bool m_forceDrawBackground = false;
    bool m_needUpdateIcon = false;
    bool m_dragging = false;
    bool m_statusTipShowing = false;
    // The status tip was asked for by the keys reaching the tab, and goes when they leave it.
    bool m_statusTipFromKeys = false;
    bool m_hideForClose = false;
};
