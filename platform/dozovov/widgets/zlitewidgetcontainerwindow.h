#pragma once

#include "windowshape.h"
#include "zlitethemesupports.h"
#include "zliteuidelayinit.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QTimer;
class QStyleOption;
class ZLiteBoxShadow;
class ZLiteButton;

// A small frameless window on a themed plate that holds one widget and keeps to an anchor widget.
// The base of pop-ups and toasts.
class ZLiteWidgetContainerWindow : public ZLiteUiDelayInit<QWidget>, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    // What the plate is drawn with.
    struct BackgroundArgs
    {
        QString themeClass;
        QColor background;
        QColor border;
        int radius = 0;
        int borderWidth = 0;
    };

    // Without a window type in `flags` it is a tool window.
    ZLiteWidgetContainerWindow(QWidget *parent, Qt::WindowFlags flags);

    // Takes the widget over and deletes the one before.
    void setContentWidget(QWidget *widget);
    QWidget *contentWidget() const { return m_content; }
    void setDefaultCloseBtnVisible(bool visible);

    // The window that stands in for a missing anchor, in place of the parent's.
    void setImmutableRelatedWindow(QWidget *window);
    // The window is aligned inside the anchor and then moved by the offset.
    void presetShowAnchor(QWidget *anchor, Qt::Alignment alignment);
    void setAnchorOffset(const QPoint &offset);
    // Whether the window moves along when the anchor's window moves; it does at first.
    void setFollowAnchor(bool follow);

    using QWidget::show;
    void show(QWidget *anchor, Qt::Alignment alignment);
    void adjustDefaultContentSize();
    // The room of the screen that the anchor, or else the window, shows on.
    QRect screenArea() const;
    void moveWithAnchor();

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Builds the content; runs once, when the window is first shown.
    virtual void init();
    // Runs before each show.
    virtual void prepareContentAnchor();
    virtual QWidget *relatedWindowWidget(QObject *object);

    // By default, the values of the theme class; `option` is null when only the plate's shape is wanted.
    virtual void prepareDrawBackGroundArgs(const QStyleOption *option, BackgroundArgs &args) const;

    // Where the plate goes for an anchor, both on the screen.
    virtual QPoint platePosition(const QRect &anchorRect, const QSize &plateSize);
    virtual QPainterPath outline() const;
    // The room outside the plate, apart from the shadow's.
    void setExtraMargins(const QMargins &margins);
    QRect plateRect() const;
    QPoint anchorOffset() const { return m_anchorOffset; }
    QWidget *anchor() const { return m_anchor; }

private:
    void initUi() final;
    void followCompositor();

    ZLiteBoxShadow *m_shadow;
    QHBoxLayout *m_layout;
    QTimer *m_compositorCheck;
    QMargins m_extraMargins;
    ZLiteButton *m_closeButton = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_followedWindow;
    QPointer<QWidget> m_relatedWindow;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QPoint m_anchorOffset;
    bool m_followAnchor = true;
    // The screen's room that the default size was kept within, and whether the content was made smaller for it.
    QRect m_sizedWithin;
    bool m_cutToScreen = false;
    zlite::PointerPlate m_pointerPlate;
};
