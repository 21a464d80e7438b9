#pragma once

#include <QObject>

class ZDrovArdoPage;
class ZDrovCrashWidgetBase;

/// Decides whether a document page's failure is a crash or a failed launch, and makes the page for it on first need.
class ZDrovCrashWidgetGetter : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCrashWidgetGetter(ZDrovArdoPage *page);

    static bool isLaunchFailCrashUiEnabled(int pageType);

    /// The page of the kind that applies now; null while that has not been made.
    ZDrovCrashWidgetBase *widget() const;
    ZDrovCrashWidgetBase *createCrashWidgets();
    /// The newer-style adapter of the kind that applies now.
    QWidget *createExceptionWidgets();

private slots:
    void onClientProcessCreateFailed() { m_createFailed = true; }
    void onClientProcessCreateSuccess() { m_createFailed = false; }

private:
    bool isLaunchFailure() const;

    ZDrovArdoPage *const m_page;
    bool m_createFailed = false;
    // Children of the page
    ZDrovCrashWidgetBase *m_crashWidget = nullptr;
    ZDrovCrashWidgetBase *m_launchFailWidget = nullptr;
    QWidget *m_crashAdapter = nullptr;
    QWidget *m_launchFailAdapter = nullptr;
};
