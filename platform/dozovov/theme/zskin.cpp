#include "zskin.h"

#include "os/registrywatcher.h"
#include "zdrawhelper.h"
#include "zlitestyle.h"
#include "zliteuiskinutil.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"
#include "zstylefactory.h"

#include <QApplication>
#include <QUrl>

namespace {

constexpr int MaxHistoryLength = 20;

QString centreKey(const QString &name)
{
    return zrt::zcc::commonPerfix() + "zskin/" + name;
}

QString userKey(const QString &userId, const QString &name)
{
    return centreKey(ZSkin::getUserFolderName(userId) + '/' + name);
}

QString storedSkinKey(const QString &userId, const QString &product)
{
    return userKey(userId, "skin/" + product);
}

/// Holds a copy of the stored skins, which other processes can watch.
QString registryKey()
{
    return os::Registry::productKey("6.0/Common/zskin");
}

os::Registry userRegistry(const QString &userId)
{
    return os::Registry(os::Hive::User, registryKey() + '/' + ZSkin::getUserFolderName(userId));
}

} // namespace

void ZSkin::setupXml(const QString &program)
{
    m_userId = getLastSkinUsingUserId();
    m_knownStoredSkin = getLastUsingSkin(m_userId, officeInfo().product);
    m_lastSkinNameFromReg =
        !m_knownStoredSkin.isEmpty() && !zrt::zcc::value(storedSkinKey(m_userId, officeInfo().product)).isValid();
    setUserConfig(zrt::zcc::value(userKey(m_userId, "config")).toMap());

    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ZStyleFactory::create(baseSkinInfo().styleName)->setStyleToApp();
    QString name;
    adjustSkinName(m_knownStoredSkin, name);
    if (!switchSkin(name, true) && (m_knownStoredSkin.isEmpty() || !switchSkin(m_knownStoredSkin, true)))
        switchSkin(fallbackSkinName(), true);
    writeLog(QString("%1 starts with the skin %2").arg(program, getSkinInfo().name));
}

void ZSkin::resetXml(bool closing)
{
    dropSubPackages();
    if (!closing)
        reapply();
}

QString ZSkin::fallbackSkinName() const
{
    const ZLiteuiSkinUtil &settings = ZLiteuiSkinUtil::getInstance();
    return settings.isFollowSystemTheme() && settings.isSystemDarkTheme() ? getDefaultDarkSkinName()
                                                                          : getDefaultLightSkinName();
}

bool ZSkin::isForcedUsingDefaultSkin() const
{
    return zrt::zcmc::support("ForceDefaultSkin");
}

void ZSkin::adjustSkinName(const QString &requested, QString &result) const
{
    result = requested.isEmpty() || isForcedUsingDefaultSkin() ? fallbackSkinName() : requested;
}

void ZSkin::switchUserId(const QString &userId)
{
    if (userId != m_userId) {
        m_userId = userId;
        m_knownStoredSkin = getLastUsingSkin(userId, officeInfo().product);
        zrt::zcc::setValue(centreKey("lastUserId"), userId);
        const QVariantMap before = userConfig();
        setUserConfig(zrt::zcc::value(userKey(userId, "config")).toMap());
        if (userConfig() != before)
            reapply();
    }
    onAfterSwitchUserId(userId);
}

void ZSkin::onAfterSwitchUserId(const QString &userId)
{
    QString name;
    adjustSkinName(getLastUsingSkin(userId, officeInfo().product), name);
    switchSkin(name, false);
}

QString ZSkin::getLastSkinUsingUserId() const
{
    return zrt::zcc::value(centreKey("lastUserId")).toString();
}

void ZSkin::setUserUsingSkin(const QString &userId, const QString &name, const QStringList &products)
{
    for (const QString &product : products) {
        if (userId == m_userId && product == officeInfo().product)
            m_knownStoredSkin = name;
        // The registry comes last, because its change is the sign for other processes to read the centre.
        if (name.isEmpty()) {
            zrt::zcc::flushRemove(storedSkinKey(userId, product));
            userRegistry(userId).remove(product);
        } else {
            zrt::zcc::setValue(storedSkinKey(userId, product), name);
            userRegistry(userId).setValue(product, name);
        }
    }
}

QString ZSkin::getLastUsingSkin(const QString &userId, const QString &product) const
{
    return zrt::zcc::value(storedSkinKey(userId, product), userRegistry(userId).value(product)).toString();
}

void ZSkin::addGlobalSkinChangeSupport()
{
    if (m_storeWatcher)
        return;
    m_storeWatcher = new os::RegistryWatcher(os::Hive::User, registryKey(), this);
    connect(m_storeWatcher, &os::RegistryWatcher::changed, this, &ZSkin::followStoredSkin);
}

void ZSkin::removeGlobalSkinChangeSupport()
{
    delete std::exchange(m_storeWatcher, nullptr);
}

void ZSkin::followStoredSkin()
{
    const QString stored = getLastUsingSkin(m_userId, officeInfo().product);
    if (std::exchange(m_knownStoredSkin, stored) == stored)
        return;
    QString name;
    adjustSkinName(stored, name);
    switchSkin(name, false);
}

QStringList ZSkin::getCurrentUserSkinHistory() const
{
    return zrt::zcc::value(userKey(m_userId, "history")).toStringList();
}

void ZSkin::addCurrentUserSkinHistory(const QString &name)
{
    QStringList history = getCurrentUserSkinHistory();
    history.removeAll(name);
    history.prepend(name);
    zrt::zcc::setValue(userKey(m_userId, "history"), QStringList(history.mid(0, MaxHistoryLength)));
}

void ZSkin::removeCurrentUserSkinHistory(const QString &name)
{
    QStringList history = getCurrentUserSkinHistory();
    if (history.removeAll(name) > 0)
        zrt::zcc::setValue(userKey(m_userId, "history"), history);
}

void ZSkin::clearCurrentUserSkinHistory()
{
    zrt::zcc::flushRemove(userKey(m_userId, "history"));
}

void ZSkin::saveUserCfg()
{
    zrt::zcc::setValue(userKey(m_userId, "config"), userConfig());
}

void ZSkin::removeUserCfg()
{
    zrt::zcc::flushRemove(userKey(m_userId, "config"));
    setUserConfig({});
    reapply();
}

QString ZSkin::customThemesPath() const
{
    const QString root = customThemesRootPath();
    const bool setUp = !getSkinInfo().name.isEmpty();
    return root.isEmpty() ? root : root + '/' + getUserFolderName(setUp ? m_userId : getLastSkinUsingUserId());
}

QString ZSkin::getSkinConfigPath() const
{
    return getSkinPathInPlugins(getSkinInfo().name);
}

QString ZSkin::getUserFolderName(const QString &userId)
{
    return userId.isEmpty() ? QString("default") : "user_" + QString::fromLatin1(QUrl::toPercentEncoding(userId));
}

void ZSkin::regIconThemeArea(const QObject *object, const QString &name)
{
    ZDrawHelper::regIconColorGroup(const_cast<QObject *>(object), name);
}

QString ZSkin::findObjectIconThemeName(const QObject *object) const
{
    return ZDrawHelper::iconColorGroup(object);
}

QIcon ZSkin::bindIconColor(const QObject *object, const QIcon &icon) const
{
    const QString area = findObjectIconThemeName(object);
    return area.isEmpty() ? icon : ZDrawHelper::bindIconStyleColor(icon, area);
}

QString ZSkin::iconColorName(const QObject *object) const
{
    using namespace ZDrawHelper;
    return getColorFromTheme(findObjectIconThemeName(object), Prop_Icon, paletteColor(Prop_Icon)).name();
}
