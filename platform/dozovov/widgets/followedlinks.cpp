/*
 * Takes link clicks away from the toolkit's widgets and passes them to one function, which opens
 * an address only if the link rules return one. Labels send every link there; a text browser first
 * keeps relative and local ones for itself.
 */
#include "followedlinks.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/opener.h"
#include "zrt/desktoplinks.h"

#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

namespace dozovov {

bool openFollowedLink(const QString &link)
{
    // Strict parsing makes a malformed link an invalid address instead of a repaired one.
    QString refusal;
    const QUrl address = zrt::links::followedLink(QUrl(link, QUrl::StrictMode), &refusal);
    if (address.isEmpty()) {
        // The address itself may carry what is not the log's to keep; its scheme says what it was.
        ZxLoggerLite::writeWarning(QStringLiteral("links"),
                                   QStringLiteral("a followed link is not opened: %1").arg(refusal));
        return false;
    }
    return os::openUrl(address);
}

void openLinksThroughSuite(QLabel *label)
{
    // QLabel emits linkActivated only while it does not open external links itself.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::LinksAccessibleByMouse);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) { openFollowedLink(link); });
}

void openLinksThroughSuite(QTextBrowser *browser)
{
    browser->setOpenExternalLinks(false);
    // With this left on, the browser would also load the clicked address itself, besides what the
    // handler does.
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl &url) {
        if (url.isRelative() || url.isLocalFile())
            browser->setSource(url);
        else
            openFollowedLink(url.toString(QUrl::FullyEncoded));
    });
}

} // namespace dozovov
