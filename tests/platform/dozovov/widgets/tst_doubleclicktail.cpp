#include "dozovov/widgets/doubleclicktail.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/testmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A panel outside the window manager's care that takes the rest of a double click as it closes, as the account
// panels do; its button closes it, unless told to keep it, and so does Escape.
class Panel : public QWidget
{
public:
    Panel()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
        , button(new QPushButton("Close", this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] {
            if (closesAtClick)
                hide();
        });
    }

    QPushButton *const button;
    bool closesAtClick = true;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            hide();
    }
    void hideEvent(QHideEvent *) override { zlite::takeDoubleClickTail(this); }
};

} // namespace

class DoubleClickTailTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyAClickThatClosesThePanelTakesTheNext_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<int>("reachedAtOnce");
        QTest::newRow("a double click on its button") << "double click" << 0;
        QTest::newRow("a timer") << "timer" << 1;
        QTest::newRow("Escape after a click that kept it") << "Escape" << 1;
    }

    // The second click of a double click whose first closed the panel is the panel's, and reaches nothing under it.
    // A panel that closed otherwise, with the pointer resting on it, leaves a click there to what lies beneath, even
    // within a double click's time; so does one closed by a key after a click of its own. A later click always reaches
    // what lies beneath.
    void onlyAClickThatClosesThePanelTakesTheNext()
    {
        QFETCH(QString, closedBy);
        QFETCH(int, reachedAtOnce);
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        auto *beneath = new QPushButton("beneath", &window);
        beneath->setGeometry(100, 100, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));
        int reached = 0;
        connect(beneath, &QPushButton::clicked, beneath, [&] { ++reached; });

        Panel panel;
        panel.closesAtClick = closedBy == "double click";
        const QPoint at = beneath->mapToGlobal(beneath->rect().center());
        panel.resize(120, 60);
        panel.move(at - panel.rect().center());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, test::Patience));
        test::movePointer(at);
        QTRY_VERIFY(panel.button->underMouse());

        if (closedBy == "double click") {
            test::xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
        } else {
            if (closedBy == "timer") {
                QTimer::singleShot(0, &panel, &QWidget::hide);
            } else {
                test::xdotool({"click", "1"});
                QTRY_VERIFY(!QGuiApplication::mouseButtons() && !panel.button->isDown());
                QTest::keyClick(&panel, Qt::Key_Escape);
            }
            QTRY_VERIFY(!panel.isVisible());
            test::xdotool({"click", "1"});
        }
        QTRY_VERIFY(!panel.isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        QCOMPARE(reached, reachedAtOnce);
        test::xdotool({"click", "1"});
        QTRY_COMPARE(reached, reachedAtOnce + 1);
    }
};

DROV_GUI_TEST_MAIN(DoubleClickTailTest)
#include "tst_doubleclicktail.moc"
