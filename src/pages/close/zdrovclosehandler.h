#pragma once

#include "zdrovexport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWeakPointer>

class IZDrovCloseHanlderMonitor;
class ZDrovApplication;
class ZDrovMainWindow;
class ZDrovPage;
class ZDrovSubPage;

/// One link of the close chain. It closes one object, its target, which is also its parent: first it runs its child
/// handlers one at a time, then it asks the target (QueryCloseEvent), and when all have agreed it tells the target to
/// close (DoCloseEvent). A handler ends once and then deletes itself.
class ZDROV_EXPORT ZDrovCloseHandler : public QObject
{
    Q_OBJECT

public:
    /// Closes the main windows, then the application.
    explicit ZDrovCloseHandler(ZDrovApplication *app);
    /// With children: asks the sub pages, closes the pages, and closes the sub pages when the window has answered.
    ZDrovCloseHandler(ZDrovMainWindow *window, bool withChildren);
    ZDrovCloseHandler(ZDrovPage *page, bool withSubPages);
    explicit ZDrovCloseHandler(ZDrovSubPage *subPage);
    explicit ZDrovCloseHandler(QObject *object);
    /// Closes the sub pages, then the pages; it has no target of its own.
    ZDrovCloseHandler(const QList<ZDrovPage *> &pages, const QList<ZDrovSubPage *> &subPages);
    ~ZDrovCloseHandler() override;

    virtual void run();
    /// The target agrees.
    virtual void finish();
    /// The target refuses, and with it the whole chain above.
    virtual void abort();
    /// The target stays open, but the chain above goes on.
    void abortSelf();
    /// Drops the children and the monitor without ending this handler.
    void clearChildHandlers();

    /// Whether no child waits to be run. The handler itself may still be waiting.
    virtual bool isFinished() const { return m_childHandlers.isEmpty(); }
    /// Whether finished() has been emitted for this run.
    bool hasEnded() const { return m_ended; }
    bool isAbort() const { return m_isAbort; }
    bool isDeleting() const { return m_isDeleting; }
    /// False when the parent handler delivers the target's DoCloseEvent.
    bool isSelfDoClose() const { return m_selfDoClose; }
    /// Set while the target waits for a document process.
    bool getIpcMonitoring() const { return m_ipcMonitoring; }
    void setIpcMonitoring(bool monitoring) { m_ipcMonitoring = monitoring; }

    // Both reach the whole tree below.
    void setMonitor(const QWeakPointer<IZDrovCloseHanlderMonitor> &monitor);
    void setTraceCloseContext(const QByteArray &context);

    static void resetRunRecursionCount();

signals:
    void finished(bool aborted);
    void notSelfDoClose();

protected slots:
    virtual void on_this_finished(bool aborted);

protected:
    virtual void innerRun();

    /// Those that have not run yet, in order.
    QList<QPointer<ZDrovCloseHandler>> m_childHandlers;

private slots:
    void on_childHandler_finished(bool aborted);
    void on_childHandler_notSelfDoClose();

private:
    void init();
    void clearOldParentCloseHandlers();
    void runNextChild();
    void abortWaitingChildren();
    void abortUnheard(ZDrovCloseHandler *handler);
    void end(bool aborted);
    void reportEnd(bool aborted);
    void deliverDoClose(QObject *target);
    void log(const char *format) const;

    QPointer<ZDrovCloseHandler> m_currentChildHandler;
    /// Targets that have agreed and get their DoCloseEvent when this handler ends.
    QList<QPointer<QObject>> m_notSelfDoCloseObjects;
    bool m_selfDoClose = true;
    bool m_ended = false;
    bool m_isAbort = false;
    bool m_isAbortSelf = false;
    bool m_isDeleting = false;
    bool m_ipcMonitoring = false;
    QWeakPointer<IZDrovCloseHanlderMonitor> m_refMonitor;
    QString m_objName;
    QByteArray m_traceCloseContext;
};
