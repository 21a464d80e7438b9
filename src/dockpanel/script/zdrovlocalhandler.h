#pragma once

#include "izjslocalhandler.h"

/// The shell's answers to the script core: pages' dialogs over the current main window, the application's icon, and
/// the names of two events.
class ZDrovLocalHandler : public IZJSLocalHandler
{
public:
    bool onJsDialog(const JSContextEnv &context, const QString &message, int type, const QString &defaultText) override;
    /// The application's window icon at 16 x 16.
    QIcon windowIcon() override;
    int registerEvents(IZJSEventNameRegistry *registry) override;
};
