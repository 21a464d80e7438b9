#include "zthemedicon_p.h"

#include "os/userfile.h"
#include "zdrawhelper.h"
#include "zdrawingrendercode.h"
#include "zlitestyle.h"
#include "zpicturestore.h"
#include "zthemeloader.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/backgroundio.h"
#include "os/busypointer.h"
#include "os/programs.h"

#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QResource>
#include <QThreadPool>
#include <QTimer>
#include <QXmlStreamReader>
#include <private/qicon_p.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace ZThemedIcon {
namespace {

constexpr double DisabledOpacity = 0.4;
constexpr int CacheBytes = 16 * 1024 * 1024;
constexpr int MaxAliasDepth = 8;
constexpr int IdleDrawerMs = 200;
// A wait shorter than this is not felt.
constexpr int BusyAfterMs = 100;
// Pictures drawn at the start are kept on disk well after its first frame.
constexpr int SaveDelayMs = 2'000;

/// The forms that every icon has without an entry of their own, and the property that colours each.
constexpr struct
{
    const char *suffix;
    const char *property;
} Forms[] = {
    {"hover", "icon-hover"},
    {"down", "icon-down"},
    {"on", "icon-down"},
    {"disable", "icon-disable"},
};

int drawnPictures = 0;

QCache<QString, QImage> &pictureCache()
{
    static QCache<QString, QImage> cache(CacheBytes);
    return cache;
}

QHash<QString, QString> &drawingPaths()
{
    static QHash<QString, QString> paths;
    return paths;
}

/// Lists a folder of the resources by their own tree, which costs a fraction of iterating it as a directory.
class ResourceFolder : public QResource
{
public:
    using QResource::children;
    using QResource::QResource;
};

// The drawings' folders hold drawings and folders only, so whatever does not end in ".svg" is a folder.
void indexDrawings(const QString &folder)
{
    for (const QString &child : ResourceFolder(folder).children()) {
        const QString path = folder + u'/' + child;
        if (child.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
            drawingPaths().insert(child.left(child.lastIndexOf(u'.')), path);
        else
            indexDrawings(path);
    }
}

QString drawingPath(const QString &name)
{
    if (drawingPaths().isEmpty())
        indexDrawings(QStringLiteral(":/icons_svg"));
    return drawingPaths().value(name);
}

constexpr int MaxSideDigits = 9;

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isPlainNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || c == '.' || c == ':';
}

// A digit, a hyphen or a full stop may go on in a name but not begin one.
bool beginsName(std::string_view name)
{
    return !name.empty()
           && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z') || name[0] == '_');
}

// Printable ASCII other than the start of a tag or of a reference, or a space.
bool isPlainValueCharacter(char c)
{
    return (c >= ' ' && c <= '~' && c != '<' && c != '&') || isXmlSpace(c);
}

struct Attribute
{
    std::string_view name;
    std::string_view value;
};

/// The attributes of the outermost element when the drawing opens with it in the plain form that the shipped ones
/// have: "<svg", then name="value" pairs (or in single quotes) with no reference in a value, up to ">" or "/>".
/// Anything else (a declaration, a comment, a prefix of a name, a repeated name) gives nothing.
std::optional<std::vector<Attribute>> plainOutermostAttributes(std::string_view text)
{
    constexpr std::string_view Opening = "<svg";
    if (text.substr(0, Opening.size()) != Opening)
        return std::nullopt;
    std::vector<Attribute> attributes;
    size_t at = Opening.size();
    const auto skipSpace = [&] {
        while (at < text.size() && isXmlSpace(text[at]))
            ++at;
    };
    for (;;) {
        const size_t spaced = at;
        skipSpace();
        if (at < text.size() && (text[at] == '>' || text.substr(at, 2) == "/>"))
            return attributes;
        const size_t nameStart = at;
        while (at < text.size() && isPlainNameCharacter(text[at]))
            ++at;
        const std::string_view name = text.substr(nameStart, at - nameStart);
        const bool repeated = std::any_of(attributes.begin(), attributes.end(),
                                          [&](const Attribute &attribute) { return attribute.name == name; });
        // Only a namespace declaration has a prefix, and it names a prefix that may be declared.
        constexpr std::string_view Declaration = "xmlns:";
        const bool declares = name.substr(0, Declaration.size()) == Declaration;
        const std::string_view local = declares ? name.substr(Declaration.size()) : name;
        if (nameStart == spaced || !beginsName(local) || local.find(':') != std::string_view::npos || repeated
            || (declares && (local == "xml" || local == "xmlns")))
            return std::nullopt;
        skipSpace();
        if (at >= text.size() || text[at] != '=')
            return std::nullopt;
        ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
            return std::nullopt;
        const size_t end = text.find(text[at], at + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view value = text.substr(at + 1, end - at - 1);
        if (!std::all_of(value.begin(), value.end(), isPlainValueCharacter) || (declares && value.empty()))
            return std::nullopt;
        attributes.push_back({name, value});
        at = end + 1;
    }
}

std::optional<int> plainSide(const std::vector<Attribute> &attributes, std::string_view name)
{
    const auto found = std::find_if(attributes.begin(), attributes.end(),
                                    [&](const Attribute &attribute) { return attribute.name == name; });
    if (found == attributes.end() || found->value.empty() || found->value.size() > MaxSideDigits)
        return std::nullopt;
    int side = 0;
    for (const char digit : found->value) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        side = side * 10 + (digit - '0');
    }
    return side;
}

/// A drawing's bytes: those of the resources themselves when they are stored as they are.
QByteArray drawingBytes(const QString &path)
{
    if (path.startsWith(u':')) {
        const QResource resource(path);
        return resource.isValid() ? resource.uncompressedData() : QByteArray();
    }
    return os::readUserFile(path).bytes;
}

/// The renderer, loaded by the first caller that needs it; null, and said once, when it cannot be.
const ZDrawingRenderCode *renderer()
{
    static const ZDrawingRenderCode *const code = [] {
        const QString library = QString::fromLatin1(ZDrawingRenderLibrary);
        ZLibraries *libraries = ZLibraries::getInstance();
        const auto entry = libraries->load(library)
                               ? libraries->resolve<const ZDrawingRenderCode *()>(library, ZDrawingRenderCodeEntry)
                               : nullptr;
        const ZDrawingRenderCode *found = entry ? entry() : nullptr;
        if (!found) {
            ZxLoggerLite::writeError(QStringLiteral("ZThemedIcon"),
                                     QStringLiteral("no drawing can be drawn: the renderer in %1 cannot be loaded")
                                         .arg(os::libraryFileName(library)));
        }
        return found;
    }();
    return code;
}

QSize naturalSize(const QString &path)
{
    static QHash<QString, QSize> sizes;
    if (!sizes.contains(path)) {
        std::optional<QSize> size = statedSize(path);
        if (!size) {
            const ZDrawingRenderCode *code = renderer();
            size = code ? code->naturalSize(path) : QSize();
        }
        sizes.insert(path, *size);
    }
    return sizes.value(path);
}

/// Follows aliases and forms. The colour stays invalid for a plain icon, which `property` is to colour.
Picture follow(const QString &name, QString &property, int depth)
{
    if (depth > MaxAliasDepth)
        return {};
    const ZTheme::Value entry = ZThemeLoader::instance()->theme().icon(name);
    Picture picture;
    if (entry.picture && *entry.picture != name)
        picture = follow(*entry.picture, property, depth + 1);
    else
        picture.path = drawingPath(name);

    for (const auto &form : Forms) {
        const QString suffix = QLatin1String(form.suffix);
        if (picture.isValid() || !(name.endsWith('-' + suffix) || name.endsWith('_' + suffix)))
            continue;
        picture = follow(name.chopped(suffix.size() + 1), property, depth + 1);
        property = form.property;
    }
    if (entry.brush)
        picture.color = entry.brush->color();
    return picture;
}

// Made for each paint of a themed icon, so it is put together directly: filling in a pattern field by field, with its
// number formatting, cost more than the rest of a paint from the cache.
QString pictureKey(const Picture &picture, const QSize &size, double opacity)
{
    constexpr int NumbersAndSeparators = 32;
    QString key;
    key.reserve(picture.path.size() + NumbersAndSeparators);
    key += picture.path;
    key += u'|';
    key += picture.color.name(QColor::HexArgb);
    key += u'|';
    key += QString::number(size.width());
    key += u'x';
    key += QString::number(size.height());
    key += u'|';
    key += opacity == 1.0 ? QStringLiteral("1") : QString::number(opacity);
    return key;
}

/// The pictures drawn in this run that are not on disk yet, by their names in the store. Any thread that draws adds
/// to them.
struct Unsaved
{
    std::mutex lock;
    QList<std::pair<QString, QImage>> pictures;
    /// Whether the interface's thread has a save coming; only it reads and changes this.
    bool saving = false;
};

Unsaved &unsaved()
{
    static Unsaved pictures;
    return pictures;
}

/// Null when the renderer cannot be loaded, so that no empty picture is shown as drawn or kept for later runs.
QImage drawAnew(const QByteArray &drawing, const QSize &size, int alpha)
{
    const ZDrawingRenderCode *code = renderer();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (!code || image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    code->render(drawing, &painter);
    // Thinning the finished picture keeps crossing strokes from showing through each other. An opaque one stays as
    // it is drawn, without a pass that would leave every pixel as it was.
    if (alpha < 255) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(image.rect(), QColor(0, 0, 0, alpha));
    }
    painter.end();
    // An image keeps the paint engine that drew on it, with that engine's buffers for outlines and strokes, for as
    // long as it lives; a picture is kept, so what is kept is a copy of the pixels alone.
    return image.copy();
}

/// Takes the picture from the store when an earlier run drew it, and draws it otherwise; without the cache, so that
/// any thread can.
QImage draw(const Picture &picture, const QSize &size, double opacity)
{
    if (size.isEmpty())
        return {};
    const os::UserFileContents file = os::readUserFile(picture.path);
    if (file.state != os::UserFileState::Opened)
        return {};
    const QByteArray drawing = QByteArray(file.bytes).replace("currentColor", picture.color.name().toLatin1());
    const int alpha = qRound(picture.color.alpha() * opacity);
    const QString name = ZPictureStore::nameOf(drawing, size, alpha);
    if (QImage stored = ZPictureStore::read(name, size); !stored.isNull())
        return stored;
    QImage image = drawAnew(drawing, size, alpha);
    if (!image.isNull()) {
        const std::lock_guard guard(unsaved().lock);
        unsaved().pictures.append({name, image});
    }
    return image;
}

/// A picture that a pool thread draws ahead of its first use. Whichever side claims it first draws it: a paint that
/// comes before the pool has begun does not wait for it.
class Drawing
{
public:
    Drawing(const Picture &picture, const QSize &size, double opacity)
        : m_picture(picture)
        , m_size(size)
        , m_opacity(opacity)
        , m_result(m_promise.get_future())
    {
    }

    void drawUnlessClaimed()
    {
        if (!m_claimed.exchange(true))
            m_promise.set_value(draw(m_picture, m_size, m_opacity));
    }

    QImage take()
    {
        if (!m_claimed.exchange(true))
            return draw(m_picture, m_size, m_opacity);
        // The picture is kept for as long as the theme lasts, so it moves to the memory of the interface's thread:
        // the drawing thread's allocator can then give back what the drawing used.
        return m_result.get().copy();
    }

private:
    const Picture m_picture;
    const QSize m_size;
    const double m_opacity;
    std::atomic_bool m_claimed{false};
    std::promise<QImage> m_promise;
    std::future<QImage> m_result;
};

/// Only the thread of the interface reads and changes these; the pool's threads hold their own references.
QHash<QString, std::shared_ptr<Drawing>> &pendingDrawings()
{
    static QHash<QString, std::shared_ptr<Drawing>> drawings;
    return drawings;
}

/// One thread draws whatever is prepared, in turn, and leaves once it has had nothing to do for a moment: a thread for
/// each picture would each keep memory of their own.
class DrawingPool : public QThreadPool
{
public:
    DrawingPool()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(IdleDrawerMs);
    }

    // What was not begun is not drawn at the program's end, when the toolkit's own data may be gone already.
    ~DrawingPool() override { clear(); }
};

QThreadPool &drawingPool()
{
    static DrawingPool pool;
    return pool;
}

bool &drawingStopsWithApplication()
{
    static bool stops = false;
    return stops;
}

// Runs as the application object ends, while the toolkit can still draw. A drawing that the pool had not begun is drawn
// by whatever paints it.
void stopDrawing()
{
    drawingPool().clear();
    drawingPool().waitForDone();
    drawingStopsWithApplication() = false;
}

void stopDrawingWithApplication()
{
    if (!std::exchange(drawingStopsWithApplication(), true))
        qAddPostRoutine(stopDrawing);
}

// Written on the drawing thread, which takes the disk only when nobody else wants it. What is not saved by the end
// of the program is drawn again by the next start.
void saveUnsaved()
{
    unsaved().saving = false;
    QList<std::pair<QString, QImage>> pictures;
    {
        const std::lock_guard guard(unsaved().lock);
        pictures.swap(unsaved().pictures);
    }
    stopDrawingWithApplication();
    drawingPool().start([pictures] {
        const int priority = os::threadIoPriority();
        os::setThreadIoPriority(os::BackgroundIoPriority);
        for (const auto &[name, image] : pictures)
            ZPictureStore::write(name, image);
        ZPictureStore::prune();
        os::setThreadIoPriority(priority);
    });
}

/// Keeps a picture for this run. What was drawn meanwhile goes to disk for the next run a while later, once the start
/// is over.
void keep(const QString &key, const QImage &image)
{
    ++drawnPictures;
    pictureCache().insert(key, new QImage(image), int(image.sizeInBytes()));
    if (unsaved().saving || !QCoreApplication::instance())
        return;
    const std::lock_guard guard(unsaved().lock);
    if (unsaved().pictures.isEmpty())
        return;
    unsaved().saving = true;
    QTimer::singleShot(SaveDelayMs, QCoreApplication::instance(), saveUnsaved);
}

void prepareDrawing(const Picture &picture, const QSize &size)
{
    const QString key = pictureKey(picture, size, 1.0);
    if (size.isEmpty() || !picture.isValid() || pictureCache().contains(key) || pendingDrawings().contains(key)
        || !QCoreApplication::instance())
        return;
    stopDrawingWithApplication();
    auto drawing = std::make_shared<Drawing>(picture, size, 1.0);
    pendingDrawings().insert(key, drawing);
    drawingPool().start([drawing] { drawing->drawUnlessClaimed(); });
}

QImage render(const Picture &picture, const QSize &size, double opacity)
{
    const QString key = pictureKey(picture, size, opacity);
    if (const QImage *cached = pictureCache().object(key))
        return *cached;
    const std::shared_ptr<Drawing> prepared = pendingDrawings().take(key);
    // The drawing and the picture that an earlier run kept are read from the disk, here or on the drawing thread that
    // this then waits for: a slow disk holds the windows up for as long as that takes, and the pointer says so.
    const os::HeldBusyPointer busy(BusyAfterMs);
    const QImage image = prepared ? prepared->take() : draw(picture, size, opacity);
    if (!image.isNull())
        keep(key, image);
    return image;
}

/// Paints an engine's pixmap centred, at the resolution of the device.
class PixmapEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size() / ratio, rect),
                            picture);
    }
};

class ThemedEngine : public PixmapEngine
{
public:
    ThemedEngine(const QStringList &names, const QString &colorGroup)
        : m_names(names)
        , m_colorGroup(colorGroup)
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return naturalSize(pictureFor(mode).path).scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const bool thinned = mode == QIcon::Disabled && nameFor(mode).isEmpty();
        return QPixmap::fromImage(
            render(pictureFor(mode), actualSize(size, mode, state), thinned ? DisabledOpacity : 1.0));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) const override
    {
        if (nameFor(mode).isEmpty())
            return {};
        return {ZLiteStyle::dpiScaledSize(naturalSize(pictureFor(mode).path))};
    }

    QString iconName() const override { return m_names.first(); }
    QIconEngine *clone() const override { return new ThemedEngine(m_names, m_colorGroup); }

    void prepare(const QSize &size)
    {
        prepareDrawing(pictureFor(QIcon::Normal), actualSize(size, QIcon::Normal, QIcon::Off));
    }

private:
    QString nameFor(QIcon::Mode mode) const
    {
        static const QList<QIcon::Mode> order = {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled};
        return m_names.value(order.indexOf(mode));
    }

    Picture pictureFor(QIcon::Mode mode) const
    {
        const QString name = nameFor(mode);
        return resolve(name.isEmpty() ? m_names.first() : name, m_colorGroup);
    }

    QStringList m_names;
    QString m_colorGroup;
};

class TintedEngine : public PixmapEngine
{
public:
    TintedEngine(const QIcon &icon, std::function<QColor()> color)
        : m_icon(icon)
        , m_color(std::move(color))
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage image(actualSize(size, mode, state), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_icon.paint(&painter, image.rect(), Qt::AlignCenter, mode, state);
        if (const QColor color = m_color(); color.isValid()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), color);
        }
        painter.end();
        return QPixmap::fromImage(image);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return m_icon.availableSizes(mode, state);
    }

    QString iconName() const override { return m_icon.name(); }
    QIconEngine *clone() const override { return new TintedEngine(m_icon, m_color); }

private:
    QIcon m_icon;
    std::function<QColor()> m_color;
};

/// Pictures of fixed sizes that a thread draws meanwhile. Whatever is first asked of the icon waits for them.
class Prepared
{
public:
    Prepared(const Picture &picture, const QList<QSize> &sizes)
        : m_picture(picture)
        , m_sizes(sizes)
    {
        const auto drawAll = [picture, sizes] {
            QList<QImage> images;
            for (const QSize &size : sizes)
                images << draw(picture, size, 1.0);
            return images;
        };
        try {
            m_drawing = std::async(std::launch::async, drawAll);
        } catch (const std::system_error &) {
            m_drawing = std::async(std::launch::deferred, drawAll);
        }
    }

    // The pixmaps are made here, on the thread of the interface, and the pictures join those that are kept.
    const QIcon &icon()
    {
        if (!m_icon) {
            const QList<QImage> images = m_drawing.get();
            m_icon.emplace();
            for (int i = 0; i < images.size(); ++i) {
                if (images[i].isNull())
                    continue;
                if (const QString key = pictureKey(m_picture, m_sizes[i], 1.0); !pictureCache().contains(key))
                    keep(key, images[i]);
                m_icon->addPixmap(QPixmap::fromImage(images[i]));
            }
        }
        return *m_icon;
    }

private:
    Picture m_picture;
    QList<QSize> m_sizes;
    std::future<QList<QImage>> m_drawing;
    std::optional<QIcon> m_icon;
};

/// Icons whose pictures are still being drawn, by their pictures' keys. A second icon of the same pictures, as the
/// main window's is of the application's, shares their drawing: drawing them again would have the window wait for it.
QHash<QString, std::weak_ptr<Prepared>> &preparedIcons()
{
    static QHash<QString, std::weak_ptr<Prepared>> icons;
    return icons;
}

class PreparedEngine : public QIconEngine
{
public:
    explicit PreparedEngine(std::shared_ptr<Prepared> prepared)
        : m_prepared(std::move(prepared))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return icon().availableSizes(mode, state);
    }

    QIconEngine *clone() const override { return new PreparedEngine(m_prepared); }

    void virtual_hook(int id, void *data) override
    {
        if (id == QIconEngine::IsNullHook)
            *static_cast<bool *>(data) = icon().isNull();
        else
            QIconEngine::virtual_hook(id, data);
    }

private:
    const QIcon &icon() const { return m_prepared->icon(); }

    std::shared_ptr<Prepared> m_prepared;
};

} // namespace

// A plain start is read as it stands; the XML reader, which costs more than the rest of the look-up, reads any other.
std::optional<QSize> statedSize(const QString &path)
{
    const QByteArray bytes = drawingBytes(path);
    if (bytes.isEmpty())
        return std::nullopt;
    if (const auto attributes = plainOutermostAttributes(std::string_view(bytes.constData(), size_t(bytes.size())))) {
        const std::optional<int> width = plainSide(*attributes, "width");
        const std::optional<int> height = plainSide(*attributes, "height");
        if (width && height)
            return *width && *height ? std::optional(QSize(*width, *height)) : std::nullopt;
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement() || reader.name() != QLatin1String("svg"))
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const QSize size(reader.attributes().value("width").toInt(&wide), reader.attributes().value("height").toInt(&high));
    if (!wide || !high || size.isEmpty())
        return std::nullopt;
    return size;
}

Picture resolve(const QString &name, const QString &colorGroup)
{
    QString property = ZDrawHelper::Prop_Icon;
    Picture picture = follow(name, property, 0);
    if (!picture.color.isValid())
        picture.color = ZDrawHelper::getColorFromTheme(colorGroup, property, ZDrawHelper::paletteColor(property));
    return picture;
}

QIcon create(const QStringList &names, const QString &colorGroup)
{
    return QIcon(new ThemedEngine(names, colorGroup));
}

QIcon createPrepared(const QString &name, const QList<int> &sides)
{
    const Picture picture = resolve(name);
    QList<QSize> sizes;
    QIcon kept;
    int keptCount = 0;
    for (const int side : sides) {
        sizes << naturalSize(picture.path).scaled(side, side, Qt::KeepAspectRatio);
        if (const QImage *image = pictureCache().object(pictureKey(picture, sizes.last(), 1.0))) {
            kept.addPixmap(QPixmap::fromImage(*image));
            ++keptCount;
        }
    }
    // Drawn before, as a second window icon of the same kind is.
    if (keptCount == sizes.size())
        return kept;
    QString key;
    for (const QSize &size : sizes)
        key += pictureKey(picture, size, 1.0);
    std::shared_ptr<Prepared> prepared = preparedIcons().value(key).lock();
    if (!prepared) {
        prepared = std::make_shared<Prepared>(picture, sizes);
        preparedIcons().insert(key, prepared);
    }
    return QIcon(new PreparedEngine(std::move(prepared)));
}

void prepare(const QIcon &icon, const QSize &size)
{
    QIcon shared = icon;
    if (auto *engine = icon.isNull() ? nullptr : dynamic_cast<ThemedEngine *>(shared.data_ptr()->engine))
        engine->prepare(size);
}

QIcon createTinted(const QIcon &icon, std::function<QColor()> color)
{
    return icon.isNull() ? icon : QIcon(new TintedEngine(icon, std::move(color)));
}

int drawingCount()
{
    return drawingPaths().size();
}

int keptPictureCount()
{
    return pictureCache().count();
}

int drawnPictureCount()
{
    return drawnPictures;
}

void dropPictures(const QString &name)
{
    const QString prefix = resolve(name).path + '|';
    for (const QString &key : pictureCache().keys()) {
        if (key.startsWith(prefix))
            pictureCache().remove(key);
    }
    for (auto drawing = pendingDrawings().begin(); drawing != pendingDrawings().end();)
        drawing = drawing.key().startsWith(prefix) ? pendingDrawings().erase(drawing) : std::next(drawing);
    for (auto icon = preparedIcons().begin(); icon != preparedIcons().end();)
        icon = icon.key().startsWith(prefix) ? preparedIcons().erase(icon) : std::next(icon);
}

void dropAllPictures()
{
    pictureCache().clear();
    pendingDrawings().clear();
    preparedIcons().clear();
    drawingPaths().clear();
}

} // namespace ZThemedIcon
