#pragma once

#include <QString>

class ZDrovArdoSubPage;

// Whether the document's content lies in shared memory instead of a local file.
bool isSharedMemoryDocument(const ZDrovArdoSubPage *subPage);
bool isShareAndCooperationDocument(const ZDrovArdoSubPage *subPage);

// The application that a template-store page type belongs to; empty for any other type.
QString appNameFromWidgetType(int widgetType);

// The theme name to use in place of a name: with the suffix or, without one, with "_styledBg" when windows have a
// styled background. With keepName it stays as it is.
QString appendStyledBgSuffix(const QString &name, bool keepName = false, const QString &suffix = {});
