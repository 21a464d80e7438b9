/*
 * Drives dialogs, toasts and buttons with synthetic input and checks what they show, emit and
 * return, along with the text wrapping they rely on. One Application object plays the application,
 * the app manager and the app runner, and its public fields decide which services a dialog finds,
 * so a test sets them before it builds the dialog. These fields outlive a single test; a test that
 * depends on them sets them itself or rolls them back. Started apps and opened targets both end up
 * in the list runs, where the missing-file test reads them.
 */
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zapplicationevents.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "os/opener.h"
#include "support/desktop.h"
#include "support/testmain.h"
#include "util/widgets/zautowraplabel.h"
#include "util/widgets/zdrovbasedialog.h"
#include "util/widgets/zdrovmessagecontentdlg.h"
#include "util/widgets/zdrovnotfoundfiledlg.h"
#include "util/widgets/zdrovshadowbutton.h"
#include "util/widgets/zdrovstyledialog.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "util/widgets/zdrovtoastmanager.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace {

// An application to which a test can give the services that the dialogs look for.
class Application : public ZCoreApplication, public ZAppMgr, public ZAppRunner
{
public:
    using ZCoreApplication::ZCoreApplication;

    // The cast is unchecked. It holds because the main macro at the end of the file is given this
    // class as the application to create.
    static Application *self() { return static_cast<Application *>(instance()); }

    // Goes through self() because this is const here, while callers get a pointer through which
    // they may change the object.
    ZAppMgr *getAppMgr() const override { return self(); }
    ZAppRunner *getAppRunner() const override { return hasRunner ? self() : nullptr; }
    bool isLoaded() const override { return true; }
    void setupIconLoader() override {}
    QIcon bindIconColor(const QIcon &icon, const QString &) const override { return icon; }
    // Starts nothing: it notes the app id and the context's source, with a blank between them, and
    // reports success. The context is dereferenced, so it must not be null.
    bool runApp(const QString &appId, std::shared_ptr<ZAppContext> context, QObject *, int) override
    {
        runs << appId + ' ' + context->source;
        return true;
    }
    ZAppObj *getApp(const QString &appId) const override
    {
        return hasRecoveryApp && appId == m_recovery.appId() ? &m_recovery : nullptr;
    }

    // Not owned. Null means that there is no cloud service; a test that sets it must reset it
    // before its proxy dies.
    ZCloudSvrProxy *cloud = nullptr;
    bool hasRunner = false;
    bool hasRecoveryApp = false;
    // Filled by runApp() and by the opener that missingFileActions() installs, so a test clears it
    // before it looks for its own effects.
    QStringList runs;

private:
    // Mutable because the const getApp() hands out a non-const pointer to it. The application
    // keeps ownership.
    mutable ZAppObj m_recovery{"zdatarecover_drov", {{"name", "Data Recovery"}}, {}};

protected:
    ZCloudSvrProxy *baseCloudService() const override { return cloud; }
};

// Clicks the visible links whose text matches exactly. When none matches it does nothing and
// reports nothing, so the caller has to check for an effect of the click.
void clickLink(QDialog &dialog, const QString &text)
{
    for (ZLiteClickableLabel *link : dialog.findChildren<ZLiteClickableLabel *>()) {
        if (link->text() == text && link->isVisible())
            QTest::mouseClick(link, Qt::LeftButton);
    }
}

} // namespace

class ShellDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void wrappingKeepsEveryCharacter()
    {
        const QFontMetrics metrics(QApplication::font());
        const QString text = "a/rather/long/path/without/blanks.docx";
        const int full = metrics.horizontalAdvance(text);
        QCOMPARE(wrapTextToWidth(text, full + 2, metrics, "\n"), text);
        // A text that already ends in an ellipsis comes back whole, even at 40 pixels.
        QCOMPARE(wrapTextToWidth(text + QChar(0x2026), 40, metrics, "\n"), text + QChar(0x2026));
        // One pixel has room for no character at all, and the result is empty rather than a line
        // that is too wide.
        QCOMPARE(wrapTextToWidth(text, 1, metrics, "\n"), QString());

        // The narrowest of these has room for the ellipsis alone.
        for (const int width : {full / 2, metrics.horizontalAdvance(QChar(0x2026)) + 1}) {
            const QStringList lines = wrapTextToWidth(text, width, metrics, "\n").split('\n');
            QVERIFY(lines.size() >= 3);
            // Joining the lines with nothing between them must give the text back: a break may add
            // the separator but neither drop nor replace a character.
            QCOMPARE(lines.join(QString()), text);
            for (const QString &line : lines)
                QVERIFY(!line.isEmpty() && metrics.horizontalAdvance(line) <= width + 1);
        }

        // Arabic letters change shape, and so width, with their neighbours; a piece is not as wide
        // as its letters measured one by one. Only the content is compared here, not the width of
        // the lines.
        const QString joined(40, QChar(0x0628));
        QCOMPARE(wrapTextToWidth(joined, metrics.horizontalAdvance(joined) / 3, metrics, "\n").remove('\n'), joined);
    }

    // The rows fit this split: up to 1000 ms, half goes to the fade and half to the stay, so 1
    // gives 0 and 0 by integer division. Above that the fade is 1000 and the stay gets the rest,
    // so 1001 leaves 1. The default of -1 gives 1000 to both.
    void toastDurations_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("stay");
        QTest::newRow("default") << -1 << 1000 << 1000;
        QTest::newRow("least") << 1 << 0 << 0;
        QTest::newRow("halved") << 1000 << 500 << 500;
        QTest::newRow("above the fade") << 1001 << 1000 << 1;
    }

    void toastDurations()
    {
        QFETCH(int, duration);
        QWidget window;
        // The toast becomes a child of the window, which is how findChild() gets at it and why it
        // goes away with the window at the end of the row.
        ZDrovToastManager::instance()->showToast(ZDrovToast::Success, "Added", &window, duration);
        const auto *toast = window.findChild<ZDrovToast *>();
        QCOMPARE(toast->messageType(), ZLiteToastWidget::SuccessMessage);
        QTEST(toast->showUpDuration(), "fade");
        QTEST(toast->showStayDuration(), "stay");
        QTEST(toast->showOffDuration(), "fade");
    }

    void toastsReplaceOneAnotherAndGoAway()
    {
        // The window starts at (200, 100), so at (5, 5) the pointer rests neither on it nor on a
        // toast above it.
        test::movePointer({5, 5});
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(200, 100, 800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A minute is far longer than the test waits, so the first toast can only vanish early
        // because the second replaces it.
        ZDrovToastManager::instance()->showToast(ZDrovToast::Information, "First", &window, 60'000);
        // A QPointer turns null when its object is deleted; the last check of this test waits for
        // that.
        const QPointer<ZDrovToast> first = window.findChild<ZDrovToast *>();
        // Where a compositor blends it, the toast's window holds its shadow around the plate.
        const QRect plate = first->geometry().marginsRemoved(first->findChild<ZLiteBoxShadow *>()->shadowMargins());
        QCOMPARE(plate.y(), 220);
        // The window's middle is 200 + 800 / 2 = 600. One pixel is allowed for the rounding of odd
        // widths.
        QVERIFY(qAbs(plate.center().x() - 600) <= 1);

        // 7 stands for a type that the toast does not know, which must come out as a plain
        // message. The offset of one pixel puts the plate at 100 + 1 = 101, and 200 ms let the
        // toast end soon.
        ZDrovToastManager::instance()->showToast(7, "Second", &window, 200, Qt::Tool, {0, 1}, true);
        const QPointer<ZDrovToast> second = window.findChildren<ZDrovToast *>().last();
        // Checked without waiting: the old toast must be hidden by the time showToast() returns,
        // though it may be deleted later.
        QVERIFY(!first->isVisible());
        QCOMPARE(second->geometry().marginsRemoved(second->findChild<ZLiteBoxShadow *>()->shadowMargins()).y(), 101);
        QCOMPARE(second->messageType(), ZLiteToastWidget::PlainMessage);
        QVERIFY(second->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QTRY_VERIFY(!first && !second);
    }

    void toastWithoutParentLiesOnItsScreen()
    {
        const QSize size(200, 40);
        // Across, a width of 200 in 1000 leaves (1000 - 200) / 2 = 400. The next screen starts at
        // -1000 and gives -600. The third starts at 1000 and expects 1399, a pixel short of 1400,
        // so a change in how the middle is rounded shows up here.
        QCOMPARE(ZDrovToast::positionOnScreen({0, 0, 1000, 540}, size), QPoint(400, 100));
        QCOMPARE(ZDrovToast::positionOnScreen({-1000, 0, 1000, 540}, size), QPoint(-600, 100));
        QCOMPARE(ZDrovToast::positionOnScreen({1000, 900, 1000, 540}, size), QPoint(1399, 1000));
    }

    void editorKeepsToItsRestrictions()
    {
        using Dialog = ZDrovMessageContentDlg;
        Dialog dialog;
        // After these calls a limit of five is in force: the length of 1 no longer binds and the 0
        // does not lift the 5, as the texts abcde and 12345 below show.
        dialog.setEditorRestriction(Dialog::RestrictMaxLength, 1);
        dialog.setEditorText({});
        dialog.setEditorRestriction(Dialog::RestrictMaxBytes, 5);
        dialog.setEditorRestriction(Dialog::RestrictMaxBytes, 0);
        dialog.setEditorRestriction(Dialog::RestrictMinLength, 2);
        dialog.setEditorRestriction(Dialog::RestrictExcludePattern, QRegExp("[/*]"));
        auto *edit = dialog.findChild<QLineEdit *>();
        const ZLiteButton *confirm = dialog.button(Dialog::ConfirmButton);

        QTest::keyClicks(edit, "a");
        // One character is below the minimum of two, yet the button stays enabled until
        // RestrictCheck is turned on.
        QVERIFY(confirm->isEnabled());
        dialog.setEditorRestriction(Dialog::RestrictCheck, true);
        // The slash matches the excluded pattern and is dropped. The text is still the single a,
        // now too short for the check.
        QTest::keyClicks(edit, "/");
        QVERIFY(!confirm->isEnabled());
        // The star is dropped and the other four characters are kept, which makes abcde: long
        // enough, and exactly at the limit.
        QTest::keyClicks(edit, "b*cde");
        QVERIFY(confirm->isEnabled());

        // At the limit, neither a further character nor a forbidden one may cost a good one.
        QSignalSpy edited(&dialog, &Dialog::editorTextEdited);
        QTest::keyClicks(edit, "f*");
        QCOMPARE(dialog.editorText(), "abcde");
        // Each of the two keys is announced although neither changes the text, and the signal
        // carries the text after the restrictions.
        QCOMPARE(edited.size(), 2);
        QCOMPARE(edited.last().first().toString(), "abcde");

        edit->selectAll();
        // Nine characters arrive at once in place of the selection, and the first five are kept.
        edit->insert("123456789");
        QCOMPARE(dialog.editorText(), "12345");
    }

    void loginChangeClosesTheMessageUnlessItStays()
    {
        ZCloudSvrProxy cloud;
        // Puts the old pointer back even when a failed check leaves the function early; otherwise
        // the application would keep the address of a dead local. It is declared after the proxy,
        // so it is undone before the proxy is destroyed.
        const QScopedValueRollback<ZCloudSvrProxy *> installed(Application::self()->cloud, &cloud);
        ZDrovMessageContentDlg leaving;
        ZDrovMessageContentDlg staying;
        staying.setStayWhileUserStateChangeFlag(true);
        leaving.show();
        staying.show();
        emit cloud.loginStatusChanged();
        QVERIFY(!leaving.isVisible());
        QVERIFY(staying.isVisible());
    }

    void styledDialogReplacesItsCentreAndDragsByItsTitle()
    {
        ZDrovStyleDialog dialog;
        dialog.setTitle("Title");
        // Turns null once the dialog deletes the replaced layout. The index taken next shows that
        // the new one fills the same slot and is not just appended.
        const QPointer<QLayout> before = dialog.centralLayout();
        const int place = dialog.layout()->indexOf(before.data());
        dialog.setCentralLayout(new QVBoxLayout);
        QVERIFY(!before);
        QCOMPARE(dialog.layout()->indexOf(dialog.centralLayout()), place);

        dialog.show();
        const auto hitTest = [&dialog](QPoint point) {
            // sendEvent() delivers at once, so the event can live on the stack and its result can
            // be read straight after.
            ZNcHitTestEvent event(point);
            QCoreApplication::sendEvent(&dialog, &event);
            return event.result;
        };
        QCOMPARE(hitTest({1, 1}), int(ZNcHitTestEvent::Caption));
        QCOMPARE(hitTest(dialog.labelTitle()->geometry().center()), int(ZNcHitTestEvent::Caption));
        QCOMPARE(hitTest(dialog.rect().center()), int(ZNcHitTestEvent::Client));
    }

    void baseDialogFollowsADrag()
    {
        ZDrovBaseDialog dialog;
        // The press at (350, 350) lands 50 pixels inside the dialog. Moving the pointer by (50,
        // 30) must carry the corner from (300, 300) to (350, 330).
        dialog.setGeometry(300, 300, 200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Its rounded corners are cut off, or left translucent where a compositor blends them; then its shadow lies
        // above it, and the press goes through the shadow to the dialog.
        // The shadow comes on the screen after the dialog; a press while the window manager is still taking it on
        // goes to the window manager.
        if (ZLiteStyle::supportsTranslucentWindows()) {
            QVERIFY(dialog.mask().isEmpty() && dialog.findChild<ZLiteShadowBorder *>()->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(dialog.findChild<ZLiteShadowBorder *>()));
        } else {
            // The mask leaves out the corner pixel but keeps the middle of the left edge, so only
            // the corners are cut.
            QVERIFY(!dialog.mask().contains(QPoint(0, 0)) && dialog.mask().contains(QPoint(0, 50)));
        }
        test::xdotool({"mousemove", "350", "350", "mousedown", "1", "mousemove", "400", "380"});
        // Lets go of the button even if the comparison below fails; a button left down would
        // disturb the tests that follow.
        const auto release = qScopeGuard([] { test::xdotool({"mouseup", "1"}); });
        QTRY_COMPARE(dialog.pos(), QPoint(350, 330));
    }

    void missingFileActions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("hasRunner");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("effect");
        // The canonical path has its symbolic links resolved, so the expected folder is spelled
        // the same if the dialog resolves them too.
        const QString folder = QDir(m_folder.path()).canonicalPath();
        QTest::newRow("folder exists") << folder + "/a.docx"
                                       << "Open folder" << false << 4 << folder;
        // The dialog still closes with the result for opening a folder, but nothing reaches the
        // opener.
        QTest::newRow("folder is gone") << folder + "/gone/a.docx"
                                        << "Open folder" << false << 4 << "";
        QTest::newRow("remote") << "HTTP://localhost/files/a.docx"
                                << "Open folder" << false << 4 << "http://localhost/files";
        QTest::newRow("backup") << "a.docx"
                                << "View backups" << false << 2 << "";
        // The effect is what Application::runApp() notes: the app id, a blank and the source that
        // the dialog gives as its own.
        QTest::newRow("recovery") << "a.docx"
                                  << "Recover file" << true << 3 << "zdatarecover_drov ardooffice_notfound_filedlg";
    }

    void missingFileActions()
    {
        QFETCH(QString, path);
        QFETCH(QString, link);
        QFETCH(bool, hasRunner);
        QStringList &effects = Application::self()->runs;
        effects.clear();
        Application::self()->hasRunner = Application::self()->hasRecoveryApp = hasRunner;
        // The reference is to the application's own list and not to a local, so the opener may
        // outlast this call.
        os::setOpener([&effects](const QString &target) {
            effects << target;
            return true;
        });

        ZDrovNotFoundFileDlg dialog("Ardo", "Gone", path, ZLiteContentDlg::WarningIcon, nullptr);
        dialog.setBackupEnable(true);
        dialog.show();
        clickLink(dialog, link);
        // Also catches a link that was missing or hidden: then clickLink() clicked nothing and the
        // dialog is still open.
        QVERIFY(!dialog.isVisible());
        QTEST(dialog.result(), "result");
        QTEST(effects.join(' '), "effect");
    }

    void recoveringIsOfferedOnlyWithTheRecoveryApp_data()
    {
        QTest::addColumn<bool>("hasRunner");
        QTest::addColumn<bool>("hasRecoveryApp");
        QTest::addColumn<bool>("offered");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("no runner") << false << true << false;
        QTest::newRow("no app") << true << false << false;
        QTest::newRow("both") << true << true << true;
    }

    void recoveringIsOfferedOnlyWithTheRecoveryApp()
    {
        QFETCH(bool, hasRunner);
        QFETCH(bool, hasRecoveryApp);
        // Both flags must be set before the dialog is built, and both on each row, since they keep
        // the values of the row before.
        Application::self()->hasRunner = hasRunner;
        Application::self()->hasRecoveryApp = hasRecoveryApp;
        ZDrovNotFoundFileDlg dialog("Ardo", "Gone", "a.docx", ZLiteContentDlg::WarningIcon, nullptr);
        dialog.show();
        QStringList links;
        for (const ZLiteClickableLabel *link : dialog.findChildren<ZLiteClickableLabel *>()) {
            // A link that exists but is hidden does not count as offered.
            if (link->isVisible())
                links << link->text();
        }
        QTEST(links.contains("Recover file"), "offered");
        QVERIFY(links.contains("Open folder"));
    }

    void shadowMarginTakesNoClicks()
    {
        ZDrovShadowButton button;
        button.resize(100, 40);
        // With a margin of 8 the pixel columns 0 to 7 belong to the shadow. So x = 7 is the last
        // that must ignore a click and x = 8 the first that must take it.
        button.setShadowThickness(8);
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, {7, 20});
        QCOMPARE(clicked.size(), 0);
        QTest::mouseClick(&button, Qt::LeftButton, {}, {8, 20});
        QCOMPARE(clicked.size(), 1);
    }

    void fileListButtonMakesRoomForASecondIcon()
    {
        ZDrovTabFileListButton button;
        QVERIFY(!button.icon().isNull());
        QCOMPARE(button.sizeHint(), QSize(24, 24));
        button.setButtonIcon(ZDrawHelper::loadIcon("dot"), {16, 16});
        // A second icon 16 wide adds 20 to the width and nothing to the height. The button resizes
        // itself at once, without a layout or being shown.
        QCOMPARE(button.size(), QSize(44, 24));
        QCOMPARE(button.sizeHint(), button.size());
    }

private:
    // Gives the rows a folder that really exists; it is removed along with the test object.
    QTemporaryDir m_folder;
};

// The application class named here must stay Application, or the cast in Application::self() would
// be wrong.
DROV_APP_TEST_MAIN(ShellDialogsTest, Application)

#include "tst_shelldialogs.moc"
