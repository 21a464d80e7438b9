#pragma once

#include <QObject>
#include <QPointer>

class IZHostSplashShow;
class ZDrovMainWindow;

/// Controls the launcher's splash screen, and keeps the first main window hidden behind it.
class ZDrovSplashScreen : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovSplashScreen(QObject *parent = nullptr);

    void start(IZHostSplashShow *host);
    bool isStarted() const;
    void setFirstMainWindow(ZDrovMainWindow *window);
    bool isShowFinished() const;
    /// Ends the splash and records how long it was shown.
    void next();
    /// Ends the splash of a start that is abandoned.
    void term();
    int pluginShowCount() const;

signals:
    void finished();

private:
    bool isHostPresent() const;
    void finishWithoutHost();

    QPointer<ZDrovMainWindow> m_firstMainWindow;
    IZHostSplashShow *m_host = nullptr;
    bool m_started = false;
};
