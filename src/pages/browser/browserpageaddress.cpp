#include "browserpageaddress.h"

#include "zrt/desktoplinks.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

constexpr char UrlKey[] = "url";

} // namespace

bool isWebAddress(const QUrl &url)
{
    return zrt::links::isWebAddress(url);
}

QUrl webAddressOf(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    return isWebAddress(url) ? url : QUrl();
}

QString storedAddress(const QUrl &url)
{
    return url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded);
}

QUrl desktopAddress(const QUrl &url)
{
    return zrt::links::desktopAddress(url);
}

QString browserPageAddress(const QString &file)
{
    // A link may carry more after its Base64, such as the cloud edition's "?version=": '?' is no Base64 letter.
    const QString encoded = file.section('?', 0, 0).trimmed();
    const QByteArray decoded = QByteArray::fromBase64(
        encoded.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    const QJsonObject described = QJsonDocument::fromJson(decoded).object();
    const QString text = described.isEmpty() ? QString::fromUtf8(decoded) : described.value(UrlKey).toString();
    return storedAddress(webAddressOf(text.trimmed()));
}
