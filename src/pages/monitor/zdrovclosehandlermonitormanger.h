#pragma once

#include "zdrovcloseinfocol.h"
#include "zdrovexport.h"

#include <QHash>
#include <QMap>
#include <QSharedPointer>

#include <functional>

class ZDrovCloseHandler;
class ZDrovCloseHandlerMonitorItemBase;
class ZDrovCloseHanlderMonitorBase;
class ZDrovDelayDoubleChecker;
class ZDrovMonitorStatusHandler;

/// The watchdog of closes. It keeps one monitor for each main window or document whose close is running, and hands
/// them the heartbeats of the document processes.
class ZDROV_EXPORT ZDrovCloseHandlerMonitorManger : public QObject
{
    Q_OBJECT

public:
    using Item = ZDrovCloseHandlerMonitorItemBase;
    using ItemCreator = std::function<Item *(ZDrovCloseHandler *)>;
    using CheckerPointer = QSharedPointer<ZDrovDelayDoubleChecker>;

    /// Null once the application object is gone.
    static ZDrovCloseHandlerMonitorManger *instance();
    ~ZDrovCloseHandlerMonitorManger() override;

    /// Watches the handler's close of \a target, whose \a slot hears finished(), for other targets too.
    template <typename Target>
    void monitor(ZDrovCloseHandler *handler, Target *target, void (Target::*slot)(const QObject *, bool))
    {
        // A window that closes again is watched again, but hears each end once.
        if (startMonitor(handler, target))
            connect(this, &ZDrovCloseHandlerMonitorManger::finished, target, slot, Qt::UniqueConnection);
    }
    bool isMonitoring(const QObject *target) const { return m_hashMonitor.contains(target); }
    bool isHashMonitorEmpty() const { return m_hashMonitor.isEmpty(); }
    QSharedPointer<ZDrovCloseHanlderMonitorBase> getMonitorBase(const QObject *target) const;
    /// Stops and forgets every monitor, double check and item creator.
    void clearMonitors();

    /// Lets steps whose target is of another class than the shell's own be watched too.
    void registerItemCreator(const QString &className, const ItemCreator &creator);
    Item *createItem(const QString &className, ZDrovCloseHandler *handler) const;

    // Heartbeats, and what they tell of documents
    void handlerHeartbeatSlot(const QString &mainType, const QString &subType, int action, qint64 nextHeartBeatMsc,
                              qint64 curMsc, const QMap<QString, QString> &extInfo);
    bool isDocOpening(const QString &path) const;
    bool isDocSaving(const QString &path) const;
    QString getDocState(const QString &path) const;

    // For a page that is asked to close while it loads; see ZDrovDelayDoubleChecker
    /// Aborts the handler at once when nobody watches it.
    void delayDoubleCheck(ZDrovCloseHandler *handler, const std::function<bool()> &check);
    /// The page has loaded: the waiting close is dropped.
    void releaseDoubleCheck(ZDrovCloseHandler *handler, QObject *page);
    CheckerPointer findDoubleCheck(ZDrovCloseHandler *handler) const;
    void insertDoubleCheck(CheckerPointer checker, QWeakPointer<Item> item);
    void removeDoubleCheck(CheckerPointer checker);

    /// Milliseconds after which a silent step has hung.
    int getTimeout() const { return m_timeout; }
    ZDrovMonitorStatusHandler *getStatusHandler() const { return m_statusHandler; }
    ZDrovCloseInfoCol *getInfoCol() const { return m_infoCol; }

signals:
    /// \a ok is true when the close came to an end, even by a refusal, and false when the monitor gave up on it or the
    /// target died. \a target only identifies the object.
    void finished(const QObject *target, bool ok);

private slots:
    void onMonitorFinished(bool ok);
    void onMonitorTargetDestroy(QObject *target);

private:
    explicit ZDrovCloseHandlerMonitorManger(QObject *parent);

    static int getTimeoutFromReg();
    static bool isEnableFromReg();
    bool startMonitor(ZDrovCloseHandler *handler, QObject *target);
    /// Returns the target that the monitor watched.
    const QObject *eraseByValue(const QObject *monitor);
    QSharedPointer<Item> itemOf(ZDrovCloseHandler *handler) const;
    void logEnd(const char *function, const QString &ok) const;
    bool hasDocState(const char *function, const QString &path, const QString &state) const;
    void modifyDocStateChanges(const QString &path, const QString &state);
    void eraseDocStateChanges(const QString &path);

    ZDrovMonitorStatusHandler *const m_statusHandler;
    ZDrovCloseInfoCol *const m_infoCol;
    const bool m_isEnable = isEnableFromReg();
    const int m_timeout = getTimeoutFromReg();
    QHash<const QObject *, QSharedPointer<ZDrovCloseHanlderMonitorBase>> m_hashMonitor;
    QHash<CheckerPointer, QWeakPointer<Item>> m_hashDoubleCheck;
    QHash<QString, ItemCreator> m_hashItemCreator;
    QMap<QString, QString> m_docStateChanges;
};
