#pragma once

#include "dozovov/script/zsharedvariant.h"

#include <QObject>
#include <QVariantMap>

#include <string>

namespace ardo::lumo {
class GetCloudFileInfoResult;
} // namespace ardo::lumo

/// Shows a cloud file's folder in the start page when a page asks: it asks the cloud service where the file lives,
/// then hands the start page a command that lists that folder. Only the answer to the latest request counts.
class ZDrovJsApiStartPageHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovJsApiStartPageHandler(QObject *parent = nullptr);

    /// {"fileType": "cloud_file", "groudId", "fileId"}; false with the reason in `error`.
    bool openFileLocationInStartPage(const QVariantMap &params, ZSharedVariant *error);
    bool getCloudFileInfoByOpenLocation(const QString &fileType, const QString &groupId, const QString &fileId);
    /// The start page of the current window, or of a new instance when there is no window, gets the command.
    bool openStartPageWithCommand(const QString &command);

    /// The argument vector of the launcher for a new instance that opens the start page with the command.
    static QStringList startPageLaunchArguments(const QString &command);

protected slots:
    void onGetCloudFileInfoByOpenLocation(bool ok, const QString &requestId,
                                          const ardo::lumo::GetCloudFileInfoResult &result);
    void onGetCloudFileInfoByOpenLocationV7(bool ok, const QString &requestId, const std::string &data);

private:
    QString m_pendingRequestId;
};

/// Reads a record of the cloud service from bytes in Thrift's binary protocol; a failure is logged and gives the
/// record as far as it was read.
template <typename Record>
Record deserializeStruct(const std::string &bytes);

/// Stores `name`'s text into `output`; false, with 'missing field "<name>"' in `error`, when the map lacks it.
bool readStringField(const QVariantMap &params, const QString &name, QString &output, ZSharedVariant *error);
