#pragma once

#include <QString>
#include <QVariantMap>

/// One announcement of an exit or an account change while cloud documents are open: what it waits for and what it
/// does once they have closed. The continuations of its document closes share it.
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
};

/// The running account task that an announcement from \a from belongs to.
QString accountTaskName(const QString &from);
