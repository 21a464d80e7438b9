#include "servicesignin.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"

#include <QTimer>

void signInThroughService(const QString &account, const QString &password, bool lasting, const QString &source,
                          QObject *context, std::function<void(SignInResult)> done)
{
    ZCloudSvrProxy *cloud = zcoreApp ? zcoreApp->cloudService() : nullptr;
    if (!cloud) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(SignInResult::Unavailable); });
        return;
    }
    cloud->signIn(account, password, lasting, source, context, [done = std::move(done)](int result) {
        const bool known = result >= int(SignInResult::SignedIn) && result <= int(SignInResult::Unavailable);
        done(known ? SignInResult(result) : SignInResult::Unavailable);
    });
}
