#pragma once

#include <QPoint>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QLocalSocket;

/// Talks to the plug-in that reports paints from inside the suite's programs.
class Probes
{
public:
    explicit Probes(QString folder);
    ~Probes();

    /// Asks every program for the next paint of a kind ("editor", "tab", "popup" or "tool") showing this text, or for
    /// "!text", another.
    void watch(const QByteArray &kind, const QString &text);
    /// The time in ns of the paint that a watch asked for, and what it showed; 0 when none comes in time.
    qint64 awaitWatched(const QByteArray &kind, QString *shown = nullptr, int timeoutMs = 60'000);
    /// The number of tabs, counted in all programs.
    int tabs();
    /// The time in ns at which a program's cloud-service proxy first reported a change of its login; 0 before.
    qint64 signedIn();
    /// How many header avatars, in all programs, have painted a signed-in face, and when the last of them did, in ns.
    std::pair<int, qint64> signedInAvatars();
    /// The global position of the main part of a visible "+" button, or (-1, -1).
    QPoint plusButton();
    /// The global position of the centre of a visible upgrade button, or (-1, -1).
    QPoint upgradeButton();
    /// The global position of the centre of a visible tab with that title, or (-1, -1).
    QPoint tabPosition(const QString &title);
    /// What each program shows, for a report.
    QString state();

private:
    QPoint position(const QByteArray &request);
    struct Connection;
    std::vector<std::unique_ptr<Connection>> connections();
    QString m_folder;
    std::vector<std::unique_ptr<Connection>> m_watching;
};
