/*
 * Answers policy questions from caches that are filled when a key is first asked for, out of the
 * configuration centre or the registry. Each such request first compares the current account and
 * company with the remembered pair, and drops the caches if either has changed. Pushed updates
 * replace cached entries in between; they are not written back to the configuration centre here.
 */
#include "zdrovpolicysnapshot.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/jsonhelper.h"
#include "os/registry.h"
#include "zrt/zcc.h"

#include <QMutex>

namespace {

struct PolicyIdentity
{
    QString accountId;
    QString companyId;

    bool operator!=(const PolicyIdentity &other) const
    {
        return accountId != other.accountId || companyId != other.companyId;
    }
};

PolicyIdentity readPolicyIdentity()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account ? PolicyIdentity{account->accountId(), account->companyId()} : PolicyIdentity();
}

// For the store "companypolicy", account 7, company 3 and key "k" this is
// "ardooffice/companypolicy/7/3/k". Without a company the "/3" is missing; without an account the
// owner is "default", whatever the company.
QString policyLocation(const QString &store, const PolicyIdentity &identity, const QString &key)
{
    QString owner = identity.accountId;
    if (owner.isEmpty())
        owner = "default";
    else if (!identity.companyId.isEmpty())
        owner += '/' + identity.companyId;
    return QStringLiteral("ardooffice/%1/%2/%3").arg(store, owner, key);
}

// Turns {"data": [{"key": "a", "value": 1}]} into a map from "a" to 1. For a key given twice the
// later value wins. Text without such an array gives an empty map.
QVariantMap parsePolicy(const QString &text)
{
    QVariantMap policy;
    const QJsonArray elements = JsonHelper::convertStringToQJson(text).value("data").toArray();
    for (const QJsonValue &element : elements) {
        const QString key = element["key"].toString();
        const QJsonValue value = element["value"];
        // A missing value is undefined and skipped; an explicit JSON null is kept.
        if (!key.isEmpty() && !value.isUndefined())
            policy.insert(key, value.toVariant());
    }
    return policy;
}

} // namespace

// One lock guards the identity together with the caches, so that nothing read for one account is kept for the next.
class ZDrovPolicySnapshotPrivate : public QObject
{
public:
    struct Store
    {
        const char *name;
        const char *pushType;
        QMap<QString, QVariantMap> cache = {};
    };

    QVariantMap policy(Store &store, const QString &key)
    {
        if (key.isEmpty())
            return {};
        const QMutexLocker locker(&lock);
        // Has to precede the cache lookup, which could otherwise return the previous account's
        // policy.
        checkPolicyIdentity();
        if (!store.cache.contains(key)) {
            const QString text = zrt::zcc::flushRead(policyLocation(store.name, identity, key)).toString();
            // An empty result is cached too, so a key without a policy is not read again until a
            // push or a change of identity.
            store.cache.insert(key, parsePolicy(text));
        }
        return store.cache.value(key);
    }

    // The caller must hold the lock. This function cannot take it itself, since a QMutex is not
    // recursive by default and its callers have it already.
    void checkPolicyIdentity()
    {
        const PolicyIdentity current = readPolicyIdentity();
        if (std::exchange(identity, current) != current) {
            regCache.clear();
            company.cache.clear();
            promo.cache.clear();
        }
    }

    void onNotifyActionsMapDefault(const QMap<QString, QString> &action)
    {
        const QString key = action["innerKey"];
        const QMutexLocker locker(&lock);
        // The pair compared is the one the last request recorded. A push for another account or
        // company is dropped, as it would land in the wrong cache.
        if (key.isEmpty() || PolicyIdentity{action["userId"], action["companyId"]} != identity)
            return;
        for (Store *store : {&company, &promo}) {
            // The pushed policy replaces the cached one as a whole; entries are not merged.
            if (action["type"] == store->pushType)
                store->cache.insert(key, parsePolicy(action["policyInfo"]));
        }
    }

    QMutex lock;
    PolicyIdentity identity;
    QMap<QString, QString> regCache;
    Store company{"companypolicy", "CompanyPolicyUpdate"};
    Store promo{"promopolicy", "PromoPolicyUpdate"};
};

ZDrovPolicySnapshot::ZDrovPolicySnapshot()
    : d(std::make_unique<ZDrovPolicySnapshotPrivate>())
{
    if (const ZCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        // With the private object as receiver, Qt ends the connection when that object is
        // destroyed. Without a cloud service there are no pushes, and the caches change only
        // through requests.
        QObject::connect(cloud->lumoEventObject(), &ZLumoEventObject::signal_notifyActionsMapDefault, d.get(),
                         &ZDrovPolicySnapshotPrivate::onNotifyActionsMapDefault);
    }
}

ZDrovPolicySnapshot::~ZDrovPolicySnapshot() = default;

QVariantMap ZDrovPolicySnapshot::getCompanyPolicyConfig(const QString &key) const
{
    return d->policy(d->company, key);
}

QVariantMap ZDrovPolicySnapshot::getDrovPolicyConfig(const QString &key) const
{
    return d->policy(d->promo, key);
}

QString ZDrovPolicySnapshot::getPolicyConfigFromReg(const QString &group, const QString &key) const
{
    if (group.isEmpty() || key.isEmpty())
        return {};

    const QMutexLocker locker(&d->lock);
    d->checkPolicyIdentity();
    const QString path = group + '/' + key;
    // The first answer, even an empty one, is kept until the identity changes; a registry value
    // altered meanwhile is not noticed.
    if (!d->regCache.contains(path)) {
        const os::Registry registry(os::Hive::User, os::Registry::productKey(), os::Registry::Fallback::ToMachine);
        d->regCache.insert(path, registry.value(path).toString());
    }
    return d->regCache.value(path);
}
