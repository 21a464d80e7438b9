#pragma once

#include <QObject>

#include <memory>

class QWindow;

/// The hidden window through which the updater reports its download and installation progress, and through which a
/// shell that restarts into a new version tells the other shells to close.
class ZListeningWindowForUpdatedData : public QObject
{
    Q_OBJECT

public:
    explicit ZListeningWindowForUpdatedData(QObject *parent);
    ~ZListeningWindowForUpdatedData() override;

    /// The native window, 0 when it could not be made.
    quintptr windowId() const;

    /// What the window does with a message; true when the message was one of its own.
    bool handleMessage(quint32 message, quint32 wParam, qint32 lParam);

signals:
    void downloadProgressReceived(quint32 percent);
    void installProgressReceived(quint32 percent);

private:
    class MessageWindow;

    quint32 m_downloadProgressMsg = 0;
    quint32 m_installProgressMsg = 0;
    quint32 m_restartBroadcastMsg = 0;
    std::unique_ptr<MessageWindow> m_hwnd;
};
