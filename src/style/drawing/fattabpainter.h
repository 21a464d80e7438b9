/*
 * Holds the state for painting one tab once: make it, call paintBasic() or paintRevised(), and
 * drop it. The steps narrow the text area as they go, so their order matters and a second call
 * would start from what the first one left. The style, tab, painter and widget are borrowed and
 * must outlive it.
 */
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QColor;
class QIcon;
class QPainter;
class QWidget;
class ZDrovStyle;
class ZDrovStyleTab;

/// Paints one fat tab, a rounded box that stands in the bar. Rectangles are kept from left to right, and mirrored
/// when they are drawn into.
class FatTabPainter
{
public:
    struct Areas
    {
        QRect body;
        QRect icon;
        QRect text;
    };

    FatTabPainter(const ZDrovStyle *style, const ZDrovStyleTab *tab, QPainter *painter, const QWidget *widget,
                  const Areas &areas);

    void paintBasic();
    void paintRevised();

private:
    bool isChecked() const;
    bool isRedStartTab() const;
    QColor fatTabBackgroundColor() const;
    QRect visual(const QRect &rect) const;
    QRect stateIconRect(int right) const;
    void drawFatTabBackground();
    void drawShadow(int radius);
    void drawIcon(const QRect &rect, const QIcon &icon);
    void drawText(const QRect &rect, const QString &text, Qt::Alignment alignment, const QFont &font,
                  Qt::TextElideMode elideMode = Qt::ElideNone, int fadeWidth = 0);

    void drawBasicLogo();
    void drawBasicTitle();

    void drawLogo();
    int collapsedLogoLeft(const QRect &logo, int markLeft) const;
    void drawFadingIcon();
    void drawCloseButtonPatch();
    // Has to run before drawStateIcon(), which places its mark at the end of the text area.
    void keepTitleOffCloseButton();
    void drawStateIcon();
    void drawTitle();
    Qt::TextElideMode shortenedTitle(QString &title, const QFont &font) const;
    void drawNoteAfter(QString &title, Qt::Alignment alignment, const QFont &font);

    const ZDrovStyle *m_style;
    const ZDrovStyleTab *m_tab;
    QPainter *m_painter;
    // May be null; paintRevised() then leaves a start tab without content.
    const QWidget *m_widget;
    Areas m_areas;
    QRect m_box;
    int m_gap;
    // Must stay declared before m_themeClass, whose initialiser reads it.
    QString m_fontClass;
    QString m_themeClass;
};
