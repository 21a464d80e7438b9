#include "zappmgr.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/programs.h"
#include "zappobj.h"
#include "zunimplemented_p.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <map>

namespace {

constexpr char LogTag[] = "ZAppMgr";
constexpr char DescriptionName[] = "app.json";
// A description is a few lines; anything larger is not one.
constexpr qint64 MaxDescriptionBytes = 64 * 1024;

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
    QFile file(QDir(folder).filePath(DescriptionName));
    if (!file.exists())
        return {};
    if (file.size() > MaxDescriptionBytes || !file.open(QIODevice::ReadOnly)) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 is too large or unreadable").arg(file.fileName()));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxDescriptionBytes), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !isValidDescription(document.object())) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 is no app description").arg(file.fileName()));
        return {};
    }
    return document.object().toVariantMap();
}

} // namespace

struct ZAppMgr::Private
{
    bool inited = false;
    bool loaded = false;
    std::map<QString, ZAppObj *> apps;
    ZAppRunner runner;
};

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
    DROV_UNIMPLEMENTED();
}

QIcon ZAppMgr::bindIconColor(const QIcon &, const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QIcon ZAppMgr::getIcon(const QString &, bool) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZAppMgr::addIconUrl(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
