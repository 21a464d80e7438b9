#include "zdrovfastlink.h"

#include "dozovov/remote/zlantrel.h"
#include "dozovov/theme/zdrawhelper.h"
#include "os/cachefile.h"
#include "os/paths.h"
#include "os/programs.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/shortcuts/zdrovcreatefastlinkdialog.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace ZDrovFastLink {

namespace {

constexpr char PageTypeKey[] = "pageType";
constexpr char DisplayNameKey[] = "displayName";
constexpr char LaunchCmdLineKey[] = "launchCmdLine";
constexpr char PositionsKey[] = "positions";
constexpr char IconPathKey[] = "iconPath";
constexpr char AppUserModelIdKey[] = "appUserModelID";
constexpr char CreateEntryKey[] = "createEntry";
constexpr char FilterTypeKey[] = "filterType";
constexpr char HashValueKey[] = "hashValue";
constexpr char UrlKey[] = "url";
constexpr char AppIdKey[] = "appId";
constexpr char FileIdKey[] = "fileId";
constexpr char SuffixKey[] = "suffix";
constexpr char SingletonPageTypeKey[] = "singletonPageType";

constexpr int DocumentTarget = 0;
constexpr int AppPageTarget = 1;
constexpr int NoTarget = 2;
constexpr int AllPositions = Desktop | StartMenu | TaskBar;
constexpr int DocumentPositions = Desktop | StartMenu;
constexpr char PageDefaultIdentity[] = "pageDefault";
constexpr int MaxDisplayNameLength = 220;

constexpr qint64 RemoteProject = 60;
constexpr qint64 TrackingGroup = 75562;
constexpr qint64 EntryControlGroup = 75564;

constexpr char AppPageIconName[] = "app_page";
constexpr int AppPageIconSide = 256;
constexpr int IconQuality = 100;

constexpr char AppPagePattern[] = "/drovane /ardo /showMinimized /openapppage=%1";
constexpr char AppPageValuePattern[] = "\"/pagetype=%1 %2\"";
constexpr char WebAppPattern[] = "/ardocloudlaunch /run_app \"/app_id=%1\"";
constexpr char CloudFilePattern[] = "%1 %2type=open&from=clouddriver&fileid=%3&openardo_mode=dpl";
constexpr char DriveIconPrefix[] = "/driveext=%1";
constexpr char DriveIconLibrary[] = "/razizo6/ardodrive/zardodriveresext.dll";
constexpr char MaintenanceProgram[] = "zalmisc.exe";
constexpr char CreateSwitch[] = "-createpagefastlink";

bool isPageTarget(uint value)
{
    return value == DocumentTarget || value == AppPageTarget;
}

QString iconCacheFolder()
{
    static const QString Folder = QDir(zrt::dirs::officeHome()).filePath(QStringLiteral("fastlinkres"));
    return Folder;
}

const QSet<QString> &documentSuffixes()
{
    static const QSet<QString> Suffixes{"pof", "pom", "dbt", "otl", "zsheet"};
    return Suffixes;
}

// The app-page icon, written once to the cache folder; empty when it cannot be written.
QString appPageIconPath()
{
    const QString name = QStringLiteral("app_page.ico");
    if (const QString kept = ZDrovFastLink::keptIcon(name); !kept.isEmpty())
        return kept;
    const QIcon icon = ZDrawHelper::loadIcon(AppPageIconName);
    const QSize size = icon.actualSize(QSize(AppPageIconSide, AppPageIconSide));
    return ZDrovFastLink::keepIcon(name, icon.pixmap(size, QIcon::Normal, QIcon::Off), IconQuality);
}

QString suffixOf(const QString &name)
{
    const int dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

QJsonObject remoteGroup(qint64 group)
{
    const ZLantrel *remote = ZLantrel::getInstance();
    return remote ? remote->getMostApplicableGroupConfig(RemoteProject, group) : QJsonObject();
}

bool generateSingletonPageFastLinkInfo(int type, QVariantMap &info)
{
    const QString name = ZDrovPluginWidget::convertWidgetType(ZDrovPluginWidget::WidgetType(type));
    info[PageTypeKey] = AppPageTarget;
    info[PositionsKey] = AllPositions;
    info[LaunchCmdLineKey] = buildAppPageCmdLine(name, QString());
    info[AppUserModelIdKey] = name;
    info[FilterTypeKey] = SingletonPageTypeKey;
    info[SingletonPageTypeKey] = name;
    info[HashValueKey] = shortHash(name);
    return true;
}

bool generateBrowserFastLinkInfo(QVariantMap &info)
{
    QString url = info.value(UrlKey).toString();
    if (url.isEmpty())
        return false;
    addUrlTrackingField(url, QStringLiteral("shortcut"));
    QUrl withoutQuery(url);
    withoutQuery.setQuery(QString());
    const QString hash = shortHash(withoutQuery.toString());
    if (hash.isEmpty())
        return false;
    const QString name = ZDrovPluginWidget::convertWidgetType(ZDrovPluginWidget::pageBrowser);
    info[PageTypeKey] = AppPageTarget;
    info[PositionsKey] = AllPositions;
    info[LaunchCmdLineKey] = buildAppPageCmdLine(name, QStringLiteral("/url=") + encryptUrl(url));
    info[AppUserModelIdKey] = name + u'.' + hash;
    info[FilterTypeKey] = UrlKey;
    info[HashValueKey] = hash;
    return true;
}

bool generateAppFastLinkInfo(int type, QVariantMap &info)
{
    const QString appId = info.value(AppIdKey).toString();
    // The id stands inside a quoted argument of the shortcut's command line.
    if (appId.isEmpty() || !isSafeLaunchId(appId, false))
        return false;
    const QString hash = shortHash(appId);
    if (hash.isEmpty())
        return false;
    const QString name = ZDrovPluginWidget::convertWidgetType(ZDrovPluginWidget::WidgetType(type));
    info[PageTypeKey] = AppPageTarget;
    info[PositionsKey] = AllPositions;
    info[LaunchCmdLineKey] = QString::fromLatin1(WebAppPattern).arg(appId);
    info[AppUserModelIdKey] = name + u'.' + appId;
    info[FilterTypeKey] = AppIdKey;
    info[HashValueKey] = hash;
    return true;
}

bool generateDocumentFastLinkInfo(QVariantMap &info)
{
    if (!info.contains(FileIdKey) || !info.contains(DisplayNameKey))
        return false;
    info[FilterTypeKey] = SuffixKey;
    const QString suffix = suffixOf(info.value(DisplayNameKey).toString());
    const QString fileId = info.value(FileIdKey).toString();
    // The id becomes a field of the link's query.
    if (!supportDocumentFastLink(suffix) || !isSafeLaunchId(fileId, true))
        return false;
    info[PageTypeKey] = DocumentTarget;
    info[PositionsKey] = DocumentPositions;
    info[LaunchCmdLineKey] = buildOpenCloudFileDeepLink(fileId);
    info[AppUserModelIdKey] = QStringLiteral("pageDocument.") + fileId;
    info[IconPathKey] = QString::fromLatin1(DriveIconPrefix).arg(suffix);
    info[SuffixKey] = suffix;
    return true;
}

// The places of one configuration member, as the bitwise or of its decimal texts.
int memberPositions(const QJsonArray &positions)
{
    int places = 0;
    for (const QJsonValue &entry : positions)
        places |= entry.isString() ? entry.toString().toInt() : 0;
    return places;
}

bool holdsText(const QJsonArray &array, const QString &text)
{
    for (const QJsonValue &entry : array)
        if (entry.isString() && entry.toString() == text)
            return true;
    return false;
}

} // namespace

FastLinkInfo::FastLinkInfo(const QVariantMap &info)
{
    bool number = false;
    const uint page = info.value(PageTypeKey).toUInt(&number);
    if (info.contains(PageTypeKey) && number && isPageTarget(page))
        pageType = int(page);
    displayName = info.value(DisplayNameKey).toString();
    launchCmdLine = info.value(LaunchCmdLineKey).toString();

    const uint places = info.value(PositionsKey).toUInt(&number);
    if (info.contains(PositionsKey) && number && places <= uint(AllPositions)) {
        positions = int(places);
        if (info.contains(FilterTypeKey)) {
            const QString filterType = info.value(FilterTypeKey).toString();
            positions &= int(getAvailableCreatePositions(info.value(CreateEntryKey).toString(), filterType,
                                                         info.value(filterType).toString()));
        }
    }

    iconPath = info.value(IconPathKey).toString();
    if (iconPath.isEmpty())
        iconPath = appPageIconPath();
    appUserModelID = info.value(AppUserModelIdKey).toString();
}

bool FastLinkInfo::isValid() const
{
    return !displayName.isEmpty() && !iconPath.isEmpty() && !launchCmdLine.isEmpty() && pageType != NoTarget
           && positions != 0 && !((positions & TaskBar) && appUserModelID == QLatin1String(PageDefaultIdentity));
}

bool generateFastLinkInfoFromSubPage(int pageType, QVariantMap &info)
{
    const auto type = ZDrovPluginWidget::WidgetType(pageType);
    bool filled = false;
    if (ZDrovPage::isSingletonPage(type) && !ZDrovPage::isDocumentPage(type)) {
        filled = generateSingletonPageFastLinkInfo(type, info);
    } else {
        switch (type) {
        case ZDrovPluginWidget::pageBrowser:
            filled = generateBrowserFastLinkInfo(info);
            break;
        case ZDrovPluginWidget::pageProcesson_Flow:
        case ZDrovPluginWidget::pageProcesson_Mind:
        case ZDrovPluginWidget::pageNimbraPreview:
            filled = generateDocumentFastLinkInfo(info);
            break;
        case ZDrovPluginWidget::pageWebApp:
        case ZDrovPluginWidget::pageWebMiniApp:
            filled = generateAppFastLinkInfo(type, info);
            break;
        default:
            return false;
        }
    }
    return filled && FastLinkInfo(info).isValid();
}

Positions getAvailableCreatePositions(const QString &createEntry, const QString &filterType, const QString &filterValue)
{
    if (!zrt::zcmc::support(QStringLiteral("CreatePageFastLink")))
        return {};
    const bool urlTarget = filterType == QLatin1String(UrlKey);
    int result = urlTarget ? 0 : AllPositions;
    if (createEntry.isEmpty() || filterType.isEmpty() || filterValue.isEmpty())
        return {};
    // Without the remote configuration the starting result stands: no place for an address, all for the rest.
    const QJsonObject config = remoteGroup(EntryControlGroup);
    const QJsonValue members = config.value(QStringLiteral("createFastLinkEntryControl"));
    if (!members.isArray())
        return Positions(result);

    for (const QJsonValue &entry : members.toArray()) {
        const QJsonObject member = entry.toObject();
        if (!entry.isObject() || !member.contains(CreateEntryKey) || !member.contains(FilterTypeKey)
            || !member.contains(PositionsKey))
            continue;
        if (!holdsText(member.value(CreateEntryKey).toArray(), createEntry)
            || member.value(FilterTypeKey).toString() != filterType)
            continue;
        const int places = memberPositions(member.value(PositionsKey).toArray());
        const QJsonArray whitelist = member.value(QStringLiteral("whitelist")).toArray();
        if (whitelist.isEmpty()) {
            if (!urlTarget && matchAnyPattern(filterValue, member.value(QStringLiteral("blacklist")).toArray()))
                result &= ~places;
        } else if (matchAnyPattern(filterValue, whitelist)) {
            result |= places;
        }
    }
    return Positions(result);
}

QString buildOpenCloudFileDeepLink(const QString &fileId)
{
    return QString::fromLatin1(CloudFilePattern)
        .arg(QStringLiteral("/dedarudazir"), QStringLiteral("duzevad://"), fileId);
}

bool supportDocumentFastLink(const QString &suffix)
{
    const QString home = zrt::dirs::tolvaneHome();
    if (home.isEmpty() || !QFileInfo::exists(QDir::toNativeSeparators(home + QLatin1String(DriveIconLibrary))))
        return false;
    return documentSuffixes().contains(suffix);
}

void popCreateFastLinkTipDialog(const QVariantMap &info)
{
    const FastLinkInfo record(info);
    if (!record.isValid())
        return;
    ZDrovCreateFastLinkDialog dialog(record, nullptr);
    dialog.exec();
}

bool createFastLink(const FastLinkInfo &info)
{
    if (!info.isValid())
        return false;
    const QString program = os::nativeFileName(zrt::dirs::frameworks() + QDir::separator() + MaintenanceProgram);
    if (!QFileInfo::exists(program))
        return false;
    const QString encoded = QString::fromLatin1(info.launchCmdLine.toUtf8().toBase64());
    if (encoded.isEmpty())
        return false;
    const QString identity = info.appUserModelID.isEmpty() ? QString(PageDefaultIdentity) : info.appUserModelID;
    return zrt::zsafe::ZProcess::StartDetach(program, {CreateSwitch, QString::number(info.positions), info.iconPath,
                                                       info.displayName.left(MaxDisplayNameLength), identity, encoded});
}

QString buildAppPageCmdLine(const QString &pageTypeName, const QString &parameters)
{
    return QString::fromLatin1(AppPagePattern)
        .arg(QString::fromLatin1(AppPageValuePattern).arg(pageTypeName, parameters));
}

QString keptIcon(const QString &name)
{
    const QString path = QDir(iconCacheFolder()).filePath(name);
    const QFileInfo kept(path);
    return kept.isFile() && !kept.isSymLink() && os::isPrivateDir(iconCacheFolder()) ? path : QString();
}

QString keepIcon(const QString &name, const QPixmap &pixmap, int quality)
{
    if (const QString kept = keptIcon(name); !kept.isEmpty())
        return kept;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QString path = QDir(iconCacheFolder()).filePath(name);
    if (pixmap.isNull() || !buffer.open(QIODevice::WriteOnly) || !pixmap.save(&buffer, "ICO", quality)
        || !os::writeCacheFile(path, bytes))
        return {};
    return path;
}

QString shortHash(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
}

void addUrlTrackingField(QString &url, const QString &value)
{
    if (url.isEmpty() || !ZLantrel::getInstance())
        return;
    const QJsonValue members = remoteGroup(TrackingGroup).value(QStringLiteral("urlTrackingFieldMap"));
    if (!members.isArray())
        return;
    for (const QJsonValue &entry : members.toArray()) {
        const QJsonObject member = entry.toObject();
        if (!entry.isObject() || !member.contains(QStringLiteral("trackingField")) || !member.contains(UrlKey))
            continue;
        const QRegularExpression pattern(member.value(UrlKey).toString());
        if (!pattern.isValid() || !pattern.match(url).hasMatch())
            continue;
        const QString field = member.value(QStringLiteral("trackingField")).toString();
        QUrl address(url);
        QUrlQuery query(address);
        if (address.hasQuery())
            query.removeQueryItem(field);
        query.addQueryItem(field, value);
        address.setQuery(query);
        url = address.toString();
        return;
    }
}

bool matchAnyPattern(const QString &text, const QJsonArray &patterns)
{
    for (const QJsonValue &entry : patterns) {
        const QRegularExpression pattern(entry.toString());
        if (pattern.isValid() && pattern.match(text).hasMatch())
            return true;
    }
    return false;
}

bool isSafeLaunchId(const QString &id, bool fileId)
{
    for (const QChar c : id) {
        if (c == u'"' || c == u'\\' || c.isSpace() || c.category() == QChar::Other_Control)
            return false;
        if (fileId && (c == u'&' || c == u'#'))
            return false;
    }
    return true;
}

} // namespace ZDrovFastLink
