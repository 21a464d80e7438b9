#include "zdrovskin.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "util/settings/zdrovutils.h"
#include "zdrovskinimpl.h"
#include "zrt/dirs.h"
#include "zrt/i18n.h"
#include "zrt/zcmc.h"

namespace {

const QString GraySkin = QStringLiteral("2019dark");
const QString GovSkin = QStringLiteral("2019gov");

QString defaultWhiteSkinName()
{
    return zrt::zcmc::support("2018WhiteSkinName") ? "2018white" : "2019white";
}

QString themeFile(const QString &product)
{
    return zrt::dirs::resources() + QString("/res/themes/%1%2.zuip").arg("drovane", product);
}

/// The configuration groups that describe the edition's government skins.
QStringList govSkinGroups()
{
    if (!zrt::zcmc::support("GovSkins") || zrt::i18n::uiLanguage() != "zh_CN")
        return {};
    QStringList groups;
    for (int i = 0; i < qMax(1, zrt::zcmc::intValue("GovSkins", "skinCount")); ++i)
        groups << QString("GovSkin_%1").arg(i);
    return groups;
}

ZCompendSkinInfo builtInEntry(const QString &name, const QString &displayName, const QString &icon)
{
    return {name, displayName, QString(":/icons_svg/other/%1.svg").arg(icon), {"free"}, {}, false};
}

} // namespace

QString ZDrovSkin::getDefaultSkinNameByMode(DefaultSkinMode mode) const
{
    return mode == DefaultSkinMode::Dark ? m_impl->getDefaultDarkSkinName() : m_impl->getDefaultLightSkinName();
}

ZLiteSkinInfo ZDrovSkin::getDefaultSkinInfo() const
{
    ZLiteSkinInfo info;
    info.name = defaultWhiteSkinName();
    info.appName = QCoreApplication::applicationName();
    info.themeFile = themeFile(info.appName);
    info.styleName = "ZDrovStyle";
    info.layoutName = "ruzuziv";
    info.appResourceFile = ZDrovSkinImpl::AppResourceFile;
    info.sharedResourceFile = "drovane_shared_res.rcc";
    if (drovApp && drovApp->isDrovShelllessMode())
        info.productThemeFile = themeFile(ZDrovSkinImpl::Product);
    return info;
}

bool ZDrovSkin::isDefaultSkin() const
{
    const QString name = getSkinName();
    return name.contains(m_impl->getDefaultLightSkinName()) || name.contains(m_impl->getDefaultDarkSkinName());
}

bool ZDrovSkin::is2019govSkin() const
{
    return getSkinName() == GovSkin;
}

QList<ZCompendSkinInfo> ZDrovSkin::getCompendSkinInfoList() const
{
    ZPerfScope perf("ZDrovSkin::getCompendSkinInfoList");
    QList<ZCompendSkinInfo> skins;
    for (const QString &group : govSkinGroups()) {
        const QString dir = zrt::zcmc::value(group, "dir");
        const QString name = zrt::zcmc::value(group, "name");
        const QString icon = zrt::zcmc::value(group, "icon");
        if (!dir.isEmpty() && !name.isEmpty() && !icon.isEmpty())
            skins << builtInEntry(dir, name, icon);
    }
    if (zrt::zcmc::support(GovSkin))
        skins << builtInEntry(GovSkin, tr("2019gov"), GovSkin);
    skins << builtInEntry(defaultWhiteSkinName(), tr("Clear (Default)"), "2018white");
    if (ZDrovUtils::isBlackSkinThemeSupported())
        skins << builtInEntry(m_impl->getDefaultDarkSkinName(), tr("Clear (Black)"), "2018white_dark");
    if (zrt::zcmc::support("SkinCenterShowGraySkin"))
        skins << builtInEntry(GraySkin, tr("Comfort"), GraySkin);
    return skins + m_impl->getPluginSkinCompendInfoList();
}

bool ZDrovSkin::isPluginSkin(const QString &name) const
{
    if (name == defaultWhiteSkinName() || name == GraySkin || name == m_impl->getDefaultDarkSkinName()
        || (name == GovSkin && zrt::zcmc::support(GovSkin)))
        return false;
    const QStringList groups = govSkinGroups();
    return name.isEmpty() || std::none_of(groups.begin(), groups.end(), [&name](const QString &group) {
               return zrt::zcmc::value(group, "dir") == name;
           });
}

void ZDrovSkin::writePluginSkinInfoData(ZCompendSkinInfo *info) const
{
    if (info)
        m_impl->writePluginSkinInfoData(*info);
}
