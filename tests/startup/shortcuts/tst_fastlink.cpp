/*
 * Covers page shortcuts from the stored description to the dialog that confirms them: reading a
 * record, narrowing its places by remote configuration, building its command line, enciphering an
 * address and ticking the boxes. Places are bits in one number, 1 for the desktop, 2 for the start
 * menu and 4 for the taskbar, and they run through the record, the configuration and the dialog
 * alike. The cipher key has to be in the settings before the first address is enciphered. A test
 * that writes a remote configuration must replace it afterwards, because the other tests count on
 * there being no rules for places.
 */
#include "diagnostics/stats/statisticscipherkey.h"
#include "dozovov/remote/zlantrel.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/shortcuts/zdrovcreatefastlinkdialog.h"
#include "startup/shortcuts/zdrovfastlink.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovcmdline.h"
#include "util/system/zrtlitecrypto.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

using namespace ZDrovFastLink;

namespace {

// Fills in every other field with a usable value, so that the page type, the places and the
// identity alone decide whether a record is valid.
QVariantMap description(const QVariant &pageType, const QVariant &positions, const QString &identity = "pageX")
{
    return {{"pageType", pageType},   {"displayName", "Cloud files"}, {"launchCmdLine", "/drovane /ardo"},
            {"positions", positions}, {"iconPath", "/tmp/icon.ico"},  {"appUserModelID", identity}};
}

// The deployment's own key, which the process reads at its first shortcut.
const QByteArray ConfiguredKey = "0123456789abcdef0123456789abcdef";

/// Gives the remote configuration's client a new file and waits until it has read it.
void writeRemoteConfiguration(const QString &row, const QJsonObject &config)
{
    // The row name travels in the same file as the rules, so once it can be read the rules are in
    // force too. It must differ from the previous name, or the wait would end at once on the old
    // configuration.
    test::writeFile(ZLantrel::sourcePath(), QJsonDocument(config).toJson());
    QTRY_COMPARE_WITH_TIMEOUT(ZLantrel::groupConfig(1).value("row").toString(), row, test::Patience);
}

// Null means that the dialog offers no such place, and the tests rely on that. The text has to
// match exactly.
QCheckBox *box(const QDialog &dialog, const QString &text)
{
    for (QCheckBox *found : dialog.findChildren<QCheckBox *>())
        if (found->text() == text)
            return found;
    return nullptr;
}

} // namespace

class FastLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"CreatePageFastLink", true}});
        // Must happen before any test enciphers an address, because the process would otherwise
        // already hold another key. Its 32 characters are the 256 bits that AES-256 takes.
        ZDrovCommonSettings().setValue("StatisticsCipherKey", QString::fromLatin1(ConfiguredKey));
    }

    void readsRecords_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("positions");
        QTest::addColumn<bool>("valid");
        QTest::newRow("app page") << description(1, 7) << 1 << 7 << true;
        // Types outside the known range, here -1 and 5, both read as 2 and leave the record
        // invalid.
        QTest::newRow("page type -1") << description(-1, 7) << 2 << 7 << false;
        QTest::newRow("page type 5") << description(5, 7) << 2 << 7 << false;
        // 8 lies outside the three known bits, so no place is left, and a record without a place
        // is not valid.
        QTest::newRow("positions 8") << description(1, 8) << 1 << 0 << false;
        QTest::newRow("desktop only, default identity") << description(1, 1, "pageDefault") << 1 << 1 << true;
        // The default identity is refused only together with the taskbar: 1 passes in the row
        // above, while 5, which is 1 + 4, does not. An empty identity is accepted even there.
        QTest::newRow("taskbar, default identity") << description(1, 5, "pageDefault") << 1 << 5 << false;
        QTest::newRow("taskbar, empty identity") << description(1, 4, "") << 1 << 4 << true;
        QVariantMap url = description(1, 7);
        url.insert({{"filterType", "url"}, {"url", "https://example.test/"}, {"createEntry", "tabbar"}});
        // Without a configuration that allows it an address gets no place.
        QTest::newRow("url without configuration") << url << 1 << 0 << false;
        QVariantMap singleton = description(1, 7);
        singleton.insert(
            {{"filterType", "singletonPageType"}, {"singletonPageType", "pageX"}, {"createEntry", "tabbar"}});
        // A page keeps all its places without a configuration, the opposite of an address, which
        // starts with none.
        QTest::newRow("singleton without configuration") << singleton << 1 << 7 << true;
    }

    void readsRecords()
    {
        QFETCH(QVariantMap, map);
        QFETCH(int, pageType);
        QFETCH(int, positions);
        QFETCH(bool, valid);
        const FastLinkInfo info(map);
        QCOMPARE(info.pageType, pageType);
        QCOMPARE(info.positions, positions);
        QCOMPARE(info.isValid(), valid);
    }

    // Each applying member of the remote configuration takes places away or adds them, in turn.
    void theRemoteConfigurationNarrowsThePlaces_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("filterType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        const QString page = "singletonPageType";
        // A page starts with 7. The first list matches "pageX" at its beginning and takes away 1,
        // the second matches at its end and takes away 4, so 2 is left.
        QTest::newRow("two black lists") << R"([
            {"createEntry": ["tabbar"], "filterType": "singletonPageType", "positions": ["1"], "blacklist": ["^page"]},
            {"createEntry": ["tabbar"], "filterType": "singletonPageType", "positions": ["4"], "blacklist": ["X$"]}])"
                                         << page << "pageX" << int(StartMenu);
        // The pattern would match anything, but the rule is for "menu" and the question is asked
        // for "tabbar", so all three places stay.
        QTest::newRow("another entry point") << R"([
            {"createEntry": ["menu"], "filterType": "singletonPageType", "positions": ["7"], "blacklist": [".*"]}])"
                                             << page << "pageX" << int(Desktop | StartMenu | TaskBar);
        // An address starts with no place and only a matching white list adds some, so the result
        // stays 0.
        QTest::newRow("white list that does not match") << R"([
            {"createEntry": ["tabbar"], "filterType": "url", "positions": ["1"], "whitelist": ["^https://ok\."]}])"
                                                        << "url"
                                                        << "https://other.test/" << 0;
        // Only places written as strings count: the bare number 1 adds nothing, while "2" and "4"
        // make 6.
        QTest::newRow("white list that matches") << R"([
            {"createEntry": ["tabbar"], "filterType": "url", "positions": [1, "2", "4"], "whitelist": ["^https://ok\."]}])"
                                                 << "url"
                                                 << "https://ok.test/" << int(StartMenu | TaskBar);
        // An empty white list adds nothing, so the black list finds nothing to take away.
        QTest::newRow("black list of an address") << R"([
            {"createEntry": ["tabbar"], "filterType": "url", "positions": ["1"], "whitelist": [], "blacklist": [".*"]}])"
                                                  << "url"
                                                  << "https://ok.test/" << 0;
    }

    void theRemoteConfigurationNarrowsThePlaces()
    {
        QFETCH(QString, members);
        QFETCH(QString, filterType);
        QFETCH(QString, value);
        QFETCH(int, places);
        // The case's own name marks its configuration, which makes the mark different for every
        // row.
        const QString row = QTest::currentDataTag();
        const QJsonObject config{
            {"60", QJsonObject{{"1", QJsonObject{{"row", row}}},
                               {"75564", QJsonObject{{"createFastLinkEntryControl",
                                                      QJsonDocument::fromJson(members.toUtf8()).array()}}}}}};
        writeRemoteConfiguration(row, config);
        QCOMPARE(int(getAvailableCreatePositions("tabbar", filterType, value)), places);
        // The other cases run without a configuration of places.
        writeRemoteConfiguration("none", QJsonObject{{"60", QJsonObject{{"1", QJsonObject{{"row", "none"}}}}}});
    }

    void buildsCommandLines()
    {
        // With nothing to append, the blank before the closing quote stays, so the comparison
        // fixes it as part of the format.
        QCOMPARE(buildAppPageCmdLine("pageX", QString()),
                 "/drovane /ardo /showMinimized /openapppage=\"/pagetype=pageX \"");
        QCOMPARE(buildOpenCloudFileDeepLink("42"),
                 "/dedarudazir duzevad://type=open&from=clouddriver&fileid=42&openardo_mode=dpl");
        // The short hash is the first eight hexadecimal digits of the text's SHA-256.
        QCOMPARE(shortHash("abc"), "ba7816bf");
    }

    void refusesIdsThatBreakTheCommandLine_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("app");
        QTest::addColumn<bool>("file");
        QTest::newRow("plain") << "a1-b.c" << true << true;
        // A quote would end the quoted argument early and let the rest pass as further options,
        // here "/x".
        QTest::newRow("quote") << "a\" /x" << false << false;
        QTest::newRow("blank") << "a b" << false << false;
        QTest::newRow("backslash") << "a\\" << false << false;
        QTest::newRow("control") << QString("a\x01") << false << false;
        // In the deep link an ampersand starts another parameter, so this id would bring a second
        // fileid. An app id does not stand in such a link and may contain it, and the same goes
        // for the hash sign below.
        QTest::newRow("ampersand") << "a&fileid=9" << true << false;
        QTest::newRow("hash") << "a#b" << true << false;
    }

    void refusesIdsThatBreakTheCommandLine()
    {
        QFETCH(QString, id);
        QFETCH(bool, app);
        QFETCH(bool, file);
        QCOMPARE(isSafeLaunchId(id, false), app);
        // The second argument selects the stricter rule for cloud files.
        QCOMPARE(isSafeLaunchId(id, true), file);
        QVariantMap webApp{
            {"appId", id}, {"displayName", "App"}, {"iconPath", "/tmp/icon.ico"}, {"createEntry", "tabbar"}};
        // The map is both input and output: on success the command line is written into it. A
        // refused id makes the call return false.
        const bool made = generateFastLinkInfoFromSubPage(ZDrovPluginWidget::pageWebApp, webApp);
        QCOMPARE(made, app);
        if (made)
            QCOMPARE(webApp.value("launchCmdLine").toString(), "/ardocloudlaunch /run_app \"/app_id=" + id + "\"");
    }

    void addressesComeBackByteForByte()
    {
        // The cases are an address with a query, one whose escape %E4 is not valid UTF-8 by itself
        // and must not be decoded on the way, and one that is longer than several cipher blocks.
        for (const QString &address :
             {QString("https://example.test/a?b=1&from=shortcut"), QString("http://x/%E4"), QString(100, u'y')}) {
            const QString encrypted = encryptUrl(address);
            QVERIFY(!encrypted.isEmpty());
            // Base64 may contain both characters, but on these command lines a slash opens an
            // option. The 100 letters, for instance, fill up to 112 bytes, whose base64 form would
            // end in two equals signs.
            QVERIFY(!encrypted.contains(u'=') && !encrypted.contains(u'/'));
            QCOMPARE(decryptUrl(encrypted), address);
        }
        QCOMPARE(decryptUrl(QString()), QString());
        // Text that cannot be deciphered gives an empty string, so the caller gets no half-read
        // address.
        QCOMPARE(decryptUrl("not*enciphered#"), QString());
    }

    // The key is the deployment's setting, not the one built in.
    void addressesAreEncipheredUnderTheConfiguredKey()
    {
        const QString address = "https://example.test/a";
        // Undoes the two replacements, the hash sign for the equals sign and the asterisk for the
        // slash, to get plain base64 again.
        const QByteArray enciphered =
            QByteArray::fromBase64(encryptUrl(address).toLatin1().replace('#', '=').replace('*', '/'));
        // A failed decryption becomes an empty array, which cannot equal the address.
        QCOMPARE(zrtlite::crypto::aesDecryptBuffer(ConfiguredKey, enciphered).value_or(QByteArray()), address.toUtf8());
        // Either outcome satisfies this check, a failure or some other text, as long as the
        // built-in key does not give the address back.
        QVERIFY(zrtlite::crypto::aesDecryptBuffer(builtInStatisticsCipherKey().toLatin1(), enciphered)
                != std::optional(address.toUtf8()));

        // A shortcut made by an earlier version: AES-256 without chaining, PKCS #7 filling, base64 for a command line.
        const QString stored = "sMJ*lY9yQoK4kb6YfGJ1J+mWlBCcfg*2OOCqvB*Sd4c#";
        // Nothing random goes into the text, so one address always gives the same result under one
        // key and can be compared with a stored one. The 22 characters are filled up to 32 bytes,
        // which makes 44 characters of base64 with one filling sign at the end.
        QCOMPARE(encryptUrl(address), stored);
        QCOMPARE(decryptUrl(stored), address);
    }

    // What a browser page's shortcut carries comes back as the page's address and the window's identity.
    void browserShortcutsLeadBackToTheirAddress()
    {
        const QString address = "https://example.test/docs?id=7&from=tab";
        QVariantMap info{{"url", address}, {"displayName", "Docs"}, {"createEntry", "tabbar"}};
        // Without a configuration that allows addresses the shortcut has no place, but its description is whole.
        QVERIFY(!generateFastLinkInfoFromSubPage(ZDrovPluginWidget::pageBrowser, info));
        const QString launch = info.value("launchCmdLine").toString();
        const QString prefix = "/drovane /ardo /showMinimized /openapppage=\"/pagetype=pageBrowser /url=";
        QVERIFY2(launch.startsWith(prefix) && launch.endsWith('"'), qPrintable(launch));
        ZDrovCmdLine value;
        // The inner command line runs from "/pagetype" to just before the closing quote, which
        // chopped(1) removes.
        QVERIFY(value.parse(launch.mid(launch.indexOf("/pagetype")).chopped(1), true));
        QCOMPARE(value.value("PageType"), "pageBrowser");
        // The ampersand and the equals signs of the query come through because the address is
        // enciphered before it goes on the command line.
        QCOMPARE(decryptUrl(value.value("URL")), address);
        // The hash covers the address without its query, so "?id=7&from=tab" has no part in the
        // window's identity.
        QCOMPARE(info.value("appUserModelID").toString(), "pageBrowser." + shortHash("https://example.test/docs"));
    }

    void dialogFollowsTheBoxes()
    {
        ZDrovCreateFastLinkDialog both(FastLinkInfo(description(1, int(Desktop | StartMenu))), nullptr);
        // Of the two places offered only the desktop starts ticked, and the taskbar, which is not
        // offered, has no box at all. info() therefore reports 1 and not the 3 that was passed in.
        QVERIFY(box(both, "Desktop")->isChecked());
        QVERIFY(!box(both, "Start menu")->isChecked());
        QVERIFY(!box(both, "Pin to taskbar"));
        QCOMPARE(both.info().positions, int(Desktop));

        ZDrovCreateFastLinkDialog taskbar(FastLinkInfo(description(1, int(TaskBar))), nullptr);
        auto *confirm = taskbar.findChild<QPushButton *>("fastLinkConfirm");
        // The button is usable from the start because the taskbar's box comes ticked. It follows
        // the boxes from then on: with none ticked there is nothing to make.
        QVERIFY(confirm && confirm->isEnabled());
        box(taskbar, "Pin to taskbar")->setChecked(false);
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(taskbar.info().positions, 0);
        box(taskbar, "Pin to taskbar")->setChecked(true);
        QVERIFY(confirm->isEnabled());

        // Confirming the boxes as they came makes the ticked place only, and says so.
        both.findChild<QPushButton *>("fastLinkConfirm")->click();
        QCOMPARE(both.result(), int(QDialog::Accepted));
        // The dialogs built so far share one record of events, so a single entry shows that only
        // the confirmed one has reported. Its category is "1", the desktop, without the start menu
        // that was offered but not ticked.
        const QList<QVariantMap> events = test::postedEvents("shortcut_add_popup");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first(),
                 (QVariantMap{
                     {"name", "Cloud files"}, {"result", "1"}, {"project_type", "app"}, {"shortcut_category", "1"}}));

        ZDrovCreateFastLinkDialog startMenuOnly(FastLinkInfo(description(1, int(StartMenu))), nullptr);
        // The start menu's box starts without a tick, so with no other place on offer there is
        // nothing to confirm yet.
        QVERIFY(!startMenuOnly.findChild<QPushButton *>("fastLinkConfirm")->isEnabled());
    }

    // Tab goes round the boxes and both buttons, in the order that they show, and comes back to the first box.
    void tabGoesRoundEveryControl()
    {
        ZDrovCreateFastLinkDialog dialog(FastLinkInfo(description(1, int(Desktop | StartMenu | TaskBar))), nullptr);
        dialog.show();
        // Keyboard focus exists only in an active window, so both are waited for before the first
        // key press.
        QApplication::setActiveWindow(&dialog);
        QTRY_VERIFY(dialog.isActiveWindow());
        QTRY_VERIFY(QApplication::focusWidget());
        QStringList stops;
        // Five controls take six steps: the sixth stop has to be the first box again, which proves
        // that the round closes.
        for (int press = 0; press < 6; ++press) {
            // Boxes and buttons both have a "text" property, so the stop can be named without
            // knowing the widget's type.
            stops << QApplication::focusWidget()->property("text").toString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(stops, (QStringList{"Desktop", "Start menu", "Pin to taskbar", "Confirm", "Cancel", "Desktop"}));
    }
};

DROV_APP_TEST_MAIN(FastLinkTest, test::ShellApplication)
#include "tst_fastlink.moc"
