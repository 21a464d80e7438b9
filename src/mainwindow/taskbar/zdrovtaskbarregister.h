#pragma once

#include <QObject>
#include <QSize>

class ZDrovMainWindow;

/// Ties one main window to the taskbar, and keeps its title and icon in step with the current tab.
class ZDrovTaskbarRegister : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovTaskbarRegister(ZDrovMainWindow *window);

    static bool isMultiTaskbarMode();

    void onWindowMinimizing();
    QSize lastFrameSize() const;
    void updateWindowTitle();
    void switchWindowIcon(const QString &component, const QString &suffix);
};
