#pragma once

#include "zlantrelcloudmanager.h"

// Where one value of the cloud module is found: remotely in a group, in the configuration centre under prefix + key,
// and in the product configuration under subPath + key.
struct ZLantrelConfigCenterInfo
{
    int project = 60;
    int group = 0;
    QString prefix = CloudModulePrefix;
    QString subPath = "Support/";
    QString key;

    bool isValid() const
    {
        return project >= 1 && group >= 1 && !prefix.isEmpty() && !subPath.isEmpty() && !key.isEmpty();
    }
};

Q_DECLARE_METATYPE(ZLantrelConfigCenterInfo)
