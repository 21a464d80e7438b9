// The entry of libzdownloadnet.so, which libzdownload.so loads when the process makes its first download.

#include "zdownload/zdownloadnetcode.h"
#include "zdownloadtransfer.h"

namespace {

QObject *startTransfer(const ZDownloadParams &params, int timeoutSeconds, const ZDownloadTransferCalls &calls)
{
    auto *transfer = new ZDownloadTransfer(params, timeoutSeconds, calls);
    transfer->start();
    return transfer;
}

void abortTransfer(QObject *transfer)
{
    if (auto *own = qobject_cast<ZDownloadTransfer *>(transfer))
        own->abort();
}

} // namespace

extern "C" const ZDownloadNetCode *zdownloadNetCode()
{
    static const ZDownloadNetCode code{&startTransfer, &abortTransfer};
    return &code;
}
