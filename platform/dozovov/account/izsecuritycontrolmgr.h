#pragma once

class QWidget;

// Applies a company's security rules to the windows that show its documents.
class IZSecurityControlMgr
{
public:
    enum ControllerKind { ScreenCaptureController = 1, WatermarkController = 2 };

    virtual ~IZSecurityControlMgr() = default;

    virtual void installController(ControllerKind kind, QWidget *window) = 0;
};
