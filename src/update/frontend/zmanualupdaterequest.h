#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace os {
class RegistryWatcher;
}

/// An update that the user asks for away from the upgrade panel, as from the information centre. It starts through
/// the update proxy, so that the upgrade button and its panel follow the run, unless no feed is set or the updater is
/// at work already, which a second run would only hide; then it follows the run to its end and says in words how it
/// went.
class ZManualUpdateRequest : public QObject
{
    Q_OBJECT

public:
    enum class Start { Started, NoFeed, AlreadyRunning, NotStarted };

    explicit ZManualUpdateRequest(QObject *parent = nullptr);

    /// Asks the updater to update, telling it `source`; `startDirectly` starts it where the shell has no update front
    /// end, and says whether it started.
    Start start(const QString &source, const std::function<bool()> &startDirectly);
    /// What the user reads of a start: empty for one that began, whose end `finished` tells.
    static QString describe(Start start);
    /// Whether a start that did not begin failed; with no feed set there is nothing to fail.
    static bool isFailure(Start start) { return start == Start::AlreadyRunning || start == Start::NotStarted; }

signals:
    /// The run that `start` began has ended; `succeeded` when it installed the new version or found the installation
    /// up to date, which is good news too. `message` says what became of it.
    void finished(bool succeeded, const QString &message);
    /// The setting that names the feed has changed since the run that `finished` told of failed: its failure no longer
    /// says what a check would find.
    void failureOutdated();

private slots:
    void onStatusChanged(const QString &status, const QString &detail);

private:
    void watchFeedAfterFailure();

    bool m_following = false;
    QString m_failedFeed;
    QPointer<os::RegistryWatcher> m_feedWatcher;
};
