#pragma once

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zuiopt.h"
#include "style/metrics/zdrovstyle.h"

#include <QPainter>

/// What the drawings of ZDrovStyle share.
namespace drawing {

/// Saves a painter for a scope.
class PainterScope
{
public:
    explicit PainterScope(QPainter *painter)
        : m_painter(painter)
    {
        painter->save();
    }
    ~PainterScope() { m_painter->restore(); }
    Q_DISABLE_COPY_MOVE(PainterScope)

private:
    QPainter *m_painter;
};

/// The C++ class of the widget; empty without one.
QString classNameOf(const QWidget *widget);
int scaledHint(const QString &themeClass, const QString &property, int defaultValue = 0);
QSize smallIconSize();
QRect shrunk(const QRect &rect, int by);
QRect centeredOn(const QSize &size, const QRect &rect);

QPainterPath roundedRectPath(const QRect &rect, int radius, int ignoredFlags = 0);
void fillSmoothly(QPainter *painter, const QPainterPath &path, const QBrush &brush);
void fillEllipse(QPainter *painter, const QRectF &rect, const QBrush &brush);

/// For a class that the theme lacks: the window colour, or nothing when there are arguments.
void drawThemedBackground(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                          const ZDrawHelper::ZDrawBackGroundExArgs *args = nullptr);
/// Fills the option's rectangle, with the class's own radius at all corners.
void drawRoundedBackground(QPainter *painter, const QString &themeClass, const QStyleOption *option);
/// Elided at the right, in the class's text font.
void drawLabel(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
               const QString &themeClass, const QStyleOption *option, bool bold = false);
/// The keyboard focus ring of a control that has the focus, in the shape of the background that the control draws:
/// its corners are those of the background, so that it rings what a hover fills, at every scale.
void drawFocusRing(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                   int radius, int roundFlags);
/// Paints the On state of the icon. A mode that the icon has no picture for is Normal, unless it is Disabled.
void paintIconInMode(QPainter *painter, const QRect &rect, const QIcon &icon, Qt::Alignment alignment,
                     QIcon::Mode mode);

// Avatars

/// Darkens an avatar under the pointer.
inline const QColor AvatarHoverVeil(0, 0, 0, 51);
QPixmap stretched(const QPixmap &picture, const QSize &size);
/// Draws the picture wherever the mask is transparent.
void drawMasked(QPainter *painter, const QRect &rect, const QPixmap &picture, const QPixmap &mask);
QConicalGradient conicalGradient(const QSize &size, const QGradient &colors);

// Tabs

/// The government skin keeps the classic tabs.
bool usesFatTabs();
/// The title of such a tab is a file name.
bool isDocumentPageType(int pageType);
bool isStartTab(const ZDrovStyleTab *tab);
/// The edition puts its logo on a logged-in user's start tab.
bool hasEditionStartTab();
/// The rounded box of a fat tab.
QRect fatTabBox(const ZDrovStyleTab *tab);
/// The box around the start tab's icon and title, in the middle of the area.
QRect startPageContentBox(const ZDrovStyle *style, const ZDrovStyleTab *tab, const QRect &area);
/// The same, but at the area's left edge on the bars that align it so.
QRect alignedStartPageContentBox(const ZDrovStyle *style, const ZDrovStyleTab *tab, const QRect &area);
/// The close button, or the mark of a modified document in its place, takes the right end of the tab.
bool showsCloseButton(const ZDrovStyleTab *tab);
QFont stateFont(const QString &themeClass, const QStyleOption *option, const QFont &defaultFont = {});
void drawTabFocusFrame(QPainter *painter, const QRect &rect, const QString &themeClass, const ZDrovStyleTab *tab,
                       const ZDrovStyle *style);

} // namespace drawing
