#pragma once

#include <QIcon>
#include <QString>

struct JSContextEnv;

/// Where the script core's events are declared by name.
class IZJSEventNameRegistry
{
public:
    virtual ~IZJSEventNameRegistry() = default;
    virtual void registerEvent(const QString &name) = 0;
};

/// The answers that the script core asks of the program that hosts it: the script dialogs of pages, the window
/// icon, and the names of the events that the program raises.
class IZJSLocalHandler
{
public:
    enum DialogType : int { Alert = 0, Confirm = 1, Question = 2 };

    virtual ~IZJSLocalHandler() = default;
    /// Whether the user accepted the dialog.
    virtual bool onJsDialog(const JSContextEnv &context, const QString &message, int type,
                            const QString &defaultText) = 0;
    virtual QIcon windowIcon() = 0;
    /// 0 when done.
    virtual int registerEvents(IZJSEventNameRegistry *registry) = 0;
};
