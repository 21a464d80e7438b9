#include "focuswalk.h"

#include "suiterun.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace test {

namespace {

// How far outside a control a ring round it may stand, at double scale.
constexpr int RingRoom = 8;

/// How often the bus has heard the keyboard's focus go to \a heard, "role 'name'".
int timesHeard(const AccessibilityBus &bus, const QString &heard)
{
    const QList<AccessibleEvent> events = bus.events();
    return int(std::count_if(events.begin(), events.end(), [&](const AccessibleEvent &event) {
        return event.kind == "focused" && event.role + " '" + event.name + "'" == heard;
    }));
}

/// The last change of the keyboard's focus to an object with a name that the bus has heard; empty when none.
QString lastHeardFocus(const AccessibilityBus &bus)
{
    const QList<AccessibleEvent> events = bus.events();
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        if (event->kind == "focused" && !event->name.trimmed().isEmpty())
            return event->role + " '" + event->name + "'";
    return {};
}

} // namespace

Seen focusedWidget(const SuiteRun &run)
{
    Seen focused;
    Seen holding;
    for (const Seen &widget : run.findAll("QWidget")) {
        // A tip's control that its window holds the keys for has them, not the window's own focus.
        if (widget.is("tipKeys"))
            return widget;
        if (!holding && widget.is("holdsKeys"))
            holding = widget;
        if (focused.classes.isEmpty() && widget.is("focused"))
            focused = widget;
    }
    return holding ? holding : focused;
}

int differingPixels(const QImage &one, const QImage &other)
{
    constexpr int Plainly = 64;
    int count = 0;
    for (int y = 0; y < qMin(one.height(), other.height()); ++y) {
        for (int x = 0; x < qMin(one.width(), other.width()); ++x) {
            const QColor a = one.pixelColor(x, y), b = other.pixelColor(x, y);
            if (qMax(qMax(qAbs(a.red() - b.red()), qAbs(a.green() - b.green())), qAbs(a.blue() - b.blue())) > Plainly)
                ++count;
        }
    }
    return count;
}

FocusWalk walkFocus(const SuiteRun &run, const QRect &area, int presses, AccessibilityBus *bus)
{
    FocusWalk walk;
    Seen first;
    // What the bus heard as the window came, which names the control of a window of one.
    const QString heardFirst = bus ? lastHeardFocus(*bus) : QString();
    for (int press = 0; press < presses; ++press) {
        const Seen before = focusedWidget(run);
        const QImage unfocused = grabScreen(area);
        // The stop before was heard once, also by what came late: a second report of it is the reader saying it again.
        if (bus && press > 0 && !walk.heard.isEmpty()) {
            if (const int times = timesHeard(*bus, walk.heard.constLast()); times > 1) {
                walk.failure = QString("%1 is heard %2 times as %3")
                                   .arg(walk.stops.constLast())
                                   .arg(times)
                                   .arg(walk.heard.constLast());
                return walk;
            }
        }
        if (bus)
            bus->clearEvents();
        pressKeys("Tab");
        Seen now;
        // A window of one control keeps the keys on it: its chain is that control alone. Its Tab moves nothing, which
        // is not waited for; the ring that it draws is, below.
        const bool single = press == 0 && before.is("onlyStop");
        if (single)
            now = focusedWidget(run);
        const bool moved = !single
                           && QTest::qWaitFor(
                               [&] {
                                   now = focusedWidget(run);
                                   return now && (now.rect != before.rect || now.text != before.text);
                               },
                               Patience);
        const bool alone = !moved && press == 0 && now && now.rect == before.rect && now.text == before.text;
        if (!moved && !alone) {
            walk.failure = QString("press %1 gives the keys to no widget that shows, after %2")
                               .arg(press + 1)
                               .arg(walk.stops.join(", "));
            return walk;
        }
        // A label's links are named by the words that it shows.
        const QString text = Qt::mightBeRichText(now.text)
                                 ? QTextDocumentFragment::fromHtml(now.text).toPlainText().simplified()
                                 : now.text;
        const QString name = now.classes.contains("QCheckBox") ? "QCheckBox"
                             : text.isEmpty()                  ? now.classes.value(0)
                                                               : text;
        // The close button of a window's title is left to Escape: Tab goes round the window's own controls.
        if (now.is("titleCloseButton")) {
            walk.failure = name + " is a close button of a title, which Escape stands for, and a stop of Tab";
            return walk;
        }
        // A widget that a scroll area holds out of its view takes the keys where the user cannot see them.
        if (!now.is("inView")) {
            walk.failure = name + " has the keys out of view";
            return walk;
        }
        // Keys that leave the window walked, as for a control behind a panel that should hold them, are lost to the
        // user who looks there.
        if (!area.contains(now.rect)) {
            walk.failure = name + " has the keys outside the window that Tab should go round";
            return walk;
        }
        // Where the widget was drawn before it had the focus. A reminder tip draws its ring round the control, clear of
        // its edge.
        const int clear = now.is("tipKeys") ? RingRoom : 0;
        const QRect ringed = now.rect.adjusted(-clear, -clear, clear, clear) & area;
        const QRect place = ringed.translated(-area.topLeft());
        // A tip that holds one control draws its ring round it as the keys go in, before the walk: there is no look
        // without it to compare with.
        const bool ringedBefore = alone && now.is("tipKeys");
        const bool shown = ringedBefore
                           || QTest::qWaitFor(
                               [&] {
                                   return differingPixels(grabScreen(ringed), unfocused.copy(place))
                                          > now.rect.width() + now.rect.height();
                               },
                               Patience);
        if (!shown) {
            walk.failure = name + " shows no focus";
            return walk;
        }
        // A control that a screen reader does not hear, or hears without a name, is lost to the user who listens. The
        // control of a window of one had the keys before the walk and was heard as the window came.
        if (bus) {
            QString heard = heardFirst;
            if (!alone)
                static_cast<void>(QTest::qWaitFor([&] { return !(heard = lastHeardFocus(*bus)).isEmpty(); }, Patience));
            if (heard.isEmpty()) {
                walk.failure = name + " is not heard by a name, after " + walk.heard.join(", ");
                return walk;
            }
            walk.heard << heard;
        }
        if (alone || (first && now.rect == first.rect && now.text == first.text)) {
            if (alone)
                walk.stops << name;
            return walk;
        }
        if (!first)
            first = now;
        walk.stops << name;
    }
    const QRect at = first.rect;
    walk.failure = QString("the keys do not come round in %1 presses to %2 at %3,%4 %5x%6: %7")
                       .arg(presses)
                       .arg(walk.stops.value(0))
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height())
                       .arg(walk.stops.join(", "));
    return walk;
}

bool tabTo(const SuiteRun &run, const QString &text, int presses)
{
    for (int press = 0; press < presses; ++press) {
        const Seen before = focusedWidget(run);
        if (before.text == text)
            return true;
        pressKeys("Tab");
        const auto moved = [&] {
            const Seen now = focusedWidget(run);
            return now && (now.rect != before.rect || now.text != before.text);
        };
        if (!QTest::qWaitFor(moved, Patience))
            return false;
    }
    return focusedWidget(run).text == text;
}

} // namespace test
