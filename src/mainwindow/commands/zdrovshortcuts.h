#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

class ZDrovShortcut;

/// The keyboard shortcuts of one main window, which is its parent, and the keys that document processes forward.
class ZDrovShortcuts : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovShortcuts(QWidget *parent);
    ~ZDrovShortcuts() override;

    /// Takes ownership.
    void addShortcut(ZDrovShortcut *shortcut);
    /// Deletes it.
    void removeShortcut(ZDrovShortcut *shortcut);
    int count() const;
    ZDrovShortcut *shortcutAt(int index) const;
    ZDrovShortcut *findShortcut(const QString &key) const;
    /// Changes and stores the key of a configurable shortcut.
    bool updateShortcutKey(const QString &name, const QString &key);
    /// Opens the web page that lists further shortcuts.
    void openMoreShortcut();

    void addSpecialKeys(const QString &key);
    void removeSpecialKeys(const QString &key);
    QString findSpecialKeys(const QString &key) const;

    bool isEnableShortcuts() const { return m_enableShortcuts; }
    void setEnableShortcuts(bool enable) { m_enableShortcuts = enable; }
    /// Whether Ctrl is held in a document process.
    bool isCtrlPress() const { return m_ctrlPress; }
    void setCtrlPress(bool pressed) { m_ctrlPress = pressed; }

public slots:
    void onClientCtrlPress(bool pressed) { setCtrlPress(pressed); }

private:
    void addBuiltInShortcuts(QWidget *window);
    void shortcutActivated(ZDrovShortcut *shortcut);
    /// Whether the shortcuts act now: not while a dialog is modal.
    bool acts() const;
    void on_processHost_shortcutsActivated(const QString &key);
    void on_processHost_sendCommand(qint64 windowId, const QString &command);

    void initVornWatch();
    void onConfigurableShortcutVornNotify(qint64 projectId, qint64 moduleId);
    void registerConfigurableShortcuts(const QMap<QString, bool> &switches);
    void notifyGlobalShortcutChanged(const QString &name, const QString &key);
    void onCloudSvrReady();

    QList<QPointer<ZDrovShortcut>> m_shortcuts;
    QSet<QString> m_specialKeys;
    QMap<QString, QPointer<ZDrovShortcut>> m_configurable;
    /// The keys, by name, that wait for the cloud-service process.
    QMap<QString, QString> m_pendingGlobal;
    bool m_ctrlPress = false;
    bool m_enableShortcuts = true;
    bool m_configurableRegistered = false;
};
