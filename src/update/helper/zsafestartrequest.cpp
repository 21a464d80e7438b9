#include "zsafestartrequest.h"

#include "os/process.h"
#include "os/programs.h"

#include <QDateTime>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace {

constexpr char KeyVariable[] = "_z_Scenario_t_";
constexpr char NameMark[] = "&&";

QString environmentValue(const QString &name)
{
    return qEnvironmentVariable(name.toLocal8Bit());
}

void announce(ZSafeStartRequest &request)
{
    if (const QString sharedKey = environmentValue(KeyVariable); sharedKey.isEmpty())
        os::setEnvironmentValue(KeyVariable, request.key);
    else
        request.key = sharedKey;

    const QString listVariable = KeyVariable + request.key;
    os::setEnvironmentValue(listVariable, environmentValue(listVariable) + request.name);
    os::setEnvironmentValue(listVariable + request.name, request.args);
}

void withdraw(ZSafeStartRequest &request)
{
    const QString listVariable = KeyVariable + std::exchange(request.key, {});
    os::setEnvironmentValue(listVariable + request.name, {});

    // Whole names are matched: that of request 1 is the beginning of that of request 10.
    QString names = environmentValue(listVariable);
    if (const int start = (names + NameMark).indexOf(request.name + NameMark); start >= 0)
        names.remove(start, request.name.size());
    os::setEnvironmentValue(listVariable, names);
    if (names.isEmpty())
        os::setEnvironmentValue(KeyVariable, {});
}

} // namespace

ZSafeStartRequest::ZSafeStartRequest(ZSafeStartRequest &&other) noexcept
{
    *this = std::move(other);
}

ZSafeStartRequest &ZSafeStartRequest::operator=(ZSafeStartRequest &&other) noexcept
{
    if (this != &other) {
        updatePendingSafeStarts(*this, true);
        key = std::exchange(other.key, {});
        name = std::exchange(other.name, {});
        args = std::exchange(other.args, {});
    }
    return *this;
}

ZSafeStartRequest::~ZSafeStartRequest()
{
    updatePendingSafeStarts(*this, true);
}

bool isElevationRequest(const QString &program, const QString &argumentText)
{
    if (program.isEmpty())
        return false;
    return QFileInfo(program).fileName().startsWith(os::programName(os::Program::Maintenance), Qt::CaseInsensitive)
           || argumentText.contains(QLatin1String("-User="));
}

ZSafeStartRequest buildSafeStartRequest(const QString &prefix, const QString &program, const QString &argumentText)
{
    // A number of its own tells each request from the others; a record's address comes back once the record is gone,
    // and a request is moved out of the record that it was built in.
    static std::atomic<quint64> requestCount;

    ZSafeStartRequest request;
    if (isElevationRequest(program, argumentText)) {
        request.key = QString::number(QDateTime::currentSecsSinceEpoch());
        request.name = NameMark + prefix + u'_' + QString::number(++requestCount);
        request.args = argumentText;
        updatePendingSafeStarts(request, false);
    }
    return request;
}

void updatePendingSafeStarts(ZSafeStartRequest &request, bool remove)
{
    static std::mutex mutex;

    if (request.key.isEmpty())
        return;
    const std::lock_guard guard(mutex);
    if (remove)
        withdraw(request);
    else
        announce(request);
}
