/*
 * Asks the cloud service to show the share page of a document and tells through signals of a long
 * wait or a failure. Every request sent gets a number in m_pending, and the answer and the time
 * limit compete for it: whichever takes the number out settles the request, and the other then
 * finds nothing and does nothing. A page that is shown in time raises no failure signal.
 */
#include "cloudpages.h"

#include "cloud/cloudlink.h"
#include "cloud/cloudupload.h"
#include "cloud/service/cloudcalldeadline.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcrecords.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace ardo::lumo;

namespace {

// A well service answers at once: only a wait longer than this is shown.
constexpr int WaitSignMs = 1000;
const QString LogTag = QStringLiteral("CloudPages");

QString notShownText()
{
    return CloudPages::tr("The share page of the file cannot be shown now.");
}

} // namespace

CloudPages::CloudPages() = default;

// Defined here, where CloudLink is a complete type, as the deletion of the owned link requires.
CloudPages::~CloudPages() = default;

void CloudPages::showSharePage(const QString &path, const QString &entrance)
{
    // An id of 0 means that the path is not the local copy of a cloud document.
    const qint64 fileId = CloudUpload::cacheFileId(path);
    if (fileId == 0) {
        emit pageNotShown(path, tr("Only a document in the cloud can be shared. Upload it to the cloud first."));
        return;
    }
    if (!CloudLink::connect(m_service)) {
        emit pageNotShown(path, tr("The cloud service is not running.") + u' ' + notShownText());
        return;
    }
    ShowFileShareDlgArg request;
    request.fileId = std::to_string(fileId);
    request.appName = QCoreApplication::applicationName().toStdString();
    request.filePath = path.toStdString();
    request.fileName = QFileInfo(path).fileName().toStdString();
    // A service that takes the call up after the user was told that it did not come leaves it undone.
    request.__set_extraParam(
        {{"entrance", entrance.toStdString()}, {cloudanswer::DeadlineKey, cloudanswer::deadlineFromNow()}});

    // Keyed by number and not by path, since the same file can be asked for again while an earlier
    // request is open. The entry is made before the call, so the answer finds it.
    const quint64 number = ++m_lastRequest;
    m_pending.insert(number, path);
    // The callback may outlive this object. The reply is read from the client in either case, and
    // only its handling is skipped.
    const QPointer<CloudPages> self(this);
    m_service->calls.call(
        [self, number](lumoCobClient *client) {
            LumoReply reply;
            client->recv_call(reply);
            if (self)
                self->answered(number, reply.ok);
        },
        "showFileShareDlg", "ShowFileShareDlgArg", records::encode(request));
    // Tells of the wait only if the request is still open after a second, so a quick answer brings
    // up no such text.
    QTimer::singleShot(WaitSignMs, this, [this, number] {
        if (m_pending.contains(number))
            emit waitChanged(m_pending.value(number), tr("Opening the share page of the file..."));
    });
    // Precise because a coarse timer may be off by 5 percent, while the service was given a
    // deadline for the same request.
    QTimer::singleShot(cloudanswer::LimitMs, Qt::PreciseTimer, this, [this, number] {
        const QString waited = m_pending.take(number);
        if (waited.isEmpty())
            return;
        // The wait is cleared before the failure is told, so the two do not stand side by side.
        endWait(waited);
        ZxLoggerLite::writeWarning(LogTag,
                                   QStringLiteral("the cloud service did not answer for the share page of %1 in "
                                                  "time")
                                       .arg(waited));
        emit pageNotShown(waited, cloudanswer::noAnswerText() + QStringLiteral(". ") + notShownText());
    });
}

void CloudPages::answered(quint64 request, bool shown)
{
    // An answer after the limit comes to nothing: the user has been told, and the service left the page unshown.
    const QString path = m_pending.take(request);
    if (path.isEmpty())
        return;
    endWait(path);
    if (!shown)
        emit pageNotShown(path, notShownText());
}

// Expects the request to be out of m_pending already. If the same path was asked for twice, the
// first to end leaves the wait standing and the last one clears it with an empty text. The signal
// also comes when no wait had been shown.
void CloudPages::endWait(const QString &path)
{
    if (std::find(m_pending.cbegin(), m_pending.cend(), path) == m_pending.cend())
        emit waitChanged(path, QString());
}
