#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class ZDrovArdoSubPage;
class ZDrovPage;

/// One announcement of an exit or an account change while cloud documents are open: what it waits for and what it
/// does once they have closed. Its documents close one after another, and the continuations of their closes share it.
struct CloudDocClosing
{
    /// Closes still running.
    int pending = 0;
    /// A close was refused, such as by a cancelled save prompt.
    bool refused = false;
    bool exit = false;
    /// An account task waits for the announcement.
    bool accountTask = false;
    QString from;
    QVariantMap params;
    /// The pages that close their documents in turbo-load mode until the last close has ended.
    QList<QPointer<ZDrovPage>> turboPages = {};
    /// The documents still to close, in their turn.
    QList<QPointer<ZDrovArdoSubPage>> waiting = {};
};

/// The running account task that an announcement from \a from belongs to.
QString accountTaskName(const QString &from);
