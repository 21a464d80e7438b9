#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QRect;
class QWidget;
class ZLiteButton;
class ProxyWidgetController;

/// The shell's side of the panel that shows the user's other devices, and of the soft-bus centre that supplies the
/// tab bars' entry widget. Both live in the optional work-area module, which is loaded on the first request and
/// reached by method name only.
class ZDrovCrossTerminalPanelProxy : public QObject
{
    Q_OBJECT

public:
    /// The shell uses the one that instance() makes.
    explicit ZDrovCrossTerminalPanelProxy(QObject *parent = nullptr);

    static ZDrovCrossTerminalPanelProxy *instance();

    // Configuration and switches.
    bool isCrossTerminalAvailable() const;
    bool isCrossTerminalEntryVisible() const;
    bool isOpenTabManagerPanelEnabled() const;
    bool isDelayLoadWorkareaManager() const;
    bool isResidualMMapEnabled() const;
    bool isWorkareaMMapEnabled() const;
    bool isAsyncFlushEnabled() const;
    int asyncFlushLockTimeoutMs() const;
    /// An invalid value for an empty key.
    QVariant getCrossTerminalPanelConfigValue(const QString &key, const QVariant &defaultValue) const;
    void addWatchVornNotify();

    // Requests to the module.
    /// The panel, or null.
    QObject *popupCrossTerminalPanel(QWidget *parent, const QRect &rect, const QString &source,
                                     const QVariantMap &params);
    void hideCrossTerminalPanel();
    void popupPanel(int type, QWidget *anchor, const QString &source, const QVariantMap &params);
    /// With the new cross panel on, the button gets its widget from the module, now or once it is loaded.
    bool attachNewCrossWidgetIfNeed(ZLiteButton *button);

    Q_INVOKABLE void onTrigger(QWidget *widget, const QVariantMap &params);
    Q_INVOKABLE bool checkValid();

public slots:
    void responsePluginMangerLoadFinished();

signals:
    void sigDeviceTagsCountChanged(int count);
    void sigCrossTerminalPanelInitFailed();
    void sigCrossTerminalPanelConfigUpdated();
    void sigCrossTerminalPanelEntryUpdated(bool available);

protected slots:
    void onWatchVornNotify(qint64, qint64 id);

private:
    friend class ProxyWidgetController;

    void init();
    bool loadDll();
    void registerCrossTerminalPanelImpl();
    QPointer<QObject> registerManagerImpl(const char *registerFunction, const char *managerName);
    void registerSoftbusManagerImpl();
    void setFlagToSoftBusCenterManager();
    QWidget *getAttachWidget(QWidget *widget, int type);
    bool isInited() const { return m_inited; }

    QVariantMap getCrossTerminalPanelConfig() const;
    void setCrossTerminalPanelConfig(const QVariantMap &config);
    bool getSwitch(int id, const char *name);
    bool getSwitchFromVorn(int id, const char *name, bool &value);
    bool getSwitchConfigMapFromVorn(int id, QVariantMap &out);
    // Computed on the first call, so that the plug-in manager is asked only when a tab bar needs the answer.
    bool isSupportOpenTabManagerPanelPopup() const;

    bool m_inited = false;
    QPointer<QObject> m_crossTerminalPanelImpl;
    QPointer<QObject> m_softBusCenterManager;
    QPointer<ProxyWidgetController> m_widgetController;
    bool m_newCrossPanel = false;
    mutable bool m_pluginMgrLoadedFinished = false;
    mutable bool m_supportTabMgrPanel = false;
    QVariantMap m_crossTerminalPanelConfig;
};
