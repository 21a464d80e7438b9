#pragma once

#include <QObject>
#include <QVariantMap>

/// The shell's manager of the account login windows: it loads the account module, decides which login window a start
/// needs and shows it, and keeps the once-per-process state of the forced login. The cloud-service proxy owns the one
/// instance.
class ZLumoAccountSdkMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZLumoAccountSdkMgr(QObject *parent = nullptr);
    ~ZLumoAccountSdkMgr() override;

    // The forced login and its guide
    void showForceLoginModalWindow(const QString &source, bool guideRequest);
    /// 0 to 5.
    int getGuideLoginType(bool guideRequest);
    void loginRecordGuideLoginPreHide(const int &kind);
    void showForceLoginModalDlg();
    void showGuideLoginModalDlg();
    void showLastUserGuideLogin();
    /// \a beforeShow, which may be null, runs just before the guide shows.
    void showNewGuide(void (*beforeShow)());
    void addForceLoginShowToastTask();
    /// Raises closeForceLoginWindow(), for a forced login that a reading-mode document ends.
    void closeForceLoginFromReadModel();

    /// Loads the account module; true when it is loaded.
    bool loadAccountSdkLibrary();
    /// Loads the account module and attaches its SDK to the application, once; true when it is attached.
    static bool attachAccountSdk();
    bool isNeedShowGift();

    // Switches and settings of the login windows, most cached for the process
    static bool isForceLoginNewDevice();
    static bool isMeetCommonPreHideGuideLogin();
    static bool isForceLogin2019Enabled();
    static bool isNeedShowUpdateNewPage();
    static bool isLoginPreHideEnabled(const QString &source);
    /// A login window of an earlier attempt that still lives, or 0.
    static quintptr existingLoginWindow();

    // The account service's guide-login dialog; each does nothing, or answers empty, without it.
    static QVariantMap guideLoginDialogInfo();
    static int guideLoginDialogType(const QString &scene);
    static void notifyGuideLoginDialogShown();
    static void notifyGuideLoginDialogCancelled();

    // Process-wide state of the forced login
    static bool isCloudInitFinished();
    static void setCloudInitFinished(bool finished);
    static bool isLoginDone();
    static void setLoginDone(bool done);
    /// The marker that a shell of this user has finished or skipped the forced login.
    static bool hasLoginMarker();
    static void createLoginMarker();

signals:
    void sigForceLoginClose();
    void closeForceLoginWindow();
    void sigForceLoginWinClosed();

public slots:
    void onAppAboutToQuit();
    void onUninitLoginWin();
    void onDelayUninitLoginWin();
    void onLogin(QString source);
    void onGuideLoginPreHide();

private:
    bool m_loginWinInited = false;
    bool m_firstFlag = false;
    bool m_secondFlag = false;
    /// The guide-login type of a pending pre-hide record, kept until the service connects.
    int m_preHideKind = -1;
};
