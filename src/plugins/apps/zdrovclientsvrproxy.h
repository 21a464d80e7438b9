#pragma once

#include "dozovov/services/zclientsvrproxy.h"

/// What the suite's modules may ask of the shell's windows and pages.
class ZDrovClientSvrProxy : public ZClientSvrProxy
{
    Q_OBJECT

public:
    explicit ZDrovClientSvrProxy(QObject *parent = nullptr);

    void mainWindowRestoreMaximized(QWidget *widget) override;
    void mainWindowClosed(QWidget *widget) override;
    void mainWindowMinimized(QWidget *widget) override;
    void addBrowserPage(QWidget *widget, const QString &url, bool flag, const QVariantMap &params) override;
    void dragContainerWindow(QWidget *widget, const QPoint &delta) override;
    void forwardWebWidgetMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &pos) override;
    void addPlexaPage(QWidget *widget, const QString &action, const QString &param) override;
    void createDocumentFromType(QWidget *widget, const QString &type, const QString &param, bool newPage,
                                const QVariantMap &params) override;
    bool launchDocument(QWidget *widget, const QString &path) override;
    long runAppWithMode(QObject *object, const QVariantMap &args) override;
    void openUserCenterPage(const QString &url, const QString &source, bool newWindow) override;

signals:
    /// A template-store page was asked for while no main window exists.
    void sig_addPlexaPage(const QString &action, const QString &param);
};
