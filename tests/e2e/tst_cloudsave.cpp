#include "dozovov/account/zcloudanswerlimit.h"
#include "e2e/servedcloud.h"
#include "os/paths.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include <csignal>

// A cloud document that is edited in its tab and saved goes back to the cloud as its next version, and the tab's pane
// tells how that went.

namespace {

bool mayMount = false;

using test::OwnProcess;

const QString StatusLine = QStringLiteral("ZLiteTipLabel");
/// How long a save of a cloud document waits for the service to tell the file's versions.
constexpr qint64 CloudUploadWaitMs = 2000;

/// The bytes of a stored version; null when the store has none.
QByteArray storedVersion(const QString &fileId, int version)
{
    const QString path = os::dataDir() + QString("/cloud/store/%1/v%2").arg(fileId).arg(version);
    return QFile::exists(path) ? test::readFile(path) : QByteArray();
}

bool hasStoredVersion(const QString &fileId, int version)
{
    return QFile::exists(os::dataDir() + QString("/cloud/store/%1/v%2").arg(fileId).arg(version));
}

/// The texts of the status lines of the tab's pane that show.
QStringList paneLines(const test::SuiteRun &run)
{
    QStringList lines;
    for (const test::Seen &line : run.findAll(StatusLine))
        lines.append(line.text);
    return lines;
}

bool paneShows(const test::SuiteRun &run, const QString &start)
{
    const QStringList lines = paneLines(run);
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(start); });
}

/// Whether the picture holds a pixel of about this colour, as the theme's icons are drawn in it.
bool holdsColour(const QImage &picture, const QColor &colour)
{
    constexpr int Tolerance = 30;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                                 + std::abs(pixel.blue() - colour.blue());
            if (distance < Tolerance)
                return true;
        }
    }
    return false;
}

// The theme's colours of the tab's upload and success icons.
const QColor UploadingColour(0x35, 0x61, 0xdd);
const QColor SavedColour(0x1e, 0x94, 0x57);

/// A signed-in user with a cloud document open in a tab.
class OpenCloudDocument
{
public:
    explicit OpenCloudDocument(const QString &name = QStringLiteral("Report.docx"))
        : m_name(name)
    {
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        // As on a first start: the configured label panel is not there, and the tab shows the shell's own pane.
        service = test::serveWithAlice(run);
        QVERIFY(service && test::startSignedIn(run));

        const QString local = run.path(name);
        test::writeFile(local, "words");
        fileId = test::cloudServiceOutput({"put", local});
        QVERIFY(!fileId.isEmpty());
        const QString link = test::cloudServiceOutput({"link", fileId});
        QVERIFY(link.contains("://fileid="));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.awaitEditing("words"), qPrintable(run.describeScreen()));
        QCOMPARE(run.currentTab(), name);
    }

    /// The document's copy in the cloud cache, which its process saves.
    QString cacheCopy() const
    {
        for (QDirIterator files(run.path(".."), {m_name}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString path = files.next();
            if (path.contains("/" + fileId + "/") && !path.contains("/cloud/store/"))
                return path;
        }
        return {};
    }

    /// Rests the pointer on the document's tab until its pane shows.
    [[nodiscard]] bool hoverTab() const
    {
        const test::Seen tab = run.await("ZDrovTab", m_name);
        if (!tab)
            return false;
        test::movePointer(tab.rect.center());
        return QTest::qWaitFor([this] { return !paneLines(run).isEmpty(); }, test::Patience);
    }

    /// Moves the pointer off the tab until its pane goes, clicks the red mark of a failed upload on the tab and goes on
    /// to \a onPane, where the pane shows; whether the click showed it. A pointer that only passed over the tab shows
    /// none, as it leaves before a pane shows on the pointer's rest.
    [[nodiscard]] bool clickMark(QPoint onPane) const
    {
        const test::Seen tab = run.await("ZDrovTab", m_name);
        if (!tab)
            return false;
        test::movePointer(QPoint(tab.rect.right() + 200, tab.rect.center().y()));
        if (!QTest::qWaitFor([this] { return paneLines(run).isEmpty(); }, test::Patience))
            return false;
        test::Seen close;
        for (const test::Seen &button : run.findAll("ZDrovWindowContainerTabCloseButton"))
            close = tab.rect.contains(button.rect.center()) ? button : close;
        if (!close)
            return false;
        // The mark stands left of the close button.
        test::click(QPoint(close.rect.left() - 15, tab.rect.top() + 21));
        test::movePointer(onPane);
        return QTest::qWaitFor([this] { return !paneLines(run).isEmpty(); }, test::Patience);
    }

    /// Stops the service, then types and saves, which the document's process keeps in its cache copy.
    [[nodiscard]] bool saveWhileStopped() const
    {
        pause();
        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        return QTest::qWaitFor([this] { return test::readFile(cacheCopy()) == "new words"; }, test::Patience);
    }

    void pause() const { test::signalProcess(*service, SIGSTOP); }
    void resume() const { test::signalProcess(*service, SIGCONT); }

    test::SuiteRun run;
    OwnProcess service;
    QString fileId;

private:
    const QString m_name;
};

} // namespace

class TestCloudSave : public QObject
{
    Q_OBJECT

private slots:
    void anOpenedDocumentIsTheCloudsBeforeItsFirstSave()
    {
        OpenCloudDocument document;
        if (QTest::currentTestFailed())
            return;
        QVERIFY(document.hoverTab());
        E2E_VERIFY(paneShows(document.run, "Recent save:"));
        E2E_VERIFY(document.run.find("ZLiteClickableLabel", "My Documents"));
        QVERIFY(!paneShows(document.run, "The document is saved locally"));
    }

    void anOfdDocumentIsAskedAboutByTheShell()
    {
        // The shell, not its document process, learns an OFD document's state from the service.
        OpenCloudDocument document(QStringLiteral("Plan.ofd"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(document.hoverTab());
        E2E_VERIFY(paneShows(document.run, "Recent save:"));
        QVERIFY(!paneShows(document.run, "The document is saved locally"));

        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(storedVersion(document.fileId, 2), "new words");
        E2E_VERIFY(paneShows(document.run, "Recent save:"));
    }

    void aSavedDocumentBecomesTheNextVersion()
    {
        OpenCloudDocument document;
        if (QTest::currentTestFailed())
            return;

        // While the service is held the upload waits, and tab and pane say that it runs.
        QVERIFY(document.saveWhileStopped());
        QVERIFY(document.hoverTab());
        E2E_VERIFY(paneShows(document.run, "Syncing cloud documents..."));
        // The document is still where it lies in the cloud, and the band tells how much of its 9 bytes goes up.
        E2E_VERIFY(document.run.find("ZLiteClickableLabel", "My Documents"));
        E2E_VERIFY(document.run.find("QLabel", "0.00/0.01 KB"));
        const QRect tab = document.run.find("ZDrovTab", "Report.docx").rect;
        E2E_VERIFY(holdsColour(test::grabScreen(tab), UploadingColour));
        QVERIFY(!holdsColour(test::grabScreen(tab), SavedColour));
        QVERIFY(!hasStoredVersion(document.fileId, 2));

        document.resume();
        E2E_VERIFY(paneShows(document.run, "Recent save:"));
        E2E_VERIFY(holdsColour(test::grabScreen(tab), SavedColour));
        E2E_COMPARE(storedVersion(document.fileId, 2), "new words");
        QCOMPARE(storedVersion(document.fileId, 1), "words");
    }

    // A save while the service is stopped keeps its text on this computer; past the limit the pane says that the
    // service did not answer and that the document goes to the cloud once it does, which it then does.
    void aSaveThatTheStoppedServiceDoesNotAnswerSaysSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("uploaded by its document process") << QStringLiteral("Report.docx");
        QTest::newRow("uploaded by the shell") << QStringLiteral("Plan.ofd");
    }

    void aSaveThatTheStoppedServiceDoesNotAnswerSaysSo()
    {
        QFETCH(QString, name);
        OpenCloudDocument document(name);
        if (QTest::currentTestFailed())
            return;
        // The limit counts from the save, and the clock must not start after it: the pane alone shows a second after
        // the pointer has come to rest on the tab.
        QElapsedTimer waited;
        waited.start();
        QVERIFY(document.saveWhileStopped());
        QVERIFY(document.hoverTab());
        if (name.endsWith(".docx"))
            E2E_VERIFY(paneShows(document.run, "Syncing cloud documents..."));
        const QString said = cloudanswer::noAnswerText() + ". The document is saved on this computer";
        QVERIFY(QTest::qWaitFor([&] { return document.hoverTab() && paneShows(document.run, said); },
                                cloudanswer::LimitMs + test::Patience));
        QVERIFY(waited.elapsed() >= cloudanswer::LimitMs - 1000);
        QVERIFY(paneShows(document.run, "Upload failed"));
        document.run.savePicture("upload-not-answered");
        // A click on the tab's red mark shows the same words.
        const QList<test::Seen> lines = document.run.findAll(StatusLine);
        QVERIFY(!lines.isEmpty());
        QVERIFY(document.clickMark(lines.last().rect.center()));
        QVERIFY(paneShows(document.run, said));
        QVERIFY(!hasStoredVersion(document.fileId, 2));

        document.resume();
        E2E_COMPARE(storedVersion(document.fileId, 2), "new words");
        QVERIFY(QTest::qWaitFor([&] { return document.hoverTab() && paneShows(document.run, "Recent save:"); },
                                test::Patience));
        QVERIFY(!paneShows(document.run, said));
    }

    // Must show: a save that waits for the stopped service to tell the file's versions leaves the document's window
    // answering all the while, and past a moment it says what the save waits for, until the text is saved.
    void aSaveThatWaitsForTheServiceSaysSo()
    {
        OpenCloudDocument document;
        if (QTest::currentTestFailed())
            return;
        const QString waiting = QStringLiteral("Waiting for the cloud service before saving...");
        const QString copy = document.cacheCopy();
        document.pause();
        test::SuiteRun::type("new ");
        QElapsedTimer waited;
        waited.start();
        test::pressKeys("ctrl+s");
        // Each look is answered from the programs' event loops, which paint their windows too.
        qint64 longestLook = 0;
        bool said = false;
        while (test::readFile(copy) != "new words" && waited.elapsed() < test::Patience) {
            QElapsedTimer look;
            look.start();
            if (document.run.find("QLabel", waiting) && !said) {
                said = true;
                document.run.savePicture("save-waits-for-the-service");
            }
            longestLook = qMax(longestLook, look.elapsed());
        }
        qInfo("saved after %lld ms, the longest look took %lld ms", waited.elapsed(), longestLook);
        QCOMPARE(test::readFile(copy), QByteArray("new words"));
        QVERIFY(said);
        QVERIFY2(longestLook < CloudUploadWaitMs / 2, qPrintable(QString::number(longestLook)));
        E2E_VERIFY(!document.run.find("QLabel", waiting));
        document.resume();
        E2E_COMPARE(storedVersion(document.fileId, 2), "new words");
    }

    void aServiceKilledDuringTheUploadLosesNoVersionWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("uploaded by its document process") << QStringLiteral("Report.docx");
        QTest::newRow("uploaded by the shell") << QStringLiteral("Plan.ofd");
    }

    void aServiceKilledDuringTheUploadLosesNoVersionWhole()
    {
        QFETCH(QString, name);
        OpenCloudDocument document(name);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(document.saveWhileStopped());
        test::signalProcess(*document.service, SIGKILL);
        QVERIFY(document.service->waitForFinished(test::Patience));

        // A version is there whole or not at all.
        const QByteArray kept = storedVersion(document.fileId, 2);
        QVERIFY2(kept.isEmpty() || kept == "new words", kept.constData());

        document.service = test::serveCloud(document.run);
        E2E_COMPARE(storedVersion(document.fileId, 2), "new words");
        QVERIFY(!hasStoredVersion(document.fileId, 3));
        QVERIFY(document.hoverTab());
        E2E_VERIFY(paneShows(document.run, "Recent save:"));
    }

    void aStoreThatCannotTakeTheVersionSaysSoAsText()
    {
        if (!mayMount)
            QSKIP("the system allows no mount namespace");
        // The name stands for one with markup; a slash cannot be part of it.
        const QString name = QStringLiteral("<b>x.docx");
        OpenCloudDocument document(name);
        if (QTest::currentTestFailed())
            return;
        const auto readOnly = test::Mount::readOnly(os::dataDir() + "/cloud/store/" + document.fileId);
        QVERIFY(readOnly);

        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(document.cacheCopy()), "new words");
        QVERIFY(document.hoverTab());
        E2E_VERIFY(paneShows(document.run, "Upload failed"));
        // The line is rich text, so the name arrives escaped and reads as it is.
        E2E_VERIFY(paneShows(document.run, "&lt;b&gt;x.docx cannot be stored in the cloud"));
        QVERIFY(!hasStoredVersion(document.fileId, 2));
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestCloudSave, QApplication>(argc, argv);
}
#include "tst_cloudsave.moc"
