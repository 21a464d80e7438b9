#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

class ZxWebViewAsynJSObject;
class ZxWebViewJSContext;

/// The page events of one script object: the page names a callback for an event, and the shell fires the event with
/// a payload text, which reaches each callback. The global registry holds listeners of several pages for events that
/// one page broadcasts to the others.
class ZxJSApiEventHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZxJSApiEventHandler(ZxWebViewAsynJSObject *jsObject);

    /// The process-wide registry of broadcast listeners.
    static ZxJSApiEventHandler *global();

    void addEventListener(const QString &event, const QString &callback, bool global);
    void removeEventListener(const QString &event, const QString &callback);
    /// Calls each callback of the event with the payload; false when none listens.
    bool fireEvent(const QString &event, const QString &payload);
    bool hasListener(const QString &event) const;
    void clearEvents();

public slots:
    // Page calls: "event" (or "eventName") and "callback" (or "handler").
    void addEventListener(ZxWebViewJSContext &context);
    void removeEventListener(ZxWebViewJSContext &context);
    // "event" and "data": fires the event at every page that listens in the global registry, this one aside.
    void broadcastEvent(ZxWebViewJSContext &context);

private:
    struct Listener
    {
        QPointer<ZxWebViewAsynJSObject> object;
        QString callback;
    };

    QPointer<ZxWebViewAsynJSObject> m_jsObject;
    QMap<QString, QList<Listener>> m_listeners;
};
