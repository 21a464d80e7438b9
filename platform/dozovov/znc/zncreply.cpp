/*
 * Turns the service's answer, or the lack of one, into a call of the receiver's slot. Both
 * onAnswer() and fail() end in finish(), which also disposes of the reply, so a reply serves one
 * call only. The cache is written before the receiver is told.
 */
#include "zncreply.h"

#include "dozovov/account/lumorecords.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/cachefile.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace dozovov::znc {

namespace {

const QString Tag = QStringLiteral("znc");
constexpr int NoAnswer = -1;

// The service's answer: {"errorCode": 0, "data": "<the set as JSON text>"}.
std::pair<int, QJsonObject> readAnswer(bool ok, const ardo::lumo::LumoIpcResult &result)
{
    const auto response = result.resultMap.find("response");
    if (!ok || result.state != 0 || response == result.resultMap.end())
        return {NoAnswer, {}};
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(response->second)).object();
    const QJsonValue code = answer.value(QLatin1String("errorCode"));
    // A missing code would otherwise turn into 0, which means success. A response that is not JSON
    // ends here too, as it parses to an empty object.
    if (!code.isDouble())
        return {NoAnswer, {}};
    // The set is JSON text inside JSON, hence the second parse: a data string of {"a":1} gives an
    // object with a = 1.
    return {code.toInt(), QJsonDocument::fromJson(answer.value(QLatin1String("data")).toString().toUtf8()).object()};
}

} // namespace

ZNCReply::ZNCReply(QObject *parent, const QString &cachePath, QObject *receiver, const QString &slot,
                   const QVariantMap &extra, bool cachesAnswer)
    : QObject(parent)
    , m_cachePath(cachePath)
    , m_receiver(receiver)
    , m_slot(slot)
    , m_extra(extra)
    , m_cachesAnswer(cachesAnswer)
{
}

void ZNCReply::fail()
{
    finish(NoAnswer, {});
}

void ZNCReply::onAnswer(bool ok, const QString &, const ardo::lumo::LumoIpcResult &result)
{
    const auto [errorCode, data] = readAnswer(ok, result);
    // A negative code leaves the cached copy as it was. A failed write is only logged, and the
    // receiver still gets the data.
    if (errorCode >= 0 && m_cachesAnswer && !writeCache(m_cachePath, data))
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("cannot cache %1").arg(m_cachePath));
    finish(errorCode, data);
}

void ZNCReply::finish(int errorCode, const QJsonObject &data)
{
    tellReceiver(m_receiver, m_slot, errorCode, data, m_extra);
    deleteLater();
}

void tellReceiver(QObject *receiver, const QString &slot, int errorCode, const QJsonObject &data,
                  const QVariantMap &extra)
{
    // A receiver destroyed during the wait arrives here as null, through the reply's QPointer.
    if (!receiver || slot.isEmpty())
        return;
    callByName(receiver, slot.toLatin1().constData(), Qt::QueuedConnection, Q_ARG(int, errorCode),
               Q_ARG(QJsonObject, data), Q_ARG(QVariantMap, extra));
}

bool writeCache(const QString &path, const QJsonObject &data)
{
    // A cache of the suite's own: its folder is made closed to other users, and a link in its place, or in the file's,
    // is not written through.
    return !path.isEmpty() && os::writeCacheFile(path, QJsonDocument(data).toJson(QJsonDocument::Compact));
}

} // namespace dozovov::znc
