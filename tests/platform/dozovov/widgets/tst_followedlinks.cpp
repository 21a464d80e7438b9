/*
 * Clicks links in a label and in a text browser and checks two records of what left the widget:
 * the targets passed to the opener installed with os::setOpener, and a file that a script named
 * xdg-open appends to when the toolkit starts it. initTestCase puts both in place before the first
 * click, and init empties both before each data row. A row passes when the opener received exactly
 * the expected list and the script's file is empty. An empty handedOver means that no target may
 * reach the opener.
 */
#include "dozovov/widgets/followedlinks.h"
#include "os/opener.h"
#include "support/files.h"
#include "support/testmain.h"
#include "zrt/origins.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMutex>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// A port of this machine where the cloud service's pages were, while no service runs.
const QString LeftServicePage = QStringLiteral("http://127.0.0.1:4719/files");

} // namespace

// Links that the user follows in labels and text browsers, clicked as a user does: what reaches the desktop, through
// the suite's opener or past it.
class TestFollowedLinks : public QObject
{
    Q_OBJECT

    QMutex m_lock;
    // Targets in the order in which the opener received them. The opener's lambda writes it and
    // opened() and init() use it, each under m_lock, so the lambda may run on another thread than
    // the test.
    QStringList m_opened;
    // What setOpener returned in initTestCase. It goes back in at the end because the installed
    // lambda captures this object and must not be called after it is gone.
    os::Opener m_before;
    QString m_toolkitOpened;

    QStringList opened()
    {
        QMutexLocker locked(&m_lock);
        return m_opened;
    }

    // The position is in the coordinates of the widget itself. The wait matters most to rows that
    // expect nothing: their list is already empty, so without it they would pass before a late
    // opening showed.
    static void clickAt(QWidget *widget, QPoint position)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, position);
        // A link is followed as the button comes up, and the toolkit's own way starts a program.
        QTest::qWait(100);
    }

private slots:
    void initTestCase()
    {
        m_before = os::setOpener([this](const QString &target) {
            QMutexLocker locked(&m_lock);
            m_opened << target;
            return true;
        });
        // The toolkit's own way to the desktop, which the suite's opener stands in front of.
        const QString bin = qEnvironmentVariable("HOME") + "/bin";
        QDir().mkpath(bin);
        m_toolkitOpened = qEnvironmentVariable("HOME") + "/toolkit-opened";
        // Each argument goes on a line of its own, appended, so repeated starts stay visible. The
        // script expands $HOME when it runs, which has to give the same path as m_toolkitOpened.
        test::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/toolkit-opened\"\n");
        QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner);
        // The folder goes in front, so that this script is found before an installed xdg-open;
        // child processes inherit the changed PATH.
        qputenv("PATH", (bin + ':' + qEnvironmentVariable("PATH")).toLocal8Bit());
        // The row for a port that the service has left depends on this: its link is otherwise an
        // http address with a host, like the web row's, which is handed over.
        zrt::origins::rememberServicePage(QUrl(LeftServicePage));
    }

    void cleanupTestCase() { os::setOpener(m_before); }

    void init()
    {
        QMutexLocker locked(&m_lock);
        m_opened.clear();
        QFile::remove(m_toolkitOpened);
    }

    void onlyWebAndMailAddressesLeaveALabel_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("handedOver");
        QTest::newRow("web") << "https://example.org/a?b=c"
                             << "https://example.org/a?b=c";
        QTest::newRow("mail") << "mailto:someone@example.org"
                              << "mailto:someone@example.org";
        // An allowed scheme is not enough by itself: this link lacks an address, and
        // "http:/etc/hostname" below, with its single slash, parses as a path with an empty host.
        QTest::newRow("a mail link without an address") << "mailto:"
                                                        << "";
        QTest::newRow("a port that the service has left") << LeftServicePage << "";
        QTest::newRow("a web address without a host") << "http:/etc/hostname"
                                                      << "";
        QTest::newRow("file") << "file:///etc/hostname"
                              << "";
        QTest::newRow("network share") << "smb://x/"
                                       << "";
        QTest::newRow("a scheme of nobody's") << "x-unknown:y"
                                              << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("no address") << "not a link"
                                    << "";
    }

    void onlyWebAndMailAddressesLeaveALabel()
    {
        QFETCH(QString, link);
        QFETCH(QString, handedOver);
        QLabel label("<a href=\"" + link.toHtmlEscaped() + "\">Follow the link</a>");
        dozovov::openLinksThroughSuite(&label);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // The text starts at the label's left edge and is centred vertically, so a point 10 pixels
        // in at half height lies on the link.
        clickAt(&label, {10, label.height() / 2});
        QTRY_COMPARE(opened(), handedOver.isEmpty() ? QStringList() : QStringList{handedOver});
        QCOMPARE(QString::fromUtf8(test::readFile(m_toolkitOpened)), QString());
    }

    void aTextBrowserFollowsItsOwnLinksAndHandsOnOnlyWhatTheRuleAllows_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("handedOver");
        QTest::newRow("web") << "https://example.org/"
                             << "https://example.org/";
        QTest::newRow("a part of its text") << "#end"
                                            << "";
        QTest::newRow("network share") << "smb://x/"
                                       << "";
        QTest::newRow("a scheme of nobody's") << "x-unknown:y"
                                              << "";
    }

    void aTextBrowserFollowsItsOwnLinksAndHandsOnOnlyWhatTheRuleAllows()
    {
        QFETCH(QString, link);
        QFETCH(QString, handedOver);
        QTextBrowser browser;
        dozovov::openLinksThroughSuite(&browser);
        const QString text = "<p><a href=\"" + link.toHtmlEscaped() + "\">Follow the link</a></p>";
        // The 200 paragraphs make the text far taller than the 200 pixel window, so the part named
        // "end" starts out of sight and reaching it must scroll.
        browser.setHtml(text + QString("<p>more</p>").repeated(200) + "<p><a name=\"end\">end</a></p>");
        browser.resize(300, 200);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        // The layout answers in document coordinates, which match the viewport's only while
        // nothing is scrolled; the click therefore comes first, and goes to the viewport, which
        // receives the mouse events.
        const QRectF first = browser.document()->documentLayout()->blockBoundingRect(browser.document()->begin());
        clickAt(browser.viewport(), first.topLeft().toPoint() + QPoint(10, int(first.height() / 2)));
        QTRY_COMPARE(opened(), handedOver.isEmpty() ? QStringList() : QStringList{handedOver});
        QCOMPARE(QString::fromUtf8(test::readFile(m_toolkitOpened)), QString());
        // The browser's own text stays, scrolled to the part that a link names.
        QVERIFY(browser.toPlainText().startsWith("Follow the link"));
        QCOMPARE(browser.verticalScrollBar()->value() > 0, link.startsWith('#'));
    }
};

DROV_GUI_TEST_MAIN(TestFollowedLinks)
#include "tst_followedlinks.moc"
