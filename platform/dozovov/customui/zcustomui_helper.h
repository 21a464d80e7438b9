#pragma once

#include <QIcon>

namespace ZCustomUi_Helper {

// A picture in the folder of the plug-in `owner`; null when there is none, or when the name leads out of the folder.
QIcon getImage(const QObject *owner, const QString &name);

} // namespace ZCustomUi_Helper
