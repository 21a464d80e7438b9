#pragma once

#include <QRect>
#include <QSize>

class QWidget;
class ZDrovStyleTab;

// The geometry and look that the store's tab-like buttons share.
namespace plexafaketab {

/// The tab-part value of the store's page.
constexpr int PlexaPageType = 15;

/// Where the close button stands in a bar of flat tabs.
QRect normalCloseButtonRect(const QWidget *button, const QSize &closeSize);
/// The store button's width for its title.
int plexaTextWidth(bool collapsed);
/// The preferred size before compression and the extend margins, for a title of \a textWidth.
QSize sizeHint(const QWidget *button, int textWidth, bool collapsed);
/// Whether the button draws the separator beside the first tab of its window's bar.
bool drawsSeparator(const QWidget *button);
/// The option's fields that every store button fills alike.
void initStyleOption(const QWidget *button, ZDrovStyleTab *option, bool menuShown, bool pressed);

} // namespace plexafaketab
