#pragma once

#include <QMap>
#include <QObject>

#include <memory>

class ZIPCProcessor;

/// The connection to the shell, and the calls that go out over it. None of them is waited for; the shell sees them, and
/// the replies to its own calls, in the order in which they were made.
class ShellConnection : public QObject
{
    Q_OBJECT

public:
    /// What a heartbeat does to the shell's watch for a hung close.
    enum class Beat { Stopped = 0, Paused = 1, Running = 2 };

    explicit ShellConnection(const QString &appName);
    ~ShellConnection() override;

    /// Connects and introduces the application. A process started in advance may have to wait for the shell to listen;
    /// it gives up as soon as the shell's process \a shellPid has ended. 0 waits for any shell.
    bool open(const QString &serverName, std::shared_ptr<ZIPCProcessor> service, qint64 shellPid);
    /// Announces an orderly end.
    void close();

    void mainWindowAdded(qint64 pageId, qint64 wid);
    void mainWindowDestroyed(qint64 wid);
    void setModal(bool modal, qint64 wid);
    void forwardShortcut(const QString &key);
    void sendDragFiles(const QStringList &files, qint64 wid);
    void drovMessageBox(qint64 wid, const QString &text);
    void showSaveAsDialog(qint64 wid, qint64 id);
    void heartbeat(const char *step, Beat beat, const QString &path = {});

    void subWindowAdded(qint64 wid, qint64 id, const QString &title, const QString &path);
    void subWindowActivated(qint64 wid, qint64 id);
    void subWindowTitleChanged(qint64 wid, qint64 id, const QString &title);
    /// \a cloudVersion: for a copy of a cloud file, the version that the saved changes began from; 0 where not known.
    void subWindowDocAfterSave(qint64 wid, qint64 id, const QString &path, qint64 cloudVersion);
    void subWindowDestroyed(qint64 id);
    void updateBackupRecoverId(qint64 wid, qint64 id, const QString &recoveryId);
    void notFoundDocWhenRecover(qint64 wid, qint32 documentId);
    /// Closes a tab that will never get its document.
    void cancelOpenFile(qint32 documentId);
    void notifyUpdateLocalRecentFile(const QString &path);
    void cloudFielStateChanged(const QString &path, const QMap<QString, QString> &state);
    /// Asks for the global auto-save switch, once; the shell answers with notifyAutoSaveSwitchChanged.
    void notifyGetAutoSaveSwitch();
    void setAutoSaveGlobalSwitch(bool on);

signals:
    void lost();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};
