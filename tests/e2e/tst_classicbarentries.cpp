#include "assistantentry.h"
#include "barentries.h"
#include "entryinstall.h"
#include "os/paths.h"
#include "servedcloud.h"
#include "signedin.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <unistd.h>

namespace {

// The classic bar is the one of an edition that offers the other.
const QJsonObject ClassicBar{{"DrovTabBar2024", true}};

QJsonObject withClassicBar(QJsonObject switches)
{
    for (auto item = ClassicBar.begin(); item != ClassicBar.end(); ++item)
        switches.insert(item.key(), item.value());
    return switches;
}

QString pageOf(const QString &title)
{
    return QString("<!doctype html><title>%1</title><body>%1</body>").arg(title);
}

// --- Deployment buttons

/// A red square as the data address of a PNG, which a screen picture finds again.
QString redSquare()
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    picture.save(&bytes, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.data().toBase64());
}

QString deploymentButton(const QString &text, const QString &onStart, const QString &url, const QString &icon)
{
    return QString(R"(<key id="%1" _OnStart="%2" _Text="%1" _Url="%3" _Icon="%4"/>)").arg(text, onStart, url, icon);
}

QString deploymentGroup(const QString &id, const QStringList &buttons)
{
    return QString(R"(<key id="%1">%2</key>)").arg(id, buttons.join(QString()));
}

QByteArray deploymentFile(const QStringList &groups)
{
    return ("<config>" + groups.join(QString()) + "</config>").toUtf8();
}

/// Installs \a file as the deployment's button list of the installation that \a run starts from now on.
void deploy(test::SuiteRun &run, const QByteArray &file)
{
    run.uninstall("oem");
    test::writeFile(run.path("../oem/config.xml"), file);
}

bool showsRed(const test::Seen &seen)
{
    const QImage picture = test::grabScreen(seen.rect);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                return true;
        }
    }
    return false;
}

// --- Statistics

QStringList promotionLaunches()
{
    QStringList found;
    for (const QVariantMap &fields :
         test::recordsIn(os::dataDir() + "/statistics/events.jsonl", "name", "zdrovane_tab_launch", "fields")) {
        if (fields["type"] == "faketab")
            found << fields["id"].toString() + ' ' + fields["action"].toString();
    }
    return found;
}

// --- Asking the shell

/// Asks the shell, through the director plug-in, for a promotion tab by name, and returns its answers so far.
QStringList askForPromotionTab(const test::SuiteRun &run, const QJsonObject &params)
{
    test::placeFile(run.path("request"), QJsonDocument(QJsonObject{{"promotion", params}}).toJson());
    if (!QTest::qWaitFor([&] { return !QFile::exists(run.path("request")); }, test::Patience))
        return {"unanswered"};
    return QString::fromUtf8(test::readFile(run.path("promotions"))).split('\n', Qt::SkipEmptyParts);
}

/// The processor time that process \a pid has used, in ms.
qint64 processorMs(qint64 pid)
{
    const QByteArray stat = test::readFile(QString("/proc/%1/stat").arg(pid));
    // The fields after the command's name, which closes with the last parenthesis; user and system time are the 14th
    // and the 15th field.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

/// Whether a process has gone quiet: over a stretch of at least a third of a second since it was last asked to watch,
/// it has used less than a fifth of a processor. A process that keeps posting work to itself never does.
class Quietness
{
public:
    explicit Quietness(qint64 pid)
        : m_pid(pid)
    {
        watch();
    }

    void watch()
    {
        m_quiet = false;
        startStretch();
    }

    bool reached()
    {
        const qint64 elapsed = m_clock.elapsed();
        if (m_quiet || elapsed < StretchMs)
            return m_quiet;
        m_quiet = (processorMs(m_pid) - m_usedMs) * 5 < elapsed;
        startStretch();
        return m_quiet;
    }

private:
    static constexpr qint64 StretchMs = 333;

    void startStretch()
    {
        m_usedMs = processorMs(m_pid);
        m_clock.start();
    }

    qint64 m_pid;
    qint64 m_usedMs = 0;
    bool m_quiet = false;
    QElapsedTimer m_clock;
};

} // namespace

/// The classic bar's entries with the real programs.
class TestClassicBarEntries : public QObject
{
    Q_OBJECT

private slots:
    void deploymentButtonsStandInDocumentOrderAndOpenTheirAddresses()
    {
        test::SuiteRun run;
        test::PageServer server;
        server.addPage("/north.html", pageOf("North").toUtf8());
        server.addPage("/south.html", pageOf("South").toUtf8());
        const QString north = server.trustedUrl("/north.html").toString();
        const QString south = server.trustedUrl("/south.html").toString();
        deploy(run, deploymentFile({deploymentGroup("StartUpUrl", {deploymentButton("North", "1", north, redSquare()),
                                                                   deploymentButton("Skipped", "0", north, {})}),
                                    deploymentGroup("Elsewhere", {deploymentButton("Other", "1", north, {})}),
                                    deploymentGroup("StartUpUrl", {deploymentButton("South", "1", south, {})})}));
        test::setSwitches(ClassicBar);
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));

        const test::Seen first = run.await("ZDrovCustomTabButton", "North");
        const test::Seen second = run.await("ZDrovCustomTabButton", "South");
        QVERIFY(first && second);
        QCOMPARE(run.findAll("ZDrovCustomTabButton").size(), 2);
        QVERIFY(first.rect.center().x() < second.rect.left());
        QVERIFY(showsRed(first));
        QVERIFY(!showsRed(second));
        run.savePicture("classic-bar-deployment-buttons");

        QVERIFY(run.click("ZDrovCustomTabButton", "South"));
        E2E_COMPARE(run.currentTab(), QString("South"));
        E2E_VERIFY(!run.find("ZDrovCustomTabButton", "South"));
        QCOMPARE(server.requests("/south.html"), 1);
        QCOMPARE(server.requests("/north.html"), 0);
        QVERIFY(run.find("ZDrovCustomTabButton", "North"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    void faultyDeploymentFilesGiveNoButtonOrNoIcon_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("button");
        const QString url = "http://127.0.0.1:9/";
        const QByteArray good =
            deploymentFile({deploymentGroup("StartUpUrl", {deploymentButton("Deployed", "1", url, redSquare())})});
        QTest::newRow("not XML") << QByteArray("StartUpUrl _OnStart=\"1\" _Text=\"Deployed\"") << false;
        QTest::newRow("cut short") << good.left(good.indexOf("_Url")) << false;
        QTest::newRow("20 MB") << deploymentFile({deploymentGroup(
            "StartUpUrl", {deploymentButton("Deployed", "1", url, "data:image/png;base64," + QString(20 << 20, 'A'))})})
                               << true;
        QTest::newRow("icon of no picture")
            << deploymentFile({deploymentGroup("StartUpUrl", {deploymentButton("Deployed", "1", url, "data:,%%%")})})
            << true;
    }

    void faultyDeploymentFilesGiveNoButtonOrNoIcon()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, button);
        test::SuiteRun run;
        deploy(run, file);
        test::setSwitches(ClassicBar);
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));
        QCOMPARE(run.findAll("ZDrovCustomTabButton").size(), button ? 1 : 0);
        if (button)
            QVERIFY(!showsRed(run.await("ZDrovCustomTabButton", "Deployed")));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    void promotionTabsAskedForByName()
    {
        test::SuiteRun run({"director"});
        test::PageServer server;
        server.addPage("/spring.html", pageOf("Spring").toUtf8());
        server.addPage("/summer.html", pageOf("Summer").toUtf8());
        const QString spring = server.trustedUrl("/spring.html").toString();
        const QString summer = server.trustedUrl("/summer.html").toString();
        test::setSwitches(ClassicBar);
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));

        // Without a title or an address, or with values of other kinds, nothing is made.
        const QList<QJsonObject> refused{{{"titleText", ""}, {"url", spring}, {"id", "none"}},
                                         {{"titleText", "Spring offer"}, {"id", "none"}},
                                         {{"titleText", QJsonArray{"Spring offer"}}, {"url", spring}, {"id", "none"}},
                                         {{"titleText", "Spring offer"}, {"url", QJsonObject{{"a", 1}}}}};
        for (int index = 0; index < refused.size(); ++index) {
            const QStringList answers = askForPromotionTab(run, refused[index]);
            QCOMPARE(answers.size(), index + 1);
            QCOMPARE(answers.last(), QString("refused"));
        }
        QVERIFY(!run.find("ZDrovFixedTabButton", "Spring offer"));
        QVERIFY(promotionLaunches().isEmpty());

        // Over the start page it clicks itself and opens its address.
        QCOMPARE(askForPromotionTab(run, {{"titleText", "Spring offer"}, {"url", spring}, {"id", "spring"}}).last(),
                 QString("made"));
        E2E_COMPARE(run.currentTab(), QString("Spring"));
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", "Spring offer"));
        QCOMPARE(server.requests("/spring.html"), 1);
        QCOMPARE(promotionLaunches(), (QStringList{"spring show", "spring activate"}));

        // Over a document it waits, right after the start tab, until its close control takes it away.
        run.launch({"a.docx"});
        QVERIFY(run.awaitEditing("a"));
        QCOMPARE(askForPromotionTab(run, {{"titleText", "Summer offer"}, {"url", summer}, {"id", "summer"}}).last(),
                 QString("made"));
        const test::Seen offer = run.await("ZDrovFixedTabButton", "Summer offer");
        QVERIFY(offer);
        QVERIFY(run.findAll("ZDrovTab").value(0).rect.center().x() < offer.rect.left());
        QVERIFY(offer.rect.right() < run.find("ZDrovTab", "Spring").rect.center().x());
        QCOMPARE(run.currentTab(), QString("a.docx"));
        run.savePicture("classic-bar-promotion");
        test::movePointer(offer.rect.center());
        test::Seen close;
        E2E_VERIFY(close = test::closeControlWithin(run, offer.rect));
        test::click(close.rect.center());
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", "Summer offer"));
        QCOMPARE(server.requests("/summer.html"), 0);
        E2E_COMPARE(promotionLaunches(),
                    (QStringList{"spring show", "spring activate", "summer show", "summer close"}));

        // A title of 100,000 characters and an icon that is no picture make a tab all the same.
        const QJsonObject longOne{
            {"titleText", QString(100'000, 'w')}, {"url", summer}, {"id", "long"}, {"icon_base64data", "no picture"}};
        QCOMPARE(askForPromotionTab(run, longOne).last(), QString("made"));
        E2E_VERIFY(run.find("ZDrovFixedTabButton", QString(100'000, 'w')));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        QVERIFY(run.awaitEditing("a"));
        QCOMPARE(server.requests("/summer.html"), 0);
    }

    void theTemplateLibraryAndThePhoneGuide()
    {
        test::SuiteRun run;
        test::setSwitches(
            // The template library's tab is for an edition without accounts.
            withClassicBar(
                {{"TemplateLibFixedTab", true}, {"Account", false}, {"StartPage", true}, {"InitMobileBtn", true}}));
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));

        // The template library opens the new documents in a locked tab of this window, which takes the button's place.
        const test::Seen library = run.await("ZDrovTemplateLibTabButton");
        QVERIFY(library);
        test::click(library.rect.center());
        E2E_VERIFY(run.find("ZNewDocsPage"));
        const test::Seen page = run.await("ZDrovTab", "New");
        QVERIFY(page.is("locked") && page.is("checked"));
        QCOMPARE(page.window(), run.find("ZDrovTabBarImpl").window());
        QVERIFY(!run.find("ZDrovTemplateLibTabButton"));
        QVERIFY(page.rect.contains(library.rect.center()));
        QVERIFY(run.click("ZDrovTab", "ARDO Office"));
        QVERIFY(run.await("ZStartPage"));

        // Each click on the phone opens the download guide below it, which a click elsewhere closes.
        // The invitation to the mobile application, in whatever words the translation gives it.
        const auto invitation = [&] {
            for (const test::Seen &label : run.findAll("QLabel")) {
                if (label.text.contains("iOS"))
                    return label;
            }
            return test::Seen();
        };
        const auto guideClicks = [] {
            return test::recordsIn(os::dataDir() + "/statistics/events.jsonl", "name", "pdf_dialog_click", "fields");
        };
        const test::Seen phone = run.await("MobileBtn");
        QVERIFY(phone);
        for (int click = 1; click <= 2; ++click) {
            test::click(phone.rect.center());
            test::Seen text;
            E2E_VERIFY(text = invitation());
            E2E_COMPARE(guideClicks().size(), click);
            test::Seen card;
            for (const test::Seen &frame : run.findAll("QFrame")) {
                if (frame.classes.value(0) == "QFrame" && frame.rect.contains(text.rect))
                    card = frame;
            }
            QVERIFY(card);
            // The card's right edge lies 24 pixels right of the phone's left edge, its top at the phone's bottom.
            QCOMPARE(card.rect.right() + 1, phone.rect.left() + 24);
            QCOMPARE(card.rect.top(), phone.rect.bottom() + 1);
            if (click == 1)
                run.savePicture("classic-bar-phone-guide");
            test::click(run.find("ZStartPage").rect.center());
            E2E_VERIFY(!invitation());
        }
        QCOMPARE(guideClicks().first(),
                 (QVariantMap{{"funcname", "mobilelead"}, {"dialogname", "homepage"}, {"button", "mobile"}}));
    }

    void spacesFollowTheAccount()
    {
        test::SuiteRun run;
        QVERIFY(test::installModule(run, "zdrovgovaffairs") && test::installModule(run, "zcuravel"));
        test::setSwitches(withClassicBar({{"Account", true},
                                          {"AccountSDK", true},
                                          {"ArdoGovAffairsEntry", true},
                                          {"ArdoCuravelEntry", true},
                                          {"AutoOpenEduWorkbench", true}}));
        zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", "1");
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "bob", "--company", "7", "Acme"}, "secret\n"));
        // The header's account entry stands over documents.
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a") && run.find("ZDrovTabBarImpl"));

        // Without its app the installation offers no education space, whatever its setting says.
        E2E_VERIFY(!run.find("eduworkbench"));

        // Signed out neither space shows; a personal account does not bring the medical space.
        QVERIFY(!run.find("govAffairs") && !run.find("curavel"));
        test::signInFromAvatar(run);
        E2E_VERIFY(test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        QVERIFY(!run.find("curavel") && !run.find("govAffairs"));

        // A company account shows it at once, and signing out hides it again.
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        test::signInFromAvatar(run, "bob");
        E2E_VERIFY(run.find("curavel"));
        run.savePicture("classic-bar-medical-space");
        QVERIFY(!run.find("govAffairs"));
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find("curavel"));
        QVERIFY(!run.find("govAffairs"));
    }

    void theAssistantsEntryFollowsTheAccountAndOpensItsPanel()
    {
        test::SuiteRun run;
        test::setSwitches(withClassicBar(test::assistantSwitches()));
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a") && run.find("ZDrovTabBarImpl"));
        const QString registry = run.path("../config/ardooffice/registry.json");

        // Signed out the assistant is not offered, and its shown state is not written.
        QVERIFY(!run.find(test::AssistantEntry));
        QVERIFY(!test::readFile(registry).contains("dockpanelshow"));
        test::signInFromAvatar(run);
        const test::Seen entry = run.await(test::AssistantEntry);
        QVERIFY(entry);
        // The signed-in account's shown state, in its own part of the configuration centre.
        const auto shownState = [&] {
            const QJsonObject all = QJsonDocument::fromJson(test::readFile(registry)).object();
            return all.value("Software/Tolvane/Rizoze/ConfigCenter/users/1/ardooffice/plugins/zardoombrel")
                .toObject()
                .value("dockpanelshow");
        };
        E2E_COMPARE(shownState(), QJsonValue(true));

        const QPoint away = run.find("ZDrovMainWindow").rect.center();
        const auto look = [&] {
            test::movePointer(away);
            return test::grabScreen(run.find(test::AssistantEntry).rect);
        };
        const QImage normal = look();
        const int narrow = run.find("ZDrovMainWindow").rect.width();

        // The panel opens beside the document with the entry pressed, and the next click closes it.
        test::click(entry.rect.center());
        E2E_VERIFY(run.find("ZDrovMainWindow").rect.width() > narrow);
        E2E_VERIFY(look() != normal);
        run.savePicture("classic-bar-assistant");
        QVERIFY(run.click(test::AssistantEntry));
        E2E_COMPARE(run.find("ZDrovMainWindow").rect.width(), narrow);
        E2E_VERIFY(look() == normal);

        // Signed out it goes, and nothing is written for nobody.
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find(test::AssistantEntry));
        QCOMPARE(shownState(), QJsonValue(true));
        const QJsonObject all = QJsonDocument::fromJson(test::readFile(registry)).object();
        for (auto key = all.begin(); key != all.end(); ++key) {
            if (key.value().toObject().contains("dockpanelshow"))
                QVERIFY2(key.key().startsWith("Software/Tolvane/Rizoze/ConfigCenter/users/1/"), qPrintable(key.key()));
        }
    }

    void theTemplateStoreFollowsTheUserUntilTurnedOff()
    {
        test::SuiteRun run;
        QVERIFY(test::installModule(run, "zplexapage"));
        test::setSwitches(withClassicBar({{"Account", true}, {"AccountSDK", true}, {"DrovPlexaTabButton", true}}));
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "carol"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a") && run.find("ZDrovTabBarImpl"));
        const auto signIn = [&](const QString &account) {
            test::signInFromAvatar(run, account);
            E2E_VERIFY(test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        };
        const auto stores = [&] { return run.findAll("ZDrovPlexaTabButton").size(); };

        // The store's button comes with an account, and the next user gets it too.
        QCOMPARE(stores(), 0);
        signIn("alice");
        E2E_VERIFY(stores() > 0);
        const qsizetype shown = stores();
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        signIn("carol");
        E2E_COMPARE(stores(), shown);

        // Turned off in its menu, it stays away for the next user too.
        const test::Seen store = run.findAll("ZDrovPlexaTabButton").value(0);
        test::click(store.rect.topLeft() + QPoint(store.rect.width() / 3, store.rect.height() / 2), Qt::RightButton);
        QVERIFY(run.await("ZPlexaFakeBtnTabMenu"));
        const test::Seen row = run.await("ZPlexaCloseTipsWidget");
        QVERIFY(row);
        test::click(row.rect.center());
        E2E_VERIFY(!run.find("ZPlexaFakeBtnTabMenu"));
        E2E_COMPARE(stores(), shown - 1);
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        signIn("alice");
        QCOMPARE(stores(), shown - 1);
    }

    void anOstrelWhatsNewButtonRepeatsItsClickOnce()
    {
        test::SuiteRun run;
        test::setSwitches(withClassicBar(
            {{"StartPageTabBarWhatNewButton", true}, {"CommercialCategory", QJsonObject{{"isOstrelVersion", true}}}}));
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));
        const test::Seen button = run.await("ZDrovWhatsNewTabButton");
        QVERIFY(button);
        Quietness quietness(shell->processId());
        E2E_VERIFY(quietness.reached());
        const QStringList tabs = run.tabs();

        // It is no box guide's button: the click goes back to it once, and neither opens nor hides anything.
        test::click(button.rect.center());
        quietness.watch();
        E2E_VERIFY(quietness.reached());
        QVERIFY(run.find("ZDrovWhatsNewTabButton"));
        QCOMPARE(run.tabs(), tabs);
        test::click(button.rect.center());
        quietness.watch();
        E2E_VERIFY(quietness.reached());
        QVERIFY(run.find("ZDrovWhatsNewTabButton"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestClassicBarEntries)
#include "tst_classicbarentries.moc"
