#pragma once

#include <QString>

class QIcon;

/// Loads compiled resource files from the installation's resources folder.
class ZResourceLoader
{
public:
    struct IconStatistics
    {
        /// The drawings that are known.
        int count = 0;
        /// The pictures that are kept, and those drawn in this run.
        int cached = 0;
        int newCached = 0;
        /// The resource files that are loaded.
        int subPacks = 0;
    };

    /// Makes the shipped themes, icons and translations available. This happens by itself when the application starts.
    static void loadLook();
    /// Makes the pictures that are drawn as they are (`:/icons/other/`) available. They are packed apart from the
    /// look, which every start maps whole, so only what shows one of them loads them.
    static void loadPictures();

    /// Loads a file once, below `mapRoot`. False, without a complaint, when it is not shipped.
    bool loadResource(const QString &fileName, const QString &mapRoot = {});
    /// Drops the pictures that were drawn for the present display.
    void resetDeviceDependentResources();

    /// Empty for an icon that is not the theme's.
    QString getIconName(const QIcon &icon) const;
    IconStatistics iconStatistics() const;
};
