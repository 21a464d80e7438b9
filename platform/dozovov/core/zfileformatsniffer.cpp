/*
 * Works out a file's format from its contents. detectFormat reads the head of the file and
 * compares it with a table of signatures; a ZIP package or a compound file is only a container, so
 * a second look into its directory seeks the document's own format. The methods that take a format
 * or a suffix never open the file: they go by the Descriptions table, or by ZFileFilter for the
 * suite's own suffixes.
 */
#include "zfileformatsniffer.h"

#include "os/busypointer.h"
#include "os/userfile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <string_view>

using namespace std::string_view_literals;

namespace {

using Sniffer = ZFileFormatSniffer;
using Format = Sniffer::Format;

// Used for the file's head and again for a compound file's directory, where it makes room for 32
// entries of 128 bytes.
constexpr int HeadSize = 4096;
// A wait shorter than this is not felt.
constexpr int BusyAfterMs = 100;

// Undecided is for containers that may hold a text, a spreadsheet or a presentation, so that the
// component has to be chosen.
enum class Family { Document, Undecided, Image, Archive, Other };

struct Description
{
    Format format;
    Family family;
    // The usual one first.
    const char *suffixes;
    // Read for the Document family alone; the other rows leave it Unknown.
    ZFileFilter::FileFilterType component = ZFileFilter::Unknown;
};

// Rows are found by their format, not by position, but the Unknown row must stay first because
// describe falls back on it. A suffix may stand in several rows: "doc" is also listed for Rtf, so
// an RTF file with that suffix does not count as renamed.
constexpr Description Descriptions[] = {
    {Sniffer::Unknown, Family::Other, ""},
    {Sniffer::Doc, Family::Document, "doc dot ardo ardot", ZFileFilter::Writer},
    {Sniffer::Docx, Family::Document, "docx dotx docm dotm ardo ardot", ZFileFilter::Writer},
    {Sniffer::Rtf, Family::Document, "rtf doc", ZFileFilter::Writer},
    {Sniffer::Xls, Family::Document, "xls xlt xla xlw calq calqt", ZFileFilter::Spreadsheet},
    {Sniffer::Xlsx, Family::Document, "xlsx xlsm xlsb xlam xltx xltm calq calqt", ZFileFilter::Spreadsheet},
    {Sniffer::Ppt, Family::Document, "ppt pps pot slyx slyt", ZFileFilter::Presentation},
    {Sniffer::Pptx, Family::Document, "pptx ppsx potx pptm ppsm potm slyx slyt", ZFileFilter::Presentation},
    {Sniffer::Pdf, Family::Document, "pdf", ZFileFilter::Pdf},
    {Sniffer::Ofd, Family::Document, "ofd opg", ZFileFilter::Ofd},
    {Sniffer::Odf, Family::Undecided, "odf"},
    {Sniffer::Compound, Family::Undecided, "ole"},
    {Sniffer::Png, Family::Image, "png"},
    {Sniffer::Jpeg, Family::Image, "jpg jpeg jpe jfif"},
    {Sniffer::Gif, Family::Image, "gif"},
    {Sniffer::Bmp, Family::Image, "bmp dib"},
    {Sniffer::Tiff, Family::Image, "tif tiff"},
    {Sniffer::Webp, Family::Image, "webp"},
    {Sniffer::Zip, Family::Archive, "zip"},
    {Sniffer::Rar, Family::Archive, "rar"},
    {Sniffer::SevenZip, Family::Archive, "7z"},
    {Sniffer::Gzip, Family::Archive, "gz tgz"},
    {Sniffer::Executable, Family::Other, "exe dll so"},
    {Sniffer::Mp3, Family::Other, "mp3"},
    {Sniffer::Mp4, Family::Other, "mp4 m4a m4v mov"},
    {Sniffer::Wav, Family::Other, "wav"},
    {Sniffer::BinaryFill, Family::Other, "bin"},
};

// A "?" stands for any byte. Short marks reach on into bytes that no text has there.
constexpr std::pair<std::string_view, Format> Signatures[] = {
    {"%PDF-"sv, Sniffer::Pdf},
    {"{\\rtf"sv, Sniffer::Rtf},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv, Sniffer::Compound},
    {"PK\3\4"sv, Sniffer::Zip},
    {"PK\5\6"sv, Sniffer::Zip},
    {"\x89PNG\r\n\x1A\n"sv, Sniffer::Png},
    {"\xFF\xD8\xFF"sv, Sniffer::Jpeg},
    {"GIF87a"sv, Sniffer::Gif},
    {"GIF89a"sv, Sniffer::Gif},
    {"BM????\0\0\0\0"sv, Sniffer::Bmp},
    {"II*\0"sv, Sniffer::Tiff},
    {"MM\0*"sv, Sniffer::Tiff},
    {"RIFF????WEBP"sv, Sniffer::Webp},
    {"RIFF????WAVE"sv, Sniffer::Wav},
    {"Rar!\x1A\7"sv, Sniffer::Rar},
    {"7z\xBC\xAF\x27\x1C"sv, Sniffer::SevenZip},
    {"\x1F\x8B\x08"sv, Sniffer::Gzip},
    {"\177ELF"sv, Sniffer::Executable},
    {"MZ???\0"sv, Sniffer::Executable},
    {"ID3?\0"sv, Sniffer::Mp3},
    {"\0\0??ftyp"sv, Sniffer::Mp4},
};

const Description &describe(Format format)
{
    const auto found = std::find_if(std::begin(Descriptions), std::end(Descriptions),
                                    [format](const Description &row) { return row.format == format; });
    return found == std::end(Descriptions) ? Descriptions[0] : *found;
}

bool hasSuffix(const Description &description, const QString &suffix)
{
    return QString::fromLatin1(description.suffixes).split(' ').contains(suffix, Qt::CaseInsensitive);
}

bool isSuffixOfFamily(Family family, const QString &suffix)
{
    return std::any_of(std::begin(Descriptions), std::end(Descriptions),
                       [&](const Description &row) { return row.family == family && hasSuffix(row, suffix); });
}

Format formatBySignature(const QByteArray &head)
{
    const auto matches = [](char wanted, char found) { return wanted == '?' || wanted == found; };
    for (const auto &[signature, format] : Signatures) {
        // The size check keeps the comparison inside a short head. The signatures carry their zero
        // bytes in their length, so "II*\0" is compared over four bytes and not three.
        if (head.size() >= int(signature.size())
            && std::equal(signature.begin(), signature.end(), head.data(), matches))
            return format;
    }
    return Sniffer::Unknown;
}

// Documents that are ZIP packages differ in the entries that the directory at the file's end lists.
Format formatOfPackage(QFile &file)
{
    // No more than the last mebibyte is read, however big the archive is, so the main entry must
    // be listed within it to be found.
    constexpr qint64 TailSize = 1 << 20;
    constexpr int NameLengthOffset = 28;
    // The fixed part of a directory entry takes 46 bytes, and the name follows it directly.
    constexpr int NameOffset = 46;
    static const QHash<QByteArray, Format> mainEntries{
        {"word/document.xml", Sniffer::Docx},
        {"xl/workbook.xml", Sniffer::Xlsx},
        {"xl/workbook.bin", Sniffer::Xlsx},
        {"ppt/presentation.xml", Sniffer::Pptx},
        {"OFD.xml", Sniffer::Ofd},
        {"META-INF/manifest.xml", Sniffer::Odf},
    };
    constexpr int EndRecordSize = 22;
    constexpr int DirectorySizeOffset = 12;

    file.seek(qMax<qint64>(0, file.size() - TailSize));
    const QByteArray tail = file.read(TailSize);
    // Searched from the back because an archive comment may follow the end record.
    const int end = tail.lastIndexOf("PK\5\6");
    if (end < 0 || end + EndRecordSize > tail.size())
        return Sniffer::Zip;
    // A document that is stored inside the archive has a directory too, further up.
    const qint64 directorySize = qFromLittleEndian<quint32>(tail.constData() + end + DirectorySizeOffset);
    // The directory lies right before its end record: with the record at 5000 and a size of 300,
    // the search starts at 4700. A directory that began before the tail is searched from the
    // tail's start.
    int at = int(qMax<qint64>(0, end - directorySize));
    // The second condition keeps the entry's fixed part before the end record, so the length read
    // below lies inside the tail.
    while ((at = tail.indexOf("PK\1\2", at)) >= 0 && at + NameOffset <= end) {
        const int length = qFromLittleEndian<quint16>(tail.constData() + at + NameLengthOffset);
        // Unknown is 0, so a name that is not in the table fails the condition and the loop goes
        // on.
        if (const Format format = mainEntries.value(tail.mid(at + NameOffset, length), Sniffer::Unknown))
            return format;
        // Only the fixed part and the name are skipped; the search for the next mark passes over
        // the extra field and the comment that may follow.
        at += NameOffset + length;
    }
    return Sniffer::Zip;
}

// The main stream is among the first entries of a compound file's directory.
Format formatOfCompoundFile(QFile &file, const QByteArray &head)
{
    constexpr int HeaderSize = 512;
    constexpr int SectorShiftOffset = 0x1E;
    constexpr int DirectorySectorOffset = 0x30;
    constexpr int EntrySize = 128;
    constexpr int NameLength = 32;
    static const QHash<QString, Format> mainStreams{{"WordDocument", Sniffer::Doc},
                                                    {"Workbook", Sniffer::Xls},
                                                    {"Book", Sniffer::Xls},
                                                    {"PowerPoint Document", Sniffer::Ppt}};
    // The two header fields below are read without further checks, so the whole header must be
    // there.
    if (head.size() < HeaderSize)
        return Sniffer::Compound;
    const int shift = qFromLittleEndian<quint16>(head.constData() + SectorShiftOffset);
    const qint64 sector = qFromLittleEndian<quint32>(head.constData() + DirectorySectorOffset);
    // Sectors are 512 bytes (shift 9) or 4096 (shift 12), and any other shift is refused before it
    // is used. Sector numbers start after the header, which takes up the first sector's space,
    // hence the added 1: sector 0 lies at 512 with shift 9, and sector 1 at 1024.
    if ((shift != 9 && shift != 12) || !file.seek((sector + 1) << shift))
        return Sniffer::Compound;

    // Read straight on from the directory's first sector, without following the chain of sectors.
    const QByteArray directory = file.read(HeadSize);
    for (int at = 0; at + EntrySize <= directory.size(); at += EntrySize) {
        // An entry starts with its name, up to 32 UTF-16 units. The extra element stays zero and
        // ends the string even when all 32 are filled.
        char16_t name[NameLength + 1] = {};
        qFromLittleEndian<quint16>(directory.constData() + at, NameLength, name);
        if (const Format format = mainStreams.value(QString::fromUtf16(name), Sniffer::Unknown))
            return format;
    }
    return Sniffer::Compound;
}

} // namespace

ZFileFormatSniffer *ZFileFormatSniffer::instance()
{
    static ZFileFormatSniffer sniffer;
    return &sniffer;
}

Format ZFileFormatSniffer::detectFormat(const QString &path) const
{
    // Only a file is read, opened without waiting: a pipe or a device, also one that takes the file's place after a
    // look at it, could hold the caller. A slow disk, or a mount whose server is slow to answer, still holds it for as
    // long as the open and the reads take, and the pointer over the windows says so.
    const os::HeldBusyPointer busy(BusyAfterMs);
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return Unknown;
    const QByteArray head = file.read(HeadSize);
    // This must come before the count below: with no bytes, both sides would be 0 and an empty
    // file would pass for BinaryFill.
    if (head.isEmpty())
        return Unknown;
    // Judged by the head alone; what follows the first 4096 bytes is not looked at.
    if (head.count('\0') == head.size() || head.count('\xFF') == head.size())
        return BinaryFill;

    const Format format = formatBySignature(head);
    // Both second looks move the file's position themselves, so they do not depend on where
    // reading the head left it.
    if (format == Zip)
        return formatOfPackage(file);
    return format == Compound ? formatOfCompoundFile(file, head) : format;
}

QString ZFileFormatSniffer::formatToString(Format format) const
{
    // The first suffix in the row is the usual one, so Jpeg gives "jpg".
    return QString::fromLatin1(describe(format).suffixes).section(' ', 0, 0);
}

QList<ZFileFilter::FileFilterType> ZFileFormatSniffer::getSupportComponents(Format format) const
{
    const Description &description = describe(format);
    // Three candidates for the user's choice here, exactly one for a document, and an empty list
    // for images, archives and the rest.
    if (description.family == Family::Undecided)
        return {ZFileFilter::Writer, ZFileFilter::Spreadsheet, ZFileFilter::Presentation};
    if (description.family == Family::Document)
        return {description.component};
    return {};
}

bool ZFileFormatSniffer::isComponentChooserFormat(Format format) const
{
    return describe(format).family == Family::Undecided;
}

bool ZFileFormatSniffer::isImageFormat(Format format) const
{
    return describe(format).family == Family::Image;
}

bool ZFileFormatSniffer::isArchiveFormat(Format format) const
{
    return describe(format).family == Family::Archive;
}

bool ZFileFormatSniffer::isBinaryFillFormat(Format format) const
{
    return format == BinaryFill;
}

bool ZFileFormatSniffer::isExtensionModified(const QString &suffix, Format format) const
{
    // These formats do not settle which suffix is right. Plain text is Unknown, for example, and
    // would otherwise contradict every "txt" file.
    if (format == Unknown || isBinaryFillFormat(format) || isComponentChooserFormat(format))
        return false;
    // A Docx named "xlsx" is reported, while one named "DOCM" is not, since its row lists that
    // suffix and case is ignored.
    return !hasSuffix(describe(format), suffix);
}

bool ZFileFormatSniffer::isImageExtension(const QString &suffix) const
{
    return isSuffixOfFamily(Family::Image, suffix);
}

bool ZFileFormatSniffer::isArchiveExtension(const QString &suffix) const
{
    return isSuffixOfFamily(Family::Archive, suffix);
}

bool ZFileFormatSniffer::isNativeArdoExt(const QString &suffix) const
{
    const ZFileFilter *filter = ZFileFilter::instance();
    // Office does not include Ofd, so it is asked for separately. Flow charts, mind maps and
    // Markdown are in neither, so "md" gives false.
    return filter->isSupportExt(ZFileFilter::Office, suffix) || filter->isSupportExt(ZFileFilter::Ofd, suffix);
}
