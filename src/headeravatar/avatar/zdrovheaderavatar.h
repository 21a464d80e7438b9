#pragma once

#include "dozovov/core/izaccessiblepress.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "tabs/tab/zdrovmorphsupport.h"

#include <QGradient>
#include <QPixmap>
#include <QTimer>

#include <memory>

class QPaintEvent;
class ZDrovHeaderAvatarConfig;
class ZDrovPage;
class ZDrovStyleOptionDrovHeaderAvatar;
class ZLiteButton;
class ZTabFocusChain;
struct ZLumoIpcLoginCache;

class ZThreadTaskCanceller;

/// The account entry at the right end of every main window's header bar: the user's picture while someone is signed
/// in, otherwise the default picture with a login text, or a login button that the login-entrance configuration asks
/// for. It follows the account SDK and draws itself through the shell style.
class ZDrovHeaderAvatar : public ZDrovCollapsableWidget<QWidget>, public ZDrovMorphSupport, public IZAccessiblePress
{
    Q_OBJECT
    Q_PROPERTY(bool login READ isLogin)

public:
    enum SubControl { PictureControl = 1, TextControl = 2 };

    explicit ZDrovHeaderAvatar(QWidget *parent = nullptr);
    ~ZDrovHeaderAvatar() override;

    bool isLogin() const;
    bool isTextVisible() const;
    bool isUserNameVisible() const;
    void setTextVisible(bool visible);
    void setUserNameVisible(bool visible);
    void setLoginUserName(const QString &name);

    QSize sizeHint() const override;
    QSize sizeHint(bool withText) const;

    /// The morph that follows the main window from the start page to another page and back.
    static QString pageChangeAnimProperty();

    /// The text of a guest that the login-entrance configuration gives, or "login now".
    QString getConfigButtonText() const;
    /// The configured login page; empty without one.
    QString getConfigUrl() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // IZDrovCollapsable
    int expandableWidth() const override;
    int collapsableWidth() const override;
    QList<int> subControls() const override;
    QSize subControlSizeHint(int id) const override;

    // IZAccessiblePress
    void accessiblePress() override;

public slots:
    void onLoginStatusChanged();
    void onUserInfoChanged();
    void onLoadFinished(const ZLumoIpcLoginCache &record);
    void onSkinChanged();
    void onBadgeVisibilityChanged(bool visible);
    void on_centralArea_pageChanged(ZDrovPage *page);

    void onHeadAvatarClicked(const QString &source);
    void onShowDailyTask();
    void onUnreadMessageInfoChanged();
    void onUnloginedButtonClick();

signals:
    void clicked(const QString &source);
    void clicked(const QPoint &pos, const QString &source);
    void sigHideLoginMenu();
    void userNameVisible(bool visible);
    void showGuestNotice(bool show, bool hideFlag, bool showFlag);
    void enterHeaderavatarShowAccountPanel();

protected slots:
    void onDelayShow();
    void onVesquoDataArrived(qint64 projectId, qint64 moduleId);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void initStyleOption(ZDrovStyleOptionDrovHeaderAvatar *option) const;

    int doExpand() override;
    int doCollapse() override;

    void updateForMorphing(const QStringList &names) override;
    void morphStartEvent(const QString &, bool) override {}
    void morphEndEvent(const QString &, bool) override {}

private:
    void _updateWhenLoginStateChanged();
    void _preLoadLoginCache();
    void initUnloginedButton();
    void initDelayShowTimer();
    void ensureAvatarConfig();
    void updateConfig();
    void postConfigShowEvent();
    bool isUnloginRectangleButtonStyleVisible() const;
    void onAccountPanelShown();
    void onAccountPanelHidden();
    QString guestToolTip() const;
    void updateAccessibleName();

    void delayShowAccountPanel();
    void delayShowGuideNotice();
    void emitShowAccountPanel();
    void openLoginConfigUrl(const QString &url);
    void sendUnLoginBtnClickInfo();
    bool isNeedShowUnreadMsgGuide() const;
    void showUnreadMsgGuideTips();
    int getDelayShowInterval(qint64 projectId, qint64 moduleId) const;
    bool isHeaderAvatarLoggedIn() const;
    void takeBackKeyboardAfterLogin();
    void activateByKeys();
    void letPressGo();
    void requestHeaderAvatarLogin();

    QPixmap m_avatar;
    bool m_hoverOnPicture = false;
    bool m_entered = false;
    bool m_loggedIn = false;
    bool m_pressed = false;
    // Whether the pointer that pressed is over the avatar still, where a release clicks.
    bool m_pressedOver = false;
    // A press let go of before its release, whose release is then no click.
    bool m_pressLetGo = false;
    QString m_text;
    QString m_confirmId;
    bool m_userNameVisible = true;
    bool m_firstShowPending = true;
    std::shared_ptr<ZThreadTaskCanceller> m_preloadTask;
    bool m_atStartPage = true;
    int m_lastPageType = -1;
    bool m_gradientCircleShown = false;
    bool m_hasUnreadMessage = false;
    QGradient m_circleGradient;
    QTimer m_delayTimer;
    bool m_textVisible = true;
    bool m_companyMarkAllowed = true;
    ZLiteButton *m_loginButton = nullptr;
    ZDrovHeaderAvatarConfig *m_entranceConfig = nullptr;
    ZTabFocusChain *m_focusChain = nullptr;
    bool m_badgeVisible = false;
    /// The account panel shows, wherever it is anchored: the tool tip would lie over it.
    bool m_accountPanelShown = false;
    /// A guest asked to sign in from the keyboard.
    bool m_keyboardLogin = false;

    /// True until the first avatar of the process has posted the login-cache preload.
    static bool s_bNeedCache;
};
