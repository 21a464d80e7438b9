#pragma once

#include <QByteArray>
#include <QString>

namespace zsample {

enum class ZSampleProductLine : int { Writer = 0, Spreadsheet = 1, Presentation = 2, Pdf = 3 };

/// Both are empty for a value that names no product line.
QString productKeyFor(ZSampleProductLine productLine);
QString sceneNameFor(ZSampleProductLine productLine);

struct ZSampleUploadParams
{
    enum SourceKind : int { File = 0, Buffer = 1, Unsupported = 2 };

    ZSampleProductLine productLine = ZSampleProductLine::Writer;
    SourceKind sourceKind = File;
    QString filePath = {};
    QByteArray data = {};
    /// The file name for the data; "sample.bin" when empty.
    QString bufferName = {};
    QString errorCode = {};
    QString traceId = {};
};

enum class ZSampleUploadError { Ok, InvalidArgument, FileUnavailable, UnsupportedSource, TooLarge, Failed };

/// Hands a sample to the performance-sample library, which reports it from a process of its own.
class ZSampleZapmUploader
{
public:
    static constexpr qint64 MaxSampleSize = 48 * 1024 * 1024;

    /// Ok means that the process was started; it is not waited for.
    static ZSampleUploadError upload(const ZSampleUploadParams &params);
};

} // namespace zsample
