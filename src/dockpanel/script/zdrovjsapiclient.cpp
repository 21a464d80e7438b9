#include "zdrovjsapiclient.h"

#include "util/unimplemented.h"

ZDrovJsApiClient::ZDrovJsApiClient(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
