/*
 * Builds exception pages and dialogs from a kind and a map of facts, then checks what they say and
 * offer. The tests ask the one shared manager for a widget, read its visible buttons back by
 * caption, click them and watch the registered actions or a replaced opener. Text rules are
 * checked directly on the functions that build the text. The manager and the opener outlive a
 * single test, so a test that replaces the opener keeps the former one to put it back.
 */
#include "loadingpage/exception/crashclassification.h"
#include "loadingpage/exception/exceptionactions.h"
#include "loadingpage/exception/exceptioncontent.h"
#include "loadingpage/exception/exceptionkinds.h"
#include "loadingpage/exception/zexceptionuimanager.h"
#include "os/opener.h"
#include "support/desktop.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zdesign/zdbutton.h"

#include <QDialog>
#include <QLabel>
#include <QMutex>

using namespace ExceptionKey;
using Kind = ZExceptionKind;

namespace {

ZExceptionUIManager *manager()
{
    return ZExceptionUIManager::instance();
}

/// By caption, the primary ones with a star.
QMap<QString, zd::ZDButton *> buttonsOf(const QWidget &container)
{
    // QMap sorts by key, so the joined captions come out alphabetically whatever the layout, and
    // the expected lists must be sorted too. Two visible buttons of equal caption and type would
    // share one entry.
    QMap<QString, zd::ZDButton *> buttons;
    for (zd::ZDButton *button : container.findChildren<zd::ZDButton *>()) {
        // isVisibleTo() asks whether the button would show if the container did, which lets pages
        // be read that never reach the screen.
        if (button->isVisibleTo(&container))
            buttons.insert(button->text() + (button->buttonType() == zd::ZDButton::Primary ? "*" : ""), button);
    }
    return buttons;
}

} // namespace

class TestExceptionPages : public QObject
{
    Q_OBJECT

private slots:
    void placeholdersAreFilled()
    {
        const QVariantMap values{{"name", "a.docx"}, {"empty", ""}, {"odd", "{name}"}};
        // An empty value vanishes and the outer spaces are trimmed, an unknown key stays as
        // written, and an inserted value is not scanned again: rescanning would turn "{odd}
        // {name}" into "a.docx a.docx".
        const std::pair<QString, QString> cases[] = {
            {"\"{name}\" is", "\"a.docx\" is"},     {"{name}Gone", "a.docx Gone"},     {" {empty}Gone ", "Gone"},
            {"{absent} {name}", "{absent} a.docx"}, {"{odd} {name}", "{name} a.docx"},
        };
        for (const auto &[text, shown] : cases)
            QCOMPARE(resolveExceptionText(text, values), shown);
    }

    void crashPageOffersWhatFits_data()
    {
        QTest::addColumn<QVariantMap>("facts");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("buttons");
        // The doubled ampersand is how Qt writes a literal one in a caption; text() returns both
        // characters.
        const QString links = "Diagnose && Fix,";
        QTest::newRow("nothing known") << QVariantMap() << "Document editing"
                                       << links + "Enable Auto Backup,Reload*,Report Issue,View Backups";
        QTest::newRow("service") << QVariantMap{{IsSevrine, true}, {CrashHelpUrl, "x"}} << "current service"
                                 << "Reload*,Resolve";
        // The bad sector outweighs the service: the text changes and no button is left, not even
        // the Resolve that the same address brings in the row above.
        QTest::newRow("service on a bad disk")
            << QVariantMap{{IsSevrine, true}, {IsBadSector, true}, {CrashHelpUrl, "x"}} << "disk sector"
            << "";
        QTest::newRow("memory") << QVariantMap{{IsSupportX64, true},
                                               {AutoBackupEnabled, true},
                                               {IsNoLand, true},
                                               {ShowFeedback, false}}
                                << "memory" << links + "Reload,Upgrade Version*";
        // Here Resolve takes the star from Reload, while in the service row it stands beside a
        // primary Reload.
        QTest::newRow("named cause") << QVariantMap{{ComponentName, "SLYD"},
                                                    {ResolveType, 3},
                                                    {AutoBackupEnabled, true},
                                                    {FeedbackMail, "a@b"},
                                                    {CrashHelpUrl, "x"}}
                                     << "\"unknown input method\"" << links + "Reload,Resolve*,View Backups";
    }

    void crashPageOffersWhatFits()
    {
        QFETCH(QVariantMap, facts);
        QFETCH(QString, text);
        QVERIFY(buildCrashConfig(facts, nullptr).text.contains(text));
        QWidget parent;
        QTEST(buttonsOf(*manager()->createWidget(Kind::Crash, facts, &parent)).keys().join(','), "buttons");
    }

    void crashesAreClassifiedByComponent()
    {
        // The same number 3 gives a different code for each component. A number without a known
        // cause gets either the UNK prefix or, as for CALQ, three padded digits.
        QCOMPARE(crashErrorCodeOf(3, "ARDO"), "SYSLM003");
        QCOMPARE(crashErrorCodeOf(3, "SLYD"), "SGINP003");
        QCOMPARE(crashErrorCodeOf(512, "ARDO"), "UNK512");
        QCOMPARE(crashErrorCodeOf(5, "CALQ"), "005");
        QVERIFY(buildCrashConfig({{ComponentName, "ARDO"}, {ResolveType, 38}}, nullptr)
                    .text.startsWith("Document editing"));
        QVERIFY(buildCrashConfig({{ComponentName, "ARDO"}, {ResolveType, 8}}, nullptr).text.contains("unknown plugin"));
    }

    void eachParentKeepsItsOwnPage()
    {
        QWidget first;
        QWidget second;
        const QWidget *firstPage = manager()->createWidget(Kind::Crash, {}, &first);
        const QWidget *secondPage = manager()->createWidget(Kind::Crash, {}, &second);
        QString reloaded;
        // Shown in the reverse order of creation, so a manager that remembered just its latest
        // page would mix the two up.
        for (QWidget *parent : {&second, &first}) {
            ZExceptionActions actions;
            actions.buttonActions[CrashItem::Reload] = [&, parent] { reloaded += parent == &first ? "1" : "2"; };
            QCOMPARE(manager()->showException(Kind::Crash, {}, actions, parent), 0);
            // One child means that the page made by createWidget() was used again, not joined by a
            // second one.
            QCOMPARE(parent->children().size(), 1);
        }
        // The clicks go first page, then second, hence "12" although the actions were registered
        // the other way round.
        for (const QWidget *page : {firstPage, secondPage})
            buttonsOf(*page).value("Reload*")->click();
        QCOMPARE(reloaded, "12");
        QCOMPARE(manager()->showException(Kind(6), {}, {}, &first), ZExceptionUIManager::NothingShown);
    }

    void dialogEndsOnlyByItsClosingButton()
    {
        int solutions = 0;
        ZExceptionActions actions;
        actions.buttonActions[CannotCloseItem::MoreSolutions] = [&] { ++solutions; };
        // Without a parent the dialog belongs to the unique_ptr.
        const std::unique_ptr<QDialog> dialog(qobject_cast<QDialog *>(
            manager()->createWidget(Kind::CannotClose, {{IsRepeated, true}}, actions, nullptr)));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        test::savePicture(dialog->grab().toImage(), "exception-cannot-close");

        const auto buttons = buttonsOf(*dialog);
        // Positions mean something only once the layout has run, so this follows the wait for the
        // exposed window.
        QVERIFY(buttons["More Solutions"]->x() < buttons["Force Close*"]->x());
        buttons["More Solutions"]->click();
        QVERIFY(solutions == 1 && dialog->isVisible());
        buttons["Force Close*"]->click();
        QVERIFY(!dialog->isVisible() && dialog->result() == QDialog::Accepted);
    }

    void fileWithoutAFolderLeadsToTheRoot()
    {
        QStringList opened;
        const os::Opener before = os::setOpener([&](const QString &target) { return (opened << target, true); });
        exploreToFileFolder("/a.docx");
        exploreToFileFolder("a.docx");
        // Put back before the comparison: a failing QCOMPARE returns at once and would leave an
        // opener that refers to the dead local list.
        os::setOpener(before);
        QCOMPARE(opened, QStringList({"/", "/"}));
    }

    void moreSolutionsHandsTheDesktopOnlyAWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("handedOver");
        QTest::newRow("web") << "https://example.org/help" << QStringList{"https://example.org/help"};
        QTest::newRow("file") << "file:///etc/hostname" << QStringList();
        QTest::newRow("network share") << "smb://x/" << QStringList();
        QTest::newRow("a scheme of nobody's") << "x-unknown:y" << QStringList();
    }

    // The page's help address comes with its properties.
    void moreSolutionsHandsTheDesktopOnlyAWebAddress()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, handedOver);
        // Guards the list in case the opener is called from another thread; openedNow copies it
        // under the same lock.
        QMutex lock;
        QStringList opened;
        const os::Opener before = os::setOpener([&](const QString &target) {
            const QMutexLocker locked(&lock);
            return (opened << target, true);
        });
        const auto openedNow = [&] {
            const QMutexLocker locked(&lock);
            return opened;
        };
        const std::unique_ptr<QDialog> dialog(qobject_cast<QDialog *>(
            manager()->createWidget(Kind::CannotStart, {{HelpUrl, address}}, ZExceptionActions(), nullptr)));
        buttonsOf(*dialog).value("More Solutions")->click();
        // For the rows that expect nothing, QTRY_COMPARE would succeed at once on the still empty
        // list. The pause gives an unwanted call time to arrive.
        QTest::qWait(200);
        QTRY_COMPARE(openedNow(), handedOver);
        os::setOpener(before);
    }
};

DROV_APP_TEST_MAIN(TestExceptionPages, test::ShellApplication)
#include "tst_exceptionpages.moc"
