#pragma once

// The user's choice of whether new documents are created in the cloud.
class IZNewCloudDocSwitch
{
public:
    virtual ~IZNewCloudDocSwitch() = default;

    virtual bool isOn() const = 0;
};
