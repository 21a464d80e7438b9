#pragma once

#include "support/entryswitches.h"
#include "support/shell/suiterun.h"

#include <QJsonObject>
#include <QUrl>

namespace test {

/// The download guide's text as the English catalogue gives it.
inline const QString GuideText = QStringLiteral("Scan for PDF on iOS\nRead PDFs anywhere");

/// Every switch of the entries, on.
inline QJsonObject everyEntrySwitch(const QUrl &site)
{
    QJsonObject switches = entryButtonSwitches();
    switches.insert("FeedBackServer", QJsonObject{{"url", site.resolved(QUrl("/feedback")).toString()}});
    switches.insert("AccountSDK", true);
    return switches;
}

/// The close control that stands within a button, as a promotion tab's under the pointer, or none.
inline Seen closeControlWithin(const SuiteRun &run, const QRect &button)
{
    for (const Seen &seen : run.findAll("ZDrovTabDelegateCloseButton")) {
        if (button.contains(seen.rect.center()))
            return seen;
    }
    return {};
}

/// The entries and tabs of the bar, left to right, each by its text or else its tooltip.
inline QList<Seen> entriesIn(const SuiteRun &run, const QRect &bar)
{
    QList<Seen> entries;
    for (const Seen &seen : run.findAll("QWidget")) {
        if (bar.contains(seen.rect.center())
            && (seen.classes.contains("QAbstractButton") || seen.classes.contains("ZDrovTab")))
            entries << seen;
    }
    return entries;
}

inline QString labelOf(const Seen &entry)
{
    return entry.text.isEmpty() ? entry.details["toolTip"].toString() : entry.text;
}

inline QStringList labelsOf(const QList<Seen> &entries)
{
    QStringList labels;
    for (const Seen &entry : entries)
        labels << labelOf(entry);
    return labels;
}

inline Seen entryLabelled(const SuiteRun &run, const QRect &bar, const QString &label)
{
    for (const Seen &entry : entriesIn(run, bar)) {
        if (labelOf(entry) == label)
            return entry;
    }
    return {};
}

} // namespace test
