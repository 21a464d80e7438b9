#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QObject>
#include <QSet>

class ZDrovMainWindow;
class ZDrovPage;

/// Asks the cloud module to show its reminder for a user who is not logged in: when the first main window first
/// shows, and the first time the user turns to the start page or to a document page of a kind. It also tells the
/// module the main window's handle. Whether and what the module shows is its own affair.
class ZUnLoginBubble : public QObject
{
    Q_OBJECT

public:
    explicit ZUnLoginBubble(QObject *parent);

    void bindMainWindowHandle(ZDrovMainWindow *window);
    void resetShownSet();

    /// The trigger of a page type; empty for a type that has none.
    static QString triggerOf(int pageType);
    /// How many parts of a broadcast of the cloud module say that its message push has loaded; each asks once.
    static int messagePushLoadedParts(const QString &message);

public slots:
    void onFirstMainWindowShow(ZDrovMainWindow *window);
    void onMainWinCurrentPageChanged(ZDrovPage *page);
    void notifyLumoShowUnLoginBubbleImpl(const QString &trigger, ZDrovPluginWidget::WidgetType pageType);
    void onNotifyBroadcast(const QString &message, const QString &trigger, ZDrovPluginWidget::WidgetType pageType);
    void notifyLumoMainWindowHwnd();

private:
    void notifyLumoShowUnLoginBubble(const QString &trigger, ZDrovPluginWidget::WidgetType pageType);

    QSet<int> m_shownPageTypes;
    quint32 m_windowHandle = 0;
};
