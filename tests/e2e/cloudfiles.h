#pragma once

#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <functional>

namespace test {

/// A file big enough that its download takes many turns of the service's event loop.
constexpr int LargeFileBytes = 256 * 1024 * 1024;

/// Stores a file of the home folder in the cloud; the link that opens it.
inline QString putFile(SuiteRun &run, const QString &name, const QByteArray &content)
{
    writeFile(run.path(name), content);
    const QString id = cloudServiceOutput({"put", run.path(name)});
    return id.isEmpty() ? QString() : cloudServiceOutput({"link", id});
}

inline QString fileIdOf(const QString &link)
{
    return link.section("fileid=", 1).section('&', 0, 0);
}

/// The files that the cache holds for \a fileId, partial ones included, in order.
inline QStringList cacheFiles(SuiteRun &run, const QString &fileId)
{
    const QString root = run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/files";
    QStringList found;
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        if (QFileInfo(path).dir().dirName() == fileId)
            found << path;
    }
    found.sort();
    return found;
}

/// Makes the first version of the cloud file \a fileId large, as a newer one that reached the service would be, so
/// that its download takes many turns of the service's event loop.
inline void growFirstVersion(SuiteRun &run, const QString &fileId)
{
    writeFile(run.environment().value("XDG_DATA_HOME") + QString("/ardooffice/cloud/store/%1/v1").arg(fileId),
              QByteArray(LargeFileBytes, 'z'));
}

/// Closes the document's tab and writes \a content into its \a copy, as the user may; the start page's row of the
/// document then, none when the test failed.
inline Seen closeAndChangeTheCopy(SuiteRun &run, const QString &copy, const QByteArray &content)
{
    pressKeys("ctrl+w");
    if (!QTest::qWaitFor([&] { return run.tabs().isEmpty(); }, Patience)) {
        QTest::qFail("The document's tab did not close", __FILE__, __LINE__);
        return {};
    }
    writeFile(copy, content);
    const Seen row = run.await("Row", copy);
    if (!row)
        QTest::qFail(qPrintable("The start page does not list the copy: " + run.describeScreen()), __FILE__, __LINE__);
    return row;
}

/// The texts that the card under a tab shows, a line each.
inline QStringList cardTexts(const SuiteRun &run)
{
    QStringList texts;
    const Seen card = run.find("ZDrovTabFilePane");
    for (const Seen &seen : run.findAll("QLabel")) {
        if (card && card.rect.contains(seen.rect) && !seen.text.isEmpty())
            texts << seen.text;
    }
    return texts;
}

/// Rests the pointer on \a tab and waits until the card that shows under it holds what \a shows looks for; the card's
/// texts then. Fails the test with the texts that it showed when they do not come.
inline QStringList awaitCard(const SuiteRun &run, const Seen &tab,
                             const std::function<bool(const QStringList &)> &shows)
{
    movePointer(tab.rect.center());
    QStringList card;
    if (!QTest::qWaitFor(
            [&] {
                card = cardTexts(run);
                return shows(card);
            },
            Patience))
        QTest::qFail(qPrintable("The tab's card shows: " + card.join(" | ")), __FILE__, __LINE__);
    return card;
}

/// The versions that the service has stored of \a fileId.
inline QStringList storedVersions(SuiteRun &run, const QString &fileId)
{
    return QDir(run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/store/" + fileId)
        .entryList(QDir::Files, QDir::Name);
}

/// The bytes of version \a number of \a fileId, as the service has stored it.
inline QByteArray storedVersion(SuiteRun &run, const QString &fileId, int number)
{
    return readFile(run.environment().value("XDG_DATA_HOME")
                    + QString("/ardooffice/cloud/store/%1/v%2").arg(fileId).arg(number));
}

/// Stores a second version of the cloud document \a link that the shell shows, closes it, and opens its first
/// version, as Version History does; \a beforeOpening runs once the document is closed.
inline void openTheFirstOfTwoVersions(SuiteRun &run, const QString &link, const QString &fileId,
                                      const std::function<void()> &beforeOpening = {})
{
    pressKeys("ctrl+End");
    SuiteRun::type(" second");
    pressKeys("ctrl+s");
    QTRY_VERIFY_WITH_TIMEOUT(storedVersions(run, fileId).size() == 2, Patience);
    pressKeys("ctrl+w");
    E2E_VERIFY(run.tabs().isEmpty());
    if (beforeOpening)
        beforeOpening();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.awaitExit(run.launch({link + "&historyid=1"})), 0);
}

} // namespace test
