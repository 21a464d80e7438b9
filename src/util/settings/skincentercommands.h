#pragma once

#include <QVariantMap>

class ZDrovMainWindow;

// The numbers are those that the skin centre sends.
enum class SkinCenterCommand {
    SetTidyMode = 0,
    ShowCreateFilePanel = 1,
    ShowSkinCenter = 2,
    SwitchSkin = 3,
    ShowDestination = 4,
};

// An unknown command does nothing. Main thread only, like the rest.
void handleSkinCenterCommand(int command, const QVariantMap &arguments);

// The only destination is "startpage". This one closes the current tab first, whatever the destination.
void showSkinCenterDestination(const QString &destination);
void showStartPageWithCreateFilePanel(const QString &destination);
void showStartPageWithFileManagerArea(ZDrovMainWindow *mainWindow, const QString &destination);
