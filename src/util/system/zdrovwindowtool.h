#pragma once

#include <QMap>
#include <QObject>
#include <QTimer>

class QWidget;
class ZDrovMainWindow;
class ZDrovWindowInfoItem;

/// Repairs states of native windows that other code or the system has left wrong: their place in the stacking order,
/// a topmost state that nobody asked for, and a lost visibility.
class ZDrovWindowTool : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovWindowTool(QObject *parent = nullptr);

    /// While another program is in the foreground, puts the window in front of all that are not topmost.
    static void enforceForegroundStatus(qint64 windowId, const QString &source);
    /// Brings the top-level window that holds the widget forward and gives it the keyboard, for a launch, a request
    /// or a notice rather than the user's own click or key in it. A window that holds the keyboard already only comes
    /// forward; one on the screen is activated with the server's time of the moment; one that is not on the screen yet
    /// is activated by the toolkit once it is.
    static void bringToFront(QWidget *widget);
    /// The same for a top-level window of any process, which comes forward only once it is on the screen.
    static void bringToFront(qint64 windowId);

    /// Checks the window after a delay. `source` names it in the log.
    void checkWindowVisibilityFlag(qint64 windowId, const QString &source, bool zOrderCheck);
    void stopCheckWindowVisibilityFlag(qint64 windowId);
    /// Records that the user has made the window topmost, or has taken that back.
    void resetManualTopmostStatusFlag(qint64 windowId, bool topmost);

private slots:
    void onCheckTopmostState();
    void onItemVisibilityCheckFinish();
    void onLastMainWindowAboutToClose();
    void onFirstMainwindowShown(ZDrovMainWindow *mainWindow);

private:
    int visibilityDelay();

    QMap<qint64, ZDrovWindowInfoItem *> m_items;
    QMap<qint64, bool> m_manualTopmost;
    int m_visibilityDelay = 0;
    QTimer m_topmostTimer;
};
