#include "zsamplezapmuploader.h"

#include "zapmsdkclient.h"
#include "zrt/dirs.h"
#include "zrt/zprocess.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUuid>

namespace zsample {

namespace {

using Error = ZSampleUploadError;
using Params = ZSampleUploadParams;

QString sampleFileName(const QString &name)
{
    static const QRegularExpression reserved(R"([\\/:*?"<>|])");
    QString fileName = name.section('/', -1).trimmed();
    if (fileName.isEmpty() || fileName == "." || fileName == "..")
        return "sample.bin";
    return fileName.replace(reserved, "_");
}

Error prepareFileSample(const QString &path, QString *samplePath, QString *sampleName)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || QString(trimmed).replace('\\', '/').startsWith("//./"))
        return Error::InvalidArgument;

    const QFileInfo file(trimmed);
    if (!file.exists())
        return Error::FileUnavailable;
    if (!file.isFile())
        return Error::InvalidArgument;
    if (!file.isReadable())
        return Error::FileUnavailable;
    if (file.size() > ZSampleZapmUploader::MaxSampleSize)
        return Error::TooLarge;

    *samplePath = file.absoluteFilePath();
    *sampleName = sampleFileName(file.fileName());
    return Error::Ok;
}

Error prepareBufferSample(const Params &params, QString *sampleName)
{
    if (params.data.isEmpty())
        return Error::InvalidArgument;
    if (params.data.size() > ZSampleZapmUploader::MaxSampleSize)
        return Error::TooLarge;
    *sampleName = sampleFileName(params.bufferName);
    return Error::Ok;
}

bool startReportingProcess(const Params &params, const QString &samplePath, const QString &sampleName)
{
    const QString launcher = zrt::dirs::launchExePath();
    const QString folder = zrt::pluginconfig::getPluginPath(ApmSdkLibrary);
    if (launcher.isEmpty() || folder.isEmpty())
        return false;

    QStringList arguments = {"Run", folder + '/' + zrt::getLibFileName(ApmSdkLibrary), "sample_file_report"};
    const std::pair<QString, QString> values[] = {
        {"errorCode", params.errorCode}, {"product", productKeyFor(params.productLine)},   {"sample_name", sampleName},
        {"sample_path", samplePath},     {"scene_name", sceneNameFor(params.productLine)}, {"trace_id", params.traceId},
    };
    for (const auto &[key, value] : values) {
        if (!value.isEmpty())
            arguments << QString("/%1=%2").arg(key, value);
    }
    return zrt::zsafe::ZProcess::StartDetach(launcher, arguments);
}

Error uploadFile(const Params &params)
{
    QString samplePath;
    QString sampleName;
    if (const Error error = prepareFileSample(params.filePath, &samplePath, &sampleName); error != Error::Ok)
        return error;
    return startReportingProcess(params, samplePath, sampleName) ? Error::Ok : Error::Failed;
}

Error uploadBuffer(const Params &params)
{
    QString sampleName;
    if (const Error error = prepareBufferSample(params, &sampleName); error != Error::Ok)
        return error;

    // All users share the folder. A temporary file is its owner's alone from the start, and goes unless it is let go.
    const QString samplePath =
        QDir::temp().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + '_' + sampleName);
    QTemporaryFile file;
    if (!file.open() || file.write(params.data) != params.data.size() || !file.flush() || !file.rename(samplePath)
        || !startReportingProcess(params, samplePath, sampleName))
        return Error::Failed;
    file.setAutoRemove(false);
    return Error::Ok;
}

} // namespace

QString productKeyFor(ZSampleProductLine productLine)
{
    return QStringList{"ardo", "calq", "slyd", "pdf"}.value(int(productLine));
}

QString sceneNameFor(ZSampleProductLine productLine)
{
    const QString product = productKeyFor(productLine);
    return product.isEmpty() ? QString() : product + "_sample";
}

ZSampleUploadError ZSampleZapmUploader::upload(const ZSampleUploadParams &params)
{
    if (productKeyFor(params.productLine).isEmpty())
        return Error::InvalidArgument;
    switch (params.sourceKind) {
    case Params::File:
        return uploadFile(params);
    case Params::Buffer:
        return uploadBuffer(params);
    case Params::Unsupported:
        return Error::UnsupportedSource;
    }
    return Error::InvalidArgument;
}

} // namespace zsample
