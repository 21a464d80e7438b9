#include "zfiletransferproxy.h"

#include "util/unimplemented.h"

ZFileTransferProxy::ZFileTransferProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
