#pragma once

#include "startup/core/zdrovstartup.h"

#include <QIcon>

// The icons of the suite and of its single applications, by edition. The paths are for ZDrawHelper::loadIcoIcon.

/// The component whose window icon has no badge.
inline const QString DefaultComponent = QStringLiteral("default");

QString componentNameForPageType(int pageType);

QString taskbarIconBase(ZDrovStartup::IndependentAppType type);
QString taskbarAppIconPath(ZDrovStartup::IndependentAppType type, bool developer, bool blackGold);
QString taskbarCustomIconPath(ZDrovStartup::IndependentAppType type, bool international);

/// \a appIcon names the icon that the user chose in the skin centre.
QString applicationIconPath(ZDrovStartup::IndependentAppType type, const QString &appIcon);
QString independentWindowIconPath(ZDrovStartup::IndependentAppType type, const QString &appIcon);

/// Whether the process is the PDF application as a product of its own.
bool isStandalonePdf(ZDrovStartup::IndependentAppType type);
