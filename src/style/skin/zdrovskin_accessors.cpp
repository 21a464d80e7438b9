#include "zdrovskin.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zdroviconthememgr.h"
#include "dozovov/theme/zfonthelper.h"
#include "zdrovskincenterproxy.h"
#include "zdrovskinimpl.h"
#include "zrt/dirs.h"

ZLiteSkinInfo ZDrovSkin::getSkinInfo() const
{
    return m_impl->getSkinInfo();
}

QString ZDrovSkin::getSkinName() const
{
    return getSkinInfo().name;
}

QString ZDrovSkin::getSkinConfigPath() const
{
    return m_impl->getSkinConfigPath();
}

bool ZDrovSkin::isDarkSkin() const
{
    return ZDrawHelper::isDarkSkin();
}

bool ZDrovSkin::isForcedUsingDefaultSkin() const
{
    return m_impl->isForcedUsingDefaultSkin();
}

QString ZDrovSkin::getCurLastSaveSkinName() const
{
    return m_impl->getLastUsingSkin(m_impl->getUserId(), QCoreApplication::applicationName());
}

QStringList ZDrovSkin::getSkinHistory() const
{
    return m_impl->getCurrentUserSkinHistory();
}

void ZDrovSkin::addSkinHistory(const QString &name)
{
    m_impl->addCurrentUserSkinHistory(name);
}

void ZDrovSkin::removeSkinHistory(const QString &name)
{
    m_impl->removeCurrentUserSkinHistory(name);
}

void ZDrovSkin::clearSkinHistory()
{
    m_impl->clearCurrentUserSkinHistory();
}

void ZDrovSkin::reset(bool closing)
{
    m_impl->resetXml(closing);
}

QString ZDrovSkin::customThemesRootPath() const
{
    return m_impl->customThemesRootPath();
}

QString ZDrovSkin::getUserSkinConfigPath(const QString &userId) const
{
    return customThemesRootPath() + '/' + ZSkin::getUserFolderName(userId);
}

bool ZDrovSkin::hasSubPackage(const QString &name) const
{
    return m_impl->hasSubPackage(name);
}

bool ZDrovSkin::addSubPackage(const QString &name, const QString &path)
{
    return m_impl->addSubPackage(name, path);
}

bool ZDrovSkin::removeSubPackage(const QString &name)
{
    return m_impl->removeSubPackage(name);
}

void ZDrovSkin::respondToAppSkinSubPackageAdd(const QString &name, const QString &path, const QString &)
{
    if (!hasSubPackage(name))
        addSubPackage(name, path);
}

void ZDrovSkin::setUserThemeData(const QString &, const QString &className, const QString &prop,
                                 const QStringList &value)
{
    // The terms of a value tell its type.
    m_impl->setThemeData(className, prop, value);
}

void ZDrovSkin::emitSetArdoThemeData(const QString &type, const QString &className, const QString &prop,
                                     const QStringList &value)
{
    emit setArdoThemeData(type, className, prop, value);
}

void ZDrovSkin::removeUserThemeData()
{
    m_impl->removeUserCfg();
}

void ZDrovSkin::saveUserCfg()
{
    m_impl->saveUserCfg();
}

double ZDrovSkin::fontScalingFactor() const
{
    return m_impl->fontScalingFactor();
}

void ZDrovSkin::setFontScalingFactor(double factor)
{
    m_impl->setFontScalingFactor(factor);
}

void ZDrovSkin::regIconThemeArea(const QObject *area, const QString &name)
{
    m_impl->regIconThemeArea(area, name);
}

void ZDrovSkin::checkAppIcon(bool checkLast)
{
    if (m_skinCenterProxy)
        m_skinCenterProxy->checkAppIcon(checkLast);
}

void ZDrovSkin::resetDeviceDependentResources()
{
    getResourceLoader()->resetDeviceDependentResources();
}

ZThemeLoader *ZDrovSkin::getTheme() const
{
    return m_impl->getTheme();
}

ZResourceLoader *ZDrovSkin::getResourceLoader() const
{
    return m_impl->getResourceLoader();
}

const QFont &ZDrovSkin::getDefaultFont() const
{
    static const QFont font(ZFontHelper::uiFontFamily(), ZFontHelper::uiFontSize());
    return font;
}

QIcon ZDrovSkin::bindIconColor(const QObject *owner, const QIcon &icon)
{
    const ZAppMgr *appMgr = zcoreApp ? zcoreApp->getAppMgr() : nullptr;
    if (owner && owner->property("enableAppIcon").toBool() && appMgr && appMgr->isLoaded()) {
        const QString themeName = m_impl->findObjectIconThemeName(owner);
        if (QIcon bound = themeName.isEmpty() ? QIcon() : appMgr->bindIconColor(icon, themeName); !bound.isNull())
            return bound;
    }
    return m_impl->bindIconColor(owner, icon);
}

void ZDrovSkin::retrieveIconThemeInfo(QString &name, bool &isDefault, bool &isOnline) const
{
    const ZDrovIconThemeMgr *themes = drovApp ? drovApp->iconThemeMgr() : nullptr;
    if (!themes)
        return;
    isDefault = themes->getIconTheme().compare("default", Qt::CaseInsensitive) == 0;
    name = isDefault ? "icontheme2019dark" : themes->getIconTheme();
    isOnline = !isDefault && !themes->getIconThemePath().startsWith(zrt::dirs::resources() + "/iconthemes");
}
