#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/anchorplacement.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zlitemenu.h"
#include "dozovov/widgets/zlitepopover.h"
#include "dozovov/widgets/zlitepopupwidget.h"
#include "dozovov/widgets/zlitesplitmenuaction.h"
#include "dozovov/widgets/zlitewidgetcontainerwindow.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

/// Opens \a menu at \a position for \a anchor, run in a loop of its own where \a modal or else popped up, and closes
/// it again once it shows; \a shown is where it showed.
void openAndClose(ZLiteMenu &menu, const QPoint &position, const QRect &anchor, bool modal, QRect *shown)
{
    if (modal) {
        QTimer::singleShot(0, &menu, [&] {
            QTRY_VERIFY(menu.isVisible());
            *shown = menu.geometry();
            menu.close();
        });
        menu.exec(position, anchor);
    } else {
        menu.popup(position, anchor);
        QTRY_VERIFY(menu.isVisible());
        *shown = menu.geometry();
        menu.close();
    }
}

} // namespace

class LiteWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { (new ZLiteStyle)->setStyleToApp(); }

    void contentDialogEndsWithTheResultOfItsButton_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("button");
        QTest::newRow("return") << "return" << 6 << int(ZLiteContentDlg::ConfirmButton);
        QTest::newRow("alternative") << "click" << 2 << int(ZLiteContentDlg::AlternativeButton);
        QTest::newRow("escape") << "escape" << 7 << int(ZLiteContentDlg::CancelButton);
        QTest::newRow("closed") << "close" << 7 << int(ZLiteContentDlg::CancelButton);
    }

    void contentDialogEndsWithTheResultOfItsButton()
    {
        QFETCH(QString, way);
        ZLiteContentDlg dialog;
        dialog.setButtonText(ZLiteContentDlg::AlternativeButton, "Later");
        dialog.setButtonResult(ZLiteContentDlg::ConfirmButton, 6);
        dialog.setCloseButtonResult(7);
        QTimer::singleShot(0, &dialog, [&] {
            if (way == "click")
                QTest::mouseClick(dialog.button(ZLiteContentDlg::AlternativeButton), Qt::LeftButton);
            else if (way == "close")
                dialog.close();
            else
                QTest::keyClick(&dialog, way == "return" ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTEST(dialog.exec(), "result");
        QTEST(int(dialog.gainDoneBtnType()), "button");
    }

    void aDialogOpenedFromTheKeysShowsItsRingAtOnce_data()
    {
        QTest::addColumn<bool>("content");
        QTest::newRow("content dialog") << true;
        QTest::newRow("toolkit dialog") << false;
    }

    // A dialog opened from the keys shows at once where they are, on its default button; one opened by a click shows
    // its ring only once the keys are used in it.
    void aDialogOpenedFromTheKeysShowsItsRingAtOnce()
    {
        QFETCH(bool, content);
        QWidget opener;
        opener.setGeometry(100, 100, 200, 100);
        opener.show();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        struct Opened
        {
            std::unique_ptr<QDialog> dialog;
            QWidget *button = nullptr;
        };
        const auto openedBy = [&](bool keys) {
            if (keys)
                QTest::keyClick(&opener, Qt::Key_W, Qt::ControlModifier);
            else
                QTest::mouseClick(&opener, Qt::LeftButton);
            Opened opened;
            if (content) {
                auto *dialog = new ZLiteContentDlg(&opener);
                opened.dialog.reset(dialog);
                opened.button = dialog->button(ZLiteContentDlg::ConfirmButton);
            } else {
                opened.dialog = std::make_unique<QDialog>(&opener);
                auto *layout = new QHBoxLayout(opened.dialog.get());
                layout->addWidget(new QPushButton("Cancel"));
                auto *save = new QPushButton("Save");
                layout->addWidget(save);
                save->setDefault(true);
                save->setFocus();
                opened.button = save;
            }
            opened.dialog->show();
            if (!QTest::qWaitForWindowExposed(opened.dialog.get()))
                opened.dialog.reset();
            return opened;
        };
        const auto picture = [](QWidget *button) { return button->grab().toImage(); };

        const Opened clicked = openedBy(false);
        QVERIFY(clicked.dialog);
        QTRY_VERIFY(clicked.button->hasFocus());
        const QImage unringed = picture(clicked.button);
        clicked.button->clearFocus();
        QCOMPARE(picture(clicked.button), unringed);
        clicked.dialog->close();

        const Opened keyed = openedBy(true);
        QVERIFY(keyed.dialog);
        QTRY_VERIFY(keyed.button->hasFocus());
        const QImage focused = picture(keyed.button);
        QCOMPARE(focused.size(), unringed.size());
        int ring = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x)
                ring += focused.pixel(x, y) != unringed.pixel(x, y);
        }
        QVERIFY2(ring > focused.width() + focused.height(), qPrintable(QString::number(ring)));
    }

    void aControlThatStopsTakingTheKeysPassesThemOn_data()
    {
        QTest::addColumn<bool>("titleClose");
        QTest::addColumn<bool>("alone");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("a button that no key is to reach") << false << false << false;
        QTest::newRow("a button that turns into the title's close") << true << false << false;
        QTest::newRow("the window's only control") << false << true << false;
        QTest::newRow("a button of a window that another has the keys from") << false << false << true;
        QTest::newRow("the only control of a window that another has the keys from") << true << true << true;
    }

    // A control that holds the keys as it stops taking them gives them on as Tab would, where the toolkit leaves them
    // on a control that Tab no longer comes back to and whose keys would still act.
    void aControlThatStopsTakingTheKeysPassesThemOn()
    {
        QFETCH(bool, titleClose);
        QFETCH(bool, alone);
        QFETCH(bool, elsewhere);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *holder = new QPushButton("Minimize");
        auto *hidden = new QPushButton("Hidden");
        auto *next = new QPushButton("Done");
        layout->addWidget(holder);
        layout->addWidget(hidden);
        layout->addWidget(next);
        next->setVisible(!alone);
        hidden->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        holder->setFocus();
        QVERIFY(holder->hasFocus());
        // The window gives its keys back to the control that had them as it is active again.
        QWidget other;
        if (elsewhere) {
            other.setFocusPolicy(Qt::StrongFocus);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QCOMPARE(window.focusWidget(), holder);
        }

        if (titleClose)
            ZLiteCloseButton::serveAsTitleClose(holder);
        else
            dozovov::setFocusPolicyPassingKeys(holder, Qt::NoFocus);
        QCOMPARE(holder->focusPolicy(), Qt::NoFocus);
        QVERIFY(!holder->hasFocus());
        QCOMPARE(window.focusWidget(), alone ? nullptr : next);
        if (elsewhere) {
            QVERIFY(other.isActiveWindow());
            return;
        }
        QCOMPARE(QApplication::focusWidget(), alone ? nullptr : next);

        // One that still takes them from Tab keeps them.
        next->show();
        next->setFocus();
        dozovov::setFocusPolicyPassingKeys(next, Qt::TabFocus);
        QVERIFY(next->hasFocus());
    }

    void contentDialogHasItsSizeBeforeItShows()
    {
        ZLiteContentDlg dialog;
        dialog.setContent("Short");
        const QSize small = dialog.size();
        dialog.setContent(QString(400, 'x'));
        const QSize large = dialog.size();
        QCOMPARE(large.width(), small.width());
        QVERIFY(large.height() > small.height() + 100);
        dialog.show();
        QCOMPARE(dialog.size(), large);
    }

    void labelKeepsItsLineHeightAndItsOwnColour()
    {
        ZLiteLabel label("one\ntwo\nthree");
        label.setFixedLineHeight(30);
        label.setLineSpacing(5);
        QCOMPARE(label.sizeHint().height(), 100);

        const QImage themed = label.grab().toImage();
        QPalette palette;
        palette.setColor(QPalette::WindowText, Qt::red);
        label.setPalette(palette);
        QVERIFY(label.grab().toImage() != themed);
    }

    void capsuleButtonRoundsItsEnds()
    {
        // The theme's radius is far less than half of this button: only a capsule leaves the corner unpainted.
        const auto pixels = [](bool capsule) {
            ZLiteButton button;
            button.setFixedSize(26, 26);
            button.setCapsuleMode(capsule);
            button.setDown(true);
            const QImage image = button.grab().toImage();
            return std::make_pair(image.pixelColor(2, 2), image.pixelColor(13, 13));
        };
        const auto [squareCorner, squareCentre] = pixels(false);
        const auto [roundCorner, roundCentre] = pixels(true);
        QCOMPARE(roundCentre, squareCentre);
        QCOMPARE(squareCorner, squareCentre);
        QVERIFY(roundCorner != roundCentre);
    }

    // A button shows the pointer over it only while the pointer is there, though the toolkit missed its leaving, as it
    // does when a pop-up that held the pointer closes at a click beside the button under some window managers.
    void aButtonThatThePointerHasLeftLooksIdle()
    {
        QWidget window;
        auto *button = new ZLiteButton(&window);
        button->applyThemeClass(ZLiteButton::AssistThemeClass);
        button->setText("Button");
        button->move(10, 10);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCursor::setPos(window.mapToGlobal(QPoint(250, 150)));
        QTRY_VERIFY(!button->underMouse());
        const QImage idle = button->grab().toImage();
        // The toolkit's own record that the pointer is over the button, which a missed leaving leaves set.
        button->setAttribute(Qt::WA_UnderMouse);
        QCOMPARE(button->grab().toImage(), idle);
        button->setAttribute(Qt::WA_UnderMouse, false);

        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QTRY_VERIFY(button->underMouse());
        QVERIFY(button->grab().toImage() != idle);
    }

    // A flat push button, as a panel's link to a page, shows the pointer over it as any other button does; without the
    // pointer, or switched off, it is only its text.
    void aFlatButtonShowsThePointerOverIt()
    {
        QWidget window;
        auto *button = new QPushButton("Version", &window);
        button->setFlat(true);
        button->move(10, 10);
        button->resize(120, 30);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCursor::setPos(window.mapToGlobal(QPoint(250, 150)));
        QTRY_VERIFY(!button->underMouse());
        const QImage idle = button->grab().toImage();
        const QPoint corner(4, 4);
        QCOMPARE(idle.pixelColor(corner), window.palette().color(QPalette::Window));

        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QTRY_VERIFY(button->underMouse());
        // The theme's colour of a tool button under the pointer, which is seen through.
        QVERIFY(button->grab().toImage().pixelColor(corner) != idle.pixelColor(corner));

        button->setEnabled(false);
        QCOMPARE(button->grab().toImage().pixelColor(corner), idle.pixelColor(corner));
    }

    // The keyboard's ring round a flat button is drawn once over whichever panel it has: under the pointer, held down
    // or checked, at any scale. Drawn twice, its soft edge comes out darker than the ring alone laid over the same
    // panel.
    void aFlatButtonUnderThePointerHasOneKeyboardRing_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("scale");
        const std::pair<const char *, QStyle::State> panels[] = {
            {"under the pointer", QStyle::State_MouseOver},
            {"held down", QStyle::State_Sunken | QStyle::State_MouseOver},
            {"checked", QStyle::State_On},
        };
        for (const auto &[name, state] : panels) {
            QTest::newRow(name) << int(state) << QString();
            QTest::newRow(qPrintable(QString(name) + " at 2 x")) << int(state) << QString("2");
        }
    }
    void aFlatButtonUnderThePointerHasOneKeyboardRing()
    {
        QFETCH(int, panel);
        QFETCH(QString, scale);
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        QPushButton button("Version");
        button.setFlat(true);
        button.resize(120, 30);
        const auto bevel = [&button](QStyle::State state) {
            QStyleOptionButton option;
            option.initFrom(&button);
            option.features = QStyleOptionButton::Flat;
            option.state = QStyle::State_Enabled | state;
            QImage image(button.size() * button.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(button.devicePixelRatioF());
            image.fill(Qt::transparent);
            QPainter painter(&image);
            button.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &button);
            return image;
        };
        const QStyle::State keys = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        const QImage ring = bevel(keys);
        QImage expected = bevel(QStyle::State(panel));
        QVERIFY(ring != QImage(ring.size(), ring.format()) && expected != ring);
        QPainter(&expected).drawImage(0, 0, ring);
        const QImage drawn = bevel(keys | QStyle::State(panel));
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor a = drawn.pixelColor(x, y), b = expected.pixelColor(x, y);
                worst = std::max({worst, qAbs(a.red() - b.red()), qAbs(a.green() - b.green()),
                                  qAbs(a.blue() - b.blue()), qAbs(a.alpha() - b.alpha())});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }

    // An icon drawn as a strip of animation frames turns as its first frame, not as the strip squeezed into a square.
    void aTurningStripOfFramesShowsItsFirstFrame()
    {
        ZLiteButton button;
        button.setFixedSize(32, 32);
        button.setIcon(ZDrawHelper::loadIcon("loading_zd", &button));
        button.setIconSize(QSize(24, 24));
        button.setIconAutoRotatable(true);
        const QImage image = button.grab().toImage();
        const QRgb background = image.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != background ? 1 : 0;
        }
        QVERIFY2(drawn > 40, qPrintable(QString::number(drawn)));
    }

    void popupStaysOnTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor(nullptr, Qt::FramelessWindowHint);
        anchor.setGeometry(screen.right() - 40, screen.bottom() - 40, 30, 30);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));

        ZLitePopupWidget popup(&anchor);
        auto *content = new QWidget;
        content->setFixedSize(200, 100);
        popup.setContentWidget(content);
        popup.popup(&anchor);
        // The plate, which a compositor's shadow around it may leave.
        const QRect plate = popup.geometry().marginsRemoved(popup.findChild<ZLiteBoxShadow *>()->shadowMargins());
        QVERIFY(screen.contains(plate));
        QVERIFY(plate.bottom() < anchor.y());
    }

    // A window or a dialog of one size tells the window manager so: its frame offers no resizing and no maximising,
    // and a dialog's, which goes with its owner, no minimising; a dialog of no owner, which the taskbar shows, keeps
    // its minimising, and a window that can be resized keeps what it had.
    void aWindowOfOneSizeHasAFrameOfOneSize_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("functions");
        QTest::newRow("a dialog fixed by its layout") << true << true << true << QString("0x24");
        QTest::newRow("a dialog of no owner fixed by its layout") << true << false << true << QString("0x2c");
        QTest::newRow("a window fixed by its layout") << false << true << true << QString("0x2c");
        QTest::newRow("a dialog that can be resized") << true << true << false << QString("0x3e");
    }
    void aWindowOfOneSizeHasAFrameOfOneSize()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, owned);
        QFETCH(bool, fixed);
        QFETCH(QString, functions);
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel("a form of one size"));
        if (fixed)
            layout->setSizeConstraint(QLayout::SetFixedSize);
        if (dialog)
            form.setWindowFlag(Qt::Dialog);
        form.winId();
        if (owned)
            form.windowHandle()->setTransientParent(owner.windowHandle());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Flags, functions, decorations, input mode, status.
        const QStringList hints = test::windowProperty(form.winId(), "_MOTIF_WM_HINTS").split(", ");
        QCOMPARE(hints.value(1), functions);
    }

    // A window of one size only for a while gives its frame back what it took once its size is free again: fixed
    // while it shows, or fixed before it shows and freed after, by its layout or by its own size limits.
    void aWindowFreedOfItsSizeGetsItsFrameBack_data()
    {
        QTest::addColumn<bool>("fixedBeforeShowing");
        QTest::addColumn<bool>("byLayout");
        QTest::newRow("fixed before it shows, freed by its layout") << true << true;
        QTest::newRow("fixed before it shows, freed by its limits") << true << false;
        QTest::newRow("fixed as it shows, freed by its layout") << false << true;
        QTest::newRow("fixed as it shows, freed by its limits") << false << false;
    }
    void aWindowFreedOfItsSizeGetsItsFrameBack()
    {
        QFETCH(bool, fixedBeforeShowing);
        QFETCH(bool, byLayout);
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWidget form;
        form.setWindowFlag(Qt::Dialog);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel("a form of one size for a while"));
        form.winId();
        form.windowHandle()->setTransientParent(owner.windowHandle());
        const auto functions = [&] {
            return test::windowProperty(form.winId(), "_MOTIF_WM_HINTS").split(", ").value(1);
        };
        const QString resizable = functions();
        const auto fix = [&] {
            if (byLayout)
                layout->setSizeConstraint(QLayout::SetFixedSize);
            else
                form.setFixedSize(240, 120);
        };
        const auto free = [&] {
            if (byLayout) {
                layout->setSizeConstraint(QLayout::SetDefaultConstraint);
                form.setMinimumSize(0, 0);
                form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                form.setMinimumSize(100, 60);
                form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                // The toolkit tells a window of its freed limits nothing until it next resizes.
                form.resize(260, 140);
            }
        };
        if (fixedBeforeShowing)
            fix();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!fixedBeforeShowing)
            fix();
        QTRY_COMPARE(functions(), QString("0x24"));
        free();
        QTRY_COMPARE(functions(), resizable);
        // Shown anew, it stays free; fixed again, it is told again.
        form.hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(functions(), resizable);
        fix();
        QTRY_COMPARE(functions(), QString("0x24"));
    }

    // A menu or a pop-up larger than its screen, as one of a long item or of very many, or of much text, is cut to the
    // screen and shows whole on it, rather than reaching past its edges.
    void aMenuOrPopUpLargerThanItsScreenIsCutToIt_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("scale");
        for (const QString &scale : {QString(), QString("2")}) {
            const QString at = scale.isEmpty() ? QString() : QString(" at 2 x");
            QTest::newRow(qPrintable("a wide menu" + at)) << true << QSize(4000, 1) << scale;
            QTest::newRow(qPrintable("a tall menu" + at)) << true << QSize(100, 300) << scale;
            QTest::newRow(qPrintable("a wide pop-up" + at)) << false << QSize(4000, 100) << scale;
            QTest::newRow(qPrintable("a tall pop-up" + at)) << false << QSize(200, 4000) << scale;
        }
    }
    void aMenuOrPopUpLargerThanItsScreenIsCutToIt()
    {
        QFETCH(bool, menu);
        QFETCH(QSize, size);
        QFETCH(QString, scale);
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor(nullptr, Qt::FramelessWindowHint);
        anchor.setGeometry(screen.center().x(), screen.top() + 100, 30, 30);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        const QRect anchorRect(anchor.mapToGlobal(QPoint()), anchor.size());
        const auto text = [](const QRect &rect) {
            return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        };

        QRect shown;
        if (menu) {
            // Items as wide as the size's width in letters, and as many as its height.
            ZLiteMenu items(&anchor);
            for (int i = 0; i < size.height(); ++i)
                items.addAction(QString(size.width() / 8, 'w') + QString::number(i));
            openAndClose(items, anchorRect.bottomLeft() + QPoint(0, 1), anchorRect, false, &shown);
        } else {
            // Content that asks for the size, and can do with less.
            struct Roomy : QWidget
            {
                QSize hint;
                QSize sizeHint() const override { return hint; }
            };
            auto *content = new Roomy;
            content->hint = size;
            content->setMinimumSize(50, 50);
            ZLitePopupWidget popup(&anchor);
            popup.setContentWidget(content);
            popup.popup(&anchor);
            QTRY_VERIFY(popup.isVisible());
            shown = popup.geometry().marginsRemoved(popup.findChild<ZLiteBoxShadow *>()->shadowMargins());
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(screen.contains(shown), qPrintable(text(shown) + " off the screen at " + text(screen)));
    }

    // A pop-up cut to its screen, or too large for the screen that its anchor is taken to while it shows, is cut to
    // that screen there, and made as large as it asks for again on a screen with room for it.
    void aPopUpTakenToAScreenOfLessRoomIsCutToIt()
    {
        if (test::VirtualScreen::screens() != 2 || !qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
            VERIFY_PASSES_AT_SCALE("aPopUpTakenToAScreenOfLessRoomIsCutToIt", {"QT_SCREEN_SCALE_FACTORS", "1;2"},
                                   {"DROV_TEST_SCREENS", "2"});
            return;
        }
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        const QRect roomy = screens[0]->availableGeometry();
        const QRect small = screens[1]->availableGeometry();
        QVERIFY(small.width() < roomy.width() && small.height() < roomy.height());
        QWidget anchor(nullptr, Qt::FramelessWindowHint);
        anchor.setGeometry(QRect(roomy.topLeft() + QPoint(40, 40), QSize(30, 30)));
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        // Content that asks for more than the small screen holds, and can do with less.
        struct Roomy : QWidget
        {
            QSize hint;
            QSize sizeHint() const override { return hint; }
        };
        auto *content = new Roomy;
        content->hint = (small.size() + roomy.size()) / 2;
        content->setMinimumSize(50, 50);
        ZLitePopupWidget popup(&anchor);
        popup.setContentWidget(content);
        popup.popup(&anchor);
        QTRY_VERIFY(popup.isVisible());
        const QMargins shadow = popup.findChild<ZLiteBoxShadow *>()->shadowMargins();
        const auto plate = [&] { return popup.geometry().marginsRemoved(shadow); };
        QVERIFY(roomy.contains(plate()));
        const QSize asked = plate().size();

        anchor.move(small.topLeft() + QPoint(40, 40));
        QTRY_VERIFY2(small.contains(plate()), qPrintable(QString("%1x%2").arg(plate().width()).arg(plate().height())));
        anchor.move(roomy.topLeft() + QPoint(40, 40));
        QTRY_COMPARE(plate().size(), asked);
    }

    // A plate that hangs below its anchor goes above an anchor near the screen's bottom rather than up over it, and one
    // that slides in slides towards the anchor, from above it: at no moment does it cover the anchor.
    void aPlateBelowItsAnchorOpensAboveItNearTheBottom_data()
    {
        QTest::addColumn<bool>("sliding");
        QTest::addColumn<QString>("scale");
        QTest::newRow("a plate hung by an offset") << false << QString();
        QTest::newRow("a sliding pop-up") << true << QString();
        QTest::newRow("a plate hung by an offset at 2 x") << false << QString("2");
        QTest::newRow("a sliding pop-up at 2 x") << true << QString("2");
    }
    void aPlateBelowItsAnchorOpensAboveItNearTheBottom()
    {
        QFETCH(bool, sliding);
        QFETCH(QString, scale);
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor(nullptr, Qt::FramelessWindowHint);
        anchor.setGeometry(screen.center().x(), screen.bottom() - 40, 30, 30);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        const QRect anchorRect(anchor.mapToGlobal(QPoint()), anchor.size());

        std::unique_ptr<ZLiteWidgetContainerWindow> window;
        auto *content = new QWidget;
        content->setFixedSize(200, 100);
        if (sliding) {
            auto *popup = new ZLitePopupWidget(&anchor);
            window.reset(popup);
            popup->setContentWidget(content);
            popup->setPopupAnimation(true, 30);
            popup->popup(&anchor);
        } else {
            window = std::make_unique<ZLiteWidgetContainerWindow>(&anchor, Qt::Tool);
            window->setContentWidget(content);
            // Hung 10 below the anchor's bottom.
            window->setAnchorOffset({0, anchor.height() + 10});
            window->show(&anchor, Qt::AlignTop | Qt::AlignHCenter);
        }
        const QMargins shadow = window->findChild<ZLiteBoxShadow *>()->shadowMargins();
        QElapsedTimer slide;
        slide.start();
        do {
            const QRect plate = window->geometry().marginsRemoved(shadow);
            QVERIFY2(plate.bottom() < anchorRect.top(),
                     qPrintable(QString("%1 over %2").arg(plate.bottom()).arg(anchorRect.top())));
            QVERIFY(screen.contains(plate));
            QTest::qWait(20);
        } while (slide.elapsed() < 400);
        if (!sliding)
            QCOMPARE(window->geometry().marginsRemoved(shadow).bottom(), anchorRect.top() - 11);
    }

    // A menu opened at a point below its button, at the button's foot or over it as a header's menu is, opens above
    // the button where there is no room below, mirrored, rather than being pushed up over it; where there is room
    // below it stays there.
    void aMenuBelowItsButtonOpensAboveItNearTheBottom_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("drop");
        QTest::addColumn<int>("fromBottom");
        QTest::addColumn<QString>("scale");
        for (const QString &scale : {QString(), QString("2")}) {
            const QString at = scale.isEmpty() ? QString() : QString(" at 2 x");
            QTest::newRow(qPrintable("popped up at its foot" + at)) << false << 0 << 40 << scale;
            QTest::newRow(qPrintable("popped up 6 below it" + at)) << false << 6 << 40 << scale;
            QTest::newRow(qPrintable("run at its foot" + at)) << true << 0 << 40 << scale;
            QTest::newRow(qPrintable("run over its foot" + at)) << true << -14 << 40 << scale;
            QTest::newRow(qPrintable("run with room below" + at)) << true << -14 << 400 << scale;
        }
    }
    void aMenuBelowItsButtonOpensAboveItNearTheBottom()
    {
        QFETCH(bool, modal);
        QFETCH(int, drop);
        QFETCH(int, fromBottom);
        QFETCH(QString, scale);
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget button(nullptr, Qt::FramelessWindowHint);
        button.setGeometry(screen.center().x(), screen.bottom() - fromBottom, 30, 30);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QRect anchor(button.mapToGlobal(QPoint()), button.size());

        ZLiteMenu menu(&button);
        for (int i = 0; i < 6; ++i)
            menu.addAction(QString("item %1").arg(i));
        const QPoint position = anchor.bottomLeft() + QPoint(0, 1 + drop);
        QRect shown;
        openAndClose(menu, position, anchor, modal, &shown);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(shown.isValid());
        QVERIFY2(screen.contains(shown), qPrintable(QString("%1 reaches %2").arg(shown.bottom()).arg(screen.bottom())));
        if (fromBottom > shown.height() + anchor.height() + drop) {
            QCOMPARE(shown.topLeft(), position);
        } else {
            QVERIFY2(shown.bottom() < anchor.top(),
                     qPrintable(QString("%1 over %2").arg(shown.bottom()).arg(anchor.top())));
            // As far above the button as it would have stood below it.
            if (drop > 0)
                QCOMPARE(anchor.top() - 1 - shown.bottom(), drop);
        }
    }

    // On a desktop of two screens side by side, a menu aligned with the right of its button at the second screen's left
    // edge, as a header's menu is, opens on the button's screen below it, though the point where it would open lies on
    // the first, or between the two at double scale.
    void aMenuOpensOnTheScreenOfItsButton_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("scale");
        for (const QString &scale : {QString("1"), QString("2")}) {
            QTest::newRow(qPrintable(QString("popped up at %1 x").arg(scale))) << false << scale;
            QTest::newRow(qPrintable(QString("run at %1 x").arg(scale))) << true << scale;
        }
    }
    void aMenuOpensOnTheScreenOfItsButton()
    {
        QFETCH(bool, modal);
        QFETCH(QString, scale);
        if (test::VirtualScreen::screens() != 2) {
            VERIFY_PASSES_AT_SCALE(test::thisRow(), {"QT_SCALE_FACTOR", scale}, {"DROV_TEST_SCREENS", "2"});
            return;
        }
        QCOMPARE(QGuiApplication::screens().size(), 2);
        const QRect second = QGuiApplication::screens().at(1)->availableGeometry();
        QWidget button(nullptr, Qt::FramelessWindowHint);
        button.setGeometry(second.left() + 4, second.top() + 100, 30, 30);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QRect anchor(button.mapToGlobal(QPoint()), button.size());
        QVERIFY(second.contains(anchor));

        ZLiteMenu menu(&button);
        for (int i = 0; i < 6; ++i)
            menu.addAction(QString("a menu's item %1").arg(i));
        const QPoint position = anchor.bottomRight() + QPoint(1 - menu.sizeHint().width(), 1);
        QRect shown;
        openAndClose(menu, position, anchor, modal, &shown);
        if (QTest::currentTestFailed())
            return;
        const auto text = [](const QRect &rect) {
            return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        };
        QVERIFY2(second.contains(shown), qPrintable(text(shown) + " off the screen at " + text(second)));
        QCOMPARE(shown.top(), position.y());
        QCOMPARE(shown.left(), second.left());
    }

    // What hangs from an anchor across the edge between two screens opens on the one that shows most of it, also at
    // double scale, where the toolkit's points of the second screen do not run on from those of the first and the
    // anchor's middle may lie on neither.
    void anAnchorsScreenIsTheOneThatShowsMostOfIt_data()
    {
        QTest::addColumn<int>("onFirst");
        QTest::addColumn<int>("onSecond");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("scale");
        for (const QString &scale : {QString("1"), QString("2")}) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString("%1 at %2 x").arg(name, scale)));
            };
            row("most on the second") << 40 << 120 << 1 << scale;
            row("most on the first") << 120 << 40 << 0 << scale;
            row("wholly on the second") << 0 << 120 << 1 << scale;
        }
    }
    void anAnchorsScreenIsTheOneThatShowsMostOfIt()
    {
        QFETCH(int, onFirst);
        QFETCH(int, onSecond);
        QFETCH(int, expected);
        QFETCH(QString, scale);
        if (test::VirtualScreen::screens() != 2) {
            VERIFY_PASSES_AT_SCALE(test::thisRow(), {"QT_SCALE_FACTOR", scale}, {"DROV_TEST_SCREENS", "2"});
            return;
        }
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        const QRect first = screens[0]->geometry();
        const QRect second = screens[1]->geometry();
        // Whatever lies between the screens' points belongs to neither.
        const int between = second.left() - first.right() - 1;
        const QRect anchor(onFirst ? first.right() + 1 - onFirst : second.left(), first.top() + 10,
                           onFirst ? onFirst + between + onSecond : onSecond, 30);
        QCOMPARE(zlite::anchorScreen(anchor), screens[expected]);
        QVERIFY(!zlite::anchorScreen(QRect(second.right() + 10, 10, 30, 30)));
    }

    void aShadowLetsClicksThroughToTheWindowBeneath_data()
    {
        QTest::addColumn<bool>("stylized");
        QTest::newRow("a window on a plate") << false;
        QTest::newRow("a stylized pop-up") << true;
    }

    // A press in the margin where a compositor blends a window's shadow reaches the window beneath it, as it does
    // where the window is cut to its plate; the plate takes its own.
    void aShadowLetsClicksThroughToTheWindowBeneath()
    {
        QFETCH(bool, stylized);
        if (!ZLiteStyle::supportsTranslucentWindows())
            QSKIP("Without a compositor no window has a shadow");
        QPushButton beneath("Beneath");
        beneath.setWindowFlag(Qt::FramelessWindowHint);
        beneath.setGeometry(100, 100, 600, 400);
        beneath.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));
        QSignalSpy beneathClicks(&beneath, &QPushButton::clicked);

        constexpr int Margin = 16;
        std::unique_ptr<QWidget> window;
        auto *content = new QPushButton("On the plate");
        content->setFixedSize(200, 100);
        QSignalSpy plateClicks(content, &QPushButton::clicked);
        if (stylized) {
            window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            window->setAttribute(Qt::WA_TranslucentBackground);
            ZLiteStyle::stylizePopup(window.get(), window->style(), true, Margin);
            auto *layout = new QHBoxLayout(window.get());
            layout->setContentsMargins(QMargins() + Margin);
            layout->addWidget(content);
            window->move(300, 250);
            window->show();
        } else {
            auto *plate = new ZLiteWidgetContainerWindow(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
            window.reset(plate);
            plate->setContentWidget(content);
            plate->show(&beneath, Qt::AlignCenter);
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect plate =
            content->window() == window.get() ? QRect(content->mapToGlobal(QPoint()), content->size()) : QRect();
        QVERIFY(!plate.isEmpty());
        const QRect whole = window->frameGeometry();
        QVERIFY2(whole.top() < plate.top() - 4, "the window has no shadow above its plate");

        // Once the window manager has the window, and again once it has had it a while.
        test::click(QPoint(plate.center().x(), (whole.top() + plate.top()) / 2));
        QTRY_COMPARE(beneathClicks.count(), 1);
        test::click(content);
        QTRY_COMPARE(plateClicks.count(), 1);
        QCOMPARE(beneathClicks.count(), 1);
        // Out of the way of the menus that the next tests open.
        test::movePointer({0, 0});
    }

    // A popover says its text over its buttons; new buttons replace the old ones, which go.
    void popoverShowsItsTextAndButtons()
    {
        ZLitePopover popover(nullptr, Qt::ToolTip);
        popover.setDefaultText("Renew your membership");
        QPointer<QPushButton> first = new QPushButton("Later");
        popover.setButtons({first});
        QCOMPARE(popover.buttons(), QList<QAbstractButton *>{first});
        auto *second = new QPushButton("Renew");
        popover.setButtons({second});
        QTRY_VERIFY(!first);
        QCOMPARE(popover.buttons(), QList<QAbstractButton *>{second});
        QVERIFY(popover.contentWidget()->isAncestorOf(second));

        QWidget anchor(nullptr, Qt::FramelessWindowHint);
        anchor.setGeometry(100, 100, 60, 24);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        popover.popup(&anchor);
        QVERIFY(second->isVisible());
        const auto *text = popover.findChild<ZLiteLabel *>();
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->text(), QString("Renew your membership"));
        QVERIFY(text->geometry().bottom() < second->geometry().top());
    }

    void splitItemIsWorkedFromTheKeyboard()
    {
        ZLiteMenu menu;
        QAction save("Save");
        QAction saveAs("Save As");
        auto *split = new ZLiteSplitMenuAction(&menu);
        split->addSplitActions(&save, {&saveAs});
        menu.addAction(split);
        QSignalSpy saved(&save, &QAction::triggered);
        QSignalSpy savedAs(&saveAs, &QAction::triggered);

        menu.popup({300, 300});
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return})
            QTest::keyClick(menu.windowHandle(), key);
        QCOMPARE(savedAs.size(), 1);
        QCOMPARE(saved.size(), 0);
        QVERIFY(!menu.isVisible());

        saveAs.setEnabled(false);
        const QWidget *button = menu.findChildren<ZLiteButton *>().last();
        menu.popup({300, 300});
        QVERIFY(!split->isMenuActionWidgetEnabled(button->mapToGlobal(button->rect().center())));
    }

    // A split item's menu opens beside its row, on the left where the screen's right edge leaves no room.
    void splitItemsMenuOpensBesideItsRow_data()
    {
        QTest::addColumn<bool>("nearRight");
        QTest::newRow("in the middle") << false;
        QTest::newRow("near the right edge") << true;
    }
    void splitItemsMenuOpensBesideItsRow()
    {
        QFETCH(bool, nearRight);
        ZLiteMenu menu;
        QAction save("Save");
        QAction saveAs("Save As");
        QMenu places;
        places.addAction("A place with a long name");
        places.addAction("Another place");
        saveAs.setMenu(&places);
        auto *split = new ZLiteSplitMenuAction(&menu);
        split->addSplitActions(&save, {&saveAs});
        menu.addAction(split);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const int width = menu.sizeHint().width();
        menu.popup({nearRight ? screen.right() - width - 20 : screen.center().x() - width, screen.top() + 100});
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return})
            QTest::keyClick(menu.windowHandle(), key);
        QTRY_VERIFY(places.isVisible());
        QMenu *subMenu = &places;
        const QWidget *rowWidget = menu.findChildren<ZLiteButton *>().last()->parentWidget();
        const QRect row(rowWidget->mapToGlobal(QPoint()), rowWidget->size());
        const QRect shown = subMenu->geometry();
        QVERIFY2(
            shown.left() >= row.right() || shown.right() < row.left(),
            qPrintable(
                QString("%1..%2 over %3..%4").arg(shown.left()).arg(shown.right()).arg(row.left()).arg(row.right())));
        QVERIFY(screen.contains(shown));
        QCOMPARE(shown.left() > row.left(), !nearRight);
        subMenu->close();
        menu.close();
    }
};

DROV_APP_TEST_MAIN(LiteWidgetsTest, ZCoreApplication)

#include "tst_litewidgets.moc"
