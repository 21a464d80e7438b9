#include "servicesignin.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"

#include <QTimer>

namespace {

ZCloudSvrProxy *cloudService()
{
    return zcoreApp ? zcoreApp->cloudService() : nullptr;
}

} // namespace

quint64 signInThroughService(const QString &account, const QString &password, bool lasting, const QString &source,
                             QObject *context, std::function<void(SignInResult)> done)
{
    ZCloudSvrProxy *cloud = cloudService();
    if (!cloud) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(SignInResult::Unavailable); });
        return 0;
    }
    return cloud->signIn(account, password, lasting, source, context, [done = std::move(done)](int result) {
        const bool known = result >= int(SignInResult::SignedIn) && result <= int(SignInResult::Unavailable);
        done(known ? SignInResult(result) : SignInResult::Unavailable);
    });
}

void abandonSignIn(quint64 id)
{
    if (ZCloudSvrProxy *cloud = id != 0 ? cloudService() : nullptr)
        cloud->abandonSignIn(id);
}
