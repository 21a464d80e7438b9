#pragma once

#include <QApplication>

#include <memory>

class IZAppIdleSvr;
class ZCloudSvrProxy;
class ZDcInfoC;
class ZDomainMgr;
class ZLibraries;
class ZPluginManager;
class ZThreadTiming;
namespace dozovov {
class ZAsyncScheduler;
}
namespace zacctoutsdk {
class ZAccountSdkProxy;
}

// Services that only other editions of the suite have.
class IZdcSvrProxy;
class IZFeedbackService;
class IZSslPinMgr;
class ZAppMgr;
class ZClientSvrProxy;
class ZSearchHandlerMgr;
class ZOnlineFileConfigMgr;
class ZOperationStrategyProxy;

/// The application object of the suite's programs: their identity, the services that they share, and the events of
/// "zapplicationevents.h". It also lets the program's windows receive window messages.
class ZCoreApplication : public QApplication
{
    Q_OBJECT

public:
    /// An empty name or version is that of the running program and of the suite. The organisation is always the maker.
    ZCoreApplication(int &argc, char **argv, const QString &applicationName = {}, const QString &productName = {},
                     const QString &productVersion = {});
    ~ZCoreApplication() override;

    /// Null when the application object is of another class, or does not exist.
    static ZCoreApplication *instance();

    QString productName() const;
    QString productVersion() const;

    /// Such as "en_US".
    static QString currentLanguageStr();
    /// Installs the suite's translation for the interface language, and over it those named ones that are installed.
    void setupTranslators(const QStringList &names);
    void setupDnsHook();

    ZThreadTiming *getThreadTiming() const;
    ZDcInfoC *getDcInfo() const;
    ZPluginManager *getPluginMgr() const;
    ZLibraries *libraries() const;
    ZDomainMgr *getDomainMgr() const;
    dozovov::ZAsyncScheduler *asyncScheduler() const;
    zacctoutsdk::ZAccountSdkProxy *getAccountSDK() const;
    /// Null in a program without one. A subclass may hide this with an accessor of its own proxy's type.
    ZCloudSvrProxy *cloudService() const { return baseCloudService(); }

    virtual IZdcSvrProxy *zdcService() const { return nullptr; }
    virtual IZdcSvrProxy *vudService() const { return nullptr; }
    virtual IZFeedbackService *feedbackMgr() const { return nullptr; }
    virtual IZSslPinMgr *getSslPinMgr() const { return nullptr; }
    virtual ZAppMgr *getAppMgr() const { return nullptr; }
    /// What the suite's modules may ask of the program's windows; null in a program without one.
    virtual ZClientSvrProxy *clientService() const { return nullptr; }
    /// The handlers behind the start page's search; null in a program without one.
    virtual ZSearchHandlerMgr *searchHandlerMgr() const { return nullptr; }
    /// The deployment's online-file configuration; an edition may offer its own.
    virtual ZOnlineFileConfigMgr *onlineFileConfigMgr() const;
    virtual ZOperationStrategyProxy *operationStrategyProxy() const { return nullptr; }

    virtual IZAppIdleSvr *idleSvr() const { return nullptr; }
    virtual bool isDrovShelllessMode() const { return false; }
    virtual bool isOfficialIndepentComponent() const { return false; }
    virtual bool isInPreviewMode() const { return false; }
    /// The parent for a dialog that was given none.
    virtual QWidget *_getDialogParent(bool) const { return activeWindow(); }
    /// Where a widget's rectangle will really lie on a screen of another scale.
    virtual QRect dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *widget, bool *lowerDpiOut) const;

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    virtual ZCloudSvrProxy *baseCloudService() const { return nullptr; }

private:
    struct Private;
    std::unique_ptr<Private> m_core;
};

#define zcoreApp (ZCoreApplication::instance())
