/*
 * Opens the start page at the folder of a cloud file. The request is checked field by field, then
 * sent to the document centre or, failing that, to the cloud service; the answer arrives later in
 * a slot. Both answer slots meet in onGetCloudFileInfoByOpenLocation, which builds a command and
 * gives it to openStartPageWithCommand. m_pendingRequestId links the two halves, so an answer
 * counts only while its id is the latest.
 */
#include "zdrovjsapistartpagehandler.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "util/account/cloudloginreadiness.h"
#include "util/system/zdrovwindowtool.h"
#include "zrt/dirs.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

namespace {

constexpr char CloudFileType[] = "cloud_file";
constexpr char InfoCall[] = "getCloudFileInfo";
// The document centre answers for cloud files in the V7 cloud mode.
constexpr quint64 DocumentCentreFeature = 0x40000;
constexpr int StateSucceeded = 0;

void storeError(ZSharedVariant *error, const QString &text)
{
    // The length is in UTF-16 units, the same units in which QString counts. Callers may pass a
    // null error when they do not want the reason.
    if (error)
        error->assign(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

} // namespace

template <typename Record>
Record deserializeStruct(const std::string &bytes)
{
    using namespace apache::thrift;
    Record record;
    // OBSERVE makes the buffer read the string's own memory without a copy, so the bytes must
    // outlive it. The const_cast only suits the constructor's signature, as the buffer is just
    // read.
    auto buffer =
        std::make_shared<transport::TMemoryBuffer>(reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data())),
                                                   uint32_t(bytes.size()), transport::TMemoryBuffer::OBSERVE);
    protocol::TBinaryProtocolT<transport::TMemoryBuffer> protocol(buffer);
    // No exception leaves this function. Protocol errors are logged; others, such as the
    // transport's when the bytes end too early, are dropped without a log line. The caller cannot
    // tell a partial record from a full one and must check its fields.
    try {
        record.read(&protocol);
    } catch (const protocol::TProtocolException &exception) {
        ZxLoggerLite::writeError(
            "dozovov", QString("Thrift deserializeStruct failed, TProtocolException error type is %1, msg is %2")
                           .arg(int(exception.getType()))
                           .arg(QString::fromUtf8(exception.what())));
    } catch (...) {
    }
    return record;
}

// The header only declares the template, so other sources can link only against the record types
// instantiated here. A new record type needs a line of its own.
template ardo::lumo::GetCloudFileInfoResult deserializeStruct(const std::string &bytes);

bool readStringField(const QVariantMap &params, const QString &name, QString &output, ZSharedVariant *error)
{
    // Only a missing key is an error here. An empty text passes, and
    // getCloudFileInfoByOpenLocation refuses it later.
    if (!params.contains(name)) {
        storeError(error, QString(R"(missing field "%1")").arg(name));
        return false;
    }
    output = params.value(name).toString();
    return true;
}

ZDrovJsApiStartPageHandler::ZDrovJsApiStartPageHandler(QObject *parent)
    : QObject(parent)
{
}

bool ZDrovJsApiStartPageHandler::openFileLocationInStartPage(const QVariantMap &params, ZSharedVariant *error)
{
    QString fileType;
    if (!readStringField(params, "fileType", fileType, error))
        return false;
    if (fileType != CloudFileType) {
        storeError(error, QString(R"(not support value "%1")").arg(fileType));
        return false;
    }
    QString groupId;
    QString fileId;
    // The fields are read in order and the first one missing stops the check, so the error names a
    // single field.
    if (!readStringField(params, "groudId", groupId, error) || !readStringField(params, "fileId", fileId, error))
        return false;
    // Success means that the request was sent. A failure in the answer is not reported to the
    // page, which has its result by then.
    if (!getCloudFileInfoByOpenLocation(fileType, groupId, fileId)) {
        storeError(error, "openFileLocationInStartPage invokeMethod failed");
        return false;
    }
    return true;
}

bool ZDrovJsApiStartPageHandler::getCloudFileInfoByOpenLocation(const QString &, const QString &groupId,
                                                                const QString &fileId)
{
    if (!drovApp || groupId.isEmpty() || fileId.isEmpty())
        return false;
    // From here on an answer to an earlier request no longer matches, even if no service takes the
    // new one.
    m_pendingRequestId.clear();
    ardo::lumo::GetCloudFileInfoArg arg;
    arg.groudId = groupId.toStdString();
    arg.fileId = fileId.toStdString();
    arg.cacheOnly = false;
    arg.subFileInfo = false;
    // Both calls name their slot as text, so renaming a slot means changing the text here too. The
    // document centre answers with raw Thrift bytes, hence its separate slot.
    if (IZdcSvrProxy *zdc = dozovov::isSupported(DocumentCentreFeature) ? drovApp->zdcService() : nullptr) {
        m_pendingRequestId =
            zdc->asyncCall(InfoCall, QVariant::fromValue(arg), this, "onGetCloudFileInfoByOpenLocationV7");
        return true;
    }
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        m_pendingRequestId =
            cloud->asynCallEx(InfoCall, QVariant::fromValue(arg), this, "onGetCloudFileInfoByOpenLocation");
        return true;
    }
    return false;
}

void ZDrovJsApiStartPageHandler::onGetCloudFileInfoByOpenLocationV7(bool ok, const QString &requestId,
                                                                    const std::string &data)
{
    if (!drovApp || !drovApp->zdcService())
        return;
    // The bytes are decoded even when ok is false; the shared slot then rejects the answer.
    onGetCloudFileInfoByOpenLocation(ok, requestId, deserializeStruct<ardo::lumo::GetCloudFileInfoResult>(data));
}

void ZDrovJsApiStartPageHandler::onGetCloudFileInfoByOpenLocation(bool ok, const QString &requestId,
                                                                  const ardo::lumo::GetCloudFileInfoResult &result)
{
    // An answer to an older request is dropped.
    if (!ok || result.state != StateSucceeded || requestId != m_pendingRequestId)
        return;
    const QString path = QString::fromStdString(result.path);
    const QString ids = QString::fromStdString(result.ids);
    const QString fileId = QString::fromStdString(result.itemInfo.id);
    // The folder's path and ids are both needed for the command, while an empty file id is let
    // through.
    if (path.isEmpty() || ids.isEmpty())
        return;
    // Base64 has no "&", which separates the command's fields. The path "a&b" becomes "YSZi", so
    // with ids "12" and file id "34" the command is "loadCloudFiles&YSZi&12&34".
    const QString pathText = QString::fromLatin1(path.toUtf8().toBase64());
    openStartPageWithCommand(QString("loadCloudFiles&%1&%2&%3").arg(pathText, ids, fileId));
}

QStringList ZDrovJsApiStartPageHandler::startPageLaunchArguments(const QString &command)
{
    // Two arguments, so that nothing in the command can add a switch of its own.
    return {"/drovane", QString("plugin://pageStartPage?%1&1").arg(command)};
}

bool ZDrovJsApiStartPageHandler::openStartPageWithCommand(const QString &command)
{
    if (command.isEmpty() || !drovApp)
        return false;
    // Held until the method returns, by whichever path.
    const ZWorkspaceStatusRequestBlocker blocker;
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window) {
        os::startDetached(zrt::dirs::launchExePath(), startPageLaunchArguments(command));
        return true;
    }
    ZDrovCentralArea *area = window->centralArea();
    // A window whose start page does not take the command is left as it is, neither restored nor
    // raised.
    if (!area || !area->handToStartPage(command))
        return false;
    // Raising alone does not restore a minimised window, so this comes first.
    if (window->isMinimized())
        window->showNormal();
    drovApp->bringFrontMainWindow(window);
    window->raise();
    if (window->isHidden())
        window->show();
    ZDrovWindowTool::bringToFront(window);
    return true;
}
