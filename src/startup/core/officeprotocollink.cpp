#include "officeprotocollink.h"

#include "startup/core/filecommand.h"
#include "zrt/zprocess.h"

#include <QUrl>

std::optional<OfficeProtocolLink> OfficeProtocolLink::parse(const QString &text)
{
    if (!FileCommand::isOfficeProtocolLink(text))
        return std::nullopt;
    const QStringList parts = QUrl::fromPercentEncoding(text.toUtf8()).section(u':', 1).split(u'|');

    OfficeProtocolLink link;
    if (parts.first().startsWith("http://") || parts.first().startsWith("https://")) {
        link.address = parts.first();
    } else if (const int descriptor = parts.indexOf("u", 1); descriptor > 0) {
        const QString command = parts.first().toLower();
        link.action = command == "nft" ? NewFromTemplate : command == "ofe" ? Edit : View;
        link.address = parts.value(descriptor + 1);
    }
    if (link.address.isEmpty() || !zrt::zsafe::ZProcess::checkUrl(link.address))
        return std::nullopt;
    return link;
}
