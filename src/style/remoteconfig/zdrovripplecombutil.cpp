#include "zdrovripplecombutil.h"

#include "dozovov/input/zxgesturerippleeffectmanager.h"
#include "dozovov/remote/zlantrel.h"

namespace {

constexpr qint64 RippleModule = 0;

} // namespace

ZDrovRippleCombUtil *ZDrovRippleCombUtil::instance()
{
    static ZDrovRippleCombUtil util;
    return &util;
}

void ZDrovRippleCombUtil::onRippleEffectDataFetched(qint64 projectId, qint64 moduleId)
{
    if (projectId == ZLantrel::DefaultProject && moduleId == RippleModule)
        applyRippleEffectConfig();
}

void initRippleEffectConfig()
{
    ZLantrel *client = ZLantrel::getInstance();
    if (!client)
        return;
    client->addWatch(ZLantrel::DefaultProject, RippleModule, ZDrovRippleCombUtil::instance(),
                     &ZDrovRippleCombUtil::onRippleEffectDataFetched);
    bool initialised = false;
    bool succeeded = false;
    client->checkProjectInited(ZLantrel::DefaultProject, initialised, succeeded);
    if (initialised)
        applyRippleEffectConfig();
}

void applyRippleEffectConfig()
{
    const ZLantrel *client = ZLantrel::getInstance();
    const ZLantrelDataPtr data = client ? client->getData(ZLantrel::DefaultProject, RippleModule) : nullptr;
    if (!data || !data->isValid())
        return;
    const QJsonObject items = data->items();
    const auto isOn = [&items](const QString &key) { return !items.contains(key) || items.value(key).toBool(); };
    ZxGestureRippleEffectManager *manager = ZxGestureRippleEffectManager::instance();
    manager->setTapRippleEnabled(isOn("isClickingRippleFeedbackEnabled"));
    manager->setLongPressRippleEnabled(isOn("isLongPressRippleFeedbackEnabled"));
}
