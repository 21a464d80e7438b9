#pragma once

#include <QString>

/// Loads compiled resource files from the installation's resources folder.
class ZResourceLoader
{
public:
    /// Makes the shipped themes, icons and translations available. This happens by itself when the application starts.
    static void loadLook();

    /// Loads a file once, below `mapRoot`. False, without a complaint, when it is not shipped.
    bool loadResource(const QString &fileName, const QString &mapRoot = {});
    /// Drops the pictures that were drawn for the present display.
    void resetDeviceDependentResources();
};
