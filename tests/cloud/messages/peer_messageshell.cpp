// peer_messageshell: a second shell of the same user, which prints the message centre's state as
// "count=N unshown=0|1" at its start and after every change.

#include "cloud/messages/zmessagecenterproxy.h"
#include "support/shell/shellapplication.h"

#include <cstdio>

namespace {

void print(const ZMessagecenterProxy *proxy)
{
    std::printf("count=%d unshown=%d\n", proxy->unreadMsgCount(), proxy->hasUnshownMsg() ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    test::ShellApplication application(argc, argv);
    ZMessagecenterProxy *proxy = ZMessagecenterProxy::instance();
    QObject::connect(proxy, &ZMessagecenterProxy::sigUnreadMsgCount, [proxy] { print(proxy); });
    QObject::connect(proxy, &ZMessagecenterProxy::unshownMsgFlagChanged, [proxy] { print(proxy); });
    print(proxy);
    return application.exec();
}
