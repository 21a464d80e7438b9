#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QImage>

#include <csignal>

// The account entry of every window's header, with the real account module, cloud service and account-panel module.

namespace {

const QString Form = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");
const QColor PictureColour(220, 20, 20);
// Long enough for a hover to open what it opens, with the panel's delay of 150 ms.
constexpr int HoverSettleMs = 1500;

void accountOn()
{
    test::setSwitches({{"Account", true}, {"AccountSDK", true}});
}

/// An account whose picture is a plain red square.
bool addAccountWithPicture(const test::SuiteRun &run, const QString &name, const QByteArray &password)
{
    QImage picture(64, 64, QImage::Format_RGB32);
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

void signInWithForm(const test::SuiteRun &run, const QString &account, const QString &password)
{
    QVERIFY(run.await(Form));
    for (const auto &[field, text] :
         {std::pair(QString("account"), account), std::pair(QString("password"), password)}) {
        QVERIFY(run.click(field));
        test::pressKeys("ctrl+a");
        test::SuiteRun::type(text);
    }
    QVERIFY(run.click("QPushButton", "Sign in"));
    E2E_VERIFY(!run.find(Form));
}

void hover(const test::Seen &widget)
{
    test::movePointer(widget.rect.center());
}

/// The shell's log lines that contain \a text.
QStringList shellLines(const test::SuiteRun &run, const QString &text)
{
    QString all;
    for (QDirIterator files(run.path(".."), {"ardo.log"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        all += QString::fromUtf8(test::readFile(files.next()));
    return all.split('\n').filter(text);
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
        signInWithForm(run, "alice", "secret");
        E2E_VERIFY(everyAvatarShowsPicture(run, 2));
        QVERIFY(everyAvatarSays(run, 2, "Account"));

        hover(avatars(run).first());
        QVERIFY(run.await(AccountPanel));
        QVERIFY(run.find("QLabel", "alice"));
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_VERIFY(everyAvatarSays(run, 2, GuestText));
        QVERIFY(!run.find(AccountPanel));
        QVERIFY(!everyAvatarShowsPicture(run, 2));
    }

    // Must show: without the module the first hover says so once in the log, and no hover opens anything.
    void withoutThePanelModuleNothingOpens()
    {
        test::DraggingRun run;
        accountOn();
        run.uninstall("modules/" + os::libraryFileName("zdrovaccountpanel"));
        QVERIFY(addAccountWithPicture(run, "alice", "secret"));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.click(Avatar));
        signInWithForm(run, "alice", "secret");
        E2E_VERIFY(everyAvatarShowsPicture(run, 1));

        for (int hovers = 0; hovers < 2; ++hovers) {
            test::movePointer(test::DraggingRun::FreeSpot);
            hover(run.find(Avatar));
            QTest::qWait(HoverSettleMs);
            QVERIFY(!run.find(AccountPanel));
        }
        const QStringList errors = shellLines(run, "load dll error : ");
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains("libzdrovaccountpanel.so"));
    }

    // Must show: without the service a guest's face comes at once and asks nothing; a service killed while the user is
    // signed in leaves every header with the account.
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
        }

        test::DraggingRun run;
        accountOn();
        QVERIFY(addAccountWithPicture(run, "alice", "secret"));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.click(Avatar));
        signInWithForm(run, "alice", "secret");
        E2E_VERIFY(everyAvatarShowsPicture(run, 1));
        const QList<qint64> services = run.processes("serve");
        QVERIFY(!services.isEmpty());
        for (qint64 service : services)
            ::kill(pid_t(service), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(run.processes("serve") != services, test::Patience);
        QTest::qWait(HoverSettleMs);
        QVERIFY(everyAvatarShowsPicture(run, 1));
        QVERIFY(everyAvatarSays(run, 1, "Account"));
    }
};

DROV_GUI_TEST_MAIN(TestHeaderAvatar)

#include "tst_headeravatar.moc"
