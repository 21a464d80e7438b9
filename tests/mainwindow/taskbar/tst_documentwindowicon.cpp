/*
 * Checks which icon a document's window shows when each document has a window of its own: the file
 * type's icon if the taskbar shows badges, otherwise that of the component. initTestCase() turns
 * the mode on and installs a taskbar whose badges can be switched through m_taskbar. Each data row
 * then sets that switch, adds one tab to a new window and compares the window's icon as pixels.
 */
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/taskbar/zdrovtaskbariconcache.h"
#include "mainwindow/taskbar/zdrovx11taskbar.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

namespace {

/// The taskbar of X11, which combines every window's button, and which can be told to show badges.
struct BadgeTaskbar : ZDrovX11Taskbar
{
    bool showsOverlayIcons() const override { return badges; }

    bool badges = false;
};

QImage picture(const QIcon &icon)
{
    return icon.pixmap(48).toImage();
}

} // namespace

class TestDocumentWindowIcon : public QObject
{
    Q_OBJECT

    BadgeTaskbar *const m_taskbar = new BadgeTaskbar;

private slots:
    // The mode needs both the switch that supports it and the user's setting that enables it. The
    // taskbar instance takes ownership of m_taskbar, and the pointer is kept only to change
    // badges.
    void initTestCase()
    {
        // Each document has a window of its own.
        test::setSwitches({{"DocumentIndividualWinMode", QJsonObject{{"supported", true}}}});
        ZDrovSettings().setValue("Application Settings/documentIndividualWinEnabled", true);
        IZDrovTaskbar::setInstance(std::unique_ptr<IZDrovTaskbar>(m_taskbar));
        QVERIFY(drovApp->isDocumentIndividualWinMode());
        drovApp->getThreadTiming()->notifyThreadTiming();
    }

    // Only a button that carries the component's badge leaves the window's icon free for the file's type; without
    // badges, the window's icon is the one that tells the component.
    void documentWindowTakesTheIconOfItsComponentOrItsFileType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("badges");
        const auto row = [](const char *name, ZDrovPage::WidgetType type, const QVariantMap &properties,
                            const QString &component, const QString &suffix) {
            // Doubles each case, so that the same document is tried with badges and without.
            for (const bool badges : {false, true})
                QTest::addRow("%s, %s", name, badges ? "badges" : "no badges")
                    << int(type) << properties << component << suffix << badges;
        };
        row("text file by its name", ZDrovPage::pageArdo, {{"fileName", "/notes/todo.txt"}}, "ardo", "txt");
        row("text file by its suffix", ZDrovPage::pageArdo, {{"suffix", "txt"}}, "ardo", "txt");
        row("flow chart without a name", ZDrovPage::pageProcesson_Flow, {}, "default", "flow");
    }

    void documentWindowTakesTheIconOfItsComponentOrItsFileType()
    {
        QFETCH(int, type);
        QFETCH(QVariantMap, properties);
        QFETCH(QString, component);
        QFETCH(QString, suffix);
        QFETCH(bool, badges);
        // Set before the window is made, because the choice of icon depends on it.
        m_taskbar->badges = badges;
        const QImage ofComponent = picture(ZDrovTaskbarIconCache().windowIcon(component));
        const QImage ofFileType = picture(ZDrawHelper::loadFileIconBySuffix(suffix));
        QVERIFY(!ofComponent.isNull() && !ofFileType.isNull());
        // If the two icons were alike, the comparison at the end could not tell which one was
        // chosen.
        QVERIFY(ofComponent != ofFileType);

        const test::TabbedWindow window;
        window.addTab("Document", ZDrovPage::WidgetType(type), properties);
        // The icon may change only after the tab is added, so the check waits for it.
        BECOMES(picture(window->windowIcon()), badges ? ofFileType : ofComponent);
    }
};

DROV_APP_TEST_MAIN(TestDocumentWindowIcon, test::ShellApplication)
#include "tst_documentwindowicon.moc"
