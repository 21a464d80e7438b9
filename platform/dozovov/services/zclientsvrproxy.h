#pragma once

#include <QEvent>
#include <QObject>
#include <QVariantMap>

class QPoint;
class QWidget;

/// What the suite's modules inside a program may ask of its windows and pages; an application offers one through
/// ZCoreApplication::clientService().
class ZClientSvrProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The name of a window's dynamic property that, set to true, marks a window that belongs to another one: a drag
    /// moves the window that owns it.
    static QString subOwnedWindowFlagPropName();

    virtual void mainWindowRestoreMaximized(QWidget *widget) = 0;
    virtual void mainWindowClosed(QWidget *widget) = 0;
    virtual void mainWindowMinimized(QWidget *widget) = 0;
    virtual void addBrowserPage(QWidget *widget, const QString &url, bool flag, const QVariantMap &params) = 0;
    virtual void dragContainerWindow(QWidget *widget, const QPoint &delta) = 0;
    virtual void forwardWebWidgetMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &pos) = 0;
    virtual void addPlexaPage(QWidget *widget, const QString &action, const QString &param) = 0;
    virtual void createDocumentFromType(QWidget *widget, const QString &type, const QString &param, bool newPage,
                                        const QVariantMap &params) = 0;
    virtual bool launchDocument(QWidget *widget, const QString &path) = 0;
    /// A COM-style result: 0 when the app ran, 1 when its run failed, E_ABORT before a run.
    virtual long runAppWithMode(QObject *object, const QVariantMap &args) = 0;
    virtual void openUserCenterPage(const QString &url, const QString &source, bool newWindow) = 0;
};
