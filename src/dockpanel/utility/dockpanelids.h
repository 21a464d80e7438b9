#pragma once

#include "zdrovexport.h"
#include "zdrovpanel.h"

// The names of the dock container and its panels. A type is a ZDrovPanel::eDockPanelType.

QString defaultDockContainerId();
QString coworkDockPanelId();
QString ombrelDockPanelId();
QString msgCenterDockPanelId();
QString webIMDockPanelId();
/// The script object that all web panels have.
ZDROV_EXPORT QString dockPanelJsObjectBaseName();

/// \a givenId if there is one, else the type's own id; "unKnow" without a type.
ZDROV_EXPORT QString dockPanelIdFromType(int type, const QString &givenId = {});
/// Only the four known panels have their type told by their id.
ZDrovPanel::eDockPanelType dockPanelTypeFromId(const QString &id);
QString dockPanelPluginName(int type);
QString dockPanelDisplayName(int type);
bool isValidDockPanelType(int type);

/// How a document was opened, as the panels are told.
QString docOpenTypeName(int openType);
