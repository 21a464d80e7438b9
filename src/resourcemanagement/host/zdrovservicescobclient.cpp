#include "zdrovservicescobclient.h"

#include "util/unimplemented.h"

std::shared_ptr<apache::thrift::async::TAsyncChannel> ZDrovServicesCobClient::getChannel() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovServicesCobClient::isGood() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovServicesCobClient::drovJsapiPage(const Completion &, int32_t, int32_t, int64_t)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovServicesCobClient::ipcCall(const Completion &, const std::string &, const TextMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovServicesCobClient::notifyAppcenterRunAppByCmdObj(const Completion &, const TextMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovServicesCobClient::notifySetPreviewMode(const Completion &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovServicesCobClient::queryDisableByIdMso(const Completion &, const std::string &)
{
    DROV_UNIMPLEMENTED();
}
