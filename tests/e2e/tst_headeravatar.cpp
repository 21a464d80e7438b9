#include "badgecampaign.h"
#include "os/paths.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "servedcloud.h"
#include "signedin.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/shell/focuswalk.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/spokenrun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include <csignal>

#include <sys/stat.h>

// The account entry of every window's header, with the real account module, cloud service and account-panel module.

namespace {

const QString Form = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");
const QColor PictureColour(220, 20, 20);
const QString Reminder = QStringLiteral("ZDrovMemberRemindWidget");
const QString Badge = QStringLiteral("ZDrovMemberBadgeWidget");
// Long enough for a hover to open what it opens, with the panel's delay of 150 ms.
constexpr int HoverSettleMs = 1500;
// A row that presses the avatar through the accessibility bus.
constexpr char ScreenReaderPress[] = "the screen reader's press";
// The remote group that switches the header's member reminder on.
constexpr qint64 HeaderBarGroup = 6015;

void accountOn()
{
    test::setSwitches({{"Account", true}, {"AccountSDK", true}});
}

/// Turns the account and the header's member reminder on, and adds alice, a member whose membership ends in ten days.
bool addAMemberWhoseMembershipEnds()
{
    accountOn();
    test::writeRemoteGroup(HeaderBarGroup, {{"headerbar", "1"}});
    const QString expiry = QDateTime::currentDateTime().addDays(10).toString(Qt::ISODate);
    return test::runCloudService({"account", "add", "alice", "--privilege", "20,vip," + expiry}, "secret\n");
}

/// Adds alice, whose membership ends in ten days, opens a.docx in \a run and signs her in from the avatar; false where
/// any of it did not come.
bool openSignedInAsAMemberWhoseMembershipEnds(test::SuiteRun &run)
{
    if (!addAMemberWhoseMembershipEnds())
        return false;
    test::writeFile(run.path("a.docx"), "alpha");
    if (!run.start({"a.docx"}) || !run.awaitEditing("alpha"))
        return false;
    test::signInFromAvatar(run);
    return !QTest::currentTestFailed();
}

/// An account whose picture is plain red, a square unless \a size says otherwise.
bool addAccountWithPicture(const test::SuiteRun &run, const QString &name, const QByteArray &password,
                           const QSize &size = {64, 64})
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(PictureColour);
    const QString file = run.path(name + ".png");
    return picture.save(file, "PNG")
           && test::runCloudService({"account", "add", name, "--picture", file}, password + '\n');
}

QList<test::Seen> avatars(const test::SuiteRun &run)
{
    return run.findAll(Avatar);
}

bool everyAvatarSays(const test::SuiteRun &run, int count, const QString &text)
{
    const QList<test::Seen> all = avatars(run);
    return all.size() == count && std::all_of(all.begin(), all.end(), [&](const test::Seen &avatar) {
               return avatar.details["accessibleName"].toString() == text;
           });
}

/// Whether the run shows \a count avatars, each named for a signed-in account.
bool everyAvatarIsSignedIn(const test::SuiteRun &run, int count)
{
    const QList<test::Seen> all = avatars(run);
    return all.size() == count && std::all_of(all.begin(), all.end(), [](const test::Seen &avatar) {
               return test::namesASignedInAccount(avatar.details["accessibleName"].toString());
           });
}

/// The smallest rectangle that holds the red of the account's picture within \a area of the screen, in it.
QRect pictureBounds(const QRect &area)
{
    const QImage shot = test::grabScreen(area);
    QRect bounds;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

/// Whether the red within \a area of the screen fills a circle: as high as wide, and clear of its corners.
bool redIsRound(const QRect &area)
{
    const QRect bounds = pictureBounds(area);
    if (bounds.width() < 8 || qAbs(bounds.width() - bounds.height()) > 2)
        return false;
    const QImage shot = test::grabScreen(bounds.translated(area.topLeft()));
    for (const QPoint corner : {QPoint(0, 0), QPoint(bounds.width() - 1, bounds.height() - 1)}) {
        if (shot.pixelColor(corner).red() > 180 && shot.pixelColor(corner).green() < 80)
            return false;
    }
    return true;
}

/// Whether the avatar shows the account's red picture.
bool showsPicture(const test::Seen &avatar)
{
    const QImage shot = test::grabScreen(avatar.rect);
    int red = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            red += pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    return red > 20;
}

bool everyAvatarShowsPicture(const test::SuiteRun &run, int count)
{
    const QList<test::Seen> all = avatars(run);
    return all.size() == count && std::all_of(all.begin(), all.end(), showsPicture);
}

void hover(const test::Seen &widget)
{
    test::movePointer(widget.rect.center());
}

/// Where the shell keeps the member reminder's state, and the cloud service the member message that it caches.
QVariant reminderSetting(const QString &key)
{
    zrt::ZBaseSettings settings;
    settings.beginGroup("6.0/ardooffice/zdrovane");
    return settings.value(key);
}

/// The arguments of the one-way calls of that method that the cloud service recorded for the run.
QList<QVariantMap> cloudCalls(const test::SuiteRun &run, const QString &method)
{
    return test::recordsIn(run.path("../data/ardooffice/cloud/calls.log"), "method", method, "arguments");
}

/// Sends the signed-in \a account a member message whose remind data is \a ext.
bool sendMemberMessage(const test::SuiteRun &run, const QString &account, const QJsonObject &ext)
{
    const QJsonObject message{{"category", "ardo_vip"},
                              {"buss_type", "vip_renew"},
                              {"ext", QString::fromUtf8(QJsonDocument(ext).toJson(QJsonDocument::Compact))}};
    const QString file = run.path("member.json");
    test::writeFile(file, QJsonDocument(message).toJson());
    return test::runCloudService({"message", "add", account, "--member", file});
}

bool everyReminderSays(const test::SuiteRun &run, int count, const QString &text)
{
    const QList<test::Seen> all = run.findAll(Reminder);
    return all.size() == count
           && std::all_of(all.begin(), all.end(), [&](const test::Seen &seen) { return seen.text == text; });
}

/// A document in a window at the screen's top left, in the skin given, signed in as alice, who has no picture.
void startSignedInInSkin(test::DraggingRun &run, const QString &skin)
{
    accountOn();
    QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
    test::writeFile(run.path("a.docx"), "a.docx");
    QVERIFY(run.start({"/fskin=" + skin, "a.docx"}) && run.awaitEditing("a.docx") && run.makeRoom());
    QVERIFY(run.click(Avatar));
    // The login window stands in the middle of the window, whatever the window manager does with a new window.
    const QRect window = os::windowGeometry(run.find("ZDrovMainWindow").window());
    const auto formCentred = [&] {
        const test::Seen form = run.find(Form);
        return form && (os::windowGeometry(form.window()).center() - window.center()).manhattanLength() <= 4;
    };
    QVERIFY2(QTest::qWaitFor(formCentred, test::Patience), qPrintable(run.describeScreen()));
    test::signInWithLoginForm(run, "alice", "secret");
    E2E_VERIFY(everyAvatarIsSignedIn(run, 1));
}

QString rectText(const QRect &rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// What a screen reader calls the widget that has the keyboard.
QString focusedName(const test::SuiteRun &run)
{
    const test::Seen focused = test::focusedWidget(run);
    const QString name = focused.details["accessibleName"].toString();
    return name.isEmpty() ? focused.text : name;
}

/// Takes the keys from the document to the tabs with the navigation key, and from there presses Tab until the header's
/// control of that class, the avatar unless another is named, has the keyboard; whether it has. Each press waits until
/// the keyboard has moved.
bool tabFromTheDocumentTo(const test::SuiteRun &run, const QString &control = Avatar)
{
    // More than the header has controls.
    constexpr int Presses = 30;
    test::pressKeys("F6");
    const auto onAvatar = [&] { return test::focusedWidget(run).classes.contains(control); };
    for (int press = 0; press < Presses && !onAvatar(); ++press) {
        const QString before = focusedName(run);
        const QRect place = test::focusedWidget(run).rect;
        test::pressKeys("Tab");
        static_cast<void>(QTest::qWaitFor(
            [&] { return focusedName(run) != before || test::focusedWidget(run).rect != place; }, test::Patience));
    }
    return onAvatar();
}

/// Clicks the document's text, away from the header, whose hover would open its panels, and stays there longer than a
/// hover takes to open one; whether the text has the keys again.
bool backInTheDocument(const test::SuiteRun &run)
{
    test::click(run.find("QPlainTextEdit").rect.center());
    if (!run.awaitEditing("alpha"))
        return false;
    QTest::qWait(HoverSettleMs);
    return true;
}

/// Opens a.docx in \a run, signs alice in from the avatar and gives the keys back to the text, where no account panel
/// is open; then the keys go from the document to the avatar, whose Return opens the account panel, which takes them.
void openTheAccountPanelFromTheKeys(test::SuiteRun &run)
{
    accountOn();
    QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
    test::writeFile(run.path("a.docx"), "alpha");
    QVERIFY(run.start({"a.docx"}) && run.awaitEditing("alpha"));
    test::signInFromAvatar(run);
    E2E_VERIFY(everyAvatarIsSignedIn(run, 1));
    QVERIFY(backInTheDocument(run));
    E2E_VERIFY(!run.find(AccountPanel));

    QVERIFY2(tabFromTheDocumentTo(run), qPrintable(run.describeScreen()));
    test::pressKeys("Return");
    QVERIFY2(run.await(AccountPanel), qPrintable(run.describeScreen()));
    E2E_VERIFY(run.find(AccountPanel).is("active"));
}

/// As openTheAccountPanelFromTheKeys() in the screen reader's run, which listens from there on; false where the reader
/// could not be had or a step failed.
bool listenFromTheAccountPanelOpenedByTheKeys(const test::SpokenRun &spoken)
{
    if (!spoken.ready())
        return false;
    openTheAccountPanelFromTheKeys(*spoken.run);
    if (QTest::currentTestFailed())
        return false;
    spoken.bus->listen();
    return true;
}

/// What the bus heard, as a screen reader's log shows it.
QString heardEvents(const test::AccessibilityBus &bus)
{
    QStringList heard;
    for (const test::AccessibleEvent &event : bus.events())
        heard << QString("%1 %2 '%3'").arg(event.kind, event.role, event.name.simplified());
    return heard.join(", ");
}

/// Runs the first action of the push button that the bus shows with \a name, as a screen reader's command to activate
/// it does; whether that is its press and the program ran it.
bool pressOnTheBus(const test::AccessibilityBus &bus, const QString &name)
{
    const QList<test::AccessibleNode> applications = bus.applications();
    for (const test::AccessibleNode &application : applications) {
        for (const test::AccessibleNode *node : application.all()) {
            if (node->role == "push button" && node->name == name)
                return bus.actions(*node).value(0) == "Press" && bus.doAction(*node, 0);
        }
    }
    return false;
}

/// Runs the action that shows the menu of the push button that the bus shows with \a name, as a screen reader's
/// command to open its menu does; whether the button offers it and the program ran it.
bool showMenuOnTheBus(const test::AccessibilityBus &bus, const QString &name)
{
    for (const test::AccessibleNode &application : bus.applications()) {
        for (const test::AccessibleNode *node : application.all()) {
            if (node->role == "push button" && node->name == name) {
                const int action = int(bus.actions(*node).indexOf("ShowMenu"));
                return action >= 0 && bus.doAction(*node, action);
            }
        }
    }
    return false;
}

/// The skins with their pop-up background, text, secondary text and error colours.
void skins()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("secondaryText");
    QTest::addColumn<QColor>("danger");
    QTest::newRow("light") << "2019white" << QColor(0xff, 0xff, 0xff) << QColor(0x1b, 0x21, 0x30)
                           << QColor(0x56, 0x5f, 0x70) << QColor(0xd7, 0x38, 0x2f);
    QTest::newRow("dark") << "2019white_dark" << QColor(0x2e, 0x31, 0x39) << QColor(0xe9, 0xeb, 0xf0)
                          << QColor(0xad, 0xb3, 0xc0) << QColor(0xe5, 0x53, 0x4b);
}

/// The campaign of the member badge for both scenes of the header, for the accounts of these user ids.
void writeBadgeCampaign(const QStringList &userIds)
{
    test::writeBadgeCampaign(userIds, {{"icon_name", "vip_badge"},
                                       {"jump_type", 2},
                                       {"url_params", QJsonObject{{"csource", "badge_campaign"},
                                                                  {"payconfig", "vip"},
                                                                  {"position", "header_badge"},
                                                                  {"component", "main_doc"}}}});
}

} // namespace

class TestHeaderAvatar : public QObject
{
    Q_OBJECT

private slots:
    // Must show: a guest sees the default face in every header; a click opens the login window, and signing in puts
    // the picture everywhere. Signed in, a hover opens the account panel, whose "Sign out" brings the guest back.
    void theAvatarFollowsTheAccountInEveryWindow()
    {
        test::DraggingRun run;
        accountOn();
        QVERIFY(addAccountWithPicture(run, "alice", "secret"));
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(run.tearOff("b.docx"));
        E2E_VERIFY(everyAvatarSays(run, 2, GuestText));

        QVERIFY(run.click(Avatar));
        QVERIFY(run.await(Form));
        QCOMPARE(run.find(Form).text, QString("User Login"));
        test::signInWithLoginForm(run, "alice", "secret");
        E2E_VERIFY(everyAvatarShowsPicture(run, 2));
        QVERIFY(everyAvatarIsSignedIn(run, 2));

        hover(avatars(run).first());
        QVERIFY(run.await(AccountPanel));
        QVERIFY(run.find("QLabel", "alice"));
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_VERIFY(everyAvatarSays(run, 2, GuestText));
        QVERIFY(!run.find(AccountPanel));
        QVERIFY(!everyAvatarShowsPicture(run, 2));
    }

    // A picture that is wider than high shows in the same circle in the header and in the account panel.
    void theAccountPanelShowsAWidePictureRoundAsTheHeaderDoes()
    {
        test::DraggingRun run;
        accountOn();
        QVERIFY(addAccountWithPicture(run, "alice", "secret", {192, 64}));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.click(Avatar) && run.await(Form));
        test::signInWithLoginForm(run, "alice", "secret");
        E2E_VERIFY(everyAvatarShowsPicture(run, 1));
        QVERIFY(redIsRound(avatars(run).first().rect));

        hover(avatars(run).first());
        const test::Seen panel = run.await(AccountPanel);
        QVERIFY(panel && run.await("QLabel", "alice"));
        E2E_VERIFY(!pictureBounds(panel.rect).isEmpty());
        QVERIFY2(redIsRound(panel.rect), qPrintable(QString("the picture's red fills %1x%2 of the panel")
                                                        .arg(pictureBounds(panel.rect).width())
                                                        .arg(pictureBounds(panel.rect).height())));
    }

    // At double scale the panel draws the account's picture at the screen's pixels: a picture of stripes one pixel wide
    // and as large as the panel shows it keeps its pure red, which a picture drawn at half the size and enlarged blurs
    // to pink.
    void theAccountPanelShowsThePictureSharpAtDoubleScale()
    {
        test::SuiteRun run;
        run.environment().insert("QT_SCALE_FACTOR", "2");
        accountOn();
        // The panel's picture is 48 pixels of the toolkit's, 96 of the screen's.
        constexpr int Side = 96;
        QImage stripes(Side, Side, QImage::Format_RGB32);
        for (int x = 0; x < Side; ++x) {
            for (int y = 0; y < Side; ++y)
                stripes.setPixelColor(x, y, x % 2 ? QColor(Qt::white) : PictureColour);
        }
        QVERIFY(stripes.save(run.path("alice.png"), "PNG"));
        QVERIFY(test::runCloudService({"account", "add", "alice", "--picture", run.path("alice.png")}, "secret\n"));
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("alpha"));
        test::signInFromAvatar(run);
        E2E_VERIFY(everyAvatarIsSignedIn(run, 1));

        hover(avatars(run).first());
        const test::Seen panel = run.await(AccountPanel);
        QVERIFY(panel && run.await("QLabel", "alice"));
        const QRect picture = pictureBounds(panel.rect);
        QVERIFY2(picture.width() >= Side - 4, qPrintable(rectText(picture)));
        const QImage shot = test::grabScreen(picture.translated(panel.rect.topLeft()));
        int pureRed = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                pureRed += pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80;
            }
        }
        // Half of the circle's pixels are red.
        QVERIFY2(pureRed > Side * Side / 4, qPrintable(QString("%1 pure red pixels").arg(pureRed)));
    }

    // A pipe in the place of the account's picture, where the cloud service keeps it, holds no header up: a window
    // that comes after it shows the account without the picture, and the shell goes on answering.
    void aPipeInThePicturesPlaceHoldsNoHeaderUp()
    {
        test::DraggingRun run;
        accountOn();
        QVERIFY(addAccountWithPicture(run, "alice", "secret"));
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        test::signInFromAvatar(run);
        E2E_VERIFY(everyAvatarShowsPicture(run, 1));

        QDirIterator found(os::dataDir(), {"thumbnail_*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY(found.hasNext());
        const QString kept = found.next();
        QVERIFY(QFile::remove(kept));
        QCOMPARE(::mkfifo(QFile::encodeName(kept).constData(), 0600), 0);
        QVERIFY(run.tearOff("b.docx"));
        E2E_VERIFY(everyAvatarIsSignedIn(run, 2));
        QVERIFY(!everyAvatarShowsPicture(run, 2));
    }

    void theAccountPanelIsReadableInEitherSkin_data() { skins(); }

    // The panel takes the skin's pop-up colours, and the avatar of a user without a picture says that it is online.
    void theAccountPanelIsReadableInEitherSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(QColor, secondaryText);
        test::DraggingRun run;
        startSignedInInSkin(run, skin);
        QCOMPARE(run.find(Avatar).details["toolTip"].toString(), QString("online"));

        hover(run.find(Avatar));
        const test::Seen panel = run.await(AccountPanel);
        QVERIFY(panel);
        run.savePicture("account-panel-" + QString(QTest::currentDataTag()));
        const QImage shot = test::grabScreen(panel.rect);
        QVERIFY2(test::pixelsNear(shot, background) > shot.width() * shot.height() / 2,
                 qPrintable(run.describeScreen()));
        for (const auto &[label, colour] :
             {std::pair(QString("alice"), text), std::pair(QString("ID: 1"), secondaryText)}) {
            const test::Seen seen = run.find("QLabel", label);
            QVERIFY2(seen, qPrintable(label));
            QVERIFY2(test::pixelsNear(test::grabScreen(seen.rect), colour) > 10, qPrintable(label));
        }
    }

    // The panel goes when its window loses activation, as to a window that Alt+Tab brings forward, while the pointer
    // rests on the avatar: it stands above every window, and would stay over that one.
    void theAccountPanelGoesWithItsWindowsActivation()
    {
        test::DraggingRun run;
        startSignedInInSkin(run, test::Look::LightSkin);
        hover(run.find(Avatar));
        QVERIFY(run.await(AccountPanel));

        // Away from the pointer, the avatar and the panel, so that none of them sees the pointer leave.
        QWidget elsewhere;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        elsewhere.setGeometry(QRect(screen.bottomRight() - QPoint(320, 240), QSize(240, 160)));
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
        E2E_VERIFY(!run.find(AccountPanel));

        // Back in the window, the pointer that comes over the avatar again opens the panel again.
        const test::Seen window = run.find("ZDrovMainWindow");
        test::xdotool({"windowactivate", "--sync", QString::number(window.window())});
        test::movePointer(window.rect.center());
        hover(run.find(Avatar));
        QVERIFY2(run.await(AccountPanel), qPrintable(run.describeScreen()));
    }

    void theAvatarAnswersTheKeysAndTheMouseWithTheScreenReaderOn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("press");
        test::addLookColumns();
        for (const int scale : {1, 2}) {
            const test::Look look{test::Look::LightSkin, scale};
            for (const bool signedIn : {false, true}) {
                for (const char *press : {"Return", "space", "click", "click on the keys"}) {
                    const QString tag = QString("%1, %2, %3").arg(signedIn ? "member" : "guest", press, look.name());
                    QTest::newRow(qPrintable(tag)) << signedIn << QString(press) << look;
                }
            }
        }
        QTest::newRow("guest, the screen reader's press")
            << false << QString(ScreenReaderPress) << test::Look{test::Look::LightSkin, 1};
    }

    // With a screen reader on and the keyboard aid that comes with it, the avatar that the keys have reached opens
    // what a click opens otherwise, at Enter or Space as at a click: the login window for a guest, the account panel
    // for a member. So does a click, wherever the keys are, and the screen reader's own command to press it.
    void theAvatarAnswersTheKeysAndTheMouseWithTheScreenReaderOn()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, press);
        const test::SpokenRun spoken;
        if (!spoken.ready())
            return;
        test::SuiteRun &run = *spoken.run;
        const test::Look look = test::applyLook(run);
        accountOn();
        // The shell's mode for a screen reader, beside the keyboard aid that the spoken run turns on.
        test::setSwitches({{"AccessibilityVoiceBroadcast", true}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("alpha"));
        if (signedIn) {
            test::signInFromAvatar(run);
            E2E_VERIFY(everyAvatarIsSignedIn(run, 1));
            // Back in the document, away from the avatar, whose hover would open the panel.
            test::click(run.find("QPlainTextEdit").rect.center());
            E2E_VERIFY(!run.find(AccountPanel));
        }

        if (press != "click" && press != ScreenReaderPress) {
            QVERIFY(run.awaitEditing("alpha"));
            QVERIFY2(tabFromTheDocumentTo(run), qPrintable(run.describeScreen()));
        }
        if (press.startsWith("click"))
            QVERIFY(run.click(Avatar));
        else if (press == ScreenReaderPress)
            QVERIFY2(pressOnTheBus(*spoken.bus, GuestText), qPrintable(run.describeScreen()));
        else
            test::pressKeys(press);
        QVERIFY2(run.await(signedIn ? AccountPanel : Form), qPrintable(run.describeScreen()));
        // What the click opened stays, longer than a hover's delay.
        QTest::qWait(HoverSettleMs);
        QVERIFY2(run.find(signedIn ? AccountPanel : Form), qPrintable(run.describeScreen()));
    }

    void theBadgePanelOpensFromTheKeysAndAScreenReader_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("jump");
        // The campaign's click opens the membership offer.
        QTest::newRow("Down") << "Down" << 2;
        QTest::newRow("Return, where a click opens nothing") << "Return" << 0;
        QTest::newRow("space, where a click opens nothing") << "space" << 0;
        QTest::newRow("the screen reader's command to show its menu") << "ShowMenu" << 2;
    }

    // Must show: with a screen reader and the keyboard aid that comes with it, Tab reaches the member badge of a
    // document's header, just before the avatar, where it stands. Down, Enter or Space where its click opens nothing,
    // and the screen reader's command to show its menu, wherever the keys are, open the badge panel that a hover opens,
    // and the panel takes the keys; Escape closes it and gives them back to the badge, from where Tab goes on to the
    // avatar.
    void theBadgePanelOpensFromTheKeysAndAScreenReader()
    {
        QFETCH(QString, open);
        QFETCH(int, jump);
        const test::SpokenRun spoken;
        if (!spoken.ready())
            return;
        test::SuiteRun &run = *spoken.run;
        accountOn();
        test::setSwitches({{"DrovQuorvinBadge", true}});
        QVERIFY(test::runCloudService({"account", "add", "alice", "--privilege", "20,vip,2029-06-30"}, "secret\n"));
        test::writeBadgeCampaign({"1"},
                                 {{"icon_name", "vip_badge"},
                                  {"jump_type", jump},
                                  {"url_params", QJsonObject{{"csource", "badge_campaign"}, {"payconfig", "vip"}}}},
                                 {{"title_switch", true}, {"title_newpanel", true}});
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("alpha"));
        test::signInFromAvatar(run);
        E2E_VERIFY(run.find(Badge));
        QVERIFY(backInTheDocument(run));
        QVERIFY(!run.find("ZDrovBadgePanel"));

        if (open == "ShowMenu") {
            QVERIFY2(showMenuOnTheBus(*spoken.bus, "Membership"), qPrintable(run.describeScreen()));
        } else {
            QVERIFY2(tabFromTheDocumentTo(run, Badge), qPrintable(run.describeScreen()));
            test::pressKeys(open);
        }
        QVERIFY2(run.await("ZDrovBadgePanel"), qPrintable(run.describeScreen()));
        E2E_VERIFY(run.find("ZDrovBadgePanel").is("active"));
        QVERIFY(run.find("badgePrivileges").text.startsWith("Ardo Premium"));
        // Nothing was clicked: the membership offer stays closed.
        QVERIFY(test::shellLines(run, "upgradeMember csource: ").isEmpty());

        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZDrovBadgePanel"));
        E2E_VERIFY(run.find(Badge).is("focused"));
        test::pressKeys("Tab");
        E2E_VERIFY(run.find(Avatar).is("focused"));
    }

    void theReminderOpensTheAccountPanelFromTheKeys_data()
    {
        QTest::addColumn<QString>("open");
        QTest::newRow("Down") << "Down";
        QTest::newRow("the screen reader's command to show its menu") << "ShowMenu";
    }

    // Must show: the member reminder, which opens the account panel as the pointer enters it, stands after the avatar
    // in the header's Tab order, and Down or a screen reader's command to show its menu opens that panel, which takes
    // the keys; Escape gives them back to the reminder.
    void theReminderOpensTheAccountPanelFromTheKeys()
    {
        QFETCH(QString, open);
        const test::SpokenRun spoken;
        if (!spoken.ready())
            return;
        test::SuiteRun &run = *spoken.run;
        QVERIFY(openSignedInAsAMemberWhoseMembershipEnds(run));
        QVERIFY(sendMemberMessage(
            run, "alice",
            {{"show", true}, {"text", "Renew today"}, {"type", "vip"}, {"day", 30}, {"msg_type", "expire"}}));
        E2E_VERIFY(everyReminderSays(run, 1, "Renew"));
        QVERIFY(backInTheDocument(run));
        QVERIFY(!run.find(AccountPanel));

        QVERIFY2(tabFromTheDocumentTo(run), qPrintable(run.describeScreen()));
        test::pressKeys("Tab");
        E2E_VERIFY(run.find(Reminder).is("focused"));
        if (open == "ShowMenu")
            QVERIFY2(showMenuOnTheBus(*spoken.bus, "Renew today"), qPrintable(run.describeScreen()));
        else
            test::pressKeys(open);
        QVERIFY2(run.await(AccountPanel), qPrintable(run.describeScreen()));
        E2E_VERIFY(run.find(AccountPanel).is("active"));
        // Opening it read nothing: the reminder stays.
        QVERIFY(run.find(Reminder));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find(AccountPanel));
        E2E_VERIFY(run.find(Reminder).is("focused"));
    }

    // The account panel that the keys opened gives them back to the avatar at Escape, and a screen reader hears the
    // window activated again once.
    void theWindowIsHeardActivatedOnceAsTheAccountPanelGivesBackTheKeys()
    {
        const test::SpokenRun spoken;
        if (!listenFromTheAccountPanelOpenedByTheKeys(spoken))
            return;
        test::SuiteRun &run = *spoken.run;
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find(AccountPanel));
        E2E_VERIFY(run.find(Avatar).is("focused"));
        QTest::qWait(HoverSettleMs);
        const QList<test::AccessibleEvent> events = spoken.bus->events();
        const auto activations = std::count_if(events.begin(), events.end(), [](const test::AccessibleEvent &event) {
            return event.kind == "activate" && event.role == "frame";
        });
        QVERIFY2(activations == 1, qPrintable(heardEvents(*spoken.bus)));
    }

    // The account panel that the keys opened goes as a click into the document takes the keys, and leaves them there;
    // a screen reader does not hear the avatar again.
    void aClickIntoTheDocumentTakesTheKeysFromTheAccountPanel()
    {
        const test::SpokenRun spoken;
        if (!listenFromTheAccountPanelOpenedByTheKeys(spoken))
            return;
        test::SuiteRun &run = *spoken.run;
        test::click(run.find("QPlainTextEdit").rect.center());
        E2E_VERIFY(!run.find(AccountPanel));
        test::SuiteRun::type("b");
        E2E_VERIFY(run.find("QPlainTextEdit").text.contains('b'));
        // The avatar, which the keys left for the panel, is not heard again.
        const QList<test::AccessibleEvent> events = spoken.bus->events();
        QVERIFY2(std::none_of(events.begin(), events.end(),
                              [](const test::AccessibleEvent &event) { return event.name == "Signed in as alice"; }),
                 qPrintable(heardEvents(*spoken.bus)));
    }

    void theReminderTipIsHeardAndTheKeysReachItsButton_data()
    {
        QTest::addColumn<bool>("fromTheDocument");
        QTest::newRow("opened from the keys") << false;
        QTest::newRow("come for the pointer while the document has the keys") << true;
    }

    // Must show: the member reminder's tip, which takes no keys of itself, is heard as it shows; F6 takes the keys
    // into it, from the reminder or from the document, to its button, which Enter presses; Escape dismisses it and
    // gives the keys back to where they were.
    void theReminderTipIsHeardAndTheKeysReachItsButton()
    {
        QFETCH(bool, fromTheDocument);
        const test::SpokenRun spoken;
        if (!spoken.ready())
            return;
        test::SuiteRun &run = *spoken.run;
        QVERIFY(openSignedInAsAMemberWhoseMembershipEnds(run));
        const QString said = "Your membership ends in ten days";
        QVERIFY(sendMemberMessage(run, "alice",
                                  {{"show", true},
                                   {"text", "Renew today"},
                                   {"type", "vip"},
                                   {"day", 30},
                                   {"msg_type", "expire"},
                                   {"hover_tips", true},
                                   {"hover_text", said},
                                   {"btn_type", 1},
                                   {"btn_text", "Renew now"}}));
        E2E_VERIFY(everyReminderSays(run, 1, "Renew"));
        QVERIFY(backInTheDocument(run));

        // The keys that opened the tip stay on the reminder.
        const auto openTip = [&] {
            if (fromTheDocument) {
                test::movePointer(run.find(Reminder).rect.center());
                return;
            }
            if (!run.find(Reminder).is("focused")) {
                QVERIFY2(tabFromTheDocumentTo(run), qPrintable(run.describeScreen()));
                test::pressKeys("Tab");
                E2E_VERIFY(run.find(Reminder).is("focused"));
            }
            test::pressKeys("Down");
        };
        // The tip's button as a screen reader finds it.
        const auto tipShows = [&] {
            for (const test::AccessibleNode &application : spoken.bus->applications()) {
                for (const test::AccessibleNode *node : application.all()) {
                    if (node->role == "push button" && node->name == "Renew now" && node->showing)
                        return true;
                }
            }
            return false;
        };
        const auto heard = [&](const QString &kind, const QString &role, const QString &name) {
            const QList<test::AccessibleEvent> events = spoken.bus->events();
            return std::any_of(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
                return event.kind == kind && event.role == role && event.name == name;
            });
        };
        spoken.bus->listenForShowing();
        openTip();
        static_cast<void>(QTest::qWaitFor([&] { return heard("shown", "notification", said); }, test::Patience));
        QVERIFY2(heard("shown", "notification", said), qPrintable(heardEvents(*spoken.bus)));
        QVERIFY(tipShows());
        // The text wraps at its words, with no space left at the start of its second line.
        const auto pieces = [&] {
            QStringList found;
            for (const test::AccessibleNode &application : spoken.bus->applications()) {
                for (const test::AccessibleNode *node : application.all()) {
                    if (node->role == "label" && node->showing && said.contains(node->name.trimmed())
                        && !node->name.isEmpty())
                        found << node->name;
                }
            }
            return found;
        };
        QCOMPARE(pieces(), (QStringList{"Your membership ends", "in ten days"}));

        test::pressKeys("F6");
        E2E_VERIFY(heard("focused", "push button", "Renew now"));
        run.savePicture("reminder-tip-from-the-keys");
        // The tip holds the keys: nothing reaches the document or the header meanwhile.
        test::pressKeys("Tab");
        test::SuiteRun::type("x");
        test::pressKeys("Escape");
        E2E_VERIFY(!tipShows());
        QCOMPARE(run.find("QPlainTextEdit").text, QString("alpha"));
        if (fromTheDocument) {
            QVERIFY(run.awaitEditing("alpha"));
            test::SuiteRun::type("b");
            E2E_VERIFY(run.find("QPlainTextEdit").text.contains('b'));
        } else {
            QVERIFY(run.find(Reminder).is("focused"));
        }

        // Enter presses the button, as a click does.
        if (fromTheDocument) {
            test::movePointer(run.find("QPlainTextEdit").rect.center());
            QTest::qWait(HoverSettleMs);
        }
        spoken.bus->clearEvents();
        openTip();
        E2E_VERIFY(tipShows());
        test::pressKeys("F6");
        E2E_VERIFY(heard("focused", "push button", "Renew now"));
        test::pressKeys("Return");
        E2E_VERIFY(
            !test::recordsIn(run.path("../data/ardooffice/statistics/events.jsonl"), "name", "quorvin_click", "fields")
                 .isEmpty());
        const QList<QVariantMap> clicks =
            test::recordsIn(run.path("../data/ardooffice/statistics/events.jsonl"), "name", "quorvin_click", "fields");
        QCOMPARE(clicks.last().value("button_name").toString(), QString("hover_tips_btn"));
    }

    void aMessageIsNotAnnounced_data() { skins(); }

    // No message centre comes with the suite, so nothing tells of a message that nothing could list.
    void aMessageIsNotAnnounced()
    {
        QFETCH(QString, skin);
        QFETCH(QColor, danger);
        test::DraggingRun run;
        startSignedInInSkin(run, skin);
        QVERIFY(test::runCloudService({"message", "add", "alice", "Your document was shared."}));
        E2E_VERIFY(!test::shellLines(run, "receive newest msg count change event data:").isEmpty());
        QTest::qWait(HoverSettleMs);
        const test::Seen avatar = run.find(Avatar);
        run.savePicture("avatar-with-message-" + QString(QTest::currentDataTag()));
        // The unread dot is drawn in the skin's error colour.
        QCOMPARE(test::pixelsNear(test::grabScreen(avatar.rect), danger), 0);
        QCOMPARE(avatar.details["toolTip"].toString(), QString("online"));
        QVERIFY(!run.find("QTipLabel"));
    }

    // Must show: without the module the first hover says so once in the log, and no hover opens anything.
    void withoutThePanelModuleNothingOpens()
    {
        test::DraggingRun run;
        accountOn();
        run.uninstall("modules/" + os::libraryFileName("zdrovaccountpanel"));
        QVERIFY(addAccountWithPicture(run, "alice", "secret"));
        QVERIFY(run.startWith({"a.docx"}));
        test::signInFromAvatar(run);
        E2E_VERIFY(everyAvatarShowsPicture(run, 1));

        for (int hovers = 0; hovers < 2; ++hovers) {
            test::movePointer(test::DraggingRun::FreeSpot);
            hover(run.find(Avatar));
            QTest::qWait(HoverSettleMs);
            QVERIFY(!run.find(AccountPanel));
        }
        const QStringList errors = test::shellLines(run, "load dll error : ");
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains("libzdrovaccountpanel.so"));
    }

    // A guest is offline only while there is no cloud service to sign in with: with it, the avatar has no tool tip.
    void aGuestIsNotOfflineWhileTheServiceRuns()
    {
        test::DraggingRun run;
        accountOn();
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(run.startWith({"a.docx"}));
        E2E_VERIFY(everyAvatarSays(run, 1, GuestText));
        E2E_COMPARE(run.find(Avatar).details["toolTip"].toString(), QString());
    }

    // Must show: without the service a guest's face comes at once and asks nothing, and says that it is offline; a
    // service killed while the user is signed in leaves every header with the account.
    void theAvatarNeedsNoService()
    {
        {
            test::DraggingRun run;
            accountOn();
            run.uninstall(os::programName(os::Program::CloudService));
            QVERIFY(run.startWith({"a.docx"}));
            E2E_VERIFY(everyAvatarSays(run, 1, GuestText));
            QVERIFY(!run.find(Form));
            QVERIFY(!run.find("QDialog"));
            QCOMPARE(run.find(Avatar).details["toolTip"].toString(), QString("offline"));
        }

        test::DraggingRun run;
        accountOn();
        QVERIFY(addAccountWithPicture(run, "alice", "secret"));
        QVERIFY(run.startWith({"a.docx"}));
        test::signInFromAvatar(run);
        E2E_VERIFY(everyAvatarShowsPicture(run, 1));
        const QList<qint64> services = run.processes("serve");
        QVERIFY(!services.isEmpty());
        for (qint64 service : services)
            ::kill(pid_t(service), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(run.processes("serve") != services, test::Patience);
        QTest::qWait(HoverSettleMs);
        QVERIFY(everyAvatarShowsPicture(run, 1));
        QVERIFY(everyAvatarIsSignedIn(run, 1));
    }

    // Must show: a due member message for a member whose privilege ends within its days shows the first five
    // characters of its text in the header of every document page, and not on the start page. A click
    // takes it from every window, tells the cloud service that it was read, and starts the quiet period.
    void theMemberReminderLeavesEveryWindowWhenClicked()
    {
        test::DraggingRun run;
        QVERIFY(addAMemberWhoseMembershipEnds());
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(run.tearOff("b.docx"));
        test::signInFromAvatar(run);
        QVERIFY(sendMemberMessage(
            run, "alice",
            {{"show", true}, {"text", "Renew today"}, {"type", "vip"}, {"day", 30}, {"msg_type", "expire"}}));
        E2E_VERIFY(everyReminderSays(run, 2, "Renew"));
        run.savePicture("member-reminder");

        const test::Seen startTab = run.findAll("ZDrovTab").first();
        test::click(startTab.rect.center());
        E2E_VERIFY(everyReminderSays(run, 1, "Renew"));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        E2E_VERIFY(everyReminderSays(run, 2, "Renew"));

        const QByteArray cached = QByteArray::fromBase64(reminderSetting("msg").toString().toLatin1());
        const QString id = QJsonDocument::fromJson(cached).object().value("mesg_id").toString();
        QVERIFY2(!id.isEmpty(), cached.constData());
        const uint before = uint(QDateTime::currentSecsSinceEpoch());
        // Its hover opens the account panel under it, which does not keep the click from it.
        hover(run.find(Reminder));
        QVERIFY(run.await(AccountPanel));
        QVERIFY(run.click(Reminder));
        E2E_VERIFY(run.findAll(Reminder).isEmpty());
        E2E_VERIFY(!run.find(AccountPanel));
        QList<QVariantMap> marks;
        E2E_VERIFY(!(marks = cloudCalls(run, "markMsgReadFromTargetServer")).isEmpty());
        QCOMPARE(marks.last().value("msgIds").toString(), id);
        QVERIFY(reminderSetting("ctime").toUInt() >= before);
        QVERIFY(!reminderSetting("msg").isValid());
        QTest::qWait(HoverSettleMs);
        QVERIFY(run.findAll(Reminder).isEmpty());
    }

    void theMemberReminderStandsBesideTheAccountEntry_data() { test::addLooks(); }

    // A first start's window, whose header the tabs fill at double scale on a small screen, so that its account items
    // give up their room, there before the account signs in: wherever the pages go, the reminder shows only beside the
    // account entry, clear of the tabs, or not at all.
    void theMemberReminderStandsBesideTheAccountEntry()
    {
        test::DraggingRun run;
        const test::Look look = test::applyLook(run);
        QVERIFY(addAMemberWhoseMembershipEnds());
        QVERIFY(sendMemberMessage(
            run, "alice",
            {{"show", true}, {"text", "Renew today"}, {"type", "vip"}, {"day", 30}, {"msg_type", "expire"}}));
        QVERIFY(run.start(look.arguments()) && run.await("ZStartPage"));
        // A new tab while nobody is signed in: a narrow header folds the account entry away, and the reminder, which
        // has nothing to show yet, stays as it is.
        test::pressKeys("ctrl+n");
        E2E_VERIFY(run.findAll("ZDrovTab").size() == 2 && run.find("ZDrovTab", "New"));
        test::click(run.findAll("ZDrovTab").first().rect.center());
        // The start page's own entry; the header's shows on other pages.
        QVERIFY(run.click("ZLiteButton", "login now"));
        test::signInWithLoginForm(run, "alice", "secret");

        int seenBeside = 0;
        // What is wrong with the reminder's place, if anything.
        const auto misplacement = [&]() -> QString {
            const QList<test::Seen> reminders = run.findAll(Reminder);
            if (reminders.isEmpty())
                return {};
            const QRect reminder = reminders.first().rect;
            const QRect avatar = run.find(Avatar).rect;
            const int gap = reminder.left() - avatar.right() - 1;
            const bool beside = avatar.isValid() && gap >= 0 && gap <= 12 * look.scale
                                && qAbs(reminder.center().y() - avatar.center().y()) <= 2 * look.scale;
            QStringList over;
            for (const test::Seen &tab : run.findAll("ZDrovTab")) {
                if (tab.rect.intersects(reminder))
                    over << tab.text;
            }
            if (beside && over.isEmpty()) {
                ++seenBeside;
                return {};
            }
            return QString("the reminder at %1, the account entry at %2, over the tabs \"%3\"")
                .arg(rectText(reminder), rectText(avatar), over.join("\", \""));
        };
        // Watches the header for a while after each step. The two items are seen one after the other, so a place that
        // counts as wrong is one that is still wrong a moment later.
        const auto watch = [&](const QString &step) {
            QElapsedTimer watched;
            watched.start();
            while (watched.elapsed() < HoverSettleMs) {
                if (!misplacement().isEmpty()) {
                    QTest::qWait(100);
                    if (const QString wrong = misplacement(); !wrong.isEmpty()) {
                        run.savePicture(look.pictureName("member-reminder-astray"));
                        QFAIL(qPrintable(step + ": " + wrong));
                    }
                }
                QTest::qWait(20);
            }
        };
        // The service has handed the shells the member message.
        E2E_VERIFY(!reminderSetting("msg").toString().isEmpty());
        test::pressKeys("ctrl+n");
        E2E_VERIFY(run.findAll("ZDrovTab").size() == 3);
        // Where the account entry has its room, the reminder shows beside it.
        if (look.scale == 1)
            E2E_VERIFY(everyReminderSays(run, 1, "Renew"));
        run.savePicture(look.pictureName("member-reminder-first-start"));
        watch("a new tab");
        if (QTest::currentTestFailed())
            return;
        if (look.scale == 1)
            QVERIFY(seenBeside > 0);
        // Each step with the number of tabs that it leaves.
        const std::pair<const char *, int> steps[] = {{"ctrl+tab", 3}, {"ctrl+tab", 3}, {"ctrl+w", 2}};
        for (const auto &step : steps) {
            test::pressKeys(step.first);
            E2E_VERIFY(run.findAll("ZDrovTab").size() == step.second);
            watch(step.first);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(run.click("ZDrovTab", "New"));
        watch("a click on the tab");
    }

    // Must show: with the campaign's icon lists of both scenes a personal account sees the badge on the start page
    // only, and its click asks the account module for the membership offer with the campaign's source; a company
    // account never sees it.
    void theMemberBadgeShowsOnTheStartPageForAPersonalAccount()
    {
        test::DraggingRun run;
        accountOn();
        test::setSwitches({{"DrovQuorvinBadge", true}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "bob", "--company", "7", "Acme"}, "secret\n"));
        writeBadgeCampaign({"1", "2"});
        QVERIFY(run.startWith({"a.docx"}));
        test::signInFromAvatar(run);
        E2E_VERIFY(everyAvatarShowsPicture(run, 1) || everyAvatarIsSignedIn(run, 1));
        QTest::qWait(HoverSettleMs);
        QVERIFY(run.findAll(Badge).isEmpty());

        const test::Seen startTab = run.findAll("ZDrovTab").first();
        test::click(startTab.rect.center());
        test::Seen badge;
        E2E_VERIFY(badge = run.find(Badge));
        run.savePicture("member-badge");
        QVERIFY(run.click(Badge));
        QStringList offers;
        E2E_VERIFY(!(offers = test::shellLines(run, "upgradeMember csource: ")).isEmpty());
        QVERIFY2(offers.last().contains("upgradeMember csource: badge_campaign&payconfig=vip&position=header_badge"
                                        "&component=main_doc&biz_content="),
                 qPrintable(offers.last()));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        E2E_VERIFY(run.findAll(Badge).isEmpty());

        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(everyAvatarSays(run, 1, GuestText));
        test::signInFromAvatar(run, "bob");
        E2E_VERIFY(everyAvatarIsSignedIn(run, 1));
        test::click(run.findAll("ZDrovTab").first().rect.center());
        QTest::qWait(HoverSettleMs);
        QVERIFY(run.findAll(Badge).isEmpty());
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestHeaderAvatar, 1600, 1000)

#include "tst_headeravatar.moc"
