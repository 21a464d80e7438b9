#pragma once

/// A further base for a widget that keeps pixmaps or sizes made for one display scale. ZCoreApplication calls it when
/// the scale changes and when the widget's window moves to another screen.
class ZDeviceDependent
{
public:
    virtual void resetDeviceDependentResources() {}

protected:
    ~ZDeviceDependent() = default;
};
