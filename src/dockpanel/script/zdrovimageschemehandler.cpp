/*
 * Turns an image address into PNG bytes. resourceData checks the authority and splits the path,
 * then sends "prop" to a theme lookup and "icon" to iconData; both end in pngOf. A refusal at any
 * step comes out as an empty array, which serve reports as false.
 */
#include "zdrovimageschemehandler.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

constexpr char Authority[] = "skin";
constexpr char IconUser[] = "frontend";
constexpr int ThemeImageParts = 3;
constexpr int IconParts = 4;

template <typename Image>
QByteArray pngOf(const Image &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray iconData(const QStringList &parts)
{
    // The count includes "icon" itself, so "icon/16/16/name" has exactly four parts. A colour is
    // an optional fifth, and parts.value(4) reads as empty without it.
    if (parts.size() < IconParts)
        return {};
    // toInt gives 0 for text that is not a number, so such a size fails the range check below.
    const int width = parts[1].toInt();
    const int height = parts[2].toInt();
    // A page names the size; past this the drawing would cost the shell more than any page needs.
    const auto inRange = [](int side) { return side >= 1 && side <= ZDrovImageSchemeHandler::MaxIconSide; };
    if (!inRange(width) || !inRange(height))
        return {};
    const QString name = parts[3];
    const QString color = parts.value(4);
    ZLiteStyle::recordIconName(name, IconUser);
    QIcon icon = ZDrawHelper::loadIcon(name);
    if (!icon.isNull()) {
        if (!color.isEmpty())
            icon = ZDrawHelper::bindIconStyleColor(icon, QColor(color));
        else if (!name.isEmpty())
            icon = ZDrawHelper::bindIconStyleColorByIconName(icon, name);
    }
    return pngOf(icon.pixmap(QSize(width, height), QIcon::Normal, QIcon::Off));
}

} // namespace

ZDrovImageSchemeHandler *ZDrovImageSchemeHandler::instance()
{
    static ZDrovImageSchemeHandler handler;
    return &handler;
}

QByteArray ZDrovImageSchemeHandler::mimeType(const QUrl &)
{
    return "image/png";
}

QByteArray ZDrovImageSchemeHandler::resourceData(const QUrl &url)
{
    const QUrl parsed(url.toString(), QUrl::TolerantMode);
    if (parsed.authority() != Authority)
        return {};
    const QStringList parts = parsed.path(QUrl::FullyDecoded).split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    if (parts[0] == "prop") {
        // Unlike an icon, a theme image needs exactly three parts; one too many is refused as
        // well.
        if (parts.size() != ThemeImageParts)
            return {};
        return pngOf(ZDrawHelper::getImageFromTheme(parts[1], parts[2], QImage()));
    }
    if (parts[0] == "icon")
        return iconData(parts);
    return {};
}

bool ZDrovImageSchemeHandler::serve(const QUrl &url, QByteArray *data, QByteArray *mime)
{
    const QByteArray bytes = resourceData(url);
    // The type is set even when there are no bytes, so a caller must go by the return value.
    if (mime)
        *mime = mimeType(url);
    if (data)
        *data = bytes;
    return !bytes.isEmpty();
}
