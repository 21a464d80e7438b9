#include "zdrovquorvinbadgehandler.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/privilege/izquorvinservice.h"
#include "dozovov/privilege/zprivilegeresource.h"
#include "zrt/i18n.h"
#include "zrt/zcmc.h"

namespace {

constexpr char EnableSwitch[] = "DrovQuorvinBadge";
constexpr char Subscriber[] = "drovbadgehandler";
constexpr char Position[] = "pc_cloud_mainframe";
constexpr char BadgeScene[] = "YSMB1001";
constexpr char SwitchScene[] = "AUTOPCMACHYXXMBKG3787";
constexpr char TitleSource[] = "title";
constexpr char StartpageSource[] = "zstartpage";
constexpr char ClickElement[] = "icon";
constexpr int RequestFlags = 0;
constexpr int ShowInterval = 1000;

zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    ZCoreApplication *app = ZCoreApplication::instance();
    return app ? app->getAccountSDK() : nullptr;
}

QJsonObject sceneOf(int code, const QMap<QString, QJsonObject> &scenes, const char *scene)
{
    return code == 0 ? scenes.value(QString::fromLatin1(scene)) : QJsonObject();
}

} // namespace

struct ZDrovQuorvinBadgeHandler::Private
{
    bool started = false;
    bool finished = false;
    QuorvinSceneConfig title;
    QuorvinSceneConfig startpage;
    BadgeSwitchConfig switches;
};

ZDrovQuorvinBadgeHandler::ZDrovQuorvinBadgeHandler(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

ZDrovQuorvinBadgeHandler::~ZDrovQuorvinBadgeHandler() = default;

void ZDrovQuorvinBadgeHandler::initConfig()
{
    if (!zrt::zcmc::support(QString::fromLatin1(EnableSwitch)) || d->started)
        return;
    d->started = true;
    initialRequest();
}

bool ZDrovQuorvinBadgeHandler::isInitConfigFinished() const
{
    return d->finished;
}

const QJsonObject &ZDrovQuorvinBadgeHandler::getOverallConfig() const
{
    return d->title.object;
}

const QuorvinSceneConfig &ZDrovQuorvinBadgeHandler::getTitleConfig() const
{
    return d->title;
}

const QuorvinSceneConfig &ZDrovQuorvinBadgeHandler::getStartpageConfig() const
{
    return d->startpage;
}

const BadgeSwitchConfig &ZDrovQuorvinBadgeHandler::getSwitchConfig() const
{
    return d->switches;
}

const QJsonValue &ZDrovQuorvinBadgeHandler::getAvatarConfig() const
{
    return d->title.avatar;
}

const QJsonValue &ZDrovQuorvinBadgeHandler::getBadgeConfig() const
{
    return d->title.iconList;
}

const QString &ZDrovQuorvinBadgeHandler::getMkKey(bool title) const
{
    return title ? d->title.mkKey : d->startpage.mkKey;
}

void ZDrovQuorvinBadgeHandler::initialRequest()
{
    if (zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk()) {
        using Sdk = zacctoutsdk::ZAccountSdkProxy;
        connect(sdk, &Sdk::accountInfoReady, this, &ZDrovQuorvinBadgeHandler::onAccountInfoReady);
        connect(sdk, &Sdk::privilegeInfoChangedWithDetail, this,
                &ZDrovQuorvinBadgeHandler::onPrivilegeInfoChangedWithDetail);
        sdk->connectToLoginInfoChanged(QString::fromLatin1(Subscriber), this, SLOT(onLoginInfoChanged()));
    }
    requestQuorvin();
}

void ZDrovQuorvinBadgeHandler::requestQuorvin()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account || !account->isLogined() || !account->isInfoReady())
        return;
    IZQuorvinService *service = ZPrivilegeResource::GetQuorvinService();
    if (!service)
        return;

    const QString position = QString::fromLatin1(Position);
    const QStringList badgeScenes{QString::fromLatin1(BadgeScene)};
    ZQuorvinRequest request;
    request.language = zrt::i18n::uiLanguage();
    request.params = {{QStringLiteral("callfrom"), QString::fromLatin1(TitleSource)}};
    service->requestConfig(badgeScenes, position, request,
                           quorvinReply(this, &ZDrovQuorvinBadgeHandler::handleTitleResponse), RequestFlags);
    request.params = {{QStringLiteral("callfrom"), QString::fromLatin1(StartpageSource)}};
    service->requestConfig(badgeScenes, position, request,
                           quorvinReply(this, &ZDrovQuorvinBadgeHandler::handleStartpageResponse), RequestFlags);
    request.params.clear();
    service->requestConfig({QString::fromLatin1(SwitchScene)}, position, request,
                           quorvinReply(this, &ZDrovQuorvinBadgeHandler::handleSwitchResponse), RequestFlags);
}

void ZDrovQuorvinBadgeHandler::handleTitleResponse(int code, const QString &, const QMap<QString, QJsonObject> &scenes)
{
    parseSceneConfig(d->title, sceneOf(code, scenes, BadgeScene));
    d->finished = true;
    emit configUpdated();
}

void ZDrovQuorvinBadgeHandler::handleStartpageResponse(int code, const QString &,
                                                       const QMap<QString, QJsonObject> &scenes)
{
    parseSceneConfig(d->startpage, sceneOf(code, scenes, BadgeScene));
    d->finished = true;
    emit configUpdated();
}

void ZDrovQuorvinBadgeHandler::handleSwitchResponse(int code, const QString &, const QMap<QString, QJsonObject> &scenes)
{
    parseSwitchConfig(sceneOf(code, scenes, SwitchScene));
    d->finished = true;
    emit configUpdated();
}

void ZDrovQuorvinBadgeHandler::parseSceneConfig(QuorvinSceneConfig &config, const QJsonObject &scene)
{
    config.object = scene;
    config.avatar = scene.value(QStringLiteral("avatar"));
    config.iconList = scene.value(QStringLiteral("icon_list"));
    config.mkKey = scene.value(QStringLiteral("mk_key")).toString();
}

void ZDrovQuorvinBadgeHandler::parseSwitchConfig(const QJsonObject &scene)
{
    const auto flag = [&scene](const char *name, bool fallback) {
        return scene.value(QString::fromLatin1(name)).toBool(fallback);
    };
    d->switches.titleSwitch = flag("title_switch", false);
    d->switches.startpageNewPanel = flag("zstartpage_newpanel", false);
    d->switches.titleNewPanel = flag("title_newpanel", false);
    d->switches.titleOldPanel = flag("title_oldpanel", false);
    d->switches.vipCircle = flag("vip_circle", true);
}

void ZDrovQuorvinBadgeHandler::clearCachedConfig()
{
    d->title = QuorvinSceneConfig();
    d->startpage = QuorvinSceneConfig();
    d->switches = BadgeSwitchConfig();
}

void ZDrovQuorvinBadgeHandler::onLoginInfoChanged()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    if (!sdk)
        return;
    requestQuorvin();
    if (sdk->isSwitching())
        return;
    clearCachedConfig();
    emit configUpdated();
}

void ZDrovQuorvinBadgeHandler::onAccountInfoReady()
{
    requestQuorvin();
}

void ZDrovQuorvinBadgeHandler::onPrivilegeInfoChangedWithDetail(const QList<zacctoutsdk::ZPrivilegeInfo> &,
                                                                const QList<zacctoutsdk::ZPrivilegeInfo> &changed)
{
    if (!changed.isEmpty())
        QMetaObject::invokeMethod(this, &ZDrovQuorvinBadgeHandler::requestQuorvin, Qt::QueuedConnection);
}

QMap<QString, QString> ZDrovQuorvinBadgeHandler::report(const QString &type, const QString &source,
                                                        const QString &callFrom) const
{
    QMap<QString, QString> fields;
    if (!type.isEmpty())
        fields.insert(QStringLiteral("type"), type);
    fields.insert(QStringLiteral("source"), source);
    fields.insert(QStringLiteral("callfrom"), callFrom.isEmpty() ? source : callFrom);
    fields.insert(QStringLiteral("mk_key"), getMkKey(source == QLatin1String(TitleSource)));
    return fields;
}

void ZDrovQuorvinBadgeHandler::postAvatarCircleShowEvent(const QString &source, const QString &callFrom)
{
    if (IZQuorvinService *service = ZPrivilegeResource::GetQuorvinService())
        service->postShowEvent(QString::fromLatin1(BadgeScene), report(QStringLiteral("aureole"), source, callFrom),
                               ShowInterval);
}

void ZDrovQuorvinBadgeHandler::postBadgeShowEvent(const QString &source, const QString &callFrom)
{
    if (IZQuorvinService *service = ZPrivilegeResource::GetQuorvinService())
        service->postShowEvent(QString::fromLatin1(BadgeScene), report(QStringLiteral("icon"), source, callFrom),
                               ShowInterval);
}

void ZDrovQuorvinBadgeHandler::postBadgeClickEvent(const QString &source, const QString &callFrom)
{
    if (IZQuorvinService *service = ZPrivilegeResource::GetQuorvinService())
        service->postClickEvent(QString::fromLatin1(BadgeScene), QString::fromLatin1(ClickElement),
                                report(QString(), source, callFrom));
}
