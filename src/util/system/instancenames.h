#pragma once

#include "zrt/product.h"

#include <QString>

// The names under which the launches of a user find the running shell. The launcher looks for it before it loads the
// shell, so everything here has its body in this header.
namespace InstanceNames {

/// A packaged installation has instances of its own.
inline QString packaged(const QString &name)
{
    return zrt::uwp::isUwpProcess() ? name + "_uwp" : name;
}

/// The start-up object of the shell that serves every application; its name is the key of the command channel.
inline QString sharedStartupObject()
{
    return packaged(QStringLiteral("ardooffice_starup_object"));
}

/// One of the named objects of the command channel of \a key.
inline QString channelObject(const QString &kind, const QString &key)
{
    const QString guid = QStringLiteral("{DEB796DA-F98E-48A4-AE1E-71411184820E}");
    return key.isEmpty() ? kind + u'_' + guid : kind + u'_' + key + u'_' + guid;
}

/// The block that holds the channel's text. It exists while a shell, or a launch on its way to one, holds it.
inline QString channelBlock(const QString &key)
{
    return channelObject(zrt::uwp::isUwpProcess() ? QStringLiteral("uwp_shared_memory_content")
                                                  : QStringLiteral("shared_memory_content"),
                         key);
}

} // namespace InstanceNames
