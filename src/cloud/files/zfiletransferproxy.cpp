/*
 * Asks the cloud service by asynchronous call whether a plugin's file is on disk, and sends it the
 * command that shows the transfer box. The proxy owns a helper that makes the query and receives
 * the reply, and passes the helper's signal on as its own. The helper is deleted once the
 * application is about to quit; from then on both requests do nothing.
 */
#include "zfiletransferproxy.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"

#include <QFileInfo>

namespace {

constexpr char BoxCommand[] = "clouddoc://act=showbox&type=filetransfer&from=ardo";

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

void ZFileTransferHelper::requestPluginState()
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->asyncCall(QStringLiteral("hasPluginInLumo"), {QStringLiteral("ardobox")}, this, "onGetPluginInLumo");
}

void ZFileTransferHelper::onGetPluginInLumo(bool ok, const QString &, const ardo::lumo::ZRpcResponse &response)
{
    if (!ok) {
        emit sigIsPluginValid(false);
        return;
    }
    const auto path = response.values.find("path");
    // A reply without a path leaves the name empty, and a path to a folder or a vanished file
    // fails the test below, so each of them counts as not installed.
    const QString file = path == response.values.end() ? QString() : QString::fromStdString(path->second);
    emit sigIsPluginValid(!file.isEmpty() && QFileInfo(file).isFile());
}

ZFileTransferProxy::ZFileTransferProxy(QObject *parent)
    : QObject(parent)
    , m_transferHelper(new ZFileTransferHelper)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ZFileTransferProxy::deleteHelper);
    connect(m_transferHelper, &ZFileTransferHelper::sigIsPluginValid, this,
            &ZFileTransferProxy::sigIsFileTransferValid);
}

ZFileTransferProxy::~ZFileTransferProxy()
{
    deleteHelper();
}

void ZFileTransferProxy::checkFileTransferValid()
{
    if (m_transferHelper)
        m_transferHelper->requestPluginState();
}

void ZFileTransferProxy::showFileReceiver()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (m_transferHelper && cloud)
        cloud->cmdNotify(QString::fromLatin1(BoxCommand));
}

void ZFileTransferProxy::deleteHelper()
{
    // Runs at quit and again in the destructor; the null pointer makes the second run harmless.
    delete m_transferHelper;
    m_transferHelper = nullptr;
}
