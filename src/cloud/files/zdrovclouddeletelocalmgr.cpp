#include "zdrovclouddeletelocalmgr.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "util/unimplemented.h"

ZDrovCloudDeleteLocalMgr::ZDrovCloudDeleteLocalMgr(ZDrovCloudSvrProxy *proxy)
    : QObject(proxy)
{
    DROV_UNIMPLEMENTED();
}
