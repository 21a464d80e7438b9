#pragma once

#include <QObject>

namespace zregioncheck {
struct RegionCheckResult;
}

/// Asks whether the user's region is restricted and, when the answer differs from the product configuration in force,
/// records the other one for the next start; a newly restricted region first logs the account out.
class ZRegionDetectionManager : public QObject
{
    Q_OBJECT

public:
    ~ZRegionDetectionManager() override;

    static ZRegionDetectionManager *instance();

    /// Acts once per process.
    void startDetection();
    void onRegionChecked(const zregioncheck::RegionCheckResult &result);

private slots:
    void onLantrelChanged(qint64 project, qint64 group);

private:
    ZRegionDetectionManager() = default;

    void startRegionCheck();
    void logoutForRegion();

    bool m_started = false;
};
