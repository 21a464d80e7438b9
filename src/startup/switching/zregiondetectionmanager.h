#pragma once

#include <QObject>

/// Finds out the user's region.
class ZRegionDetectionManager : public QObject
{
    Q_OBJECT

public:
    static ZRegionDetectionManager *instance();

    /// Acts once per process.
    void startDetection();
};
