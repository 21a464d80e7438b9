#include "cloudplace.h"

#include "cloud/cloudupload.h"
#include "files/document.h"
#include "zrt/dirs.h"

#include <QFileInfo>

namespace {

// The cloud's own name, as the service begins every place in it.
constexpr char CloudName[] = "Ardo Cloud";
constexpr char Separator[] = " \u203a ";

QStringList cloudParts(const Document &document)
{
    QStringList parts = document.cloudPath().split(u'\\', Qt::SkipEmptyParts);
    // Until the service has told the place, the cloud and the name are what is known of it.
    if (parts.isEmpty())
        parts = QStringList{QString::fromLatin1(CloudName), document.name()};
    return parts;
}

} // namespace

bool cloudplace::isCloudCopy(const Document &document)
{
    return !document.path().isEmpty() && CloudUpload::cacheFileId(document.path()) != 0;
}

QString cloudplace::location(const Document &document)
{
    if (isCloudCopy(document))
        return cloudParts(document).join(QString::fromUtf8(Separator));
    return document.path().isEmpty() ? QString() : zrt::path::toNSHomePath(document.path());
}

QString cloudplace::folder(const Document &document)
{
    if (isCloudCopy(document)) {
        QStringList parts = cloudParts(document);
        parts.removeLast();
        return parts.join(QString::fromUtf8(Separator));
    }
    return QFileInfo(document.path()).path();
}
