#pragma once

#include <QObject>

class ZDrovCloudSvrProxy;

/// Removes a document's local copy once the document has been uploaded to the cloud, as the document process asks
/// with the notice "deleteFileAfterToCloud". The cloud-service proxy makes and owns it once the cloud module is ready.
class ZDrovCloudDeleteLocalMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudDeleteLocalMgr(ZDrovCloudSvrProxy *proxy);
};
