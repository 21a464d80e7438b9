#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;
class ZArdoCloudWidgetsProxyBase;
class ZDrovMainWindow;
class ZDrovToggleModeLoadingMask;
class ZLiteMainWindow;

namespace ZArdoCloudModuleUtils {

struct ModuleVersion
{
    quint32 major = 0;
    quint32 minor = 0;
    quint32 patch = 0;
};

/// The version on the first line of the "version.tag" in \a folder; 0.0.0 when it cannot be read.
ModuleVersion readModuleVersion(const QString &folder);
/// The library in \a folder, when it exists and its major version is the expected one; else empty.
QString moduleFileIfCompatible(const QString &folder, const QString &fileName);
/// The features that the "version.tag" at \a tagPath lists after its version.
QStringList readModuleFeatures(const QString &tagPath);
ModuleVersion expectedModuleVersion();
/// Where the installed module is, once it is found compatible; empty otherwise.
QString cloudWidgetsModulePath();
bool isCloudWidgetsFeatureSupported(const QString &feature);

} // namespace ZArdoCloudModuleUtils

/// The shell's side of the cloud widgets module: the share window of a document and the toggle-mode loading masks
/// that cover a main window while a document switches between its local editor and the collaborative view. A child
/// of the cloud-service proxy.
class ZDrovArdoCloudWidgets : public QObject
{
    Q_OBJECT

public:
    enum SwitchType { NoType = 0, WebToPc = 1, PcToWeb = 2 };
    Q_ENUM(SwitchType)
    enum CloseMaskReason { Default = 0, ShareWindow = 1, CloudDocBrowserPage = 2 };
    Q_ENUM(CloseMaskReason)

    ZDrovArdoCloudWidgets(QObject *parent, const QString &name);

    bool hasModuleProxy() const { return m_proxy != nullptr; }

    // The share window
    void showShareWindow(ZDrovMainWindow *window, const QVariantMap &parameters);
    /// Keeps a share window for later, which showStashedShareWindow() then shows.
    void stashShowShareWindowContext(ZDrovMainWindow *window, const QVariantMap &parameters);
    void showStashedShareWindow();
    void closeShareWindow();
    void onCloudWidgetCallback(int type, const QString &requestId, const QJsonObject &state, const QJsonObject &data);
    QStringList pendingRequests() const { return m_pendingRequests; }
    QVariantMap stashedContext() const { return m_stashedContext; }

    // The masks, at most one for each main window. \a ready runs once the mask may be shown.
    void setSwitchType(SwitchType type) { m_switchType = type; }
    SwitchType switchType() const { return m_switchType; }
    QWidget *prepareToggleModeLoadingMask(QWidget *window, const QVariantMap &parameters, std::function<void()> ready);
    QWidget *findToggleModeLoadingMask(QWidget *window) const;
    QWidget *createToggleModeLoadingMask(QWidget *window);
    void showToggleModeLoadingMask(QWidget *window);
    void showExistToggleModeLoadingMask(QWidget *window);
    void activateToggleModeLoadingMask(QWidget *window);
    void closeToggleModeLoadingMask(QWidget *window, CloseMaskReason reason, const QString &error, bool status);
    void setWebLoadStartTime(const QDateTime &time) { m_webLoadStartTime = time; }
    bool isFaceToFace() const;
    static QString closeMaskReasonName(CloseMaskReason reason);

private slots:
    void onMaskBeforeHide();
    void onMaskDestory(QObject *mask);
    void onShareWindowWebPageLoadFinished(ZLiteMainWindow *window);
    void onMainWindowAdded(ZDrovMainWindow *window);

private:
    void showMask(QWidget *window, ZDrovToggleModeLoadingMask *mask);

    ZArdoCloudWidgetsProxyBase *m_proxy = nullptr;
    QPointer<ZDrovMainWindow> m_pendingWindow;
    QVariantMap m_stashedContext;
    QMap<QWidget *, ZDrovToggleModeLoadingMask *> m_masks;
    SwitchType m_switchType = NoType;
    QStringList m_pendingRequests;
    QString m_accountAtLastShareWindow;
    QElapsedTimer m_maskShownTimer;
    QDateTime m_webLoadStartTime;
    QVariantMap m_switchContext;
};

Q_DECLARE_METATYPE(ZDrovArdoCloudWidgets *)
