/*
 * Packs an app command into percent-encoded pairs, appends it in Base64 to the shared channel and
 * then sets the event that wakes the reader, returning false at the first step that fails.
 */
#include "apphandover.h"

#include "os/event.h"
#include "startup/core/channelformat.h"
#include "util/system/instancenames.h"
#include "util/system/zdrovsharedmemory.h"

#include <QUrl>

namespace {

// The event that wakes the shell's reader of the channel; the shell's ZDrovStartupSignal names it so.
QString wakeEventName(const QString &key)
{
    return key + "_zdsssig_{b50a8c1e239d}";
}

QString encodedPair(const QString &key, const QString &value)
{
    // Encoding both sides keeps a '&' or '=' inside a value from passing for a delimiter: the
    // value a=b&c becomes a%3Db%26c.
    return QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
}

} // namespace

bool handOverAppAction(const QString &appId, const QString &source, const QString &arguments)
{
    const QString command =
        QStringList{encodedPair("appId", appId), encodedPair("src", source), encodedPair("arguments", arguments)}.join(
            '&');
    const QString key = InstanceNames::sharedStartupObject();
    ZDrovSharedMemory channel(key);
    if (!channel.attach())
        return false;
    if (!channel.appendList(
            Channel::encodeItems({Channel::AppAction, QString::fromLatin1(command.toUtf8().toBase64())}),
            Channel::Separator))
        return false;
    // Comes after the append, so that the woken reader finds the command already there.
    os::Event wake(wakeEventName(key), os::Event::Reset::Auto);
    if (!wake.isValid())
        return false;
    wake.set();
    return true;
}
