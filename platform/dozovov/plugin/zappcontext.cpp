#include "zappcontext.h"

#include <QUrl>

QVariantMap ZAppContext::stringToSwitchMap(const QString &text)
{
    const auto decoded = [](const QString &part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    QVariantMap switches;
    for (const QString &pair : text.split('&')) {
        const QString key = decoded(pair.section('=', 0, 0));
        if (!key.isEmpty())
            switches.insert(key, decoded(pair.section('=', 1)));
    }
    return switches;
}

QString ZAppContext::switchMapToString(const QVariantMap &switches)
{
    QByteArrayList pairs;
    for (auto item = switches.begin(); item != switches.end(); ++item)
        pairs << QUrl::toPercentEncoding(item.key()) + '=' + QUrl::toPercentEncoding(item->toString());
    return QString::fromLatin1(pairs.join('&'));
}
