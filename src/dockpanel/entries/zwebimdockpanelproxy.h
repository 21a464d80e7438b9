#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class ZDrovMainWindow;
class ZDrovTabWebIMEntryButton;

/// Learns the count of unread cooperation messages from the cloud service and keeps the red point of every
/// instant-messaging entry button in step. One for the process; for the main thread.
class ZWebIMDockPanelProxy : public QObject
{
    Q_OBJECT

public:
    static ZWebIMDockPanelProxy *instance();

    /// Connects to the cloud service unless that is done, and keeps the button in step until it goes.
    void addButton(ZDrovTabWebIMEntryButton *button);
    void removeButton(ZDrovTabWebIMEntryButton *button);
    /// A window that shows the cooperation page clears the point.
    void checkCurrentPage(ZDrovMainWindow *window);
    void updateButtons();
    bool isWebIMPanelShownAnywhere() const;

    bool hasRedPoint() const { return m_redPoint; }
    /// Pressing an entry clears the point.
    void clearRedPoint();

private slots:
    void onNotifyActionsMapDefault(const QMap<QString, QString> &map);
    void onLoginStatusChanged();

private:
    ZWebIMDockPanelProxy() = default;

    void connectCloudService();
    void sendToButtons(bool on);

    QList<QPointer<ZDrovTabWebIMEntryButton>> m_buttons;
    int m_unreadCount = 0;
    bool m_redPoint = false;
    bool m_connected = false;
};
