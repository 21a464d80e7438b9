#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class ZDrovMainWindow;

/// Hands a main window's deep links to the operation-strategy plug-in, which reads them and acts back on the window
/// through the manager's invokable methods and signals. One per window, which owns it.
class ZDrovDeepLinkMgr : public QObject
{
    Q_OBJECT

public:
    /// The message by which the plug-in is handed a deep link and the object to act on.
    static constexpr int DeepLinkMessage = 2574;

    explicit ZDrovDeepLinkMgr(ZDrovMainWindow *window);
    ~ZDrovDeepLinkMgr() override;

    /// The manager's signals become the window's.
    void connectToMainWindow();
    void invokeOperationStrategy(const QString &link);

signals:
    void sigShowHomepage(const QString &argument);
    void sigShowArdoDrivePage();

private:
    Q_INVOKABLE void onShowDrovPage(ZDrovPluginWidget::WidgetType type, bool reuse);
    Q_INVOKABLE void onOpenFileDialog(const QVariantMap &options);
    Q_INVOKABLE void onNewFile(const QVariantMap &options);
    Q_INVOKABLE void onOpenPreferencesClearSandbox(const QVariantMap &options);

    QPointer<ZDrovMainWindow> m_window;
};
