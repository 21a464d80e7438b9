/*
 * Checks how Tab focus passes through nested chains of widgets, and how touch gestures reach a
 * widget as mouse events. The first test builds chains over a small window and compares the order
 * they give with the expected one. The second sends touches to a MouseLog and empties its list
 * after each gesture, so every comparison sees one gesture alone.
 */
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/input/ztabfocushostchain.h"
#include "dozovov/input/zxgesturesink.h"
#include "support/testmain.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyleHints>

namespace {

// Writes down the mouse events that gestures become.
class MouseLog : public QWidget
{
public:
    QStringList events;

protected:
    void mousePressEvent(QMouseEvent *event) override { add("press", event); }
    void mouseMoveEvent(QMouseEvent *event) override { add("move", event); }
    void mouseReleaseEvent(QMouseEvent *event) override { add("release", event); }

private:
    // Keeps just the events marked as synthesized by the application, so a plain click leaves no
    // entry. Qt gives a move event no button, so it is logged as "move" even during a right press.
    void add(const QString &name, const QMouseEvent *event)
    {
        if (event->source() == Qt::MouseEventSynthesizedByApplication)
            events << (event->button() == Qt::RightButton ? "right-" + name : name);
    }
};

} // namespace

class FocusAndTouchTest : public QObject
{
    Q_OBJECT

private slots:
    void chainsNestAndSkipWhatCannotHaveTheFocus()
    {
        QWidget window;
        auto *bar = new QWidget(&window);
        auto *page = new QWidget(&window);
        page->move(0, 50);
        auto *tabs = new QWidget(bar);
        auto *first = new QPushButton(tabs);
        auto *second = new QPushButton(tabs);
        auto *menu = new QPushButton(bar);
        auto *hidden = new QPushButton(bar);
        auto *gone = new QPushButton(bar);
        auto *inPage = new QPushButton(page);
        hidden->hide();

        auto *layout = new QHBoxLayout(tabs);
        // The layout holds second before first, the reverse of their creation, which shows that
        // the chain follows the layout.
        layout->addWidget(second);
        layout->addWidget(first);
        (new ZTabFocusChain(tabs))->setContainerLayoutCollectMode(true, layout);
        auto *barChain = new ZTabFocusChain(bar);
        barChain->setNavigationRegion("bar");
        barChain->load({menu, nullptr, hidden, gone});
        barChain->insertAfter(tabs, menu);
        (new ZTabFocusChain(page))->add(inPage);
        auto *host = new ZTabFocusHostChain(&window);
        // Deleted while barChain still lists it: the chain has to drop it, as it does the null
        // entry and the hidden button.
        delete gone;
        window.show();

        QCOMPARE(barChain->focusableWidgetsInChain(), QList<QWidget *>({menu, second, first}));
        QCOMPARE(ZTabFocusChain::findPrevFocusableWidget(second), menu);
        QCOMPARE(ZTabFocusChain::findNextFocusableWidget(first), inPage);
        QCOMPARE(ZTabFocusChain::findNextFocusableWidget(first, bar), nullptr);
        host->setNavRegionTabRetrictionMode(true);
        QCOMPARE(ZTabFocusChain::findNextFocusableWidget(first), menu);
        // Carries the order into Qt's own focus chain, where menu, created after second, would not
        // lead to it by itself.
        host->update();
        QCOMPARE(menu->nextInFocusChain(), second);
    }

    void gesturesBecomeMouseEvents()
    {
        ZxGestureSink::registerRecognizers();
        QTouchDevice *device = QTest::createTouchDevice();
        MouseLog widget;
        widget.resize(300, 300);
        ZLiteGestureSupport::grabGesture(&widget, ZxGesture::Tap | ZxGesture::PressAndHold | ZxGesture::Pan);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // The sequence that touchEvent() returns sends its event when it is destroyed, so each
        // statement below delivers one touch event at its end.
        const auto touch = [&] { return QTest::touchEvent(&widget, device); };
        const auto taken = [&] { return std::exchange(widget.events, {}).join(' '); };

        // Ten minutes, so that a slow run cannot turn the tap or the pan into a press-and-hold.
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(600'000);
        touch().press(0, {20, 20}, &widget);
        touch().release(0, {20, 20}, &widget);
        QCOMPARE(taken(), "press release");
        QCOMPARE(ZLiteGestureSupport::currentInputMode(&widget), ZLiteGestureSupport::TouchInput);

        touch().press(0, {20, 20}, &widget);
        touch().move(0, {80, 20}, &widget);
        touch().move(0, {120, 20}, &widget);
        touch().release(0, {120, 20}, &widget);
        QCOMPARE(taken(), "press move release");

        QGuiApplication::styleHints()->setMousePressAndHoldInterval(10);
        touch().press(0, {20, 20}, &widget);
        // The finger stays down while the event loop runs, which lets the 10 ms pass before the
        // release is sent.
        QTRY_VERIFY(!widget.events.isEmpty());
        touch().release(0, {20, 20}, &widget);
        QCOMPARE(taken(), "right-press right-release");

        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(ZLiteGestureSupport::currentInputMode(&widget), ZLiteGestureSupport::MouseInput);
    }
};

DROV_GUI_TEST_MAIN(FocusAndTouchTest)

#include "tst_focusandtouch.moc"
