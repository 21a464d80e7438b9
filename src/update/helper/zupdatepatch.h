#pragma once

#include <QObject>

/// Downloads and runs the package that repairs a missing or untrusted updater.
class ZUpdatePatch : public QObject
{
    Q_OBJECT

public:
    static ZUpdatePatch *instance();

    void setNeedsElevation(bool needed) { m_needsElevation = needed; }
    void resetUrls();
    void patch();
    void cancel();

private:
    bool m_needsElevation = false;
};
