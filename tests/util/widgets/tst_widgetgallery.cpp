/*
 * Puts controls, dialogs, toasts, a pop-up, a menu and a tool tip on one page, grabs the screen
 * and looks there for texts that are cut off or too faint. The helper functions hang what they
 * build below the page, so one search from the page reaches it and the page's end frees it. The
 * test runs once for each pairing of light or dark theme with no compositor or one. A compositor,
 * once started, runs until the last row is done, so the rows that must do without come first.
 */
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zlitemenu.h"
#include "dozovov/widgets/zlitepopupwidget.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "dozovov/widgets/zlitesplitmenuaction.h"
#include "dozovov/widgets/zseparatorline.h"
#include "support/desktop.h"
#include "support/testmain.h"
#include "util/widgets/zdrovbasedialog.h"
#include "util/widgets/zdrovmessagecontentdlg.h"
#include "util/widgets/zdrovnotfoundfiledlg.h"
#include "util/widgets/zdrovstyledialog.h"
#include "util/widgets/zdrovtoast.h"
#include "zdesign/zdbutton.h"
#include "zdesign/zdcheckbox.h"
#include "zdesign/zdesignhelper.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdgroups.h"
#include "zdesign/zdlabel.h"
#include "zdesign/zdlistwidget.h"

#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace {

// Long enough for the pictures, whatever the load.
constexpr int ToastStayMs = 600'000;

// Maps through the screen because geometry() is relative to the parent. The result is used to cut
// the widget out of a picture of the screen.
QRect onScreen(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

// How far apart the lightest and the darkest pixel are; a text that cannot be read has next to none.
int contrast(const QImage &picture)
{
    // The start values are the wrong way round so that the first pixel sets both. An empty picture
    // gives 0 - 255 = -255, which counts as unreadable.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            darkest = qMin(darkest, qGray(picture.pixel(x, y)));
            lightest = qMax(lightest, qGray(picture.pixel(x, y)));
        }
    }
    return lightest - darkest;
}

// The texts below `root` that are cut off or do not stand out on the screen.
QStringList unreadableTexts(const QWidget *root, const QImage &screen)
{
    // In grey steps from 0 to 255: a text of grey 200 on a ground of 240 gives 40 and is reported,
    // one of grey 60 gives 180 and passes.
    constexpr int LeastContrast = 70;
    QStringList texts;
    // The search goes down through all levels and includes child windows such as the dialogs, but
    // not the root itself.
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        // Read as a property, so labels, buttons and others need no cast. A widget without such a
        // property gives an empty string and is passed over.
        const QString text = widget->property("text").toString();
        // Disabled widgets are left out, as their text may be faint.
        if (!widget->isVisible() || !widget->isEnabled() || text.isEmpty())
            continue;
        // heightForWidth() is -1 for a widget whose height does not depend on its width, and then
        // one line of its font decides. For a wrapped label it is the height of all its lines.
        const int neededHeight = qMax(widget->heightForWidth(widget->width()), widget->fontMetrics().height());
        // Cut from the screen rather than painted by the widget, so whatever lies on top of the
        // text counts as well.
        if (widget->height() < neededHeight || contrast(screen.copy(onScreen(widget))) < LeastContrast)
            texts << text;
    }
    return texts;
}

// Has to run before the page is shown: the panel then comes up with the page, without a show() of
// its own.
void addControls(QWidget *page)
{
    auto *panel = new QWidget(page);
    auto *rows = new QVBoxLayout(panel);
    // Both lambdas below hold this variable by reference. It is null until startRow() has run, so
    // that call must come before the first addButton() or addWidget().
    QHBoxLayout *row = nullptr;
    const auto startRow = [&] {
        rows->addLayout(row = new QHBoxLayout);
        row->setAlignment(Qt::AlignLeft);
    };
    // A null icon means none. The button is made without a parent and gets the panel as its parent
    // when the row, which belongs to the panel's layout, takes it.
    const auto addButton = [&](const QString &text, const char *icon, const QString &themeClass = {}) {
        auto *button = new ZLiteButton;
        button->setText(text);
        if (icon)
            button->setIcon(ZDrawHelper::loadIcon(icon));
        button->applyThemeClass(themeClass);
        row->addWidget(button);
        return button;
    };

    startRow();
    addButton("Save", nullptr, ZLiteButton::MajorThemeClass);
    addButton("Disabled", nullptr, ZLiteButton::MajorThemeClass)->setEnabled(false);
    addButton("Print", "print", ZLiteButton::AssistThemeClass);
    addButton("Share", "share");
    row->addWidget(new ZSeparatorLine);
    addButton({}, "grid")->setClickingStyle(true);
    addButton({}, "settings");
    row->addWidget(new ZLiteCloseButton);

    startRow();
    for (const auto type : {zd::ZDButton::Primary, zd::ZDButton::Secondary, zd::ZDButton::Light}) {
        auto *button = new zd::ZDButton("Reopen");
        button->setButtonType(type);
        button->setHighlight(type == zd::ZDButton::Light);
        row->addWidget(button);
    }
    row->addWidget(new zd::ZDCheckBox("Don't show again"));

    startRow();
    row->addWidget(new ZLiteLabel("A label, and"));
    auto *link = new ZLiteClickableLabel("a link");
    link->setUnderlineMode(ZLiteClickableLabel::StyleAlways);
    row->addWidget(link);
    row->addWidget(new ZLiteLabel("and <b>rich</b> text"));
    panel->move(ZLiteStyle::dpiScaledPoint(16, 16));
}

// The order counts for the caller: it places the dialogs by their index and checks the window mask
// of the first one. They come back hidden.
QList<QWidget *> createDialogs(QWidget *page)
{
    auto *question = new ZDrovMessageContentDlg(page, ZLiteContentDlg::WarningIcon);
    question->setTitle("Save the document?");
    question->setContent("The changes to \"Quarterly report.docx\" will be lost if you close it without saving.");
    question->setButtonText(ZLiteContentDlg::ConfirmButton, "Save");
    question->setButtonText(ZLiteContentDlg::AlternativeButton, "Don't Save");

    auto *rename = new ZDrovMessageContentDlg(page);
    rename->setTitle("Rename");
    rename->setEditorText("Quarterly report");
    rename->setCheckBoxText("Keep a copy");

    auto *missing = new ZDrovNotFoundFileDlg(
        "Ardo", "Unable to open \"/srv/documents/Budget.xlsx\".\nThis file may be renamed, deleted or moved.", {},
        ZLiteContentDlg::WarningIcon, page);
    missing->setBackupEnable(true);

    auto *styled = new ZDrovStyleDialog(page);
    styled->setTitle("A styled dialog");
    styled->setSubTitle("White in every skin");
    styled->centralLayout()->addWidget(new QLabel("Its user's own content"));
    styled->buttonLayout()->addStretch();
    styled->addButton("Cancel", true);
    styled->addButton("OK", false);

    auto *chooser = new QDialog(page);
    chooser->setWindowTitle("Open with");
    auto *list = new zd::ZDListWidget;
    // The constructor of QListWidgetItem adds the item to the list, which then owns it. Items are
    // not widgets, so unreadableTexts() does not look at them; they are there for the picture.
    for (const char *name : {"Writer", "Spreadsheets", "Presentation"})
        new QListWidgetItem(ZDrawHelper::loadFileIconBySuffix("docx"), name, list);
    list->setCurrentRow(1);
    list->setFixedSize(ZLiteStyle::dpiScaledSize(300, 110));
    (new zd::ZDContentGroup(Qt::Vertical, true, chooser))
        ->addWidget(
            new zd::ZDLabelFormGroup(new zd::ZDLabel("notes.txt"), list, zd::ZDLabelFormGroup::LabelAboveField));
    auto *buttons = new zd::ZDDialogButtonBox;
    buttons->addButton(new zd::ZDButton("Open"), QDialogButtonBox::AcceptRole);
    (new zd::ZDConfirmGroup(chooser))->addWidget(buttons);
    ZDesignHelper::stylizationDialog(chooser);

    auto *base = new ZDrovBaseDialog(page);
    (new QVBoxLayout(base))->addWidget(new zd::ZDLabel("The frameless base dialog"), 0, Qt::AlignCenter);
    base->setFixedSize(ZLiteStyle::dpiScaledSize(300, 120));

    return {question, rename, missing, styled, chooser, base};
}

QList<QWidget *> createToasts(QWidget *page)
{
    const QStringList texts{"The link was copied", "Added successfully", "Failed to open the file. Try again later."};
    QList<QWidget *> toasts;
    // The type is also the index into the texts and the step of the offset, 64 apart: types 0, 1
    // and 2 lie at 20, 84 and 148 before scaling. A new type in this range needs a text of its
    // own.
    for (int type = ZDrovToast::Information; type <= ZDrovToast::Error; ++type) {
        auto *toast = new ZDrovToast(page, texts[type], type);
        toast->setWindowOffset(ZLiteStyle::dpiScaledPoint(0, 20 + 64 * type));
        // Without a fade-in the toast does not get into the picture half transparent.
        toast->setShowUpDuration(0);
        toast->setShowStayDuration(ToastStayMs);
        toast->setDefaultCloseBtnVisible(type == ZDrovToast::Error);
        // Only the success toast gets a button text; the others pass an empty string.
        toast->setOperationButtonText(type == ZDrovToast::Success ? "Undo" : "");
        toasts << toast;
    }
    return toasts;
}

QWidget *showPopup(QWidget *page)
{
    auto *anchor = new ZLiteButton(page);
    anchor->setIcon(ZDrawHelper::loadIcon("bell"));
    anchor->move(ZLiteStyle::dpiScaledPoint(960, 20));
    // A child added to a page that is already on the screen stays hidden until it is shown itself.
    // The pop-up is placed by this button, so it is moved and shown first.
    anchor->show();
    auto *text = new ZLiteLabel("A pop-up points at the button that opened it.");
    text->setWordWrap(true);
    text->setMargin(ZLiteStyle::scaled(16));
    // A fixed width makes the wrapped text need several lines, which puts the height check in
    // unreadableTexts() to use.
    text->setFixedWidth(ZLiteStyle::scaled(200));
    auto *popup = new ZLitePopupWidget(page, Qt::Tool);
    popup->setArrowVisible(true);
    popup->setAnchorOffset(ZLiteStyle::dpiScaledPoint(-24, 0));
    popup->setContentWidget(text);
    popup->popup(anchor);
    return popup;
}

QWidget *showMenu(QWidget *page)
{
    auto *menu = new ZLiteMenu(page);
    auto *split = new ZLiteSplitMenuAction(menu);
    split->setEnableMainBtnMargin(false);
    split->addSplitActions(new QAction(ZDrawHelper::loadIcon("save"), "Save", menu), {new QAction("Save As", menu)});
    menu->addAction(split);
    // Makes this entry the active one without a pointer on it, so the picture holds the highlight
    // too.
    menu->setActiveAction(menu->addAction(ZDrawHelper::loadIcon("pin"), "Pin Tab"));
    menu->addMenu("Move To");
    menu->addSeparator();
    menu->addAction("Close Other Tabs")->setEnabled(false);
    // Unlike exec(), popup() returns at once, so the test can go on while the menu is open.
    menu->popup(page->mapToGlobal(ZLiteStyle::dpiScaledPoint(1200, 20)));
    return menu;
}

} // namespace

// Shows the base widgets, dialogs and toasts side by side, and keeps a picture of each theme.
class WidgetGalleryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        (new ZLiteStyle)->setStyleToApp();
        // Widgets without a font of their own take this one, and unreadableTexts() measures the
        // height of a line with it.
        QApplication::setFont(ZDrawHelper::getFontFromTheme("ZDrovApplication", ZDrawHelper::Prop_Text));
    }

    void everyTextCanBeRead_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("composited");
        QTest::newRow("light") << ZThemeLoader::DefaultLightTheme << false;
        QTest::newRow("dark") << ZThemeLoader::DefaultDarkTheme << false;
        QTest::newRow("light-composited") << ZThemeLoader::DefaultLightTheme << true;
        QTest::newRow("dark-composited") << ZThemeLoader::DefaultDarkTheme << true;
    }

    void everyTextCanBeRead()
    {
        QFETCH(QString, theme);
        QFETCH(bool, composited);
        // The screen's own compositor is not this test's to stop, so the rows that want none
        // cannot run there.
        if (test::VirtualScreen::composited() && !composited)
            QSKIP("The screen has a compositor of its own");
        // The second composited row finds the process already running and does not start another.
        if (composited && !test::VirtualScreen::composited() && m_compositor.state() == QProcess::NotRunning) {
            m_compositor.start("xcompmgr", QStringList());
            if (!m_compositor.waitForStarted())
                QSKIP("xcompmgr is not installed");
            // A started process has not yet taken over the screen. The row waits until the style
            // sees that windows can be translucent, since the dialogs and their shadows depend on
            // it.
            QTRY_VERIFY_WITH_TIMEOUT(ZLiteStyle::supportsTranslucentWindows(), 20'000);
        }
        // Comes before the page and its widgets are made, so they are built with the theme of this
        // row.
        QVERIFY(ZThemeLoader::instance()->setTheme(theme));

        // Lives on the stack, so the windows below it go when the row ends, also when a failed
        // check returns early.
        QWidget page(nullptr, Qt::FramelessWindowHint);
        page.setGeometry(QRect(QPoint(), ZLiteStyle::dpiScaledSize(1440, 840)));
        addControls(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QList<QWidget *> windows = createDialogs(&page);
        // Three to a row: the dialog at index 4 falls into column 1 of row 1 and goes to (20 +
        // 475, 220 + 280) = (495, 500) before scaling.
        for (int i = 0; i < windows.size(); ++i)
            windows[i]->move(ZLiteStyle::dpiScaledPoint(20 + 475 * (i % 3), 220 + 280 * (i / 3)));
        // Added after the loop above, which would otherwise move the toasts from the places that
        // their window offsets give them.
        windows += createToasts(&page);
        for (QWidget *window : qAsConst(windows)) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        QVERIFY(QTest::qWaitForWindowExposed(showPopup(&page)));
        QVERIFY(QTest::qWaitForWindowExposed(showMenu(&page)));
        const auto shadows = page.findChildren<ZLiteShadowBorder *>();
        // An exact count, so a dialog with a shadow border that is added to or taken from
        // createDialogs() changes this number.
        QCOMPARE(shadows.size(), 3);
        for (ZLiteShadowBorder *shadow : shadows) {
            QCOMPARE(shadow->isVisible(), composited);
            QVERIFY(!composited || QTest::qWaitForWindowExposed(shadow));
        }
        // With a compositor the dialog needs no shape; without one its window is cut by a mask,
        // which must then not be empty.
        QCOMPARE(windows.first()->mask().isEmpty(), composited);
        // Qt closes and deletes a tool tip whenever a window of the program is activated, which the window manager may
        // still be doing for the windows shown above: the tip is shown again until it stays.
        const auto tipShown = [&page] {
            // Qt gives its tool tip label this object name, and the label is a child of the page
            // because showText() is handed the page.
            const auto tips = page.findChildren<QLabel *>("qtooltip_label");
            if (std::any_of(tips.begin(), tips.end(),
                            [](const QLabel *tip) { return tip->isVisible() && tip->windowHandle()->isExposed(); }))
                return true;
            // Returns false even after asking for the tip: whether it came up is judged at the
            // next poll.
            QToolTip::showText(page.mapToGlobal(ZLiteStyle::dpiScaledPoint(28, 130)), "A tool tip", &page);
            return false;
        };
        QTRY_VERIFY(tipShown());

        // Gives the windows time to be painted. The outcome is ignored because the final check
        // below looks again and names the texts that fail.
        std::ignore =
            QTest::qWaitFor([&] { return tipShown() && unreadableTexts(&page, test::grabScreen()).isEmpty(); }, 15'000);
        // The same picture is saved and checked, and saved first, so a failing row leaves behind
        // what it was judged by.
        const QImage screen = test::grabScreen();
        test::savePicture(screen.copy(page.geometry()), QString("widgets-") + QTest::currentDataTag());
        // Compared as one joined string so that the failure message lists the unreadable texts.
        QCOMPARE(unreadableTexts(&page, screen).join(" | "), QString());
    }

    void cleanupTestCase()
    {
        // If no row started the compositor, there is nothing to end and both calls return at once.
        m_compositor.terminate();
        m_compositor.waitForFinished();
    }

private:
    // A member and not a local, so that the rows share the one process.
    QProcess m_compositor;
};

DROV_APP_TEST_MAIN(WidgetGalleryTest, ZCoreApplication)

#include "tst_widgetgallery.moc"
