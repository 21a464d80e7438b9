/*
 * Keeps the skin in use and builds its theme from several layers: the skin's own folder, the
 * folders of the application and product, the sub-packages, and the values set at run time. Every
 * change of skin goes through apply, which hands the finished theme to ZThemeLoader and then emits
 * skinChanged. Changes to sub-packages or single values run it again for the current skin.
 */
#include "zliteskin.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/inifile.h"
#include "zlitestyle.h"
#include "zthemeloader.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString ThemeDataKey = QStringLiteral("themeData");
const QString FontScalingKey = QStringLiteral("fontScalingFactor");

} // namespace

void ZLiteSkin::writeLog(const QString &text, bool isError, const QString &tag)
{
    ZxLoggerLite::writeMsg(isError ? ZxLoggerLite::Error : ZxLoggerLite::Info, tag.isEmpty() ? "skin" : tag, text);
}

QString ZLiteSkin::getDefaultLightSkinName() const
{
    return m_baseInfo.name.isEmpty() ? ZThemeLoader::DefaultLightTheme : m_baseInfo.name;
}

// Built from the base skin and not from the one in use: a base named "blue" gives "blue_dark".
QString ZLiteSkin::getDefaultDarkSkinName() const
{
    return getDefaultLightSkinName() + "_dark";
}

// Asking for the skin already in use without force does nothing and counts as false, just as a
// failed load does.
bool ZLiteSkin::switchSkin(const QString &name, bool force)
{
    m_lastSwitchResult = (force || name != m_info.name) && apply(name);
    return m_lastSwitchResult;
}

bool ZLiteSkin::apply(const QString &name)
{
    // A shipped theme is found before an installed one of the same name, and so is each of its bases.
    const bool shipped = ZTheme::findFolder(name, roots()).startsWith(ZThemeLoader::BuiltInRoot);
    std::optional<ZTheme> theme = shipped ? getTheme()->takeStartTheme(name) : std::nullopt;
    if (!theme)
        theme = ZTheme::load(name, roots());
    // Nothing has been changed yet, so after a failure the former skin stays in use with its info
    // intact.
    if (!theme) {
        writeLog(QString("cannot load the skin %1").arg(name), true);
        return false;
    }
    ZLiteSkinInfo info = m_baseInfo;
    info.name = name;
    info.packagePath = theme->folder().startsWith(ZThemeLoader::BuiltInRoot) ? QString() : theme->folder();
    // Resources are registered before the folders are added, so that a folder inside one of them
    // can be read.
    buildRccResource(info);

    for (const QString &folder : QStringList{info.themeFile, info.productThemeFile} + m_subPackages.values())
        theme->addFolder(folder);
    // The values set at run time go on last, after all the folders.
    theme->addValues(m_themeData);

    // The info is stored before the signal, so a slot that asks for the current skin gets the new
    // one.
    m_info = info;
    if (m_storePaletteName)
        qApp->setProperty("paletteName", name);
    getTheme()->setTheme(*theme);
    emit skinChanged();
    return true;
}

void ZLiteSkin::reapply()
{
    // Does nothing until a skin has been applied. The name is copied because apply takes a
    // reference and overwrites m_info, where the original lives.
    if (!m_info.name.isEmpty())
        apply(QString(m_info.name));
}

ZThemeLoader *ZLiteSkin::getTheme() const
{
    return ZThemeLoader::instance();
}

void ZLiteSkin::buildRccResource(const ZLiteSkinInfo &info)
{
    for (const QString &file : QStringList{info.appResourceFile, info.sharedResourceFile} + getIconCachePaths(info))
        m_resourceLoader.loadResource(file);
}

// A shipped skin has an empty package path and therefore no icon file of its own to load.
QStringList ZLiteSkin::getIconCachePaths(const ZLiteSkinInfo &info) const
{
    if (info.packagePath.isEmpty())
        return {};
    return {info.packagePath + "/icons.rcc"};
}

// Paths are searched in the order they were added, and adding one again does not move it.
void ZLiteSkin::addSearchPath(const QString &path)
{
    if (!m_searchPaths.contains(path))
        m_searchPaths.append(path);
}

void ZLiteSkin::removeSearchPath(const QString &path)
{
    m_searchPaths.removeAll(path);
}

QStringList ZLiteSkin::installedRoots() const
{
    QStringList found = m_searchPaths + QStringList(customThemesPath());
    // An empty path has to go, as QDir would take it for the working directory.
    found.removeAll({});
    return found;
}

// The shipped skins come first, so that no installed one can take the place of the default.
QStringList ZLiteSkin::roots() const
{
    ZResourceLoader::loadLook();
    return QStringList(ZThemeLoader::BuiltInRoot) + installedRoots();
}

QString ZLiteSkin::getSkinPathInPlugins(const QString &name) const
{
    return ZTheme::findFolder(name, roots());
}

QList<ZCompendSkinInfo> ZLiteSkin::getPluginSkinCompendInfoList() const
{
    QList<ZCompendSkinInfo> skins;
    for (const QString &root : installedRoots()) {
        for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // Lists a folder only if a search for its name ends at that very folder. A "blue" in
            // two roots appears once, from the first, and not at all if a shipped skin has that
            // name.
            if (getSkinPathInPlugins(name) != root + '/' + name)
                continue;
            ZCompendSkinInfo info;
            info.name = name;
            writePluginSkinInfoData(info);
            skins.append(info);
        }
    }
    return skins;
}

// Leaves the info untouched if no installed folder has the name. A missing title falls back to the
// name, and a missing preview gives an empty icon path.
void ZLiteSkin::writePluginSkinInfoData(ZCompendSkinInfo &info) const
{
    const QString folder = ZTheme::findFolder(info.name, installedRoots());
    if (folder.isEmpty())
        return;
    const QVariantMap description = os::readIniFile(folder + "/theme.ini", "UTF-8").values;
    info.displayName = description.value("title", info.name).toString();
    info.labels = description.value("labels").toStringList();
    info.iconPath = QFile::exists(folder + "/preview.svg") ? folder + "/preview.svg" : QString();
    info.packagePath = folder;
    info.isPlugin = true;
}

bool ZLiteSkin::addSubPackage(const QString &name, const QString &path)
{
    // The resource is tried last, so a refused name loads nothing. A name already in use is
    // refused rather than replaced.
    if (name.isEmpty() || hasSubPackage(name) || !(QFileInfo(path).isDir() || m_resourceLoader.loadResource(path)))
        return false;
    m_subPackages.insert(name, path);
    reapply();
    return true;
}

bool ZLiteSkin::removeSubPackage(const QString &name)
{
    if (m_subPackages.remove(name) == 0)
        return false;
    reapply();
    return true;
}

// An empty list takes the value back, so that the skin's own applies again. Otherwise the terms
// are joined by spaces, "a" and "b" becoming "a b". Each call applies the whole skin anew.
void ZLiteSkin::setThemeData(const QString &themeClass, const QString &property, const QStringList &terms)
{
    if (terms.isEmpty())
        m_themeData[themeClass].remove(property);
    else
        m_themeData[themeClass].insert(property, terms.join(' '));
    reapply();
}

void ZLiteSkin::setFontScalingFactor(double factor)
{
    // A factor of 0 or less is ignored and the former one stays.
    if (factor <= 0)
        return;
    m_fontScalingFactor = factor;
    ZLiteStyle::setUIFontScaleFactor(factor);
}

QVariantMap ZLiteSkin::userConfig() const
{
    QVariantMap classes;
    for (auto entry = m_themeData.cbegin(); entry != m_themeData.cend(); ++entry)
        classes.insert(entry.key(), *entry);
    return {{ThemeDataKey, classes}, {FontScalingKey, m_fontScalingFactor}};
}

// Replaces all values set so far with those that userConfig wrote. It does not apply the skin
// itself, so the new values reach the theme with the next apply.
void ZLiteSkin::setUserConfig(const QVariantMap &config)
{
    m_themeData.clear();
    const QVariantMap classes = config.value(ThemeDataKey).toMap();
    for (auto entry = classes.cbegin(); entry != classes.cend(); ++entry)
        m_themeData.insert(entry.key(), entry->toMap());
    // A config without a factor resets it to 1.0, while text that is not a number reads as 0 and
    // leaves the present factor alone.
    setFontScalingFactor(config.value(FontScalingKey, 1.0).toDouble());
}
