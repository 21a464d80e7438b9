#pragma once

#include "zfilefilter.h"

// Tells what a file holds from its magic bytes. Suffixes come without the dot and match without case.
class ZFileFormatSniffer
{
public:
    enum Format {
        // Also plain text, and a file that is empty or cannot be read.
        Unknown = 0,
        Doc,
        Docx,
        Rtf,
        Xls,
        Xlsx,
        Ppt,
        Pptx,
        Pdf,
        Ofd,
        Odf,
        // A compound file that does not say whose it is, such as an encrypted document.
        Compound,
        Png,
        Jpeg,
        Gif,
        Bmp,
        Tiff,
        Webp,
        Zip,
        Rar,
        SevenZip,
        Gzip,
        Executable,
        Mp3,
        Mp4,
        Wav,
        // Nothing but zeros or ones, as a failed write leaves it.
        BinaryFill,
    };

    static ZFileFormatSniffer *instance();

    Format detectFormat(const QString &path) const;
    // The format's usual suffix; empty for Unknown.
    QString formatToString(Format format) const;
    QList<ZFileFilter::FileFilterType> getSupportComponents(Format format) const;

    // Whether the contents leave it open which component the file is for.
    bool isComponentChooserFormat(Format format) const;
    bool isImageFormat(Format format) const;
    bool isArchiveFormat(Format format) const;
    bool isBinaryFillFormat(Format format) const;

    // Whether the suffix contradicts the format.
    bool isExtensionModified(const QString &suffix, Format format) const;
    bool isImageExtension(const QString &suffix) const;
    bool isArchiveExtension(const QString &suffix) const;
    // Whether one of the suite's document applications takes the suffix as its own.
    bool isNativeArdoExt(const QString &suffix) const;
};
