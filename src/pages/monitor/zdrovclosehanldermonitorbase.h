#pragma once

#include "pages/close/izdrovclosehanldermonitor.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>

class QWidget;
class ZDrovArdoPage;
class ZDrovCloseHandlerMonitorItemBase;

/// Watches one close. Every step has a stopwatch, of which only the innermost runs.
///
/// The first time-out gives the close up and hands the window back to the user, who is asked then whether to wait for
/// a document process that has left the close unanswered. When the next attempt times out too, the user is offered to
/// close by force, which then applies to every step of this close that hangs.
class ZDrovCloseHanlderMonitorBase : public QObject, public IZDrovCloseHanlderMonitor
{
    Q_OBJECT

public:
    using Item = ZDrovCloseHandlerMonitorItemBase;

    explicit ZDrovCloseHanlderMonitorBase(QObject *parent = nullptr);
    ~ZDrovCloseHanlderMonitorBase() override;

    void setMonitorTarget(QObject *target) { m_target = target; }

    void onStart(ZDrovCloseHandler *handler) override;
    void onFinished(ZDrovCloseHandler *handler, bool aborted) override;
    void handlerHeartbeatSlot(const QString &mainType, const QString &subType, int action, qint64 nextHeartBeatMsc,
                              qint64 curMsc, const QMap<QString, QString> &extInfo);

    QWeakPointer<Item> getItem(ZDrovCloseHandler *handler) const;
    /// That of the innermost running step.
    QSharedPointer<Item> getLastItem() const;
    bool isContains(ZDrovCloseHandler *handler) const { return m_hashItem.contains(handler); }

    /// Stops all stopwatches and forgets everything.
    void clearCloseHandlerMonitors();
    /// Ends the watch for good and takes the dialog away.
    void retire();

signals:
    /// True when the close has ended, even by a refusal; false when the monitor has given up on it.
    void finished(bool ok);

private slots:
    void onChildTimeout();
    void onForceCloseDlgFinished(int result);

private:
    Item *createItem(ZDrovCloseHandler *handler) const;
    void setFinished(bool ok);
    /// Whether the manager still watches the target through this monitor.
    bool isHeldByManager() const;
    void closeDialogForPause();

    void reportTimeout(const Item *item) const;
    void giveUp(Item *item);
    void askUser(const QSharedPointer<Item> &item);
    void showClassicDialog(Item *item);
    void showCloseFailureDialog(Item *item, int pageType);
    void beginForcing();
    void endForcing();
    void handleForceCloseFromNewUI(Item *item);
    bool handleTimeouts(Item *item);
    static void sendQueryArdoSubpageClose(ZDrovCloseHandler *handler);

    ZDrovArdoPage *targetPage() const;
    QString getComponentNameFromTarget() const;
    static bool isRepeatedForceClose();

    QHash<ZDrovCloseHandler *, QSharedPointer<Item>> m_hashItem;
    /// The running steps, the innermost last.
    QList<ZDrovCloseHandler *> m_listHandler;
    QPointer<ZDrovCloseHandler> m_firstHandler;
    bool m_isFinished = false;
    bool m_isForcing = false;
    QPointer<QObject> m_target;
    QPointer<QWidget> m_forceCloseDlg;
    QPointer<Item> m_forceCloseItem;
    /// Steps that timed out while the dialog was up; its answer decides about them too.
    QList<QWeakPointer<Item>> m_listPendingItem;
};
