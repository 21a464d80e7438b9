/*
 * Turns each request about document packages into a generic call: a method name with a map of text
 * arguments. Most requests go through the application's proxy and come back with an empty id when
 * there is no application. Listing the packages goes from this object directly, and unpacking
 * falls back to this object, so those two do not depend on the application.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"

// The cloud module keeps the document packages; the proxy forwards each request as a generic call.

namespace {

// The application's proxy, which is this one, or null without an application.
ZDrovCloudSvrProxy *applicationCloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

QString callThroughApplication(const QString &method, const QMap<QString, QString> &arguments, QObject *receiver,
                               const QString &slot)
{
    ZDrovCloudSvrProxy *cloud = applicationCloudService();
    // The empty id tells the caller that nothing was sent, so no answer will come to the slot.
    if (!cloud)
        return {};
    return cloud->lumoIpcCall(cloudproxy::lumoIpcArg(method, arguments), receiver, slot);
}

} // namespace

QString ZDrovCloudSvrProxy::createDOPRootData(const QString &fileId, QObject *receiver, const QString &slot)
{
    return callThroughApplication("createDOPRootData", {{"fileId", fileId}}, receiver, slot);
}

QString ZDrovCloudSvrProxy::removeDOPRootData(const QString &localId, QObject *receiver, const QString &slot)
{
    return callThroughApplication("removeDOPRootData", {{"localId", localId}}, receiver, slot);
}

QString ZDrovCloudSvrProxy::getDOPFileInfo(const QString &localId, const QString &fileId, QObject *receiver,
                                           const QString &slot)
{
    return callThroughApplication("getDOPFileInfo", {{"localId", localId}, {"fileId", fileId}}, receiver, slot);
}

QString ZDrovCloudSvrProxy::getDOPFileInfoList(QObject *receiver, const QString &slot)
{
    // This call names a name space in its record, while the other calls here leave that field
    // empty.
    return lumoIpcCall(cloudproxy::lumoIpcArg("getDOPFileInfoList", {}, "ZLumoIpcCallObj"), receiver, slot);
}

QString ZDrovCloudSvrProxy::updateDOPFileInfo(const QString &localId, const QString &data, const QString &callFrom,
                                              QObject *receiver, const QString &slot)
{
    return callThroughApplication("updateDOPFileInfo", {{"localId", localId}, {"data", data}, {"callFrom", callFrom}},
                                  receiver, slot);
}

QString ZDrovCloudSvrProxy::unzipDOPFile(const QString &localId, const QString &isCompress, const QString &isRemoveZip,
                                         const QString &relativePos, const QString &distRelativePos, QObject *receiver,
                                         const QString &slot)
{
    // The argument map holds texts only, so the two flags come in as texts already and are passed
    // on without a check of their value. The keys are what the cloud module reads, so they are
    // part of the interface.
    const QMap<QString, QString> arguments{{"localId", localId},
                                           {"isCompress", isCompress},
                                           {"isRemoveZip", isRemoveZip},
                                           {"relativePos", relativePos},
                                           {"distRelativePos", distRelativePos}};
    // Without an application this proxy sends it itself, as it always has.
    ZDrovCloudSvrProxy *cloud = applicationCloudService();
    return (cloud ? cloud : this)->lumoIpcCall(cloudproxy::lumoIpcArg("unzipDOPFile", arguments), receiver, slot);
}

QString ZDrovCloudSvrProxy::clearDOPFileCache(QObject *receiver, const QString &slot)
{
    // The origin is fixed here, whereas updateDOPFileInfo takes it from its caller.
    return callThroughApplication("clearDOPFileCache", {{"callFrom", "optioncenter"}}, receiver, slot);
}
