#pragma once

#include "os/x11/windows.h"
#include "suiterun.h"
#include "support/desktop.h"
#include "support/files.h"

namespace test {

/// A run of the suite whose tabs are dragged with the real pointer. Its first window lies at the screen's top left,
/// which leaves room for others.
class DraggingRun : public SuiteRun
{
public:
    /// The tabs of each main window from left to right, as "a.docx b.docx".
    using Windows = QStringList;

    static constexpr QPoint FreeSpot{1100, 640};

    using SuiteRun::SuiteRun;

    ~DraggingRun() { release(); }

    /// Opens files whose text is their name, and has each of them loaded.
    [[nodiscard]] bool startWith(const QStringList &names)
    {
        for (const QString &name : names)
            writeFile(path(name), name.toUtf8());
        return start(names) && awaitEditing(names.last()) && makeRoom()
               && std::all_of(names.begin(), names.end(), [this](const QString &name) { return shows(name, name); });
    }

    /// Puts the only window at the screen's top left.
    [[nodiscard]] bool makeRoom()
    {
        const QString window = QString::number(find("ZDrovMainWindow").window());
        xdotool({"windowsize", window, "1000", "500", "windowmove", window, "20", "20"});
        return QTest::qWaitFor([this] { return find("ZDrovMainWindow").rect == QRect(20, 20, 1000, 500); }, Patience);
    }

    Windows windows() const
    {
        const QList<Seen> allTabs = findAll("ZDrovTab");
        Windows windows;
        for (const Seen &window : findAll("ZDrovMainWindow")) {
            QStringList titles;
            for (const Seen &tab : allTabs) {
                if (tab.window() == window.window())
                    titles << tab.text;
            }
            windows << titles.mid(1).join(' ');
        }
        return windows;
    }

    /// Clicks a tab and waits for its editor.
    [[nodiscard]] bool shows(const QString &tab, const QString &text) const
    {
        return click("ZDrovTab", tab) && awaitEditing(text);
    }

    /// Waits until the keyboard is in the top-level window \a window of the shell.
    [[nodiscard]] static bool keyboardIsIn(quint32 window)
    {
        return QTest::qWaitFor([window] { return os::isSameOrInside(os::focusWindow(), window); }, Patience);
    }

    /// A point of a tab: its left end is at 0 and its right end at 1.
    QPoint pointOf(const QString &tab, double along = 0.4) const
    {
        // A tab that its bar has scrolled away is brought into view first, as a user does.
        Seen seen = await("ZDrovTab", tab);
        if (const Seen inView = seen ? tabInView(tab) : Seen())
            seen = inView;
        const QRect rect = seen.rect;
        return {rect.left() + int(rect.width() * along), rect.center().y()};
    }

    void press(QPoint position)
    {
        movePointer(m_pointer = position);
        pressToDrag();
    }

    void moveTo(QPoint position, int steps = 8)
    {
        constexpr int StepMs = 15;
        const QPoint from = std::exchange(m_pointer, position);
        for (int step = 1; step <= steps; ++step) {
            movePointer(from + (position - from) * step / steps);
            QTest::qWait(StepMs);
        }
    }

    /// Stirs the pointer, as a hand does, until \a done.
    [[nodiscard]] bool stirUntil(const std::function<bool()> &done)
    {
        int direction = 1;
        const auto stirred = [&] {
            moveTo(m_pointer + QPoint(0, direction = -direction), 1);
            return done();
        };
        if (QTest::qWaitFor(stirred, Patience))
            return true;
        qInfo() << "The windows are" << windows();
        return false;
    }

    static void release() { xdotool({"mouseup", "1"}); }

    /// Pulls a tab down until there is another window. The button stays down.
    [[nodiscard]] bool pullOut(const QString &tab)
    {
        const int before = findAll("ZDrovMainWindow").size();
        const QPoint grip = pointOf(tab);
        const bool active = find("ZDrovTab", tab).is("active");
        press(grip);
        moveTo(m_pointer + QPoint(0, 160));
        // The picture of the tab follows the pointer from the drag's start until the tab has come off.
        bool lifted = false;
        if (stirUntil([&] {
                lifted = lifted || find("DragPicture");
                return findAll("ZDrovMainWindow").size() > before;
            }))
            return true;
        qInfo().noquote() << (lifted ? "The tab was lifted but did not come off its bar."
                                     : "The tab was never lifted: no drag of it began.")
                          << "Its window was" << (active ? "active" : "not active") << "before the press.";
        return false;
    }

    /// Tears a tab off and leaves its window at FreeSpot.
    [[nodiscard]] bool tearOff(const QString &tab)
    {
        if (!pullOut(tab))
            return false;
        moveTo(FreeSpot);
        const bool followed = stirUntil([&] {
            const QList<Seen> all = findAll("ZDrovMainWindow");
            return std::any_of(all.begin(), all.end(), [](const Seen &seen) {
                const QRect geometry = os::windowGeometry(seen.window());
                return geometry.contains(FreeSpot) && FreeSpot.y() - geometry.top() < 60;
            });
        });
        release();
        return followed;
    }

    /// Drags a window by its only tab to \a target and waits there until \a done.
    [[nodiscard]] bool dragWindow(const QString &tab, QPoint target, const std::function<bool()> &done)
    {
        press(pointOf(tab));
        moveTo(target + QPoint(0, 120));
        moveTo(target, 1);
        const bool arrived = stirUntil(done);
        release();
        return arrived;
    }

private:
    QPoint m_pointer;
};

} // namespace test
