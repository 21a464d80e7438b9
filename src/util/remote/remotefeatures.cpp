/*
 * Answers feature questions from one of two sources: published or remote values where
 * isRemoteConfigCacheSupported() holds, local switches elsewhere. The two cooperation questions do
 * not look at that gate; they go by edition and function switches. The two string readers skip it
 * as well and ask ZLantrel, falling back to the caller's default when it is absent.
 */
#include "remotefeatures.h"

#include "dozovov/core/edition.h"
#include "dozovov/remote/zlantrel.h"
#include "zlantrelcloudmanager.h"
#include "zrt/product.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

namespace {

bool publishedSwitch(const QString &name, bool defaultValue)
{
    return zrt::zcc::flushRead(CloudModulePrefix + name, defaultValue).toBool();
}

bool functionSwitch(const QString &name)
{
    return zrt::product::getFuncSwitchState(name, true);
}

// Both halves are needed: an edition that also has the V7 cloud is not meant, nor is a missing V7
// cloud in some other edition.
bool isEditionWithoutV7Cloud(dozovov::Feature edition)
{
    return dozovov::isSupported(edition) && !dozovov::isSupported(dozovov::FeatureV7Cloud);
}

} // namespace

bool isRemoteConfigCacheSupported()
{
    return zrt::zcmc::support("Vesquo");
}

ZLantrelCloudKey cloudModuleKey(qint64 group)
{
    return {CloudModulePrefix, ZLantrel::DefaultProject, group};
}

bool isFeatureSupportedByConfig(qint64 group, const QString &name, bool defaultValue)
{
    if (!isRemoteConfigCacheSupported())
        return zrt::zcmc::support(name);
    return ZLantrelCloudManager::instance()->getBool(cloudModuleKey(group), name, defaultValue);
}

QVariant lantrelCloudModuleValue(qint64 group, const QString &name, const QVariant &defaultValue)
{
    if (!isRemoteConfigCacheSupported())
        return zrt::zcmc::value(name, "value");
    return ZLantrelCloudManager::instance()->getValue(cloudModuleKey(group), name, defaultValue);
}

QString lantrelGroupConfigString(qint64 group, const QString &field, const QString &defaultValue)
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return defaultValue;

    const QJsonObject config = lantrel->getMostApplicableGroupConfig(ZLantrel::DefaultProject, group);
    // The translation has a field name of its own, derived from the plain one. If that field is no
    // string, or its text translates to nothing, the plain field below answers.
    if (const QJsonValue localised = config[ZLantrel::i18nFieldName(field)]; localised.isString()) {
        const QString translation = lantrel->translateContext(localised.toString());
        if (!translation.isEmpty())
            return translation;
    }
    // The default replaces a field that is missing or not a string. An empty string is returned as
    // it is, unlike in lantrelItemString().
    return config[field].toString(defaultValue);
}

QString lantrelItemString(qint64 group, const QString &item, const QString &defaultValue)
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(ZLantrel::DefaultProject, group) : nullptr;
    if (!data)
        return defaultValue;
    for (const QJsonObject &config : data->configs()) {
        // A missing item and one that is not a string also read as empty here, so with the texts
        // "", "A" and "B" the answer is "A".
        const QString text = config[item].toString();
        if (!text.isEmpty())
            return text;
    }
    return defaultValue;
}

bool isMessageCenterV2Enable()
{
    if (isRemoteConfigCacheSupported())
        return publishedSwitch("isMessageCenterV2Enable", true);
    return zrt::zcmc::enable("Account") && !isEditionWithoutV7Cloud(dozovov::FeatureEnterprise)
           && zrt::zcmc::support("isMessageCenterV2");
}

bool isFeedbackMoveInGlobalSettings()
{
    const QString name = "feedbackMoveInGlobalSettings";
    return isRemoteConfigCacheSupported() ? publishedSwitch(name, false) : zrt::zcmc::support(name);
}

bool isMainFrameRedPointEnable()
{
    // The two sources know this switch by different names, so the name cannot be shared as in
    // isFeedbackMoveInGlobalSettings().
    return isRemoteConfigCacheSupported() ? publishedSwitch("mainFrameRedPointEnable", true)
                                          : zrt::zcmc::support("mainFrameRedPointOpen");
}

bool isCooperationSyncAssistEnabled()
{
    static const bool enabled = [] {
        // Tested before "force", which therefore cannot switch the assistant on in a private
        // deployment without the V7 cloud.
        if (isEditionWithoutV7Cloud(dozovov::FeaturePrivateDeployment))
            return false;
        if (zrt::zcmc::boolValue("CooperationSyncAssist", "force"))
            return true;
        return functionSwitch("isSupportShareAndCooperation")
               && (functionSwitch("useSyncAssist") || functionSwitch("useSyncAssistV2"));
    }();
    return enabled;
}

bool isSupportShareAndCooperationV2()
{
    static const bool supported =
        !isEditionWithoutV7Cloud(dozovov::FeaturePrivateDeployment) && functionSwitch("isSupportShareAndCooperationV2");
    return supported;
}
