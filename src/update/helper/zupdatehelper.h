#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QIcon;
class QWidget;

namespace os {
class NamedMutex;
class Registry;
} // namespace os

class ICommonSettingGetter
{
public:
    virtual std::unique_ptr<os::Registry> createCommonSettings() = 0;

protected:
    ~ICommonSettingGetter() = default;
};

/// A process's dealings with the suite's installers and with the separate updater program.
class ZUpdateHelper : public QObject, public ICommonSettingGetter
{
    Q_OBJECT

public:
    enum emUpdateFrom { FromZalStart = 0, FromZalEnd = 1, FromManual = 2 };
    /// Runs just before a dialog shows; may be null.
    using BeforeShow = void (*)();
    /// Gets the id of a started program, or 0 when the start failed; may be empty.
    using ProcessIdCallback = std::function<void(unsigned long)>;

    explicit ZUpdateHelper(QObject *parent = nullptr);
    ~ZUpdateHelper() override;

    static void setStartupAppMode(int mode);
    /// Where a program of the updater's folder, such as "ardoupdate", lies in this installation.
    static QString updaterProgramPath(const QString &program);

    /// False when an installer or the updater is at work, and the process must not start.
    bool checkInstallerMutexes(BeforeShow beforeShow);
    /// True, after a message, while the setup package runs.
    bool checkSetupRunning(QWidget *parent);
    void showUpdateMessageBox(QWidget *parent, const QString &text);

    /// Starts a program of the updater's folder, provided that it is trusted.
    void runUpdater(const QString &program, const QString &arguments, const ProcessIdCallback &onProcessId,
                    bool synchronous);
    void runUpdaterBySource(emUpdateFrom source, bool synchronous);
    void runPdfUpdater(emUpdateFrom source, QStringList arguments, bool synchronous);

    /// The tasks at the end of a run.
    virtual void term();
    virtual void showInstallerBusyMessage(BeforeShow beforeShow);
    /// True when the updater is or has been put at work.
    virtual bool offerDownloadedUpdateInstall(BeforeShow beforeShow);
    virtual QIcon dialogIcon();

protected:
    static int startupAppMode();

    /// Whether this process may start the updater at all.
    virtual bool isFilter() const = 0;
    virtual bool isArdoNotifyEnable() const = 0;
    virtual bool isDrovEmbeddingMode() const = 0;
    virtual bool isDrovExe() const = 0;
    virtual bool isDrovShelllessMode() const = 0;

private:
    bool mayNotify() const;
    bool isInstallerBusy();
    bool isPatchForThisVersion();
    bool askToInstallUpdate();
    /// The title of this helper's messages.
    QString messageTitle() const;

    void runAtStart(bool synchronous);
    void runAtEnd(bool synchronous);
    void checkStartupRepairOncePerDay();
    void startRepairDownload();
    void scheduleClearOldVersionsOnExit();

    QString m_appName;
    std::unique_ptr<os::NamedMutex> m_globalMutex;
    bool m_patchStarted = false;
};
