#include "barentries.h"
#include "educationapp.h"
#include "entryinstall.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QBuffer>
#include <QImage>

namespace {

constexpr int BaseDpi = 96;
/// The window at 100 %; at 200 % it takes the screen's width.
constexpr QSize WindowSize(1280, 480);
constexpr QSize ScaledWindowSize(960, 500);

enum class Setting { Shipped, Personal, Company };

/// A company account's start tab shows the suite's wordmark in place of a title.
bool isLogoStartTab(const test::Seen &entry, Setting setting)
{
    return setting == Setting::Company && entry.classes.contains("ZDrovTab") && entry.text.isEmpty();
}

/// What each bar shows, left to right: the 2024 bar's commercial row, and the classic bar's entries, in their order.
QStringList expectedEntries(bool classic, Setting setting)
{
    if (classic) {
        switch (setting) {
        // Both store controllers of the classic bar make a button; a company account keeps only the cowork kind's.
        case Setting::Shipped:
            return {"ARDO Office", "New Tab"};
        case Setting::Personal:
            return {"ARDO Office", "Spring offer", "Templates", "Templates", "Education Workbench", "Company space",
                    "Intranet",    "Help desk",    "New Tab",   "Ardo AI",   "App Market",          "Mobile"};
        case Setting::Company:
            return {"",
                    "Spring offer",
                    "Templates",
                    "Education Workbench",
                    "Company space",
                    "Medical Space",
                    "Intranet",
                    "Help desk",
                    "New Tab",
                    "Ardo AI",
                    "App Market",
                    "Mobile"};
        }
    }
    switch (setting) {
    case Setting::Shipped:
        return {"ARDO Office", "New Tab", "Tab List"};
    case Setting::Personal:
        return {"ARDO Office",   "Spring offer", "Education Workbench", "Templates",
                "Company space", "New Tab",      "ARDO Office Beta",    "Ardo AI",
                "Tab List",      "Mobile",       "App Market"};
    case Setting::Company:
        return {"",
                "Spring offer",
                "Education Workbench",
                "Medical Space",
                "Company space",
                "New Tab",
                "ARDO Office Beta",
                "Ardo AI",
                "Tab List",
                "Mobile",
                "App Market"};
    }
    return {};
}

/// Whether \a seen holds the labels of \a all in their order, leaving out at most those that a narrow bar collapses.
bool isInOrder(const QStringList &seen, const QStringList &all, bool complete)
{
    if (complete)
        return seen == all;
    int next = 0;
    for (const QString &label : seen) {
        next = all.indexOf(label, next);
        if (next < 0)
            return false;
        ++next;
    }
    return seen.size() >= std::min(int(all.size()), 3);
}

/// A small square of one colour, as a deployment's icon is written: a data address of a PNG.
QString iconData(const QColor &color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

QByteArray deploymentButtons(const QUrl &site)
{
    const auto group = [&](const QString &id, const QString &text, const QColor &color) {
        return QString(R"(<key id="StartUpUrl"><key id="%1" _OnStart="1" _Text="%2" _Url="%3" _Icon="%4"/></key>)")
            .arg(id, text, site.resolved(QUrl("/" + id)).toString(), iconData(color));
    };
    return ("<config>" + group("intranet", "Intranet", QColor("#2e7d32"))
            + group("helpdesk", "Help desk", QColor("#c62828")) + "</config>")
        .toUtf8();
}

} // namespace

/// The tab bars with their entry buttons, in both skins and at two scales; also takes the pictures of the README.
class TestEntryPictures : public QObject
{
    Q_OBJECT

    static void addRows(bool classic, int scale)
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("setting");
        for (const bool dark : {false, true}) {
            for (const auto &[setting, name] :
                 {std::pair(Setting::Shipped, "shipped"), std::pair(Setting::Personal, "personal"),
                  std::pair(Setting::Company, "company")}) {
                QTest::addRow("%s-%s-%d-%s", classic ? "classic" : "2024", dark ? "dark" : "light", scale * 100, name)
                    << classic << dark << scale << int(setting);
            }
        }
    }

private slots:
    // One function for each bar and scale, so that each keeps within the time that a test function has.
    void entries2024_data() { addRows(false, 1); }
    void entries2024() { showEntries(); }
    void entries2024Scaled_data() { addRows(false, 2); }
    void entries2024Scaled() { showEntries(); }
    void entriesClassic_data() { addRows(true, 1); }
    void entriesClassic() { showEntries(); }
    void entriesClassicScaled_data() { addRows(true, 2); }
    void entriesClassicScaled() { showEntries(); }

private:
    /// With the shipped switches, and with every switch of the entries on for a personal and a company account,
    /// each entry stands where its bar puts it, with its icon and its text or tooltip; the pop-ups are shown open.
    void showEntries()
    {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        QFETCH(int, scale);
        QFETCH(int, setting);
        qputenv("QT_DPI_TARGET", QByteArray::number(BaseDpi * scale));
        test::SuiteRun run({"entrydirector"});
        test::PageServer site;
        QJsonObject switches;
        if (classic)
            switches.insert("DrovTabBar2024", true);
        test::OwnProcess service;
        QProcess *shell = nullptr;
        const QStringList skin{dark ? "/fskin=2019white_dark" : "/fskin=2019white"};
        if (Setting(setting) == Setting::Shipped) {
            test::setSwitches(switches);
            shell = run.start(skin);
        } else {
            QVERIFY(test::installCompanyPlugin(run));
            QVERIFY(test::installModule(run, "zplexapage"));
            for (const char *module : {"zdrovtempleteshop", "zdrovgovaffairs", "zcuravel"})
                QVERIFY(test::installModule(run, module));
            test::installEducationApp(run);
            test::writeDeploymentButtons(run, deploymentButtons(site.trustedUrl()));
            const QJsonObject every = test::everyEntrySwitch(site.trustedUrl());
            for (auto item = every.begin(); item != every.end(); ++item)
                switches.insert(item.key(), item.value());
            zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
            test::setSwitches(switches);
            test::askForForcedLogin();
            const bool company = Setting(setting) == Setting::Company;
            QStringList account{"account", "add", company ? "bob" : "alice"};
            if (company)
                account << "--company"
                        << "1001"
                        << "Acme";
            QVERIFY(test::runCloudService(account, "secret\n"));
            service = test::serveCloud(run);
            shell = &run.launch(skin);
            test::signInWithLoginForm(run, company ? "bob" : "alice", "secret");
        }
        QVERIFY(shell);
        const QString window = QString::number(run.await("ZDrovMainWindow").window());
        const QSize size = (scale == 1 ? WindowSize : ScaledWindowSize) * scale;
        test::xdotool({"windowmove", window, "0", "0", "windowsize", window, QString::number(size.width()),
                       QString::number(size.height())});
        test::movePointer({size.width() / 2, size.height() - 10});
        const QRect bar = run.await(classic ? "ZDrovTabBarImpl" : "ZDrovTabBar2024").rect;
        const QString name = QString("entries-%1").arg(QTest::currentDataTag());
        const QStringList expected = expectedEntries(classic, Setting(setting));
        if (Setting(setting) != Setting::Shipped) {
            test::placeFile(run.path("promotion.json"),
                            QJsonDocument(QJsonObject{{"titleText", "Spring offer"},
                                                      {"url", site.trustedUrl("/offer.html").toString()},
                                                      {"id", "spring"},
                                                      {"autoActive", false}})
                                .toJson());
            E2E_COMPARE(test::readFile(run.path("promotion.answer")), QByteArray("made"));
        }
        // Each entry has come, and the row has stopped moving.
        for (const QString &label : expected)
            QTRY_VERIFY2_WITH_TIMEOUT(test::entryLabelled(run, bar, label), qPrintable(label), test::Patience);
        QVERIFY(run.await("ZDrovNewTabButton"));
        QTRY_VERIFY2_WITH_TIMEOUT(isInOrder(test::labelsOf(test::entriesIn(run, bar)), expected, scale == 1),
                                  qPrintable(test::labelsOf(test::entriesIn(run, bar)).join(", ")), test::Patience);
        for (const test::Seen &entry : test::entriesIn(run, bar)) {
            const bool textOnly = entry.details["name"] == "BetaBtn";
            QVERIFY2(entry.classes.contains("ZDrovTab") || textOnly || entry.is("hasIcon"),
                     qPrintable(test::labelOf(entry)));
            // The source texts begin in lower case or run words together, and their translations do not.
            QVERIFY2(isLogoStartTab(entry, Setting(setting))
                         || (!test::labelOf(entry).isEmpty() && test::labelOf(entry).at(0).isUpper()),
                     qPrintable(entry.classes.first() + ": " + test::labelOf(entry)));
        }
        // No text or tip names the product by its raw name.
        for (const test::Seen &widget : run.findAll("QWidget")) {
            const QString shown = widget.text + ' ' + widget.details["toolTip"].toString();
            QVERIFY2(!shown.contains("Rizoze"), qPrintable(widget.classes.first() + ": " + shown));
        }
        run.savePicture(name);
        if (scale == 1)
            test::savePicture(test::grabScreen(bar), name + "-bar");
        if (Setting(setting) == Setting::Shipped)
            return;

        const auto showOpen = [&](const QString &what, const QString &popup, const QString &text = {}) {
            QVERIFY2(run.await(popup, text), qPrintable(popup));
            run.savePicture(name + "-" + what);
            test::xdotool({"key", "Escape"});
            E2E_VERIFY(!run.find(popup, text));
        };
        if (!classic) {
            QVERIFY(run.click("BetaBtn"));
            showOpen("beta", "ZLitePopupWidget");
        }
        test::click(test::entryLabelled(run, bar, "Mobile").rect.center());
        showOpen("guide", "QLabel", test::GuideText);
        if (Setting(setting) == Setting::Personal) {
            QVERIFY(run.click("ZDrovPlexaTabButton", {}, Qt::RightButton));
            QVERIFY(run.await("ZPlexaFakeBtnTabMenu"));
            for (const test::Seen &item : run.findAll("MenuItem"))
                QVERIFY2(item.text.isEmpty() || item.text.at(0).isUpper(), qPrintable(item.text));
            showOpen("menu", "ZPlexaFakeBtnTabMenu");
        }
    }
};

DROV_GUI_TEST_MAIN(TestEntryPictures)
#include "tst_entrypictures.moc"
