#include "zappmgr.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zdrawhelper.h"
#include "os/programs.h"
#include "os/userfile.h"
#include "zappobj.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include <map>
#include <set>

namespace {

constexpr char LogTag[] = "ZAppMgr";
constexpr char DescriptionName[] = "app.json";
// A description is a few lines; anything larger is not one.
constexpr qint64 MaxDescriptionBytes = 64 * 1024;
// A data address can be long; the log keeps its beginning.
constexpr int MaxLoggedAddress = 200;

// A listed file must lie in the app's folder: no absolute name, no way up.
bool isInsideFolder(const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains('\\'))
        return false;
    const QStringList parts = name.split('/');
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString &part) { return part.isEmpty() || part == "." || part == ".."; });
}

bool isValidDescription(const QJsonObject &description)
{
    const QString library = description.value("library").toString();
    if (library.isEmpty() || library.contains('/') || library.contains('\\') || library.startsWith('.'))
        return false;
    if (!description.value("files").isObject())
        return false;
    const QJsonObject files = description.value("files").toObject();
    for (auto file = files.begin(); file != files.end(); ++file) {
        if (!file.value().isString() || !isInsideFolder(file.key()))
            return false;
    }
    return true;
}

// The parsed description of the app in \a folder; empty when it is missing or cannot be trusted.
QVariantMap readDescription(const QString &folder)
{
    const QString path = QDir(folder).filePath(DescriptionName);
    QFile file;
    QString unreadable;
    const os::UserFileState state = os::openUserFile(file, path, &unreadable);
    if (state == os::UserFileState::Missing)
        return {};
    if (state != os::UserFileState::Opened || file.size() > MaxDescriptionBytes) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 is too large or unreadable%2")
                                               .arg(path, unreadable.isEmpty() ? QString() : ": " + unreadable));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxDescriptionBytes), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !isValidDescription(document.object())) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 is no app description").arg(path));
        return {};
    }
    return document.object().toVariantMap();
}

// An icon is a small picture; a larger source is not one.
constexpr qint64 MaxIconBytes = 1024 * 1024;
const QString DataScheme = QStringLiteral("data");

QIcon iconOfImage(const QImage &image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// "data:image/png;base64,...": the picture that the address itself holds.
QIcon iconOfData(const QString &address)
{
    const int comma = address.indexOf(',');
    if (comma < 0 || !address.leftRef(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
        || address.size() - comma > MaxIconBytes * 4 / 3 + 4)
        return {};
    const QByteArray bytes = QByteArray::fromBase64(address.midRef(comma + 1).toLatin1());
    return iconOfImage(QImage::fromData(bytes));
}

QIcon iconOfFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > MaxIconBytes)
        return {};
    QImageReader reader(path);
    // A vector picture is drawn at the size asked for; any other is read once.
    if (reader.format() == "svg" || reader.format() == "svgz")
        return QIcon(path);
    return iconOfImage(reader.read());
}

// The local file that an address names: a path, a file: address or a resource; empty for any other address.
QString localFileOf(const QString &address)
{
    if (address.startsWith(QLatin1String(":/")) || QDir::isAbsolutePath(address))
        return address;
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return ':' + url.path();
    return {};
}

} // namespace

struct ZAppMgr::Private
{
    bool inited = false;
    bool loaded = false;
    std::map<QString, ZAppObj *> apps;
    ZAppRunner runner;

    // The addresses of each icon key, in the order of their registration.
    QHash<QString, QStringList> iconUrls;
    // The icons drawn for the current skin, by key.
    QHash<QString, QIcon> skinIcons;
    // Addresses that this process cannot read, each logged once.
    std::set<QString> unreadableUrls;

    QIcon loadIcon(const QString &key);
};

QIcon ZAppMgr::Private::loadIcon(const QString &key)
{
    for (const QString &address : iconUrls.value(key)) {
        const QString path = localFileOf(address);
        const QIcon icon = address.startsWith(DataScheme + ':', Qt::CaseInsensitive) ? iconOfData(address)
                           : path.isEmpty()                                          ? QIcon()
                                                                                     : iconOfFile(path);
        if (!icon.isNull())
            return icon;
        if (unreadableUrls.insert(address).second) {
            ZxLoggerLite::writeInfo(
                LogTag,
                QStringLiteral("the icon of %1 cannot be read from %2").arg(key, address.left(MaxLoggedAddress)));
        }
    }
    return {};
}

bool ZAppRunner::runApp(const QString &appId, std::shared_ptr<ZAppContext> context, QObject *, int)
{
    ZAppMgr *manager = ZAppMgr::getInstance();
    if (!context)
        context = std::make_shared<ZAppContext>();
    // The answer tells whether the app is known and available, so the catalogue is read now if it has not been.
    manager->init();
    manager->readCatalogue();

    ZAppObj *app = manager->getApp(appId);
    if (!app || !app->isAvailable())
        return false;
    if (app->isLoaded())
        return app->run(*context);

    // The run waits for this load's outcome, whichever comes first.
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    const auto finish = [connections] {
        for (const QMetaObject::Connection &connection : *connections)
            QObject::disconnect(connection);
    };
    *connections << QObject::connect(app, &ZAppObj::loadSuccess, app, [app, context, finish] {
        finish();
        app->run(*context);
    });
    *connections << QObject::connect(app, &ZAppObj::loadFailed, app, finish);
    *connections << QObject::connect(app, &ZAppObj::loadCanceled, app, finish);
    app->load(0, 0);
    return true;
}

ZAppMgr::ZAppMgr(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
}

ZAppMgr::~ZAppMgr()
{
    delete d;
}

ZAppMgr *ZAppMgr::getInstance()
{
    static ZAppMgr *manager = new ZAppMgr;
    return manager;
}

bool ZAppMgr::isInited() const
{
    return d->inited;
}

void ZAppMgr::init()
{
    if (std::exchange(d->inited, true))
        return;
    QTimer::singleShot(0, this, &ZAppMgr::readCatalogue);
}

void ZAppMgr::readCatalogue()
{
    if (d->loaded)
        return;
    // Read ahead of init(), it counts as initialised, so that a caller that waits for the catalogue does not.
    d->inited = true;
    const QDir modules(os::modulesDir());
    for (const QString &id : modules.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = modules.filePath(id);
        const QVariantMap description = readDescription(folder);
        if (!description.isEmpty())
            d->apps.emplace(id, new ZAppObj(id, description, folder, this));
    }
    d->loaded = true;
    emit loadFinished();
}

bool ZAppMgr::isLoaded() const
{
    return d->loaded;
}

ZAppRunner *ZAppMgr::getAppRunner() const
{
    return &d->runner;
}

ZAppObj *ZAppMgr::getApp(const QString &appId) const
{
    const auto found = d->apps.find(appId);
    return found == d->apps.end() ? nullptr : found->second;
}

QList<ZAppObj *> ZAppMgr::apps() const
{
    QList<ZAppObj *> all;
    for (const auto &item : d->apps)
        all << item.second;
    return all;
}

QString ZAppMgr::appSearch(const QString &keyword, const QString &, int) const
{
    QJsonArray found;
    if (!keyword.trimmed().isEmpty()) {
        for (const auto &[id, app] : d->apps) {
            if (id.contains(keyword, Qt::CaseInsensitive) || app->name().contains(keyword, Qt::CaseInsensitive))
                found.append(QJsonObject{{"appId", id}, {"name", app->name()}});
        }
    }
    return QString::fromUtf8(QJsonDocument(found).toJson(QJsonDocument::Compact));
}

void ZAppMgr::setupIconLoader()
{
    // The next request draws each icon for the new skin.
    d->skinIcons.clear();
}

QIcon ZAppMgr::bindIconColor(const QIcon &icon, const QString &themeName) const
{
    if (icon.isNull() || themeName.isEmpty())
        return icon;
    // A colour's name, as a skin gives it for an object, or the theme class of an icon colour group.
    if (QColor::isValidColor(themeName))
        return ZDrawHelper::bindIconStyleColor(icon, QColor(themeName));
    if (!ZDrawHelper::getColorFromTheme(themeName, ZDrawHelper::Prop_Icon).isValid())
        return icon;
    return ZDrawHelper::bindIconStyleColor(icon, themeName);
}

QIcon ZAppMgr::getIcon(const QString &key, bool themed) const
{
    if (!themed)
        return d->loadIcon(key);
    const auto kept = d->skinIcons.constFind(key);
    if (kept != d->skinIcons.cend())
        return *kept;
    const QIcon icon = d->loadIcon(key);
    // An icon that none of its addresses gives yet is looked for again at the next request.
    if (!icon.isNull())
        d->skinIcons.insert(key, icon);
    return icon;
}

void ZAppMgr::addIconUrl(const QString &key, const QString &url)
{
    if (key.isEmpty() || url.isEmpty())
        return;
    QStringList &urls = d->iconUrls[key];
    if (!urls.contains(url))
        urls << url;
}
