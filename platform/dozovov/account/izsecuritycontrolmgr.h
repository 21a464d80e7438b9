#pragma once

#include <QVariant>

class QWidget;

// Applies a company's security rules to the windows that show its documents.
class IZSecurityControlMgr
{
public:
    enum ControllerKind { ScreenCaptureController = 1, WatermarkController = 2 };

    virtual ~IZSecurityControlMgr() = default;

    virtual void installController(ControllerKind kind, QWidget *window) = 0;
    // Tells the manager of a change; 1 is a change of the company's access configuration, with the map
    // {"ConfigChange": bool}.
    virtual void notifyEvent(int kind, const QVariant &data) = 0;
};
