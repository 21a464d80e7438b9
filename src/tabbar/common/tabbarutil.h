#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QRect>
#include <QString>

#include <optional>

class QLayout;
class QStyle;
class ZDrovSubPage;
class ZDrovTab;
namespace zacctoutsdk {
class IAccount;
}

// Small questions that both tab bars ask.

/// invalidWidgetType without a sub page.
ZDrovPluginWidget::WidgetType subPageType(const ZDrovSubPage *subPage);
ZDrovPluginWidget::WidgetType tabSubPageType(const ZDrovTab *tab);
/// The id of the cloud file that the tab shows, if any.
QString tabFileId(const ZDrovTab *tab);
/// A dynamic property of the sub page's page; invalid without one.
QVariant pageProperty(const ZDrovSubPage *subPage, const char *name);
/// Whether the sub page was opened from the template library's fixed button, whose place it takes.
bool isTemplateLibraryFixedTab(const ZDrovSubPage *subPage);
/// Locks the tab and takes its close button and its menu away. It reloads when the account's rights change.
void protectTab(ZDrovTab *tab);
void followLoginStatus(ZDrovTab *tab);

/// Null without one.
zacctoutsdk::IAccount *currentAccount();
bool isAccountLoggedIn();
/// Empty unless the account belongs to a company.
QString currentCompanyId();
bool isCompanyAccount();
bool isCrossTerminalAvailable();

/// Whether the tab-list button has something to show for \a tabCount tabs: both the shell's list and the work areas'
/// list the tabs of the window. A button with nothing to show is disabled, so that it does not invite a click that
/// does nothing.
bool hasTabListFor(int tabCount);

/// Empty for null.
QRect globalRect(const QWidget *widget);
/// In the order of its items; empty for null.
QList<QWidget *> widgetsIn(const QLayout *layout);
/// Shows or hides the widget unless that is its state already, whether or not its window is on the screen.
void setShown(QWidget *widget, bool shown);
/// Layouts place the widget as if it ended at \a margins, which then reach past its place.
void setLayoutOverhang(QWidget *widget, const QMargins &margins);
/// Whether the press that is hiding \a popup lies in \a anchorArea of the screen and goes on to the widget there, whose
/// click would then open the pop-up again. A pop-up window of the toolkit is told to keep that press to itself.
bool passesOnHidingPress(QWidget *popup, const QRect &anchorArea);
/// How far a tab of this width is on the way from the narrowest to the widest; none where the style has one width only.
std::optional<double> regrowthProgress(int tabWidth, const QStyle *style);

// For log lines
QString toLogString(const QObject *object);
QString toLogString(const QPoint &point);
QString toLogString(const QHash<QString, QString> &fields);
QString rectToString(const QRect &rect);
