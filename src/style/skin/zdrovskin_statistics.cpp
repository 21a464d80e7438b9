#include "zdrovskin.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/edition.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "zdrovskincenterproxy.h"
#include "zdrovskinimpl.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QFontDatabase>

namespace {

constexpr char AppearanceEvent[] = "zdrovane_app_appearance";
constexpr char AppearanceVersion[] = "2.0";
constexpr int MaxFrontendIcons = 21;
constexpr int MaxIconNameLength = 20;
constexpr int DefaultIconThemeDenominator = 1000000;
constexpr int OtherIconThemeDenominator = 10000;

bool hasStatistics()
{
    return zcoreApp && zcoreApp->getDcInfo();
}

/// The front-end icons that were used but not reported yet; they count as reported from now on.
QStringList takeUnreportedFrontendIcons()
{
    zrt::ZCommonSettings settings;
    if (dozovov::isSupported(dozovov::FeatureEnterprise)
        || zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion") || !settings.value("ic-nRec", true).toBool())
        return {};

    settings.beginGroup("ic-nRec/frontend");
    QStringList icons;
    for (const QString &key : settings.childKeys().mid(0, MaxFrontendIcons)) {
        if (settings.value(key).toString() == "0") {
            icons << key.left(MaxIconNameLength);
            settings.setValue(key, "1");
        }
    }
    return icons;
}

void reportIconTheme(const ZDrovSkin &skin)
{
    QString name;
    bool isDefault = true;
    bool isOnline = false;
    skin.retrieveIconThemeInfo(name, isDefault, isOnline);

    static const QStringList frontendIcons = takeUnreportedFrontendIcons();
    static const int denominator = [isDefault] {
        const int usual = isDefault ? DefaultIconThemeDenominator : OtherIconThemeDenominator;
        return zrt::zcc::value("ardooffice/common/zskin/appearanceDenominator", frontendIcons.isEmpty() ? usual : 1)
            .toInt();
    }();
    if (ZDcInfoCDetail::randomHit(1, denominator)) {
        dozovov::postEvent(AppearanceEvent, {{"relateddocicon", name},
                                             {"relateddocicondefault", QString::number(isDefault)},
                                             {"relateddocicononline", QString::number(isOnline)},
                                             {"relatedfrontendicons", frontendIcons.join(',')},
                                             {"relatedskin", skin.getSkinName()},
                                             {"ver", AppearanceVersion},
                                             {"denominator", QString::number(denominator)}});
    }
    if (!isDefault) {
        ZLiteSkin::writeLog(QString("[appearanceInfo]non default %1 icon theme(%2) used, with skin:%3")
                                .arg(isOnline ? "online" : "local", name, skin.getSkinName()));
    }
}

void reportFontScaling(const ZDrovSkin &skin)
{
    if (qFuzzyCompare(skin.fontScalingFactor(), 1.0))
        return;
    const QString factor = QString::number(skin.fontScalingFactor(), 'f', 2);
    dozovov::postEvent(AppearanceEvent, {{"relatedfontsize", factor},
                                         {"relatedskin", skin.getSkinName()},
                                         {"ver", AppearanceVersion},
                                         {"denominator", "1"}});
    ZLiteSkin::writeLog(
        QString("[appearanceInfo]irregular font scaling(%1) used, with skin:%2").arg(factor, skin.getSkinName()));
}

void reportSkinFromRegistry(const QString &skin)
{
    static const int denominator = zrt::ZPluginsSettings().value("zskincenter/skinAbnormalInfoCollectDenom", 1).toInt();
    if (ZDcInfoCDetail::randomHit(1, denominator))
        dozovov::postEvent("zdrovane_app_skin_abnormal", {{"skin", skin}, {"from_configcenter", "0"}});
    ZLiteSkin::writeLog(QString("[appearanceInfoAbnormal]failed retrieving from configCenter, with skin:%1").arg(skin));
}

QString storedSkin(const ZDrovSkinImpl &engine)
{
    return engine.getLastUsingSkin(engine.getLastSkinUsingUserId(), ZDrovSkinImpl::Product);
}

} // namespace

void ZDrovSkin::reportAppAppearanceInfo()
{
    ZPerfScope perf("ZDrovSkin::reportAppAppearanceInfo");
    if (!hasStatistics())
        return;
    reportIconTheme(*this);
    reportFontScaling(*this);
    if (m_impl->isLastSkinNameFromReg())
        reportSkinFromRegistry(getSkinName());
}

void ZDrovSkin::reportCurrentSkinUse()
{
    if (const QString stored = storedSkin(*m_impl); hasStatistics() && !stored.isEmpty())
        dozovov::postEvent("plexa_skin_use_show", {{"source", "windows"}, {"skin", stored}});
    m_skinCenterProxy->reportAppIconUsed();
}

void ZDrovSkin::reportSkinToneSet(bool changed, bool atStartUp, bool followSystem)
{
    if (!hasStatistics())
        return;
    ZDcFields fields;
    if (followSystem) {
        if (atStartUp)
            fields.insert("value", "followSystem");
        // While the shell runs, only a change is reported.
        if (changed || !atStartUp)
            fields.insert({{"tonechange", "system"}, {"status", "success"}});
    } else {
        const QString stored = storedSkin(*m_impl);
        fields = {{"skinName", stored}, {"value", stored.endsWith("_dark") ? "dark" : "bright"}};
    }
    dozovov::postEvent("plexa_skin_tone_toneset", fields, ZDcProbability::OneIn100);
}

void ZDrovSkin::reportSkinStatus()
{
    if (!ZDcInfoCDetail::isFirebasePlatform() || !hasStatistics())
        return;
    const QString font = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    dozovov::postEvent("feature_skin_status", {{"sysdefaultfont", font}, {"skinname", getSkinName()}});
}

void ZDrovSkin::logIconStatistics()
{
    const ZResourceLoader::IconStatistics icons = getResourceLoader()->iconStatistics();
    ZLiteSkin::writeLog(
        QString("drovSkin monitored Icon Statistics: %1(count), %2(cached), %3(newCached), %4(subPacks)")
            .arg(icons.count)
            .arg(icons.cached)
            .arg(icons.newCached)
            .arg(icons.subPacks));
}
