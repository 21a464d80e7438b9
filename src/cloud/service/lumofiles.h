/*
 * Plain data carriers for asking about a cloud file and for opening its share dialog; flags and
 * numbers start at false or 0, and extraParam takes values that have no field.
 */
#pragma once

#include <QMetaType>

#include <map>
#include <string>

// The records of the cloud service's calls about single files.
namespace ardo::lumo {

struct CloudItem
{
    std::string groupId;
    std::string id;
    std::string fileId;
    std::map<std::string, std::string> extraParam;
};

struct GetCloudFileInfoArg
{
    std::string groudId;
    std::string fileId;
    bool cacheOnly = false;
    bool subFileInfo = false;
    std::map<std::string, std::string> extraParam;
};

class GetCloudFileInfoResult
{
public:
    /// 0 on success.
    qint32 state = 0;
    CloudItem itemInfo;
    std::string path;
    std::string ids;
    std::map<std::string, std::string> extraParam;
};

struct ShowFileShareDlgArg
{
    std::string fileId;
    std::string appName;
    std::string filePath;
    std::string fileName;
    qint64 fileSize = 0;
    qint64 lastModifyTime = 0;
    bool firstShowSetting = false;
    qint64 tabId = 0;
    std::map<std::string, std::string> extraParam;
    std::string groupId;
};

} // namespace ardo::lumo

// Lets these records travel in a QVariant. The macro has to stand outside the namespace, after the
// complete types; CloudItem travels inside a result.
Q_DECLARE_METATYPE(ardo::lumo::GetCloudFileInfoArg)
Q_DECLARE_METATYPE(ardo::lumo::GetCloudFileInfoResult)
Q_DECLARE_METATYPE(ardo::lumo::ShowFileShareDlgArg)
