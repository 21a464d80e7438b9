#pragma once

#include <QObject>
#include <QPointer>

namespace zrt::zsafe {
class ZLibrary;
}

/// Has the optional preload module make the web browsers of the template store and of the cloud documents ahead of
/// need: the first once the application is idle after the first main window has shown, the second once a user is
/// logged in as well.
class ZDrovCefPreload : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCefPreload(QObject *parent);

    bool event(QEvent *event) override;

private slots:
    void onFirstMainwindowShown();
    void startCefPreload();
    void startPlexaCefPreload();

private:
    void delayCreatePreloadContainer(const QString &name);
    void createPlexaPreloadContainer(const QString &name);
    void callEntry(const char *entry, const QString &name);

    // Null while the module is missing; the registry keeps it loaded for the rest of the process.
    zrt::zsafe::ZLibrary *m_library = nullptr;
    bool m_cloudDocsPreloaded = false;
    bool m_plexaPreloaded = false;
};
