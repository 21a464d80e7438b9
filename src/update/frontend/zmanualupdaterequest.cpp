#include "zmanualupdaterequest.h"

#include "os/namedmutex.h"
#include "os/registry.h"
#include "os/registrywatcher.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zdrovardoupdateproxy_p.h"
#include "zrt/settings.h"

#include <utility>

using namespace ardoupdate;

namespace {

const QString FinishedInstall = QStringLiteral("FinishedInstall");
const QString UpdateInfoKey = QStringLiteral("Software\\Tolvane\\Rizoze\\6.0\\Common\\updateinfo");

QString feedSetting()
{
    return zrt::ZCommonSettings().value(QStringLiteral("updateinfo/UpdateFeed")).toString().trimmed();
}

// The detail words that the updater gives a failure, each in words for a run that left no reason of its own.
struct FailureText
{
    const char *detail;
    const char *text;
};
constexpr FailureText FailureTexts[] = {
    {"downloadfail", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: the new version could not be "
                                                               "downloaded. Check for updates again.")},
    {"neterror", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: the update server could not be "
                                                           "reached. Check the network and try again.")},
    {"installfail", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: the new version could not be "
                                                              "installed. Check for updates again.")},
    {"notenoughspace", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: there is not enough free space "
                                                                 "for the new version. Free up space and try again.")},
    {"envlimit", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: this installation cannot be updated.")},
    {"untrusted", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: the package is not trusted, so it "
                                                            "was not installed.")},
    {"badpackage", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "The update failed: the package is faulty, so it was "
                                                             "not installed.")},
    {"nofeed", QT_TRANSLATE_NOOP("ZManualUpdateRequest", "This installation names no place that updates come from, so "
                                                         "there is nothing to check.")},
};

// A failure in words; a detail that the updater does not give, such as the record's "Unknown", says nothing more.
QString failureText(const QString &detail)
{
    for (const FailureText &failure : FailureTexts) {
        if (detail.compare(QLatin1String(failure.detail), Qt::CaseInsensitive) == 0)
            return ZManualUpdateRequest::tr(failure.text);
    }
    return ZManualUpdateRequest::tr("The update failed.");
}

// What the record says of the run that has just ended, read once for its verdict, so that its success and its words
// tell of one and the same record.
struct Record
{
    QString status;
    QString detail;
    QString reason;
    QString newVersion;

    static Record read()
    {
        const os::Registry store(os::Hive::User, StatusKey);
        return {store.value(Status).toString(), store.value(StatusDetail, Unknown).toString(),
                store.value(StatusReason).toString(), store.value(NewVersion).toString()};
    }

    // What a run that ended well with nothing to do answered, as one whose feed offers nothing newer: a reason
    // without a status.
    QString answer() const { return status.isEmpty() ? reason : QString(); }

    // Whether the run brought good news: the new version is installed, or there is none to take.
    bool succeeded() const { return status == FinishedInstall || !answer().isEmpty(); }

    QString outcome() const
    {
        if (status == FinishedInstall)
            return ZManualUpdateRequest::tr("Version %1 is installed. Close every window of the suite and start it "
                                            "again to use it.")
                .arg(newVersion);
        if (status == UpdateError) {
            if (!reason.isEmpty())
                return reason;
            // The proxy's own details, of an updater that never ran.
            if (detail == QLatin1String("UpdaterStartRefused") || detail == QLatin1String("UpdaterNotRunning"))
                return ZManualUpdateRequest::describe(ZManualUpdateRequest::Start::NotStarted);
            return failureText(detail);
        }
        if (const QString said = answer(); !said.isEmpty())
            return said;
        return ZManualUpdateRequest::tr("The updater has ended.");
    }
};

} // namespace

ZManualUpdateRequest::ZManualUpdateRequest(QObject *parent)
    : QObject(parent)
{
}

ZManualUpdateRequest::Start ZManualUpdateRequest::start(const QString &source,
                                                        const std::function<bool()> &startDirectly)
{
    // A new run tells its own end.
    delete m_feedWatcher;
    if (feedSetting().isEmpty())
        return Start::NoFeed;
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (updates ? updates->isArdoupdateRunning() : os::NamedMutex::exists(SessionMutex))
        return Start::AlreadyRunning;
    if (!updates)
        return startDirectly && startDirectly() ? Start::Started : Start::NotStarted;
    if (!m_following) {
        m_following = true;
        connect(updates, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged, this, &ZManualUpdateRequest::onStatusChanged);
    }
    updates->checkUpdateStatus(source);
    return Start::Started;
}

QString ZManualUpdateRequest::describe(Start start)
{
    switch (start) {
    case Start::NoFeed:
        return tr("This installation names no place that updates come from, so there is nothing to check: whoever "
                  "installed it keeps it up to date.");
    case Start::AlreadyRunning:
        return tr("The updater is at work already. Check again once it has ended.");
    case Start::NotStarted:
        return tr("The updater did not start.");
    case Start::Started:
        break;
    }
    return {};
}

void ZManualUpdateRequest::onStatusChanged(const QString &status, const QString &detail)
{
    // The end of the run: its failure as the updater writes it, or the end of its process.
    const bool ended =
        (status == UpdateError && detail != PatchRunning) || status == FinishedInstall || status == FinishedUpdate;
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (!ended || !updates)
        return;
    disconnect(updates, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged, this, &ZManualUpdateRequest::onStatusChanged);
    m_following = false;
    const Record record = Record::read();
    emit finished(record.succeeded(), record.outcome());
    if (!record.succeeded())
        watchFeedAfterFailure();
}

void ZManualUpdateRequest::watchFeedAfterFailure()
{
    m_failedFeed = feedSetting();
    if (m_feedWatcher)
        return;
    m_feedWatcher = new os::RegistryWatcher(os::Hive::User, UpdateInfoKey, this);
    connect(m_feedWatcher, &os::RegistryWatcher::changed, this, [this] {
        if (feedSetting() == m_failedFeed || !m_feedWatcher)
            return;
        // It is the sender.
        std::exchange(m_feedWatcher, nullptr)->deleteLater();
        emit failureOutdated();
    });
}
