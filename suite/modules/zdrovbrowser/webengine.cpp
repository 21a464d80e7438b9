#include "webengine.h"

#include "engineswitches.h"
#include "os/paths.h"
#include "os/systeminfo.h"
#include "zdrovrequestinterceptor.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {

constexpr char SuiteProfile[] = "ardooffice";
constexpr char ImageScheme[] = "drovimg";
constexpr int RootUserId = 0;

bool isProfileName(const QString &name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return allowed.match(name).hasMatch();
}

QWebEngineProfile *makeProfile(const QString &name)
{
    // Off the record would lose the user's logins; each profile keeps its data beside the suite's other data.
    auto *profile = new QWebEngineProfile(name, QCoreApplication::instance());
    const QString folder =
        name == QLatin1String(SuiteProfile) ? QStringLiteral("/web") : QStringLiteral("/web-") + name;
    profile->setPersistentStoragePath(os::dataDir() + folder);
    profile->setCachePath(os::cacheDir() + folder);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    static auto *const interceptor = new ZDrovRequestInterceptor(QCoreApplication::instance());
    profile->setUrlRequestInterceptor(interceptor);
    return profile;
}

} // namespace

namespace zdrovbrowser {

void prepareEngine()
{
    static const bool prepared = [] {
        QWebEngineUrlScheme scheme(ImageScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        // Being CORS-enabled, the scheme's answers allow the asking page's origin, so that a page of the suite can
        // read a skin image across origins, as a canvas does, and not only show it.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
        chooseEngineSwitches(os::userId() == RootUserId);
        return true;
    }();
    Q_UNUSED(prepared);
}

QWebEngineProfile *profile(const QString &pluginName)
{
    prepareEngine();
    static QHash<QString, QWebEngineProfile *> profiles;
    const QString name = isProfileName(pluginName) ? pluginName : QString(SuiteProfile);
    QWebEngineProfile *&found = profiles[name];
    if (!found)
        found = makeProfile(name);
    return found;
}

} // namespace zdrovbrowser
