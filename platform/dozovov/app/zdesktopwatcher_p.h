#pragma once

#include "zapplicationevents.h"

#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

/// Notices the changes of modality, display scale and desktop theme that the toolkit does not announce.
class ZDesktopWatcher : public QObject
{
public:
    ZDesktopWatcher();

    static QAppThemeChangeEvent::ThemeMode systemThemeMode();

    void inspect(QObject *receiver, const QEvent *event);

private:
    void watchScreen(QScreen *screen);
    void updateModalState();
    void updateThemeMode();
    void resetAllWidgets();

    bool m_modal = false;
    QPointer<QWindow> m_modalWindow;
    QAppThemeChangeEvent::ThemeMode m_themeMode = systemThemeMode();
};
