#pragma once

#include "zdrovmonitorstatushandler.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QTimer>

/// The stopwatch of one step of a close. The document process's heartbeats restart, pause or stop it; when it runs
/// out, the step counts as hung. This class watches a main window's own step.
class ZDrovCloseHandlerMonitorItemBase : public QObject
{
    Q_OBJECT

public:
    /// It starts running at once.
    explicit ZDrovCloseHandlerMonitorItemBase(ZDrovCloseHandler *handler, QObject *parent = nullptr);
    ~ZDrovCloseHandlerMonitorItemBase() override;

    /// Returns whether the heartbeat concerns this step. \a action is a QAbstractAnimation::State.
    virtual bool receiveHeartbeat(const QString &mainType, const QString &subType, int action, qint64 nextHeartBeatMsc,
                                  qint64 curMsc, const QMap<QString, QString> &extInfo);
    /// Records the step's outcome, and applies the handle policy to a handler that is still waiting.
    virtual void handle(ZDrovCloseHandler *handler, ZDrovMonitorStatusHandler::MonitorResult result);

    void restart(int msec);
    /// Resumes after pause() with the time that was left.
    void restart();
    void pause();
    void stop();
    void setFinished();
    void clearMonitorItem();

    bool isFinished() const { return m_isFinished; }
    qint64 getElapsed() const { return m_elapsedTimer.elapsed(); }
    ZDrovCloseHandler *getCloseHandler() const;
    /// Identifies the handler even when that is gone.
    const void *getTag() const { return m_tag; }

signals:
    void timeout();

protected:
    virtual bool isMatchType(const QString &mainType, const QString &subType) const;

private slots:
    void onTimeout();

private:
    void log(const char *what) const;
    void log(const char *what, qint64 msec) const;

    QTimer m_timer;
    QElapsedTimer m_elapsedTimer;
    const void *m_tag;
    QPointer<ZDrovCloseHandler> m_closeHandler;
    bool m_isFinished = false;
    QAbstractAnimation::State m_status = QAbstractAnimation::Stopped;
    /// The interval of the last start; while paused, the time that was left.
    qint64 m_msec = 0;
};

/// Watches a document page, which waits for its process's main window to close.
class ZDrovArdoPageCloseHandlerMonitorItem : public ZDrovCloseHandlerMonitorItemBase
{
    Q_OBJECT

public:
    using ZDrovCloseHandlerMonitorItemBase::ZDrovCloseHandlerMonitorItemBase;

protected:
    bool isMatchType(const QString &mainType, const QString &subType) const override;
};

/// Watches a document tab, whose process may be asking the user whether to save.
class ZDrovArdoSubPageCloseHandlerMonitorItem : public ZDrovCloseHandlerMonitorItemBase
{
    Q_OBJECT

public:
    using ZDrovCloseHandlerMonitorItemBase::ZDrovCloseHandlerMonitorItemBase;

protected:
    bool isMatchType(const QString &mainType, const QString &subType) const override;
};
