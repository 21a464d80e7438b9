#pragma once

#include "dozovov/core/zfilefilter.h"
#include "filerequest.h"
#include "opencandidate.h"

#include <optional>

// From the name of a file to the application and the page that open it. Suffixes are in lower case.

QString lowerSuffix(const QString &path);
bool isSuffixOf(ZFileFilter::FileFilterType kind, const QString &suffix);
bool isFlowOrMindSuffix(const QString &suffix);
bool opensInMarkdownPage(const QString &path);
/// The target of a ".lnk" file, empty when it has none; any other path as it is.
QString resolveShortcut(const QString &path);

ZDrovPluginWidget::WidgetType fileExt2pluginWidgetType(const QString &suffix);
/// Appends a record for each file that one of the four document applications recognises.
void obtainFilesWidgetType(const QStringList &files, TypedFileItems &items);
/// Nothing unless \a path is a "plugin://" link. A link that leads to no page gives a record of an invalid type.
std::optional<TypedFileItem> parsePluginLink(const QString &path);

/// The one application that the process serves; None in an ordinary process.
ZDrovStartup::IndependentAppType servedAppType();
bool isIndependentProcess();
/// Whether pages of the type belong in another process than this one.
bool needsOtherProcess(ZDrovPluginWidget::WidgetType type);

OpenCandidates collectCandidates(const QString &suffix, ZDrovStartup::IndependentAppType served);
OpenCandidate candidateOf(ZDrovStartup::OpenMode mode);
OpenCandidate candidateOf(ZDrovStartup::IndependentAppType type);
bool candidateAccepts(OpenCandidate candidate, const QString &suffix);
ZDrovPluginWidget::WidgetType pageTypeOf(OpenCandidate candidate);
/// The mode that the suffix of a secure document's cloud link asks for.
std::optional<ZDrovStartup::OpenMode> secureLinkMode(const QString &suffix);
