#pragma once

#include <QObject>
#include <QTimer>

/// One pending check that a window which ought to be on the screen is there, and above its owner.
class ZDrovWindowInfoItem : public QObject
{
    Q_OBJECT

public:
    ZDrovWindowInfoItem(qint64 windowId, const QString &source, bool zOrderCheck, QObject *parent);

    qint64 windowId() const { return m_windowId; }
    /// Begins the delay, or begins it again.
    void start(int delayMs);

signals:
    void visibilityCheckFinished();

private:
    void onVisibilityCheck();
    void restoreVisibility() const;
    void restoreZOrder() const;

    const qint64 m_windowId;
    const QString m_source;
    const bool m_zOrderCheck;
    QTimer m_checkTimer;
};
