#pragma once

#include <QVariant>

#include <memory>

class QWidget;

// Applies the manager's rules to one window.
class IZSecurityWindowController
{
public:
    virtual ~IZSecurityWindowController() = default;
    // A property map; {"SeccontrolDoc": bool} protects a window that shows a controlled document, or releases it.
    virtual void setProperties(const QVariant &properties) = 0;
};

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

    // Capture flags of applyWindowRule.
    enum CaptureFlag { CaptureRelease = 0, CaptureProtect = 2 };
    // Whether the manager enforces rules of that kind; one that does not leaves the windows to the caller.
    virtual bool isActive(ControllerKind) const { return false; }
    // Protects or releases the window itself; true when it did.
    virtual bool applyWindowRule(ControllerKind, QWidget *, int /*captureFlags*/, int /*reserved*/) { return false; }
    // The controller of that kind for the window, or none.
    virtual std::shared_ptr<IZSecurityWindowController> windowController(ControllerKind, QWidget *) { return {}; }
};
