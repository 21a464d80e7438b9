// A file that is about to be opened: what its bytes say it is, and whether it is an official document. Both read the
// ZIP directory at the file's end and trust nothing in it.

#include "zrt/zip.h"
#include "cloud/official/officialdocument.h"
#include "common/fuzzsandbox.h"
#include "dozovov/core/zfileformatsniffer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const EntryNames[] = {"word/settings.xml", "rules.xml", "word/document.xml", "[Content_Types].xml"};
constexpr quint32 MaxEntrySize = 64 << 20;
// The two families of official documents, each with a suffix that it checks.
constexpr std::pair<const char *, bool> Documents[] = {{"document.ardo", false}, {"document.uot", true}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Sandbox &sandbox = fuzz::initialise();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    QBuffer package;
    package.setData(bytes);
    package.open(QIODevice::ReadOnly);
    for (const char *name : EntryNames) {
        if (const auto entry = zrt::zip::readEntry(package, name); entry && quint32(entry->size()) > MaxEntrySize) {
            std::fprintf(stderr, "An entry larger than the limit: %d bytes\n", int(entry->size()));
            std::abort();
        }
    }

    // The sniffer and the official-document check take a path.
    for (const auto &[name, useUof] : Documents) {
        const QString path = sandbox.path(QStringLiteral("home/") + name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();
        const ZFileFormatSniffer::Format format = ZFileFormatSniffer::instance()->detectFormat(path);
        ZFileFormatSniffer::instance()->isExtensionModified(QFileInfo(path).suffix(), format);
        isOfficialDocumentFile(path, useUof);
    }
    return 0;
}
