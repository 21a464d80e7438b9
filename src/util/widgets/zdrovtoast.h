#pragma once

#include "dozovov/widgets/zlitetoastwidget.h"

// The shell's toast: below the top edge of its window, or on the screen under the pointer. It deletes
// itself when it closes. Most callers go through ZDrovToastManager.
class ZDrovToast : public ZLiteToastWidget
{
    Q_OBJECT

public:
    // Any other value shows no icon.
    enum Type {
        Information = 0,
        Success = 1,
        Error = 2,
    };

    static constexpr int FadeMs = 1000;

    ZDrovToast(QWidget *parent, const QString &text, int type, Qt::WindowFlags flags = Qt::Tool);

    // From the middle of the window's top edge, or of the edge that setWindowEdge names.
    void setWindowOffset(const QPoint &offset);
    // Qt::AlignTop or Qt::AlignBottom: the edge of the window that the toast keeps to.
    void setWindowEdge(Qt::Alignment edge);

    // Places a toast that has a parent.
    void adjustAndMove();
    // Places a toast that has none.
    void moveToCursorScreen();
    static QPoint positionOnScreen(const QRect &screen, const QSize &size);

protected:
    void init() override;
    void prepareContentAnchor() override;

private:
    QString m_text;
    int m_type;
    QPoint m_anchorOffset;
    Qt::Alignment m_edge = Qt::AlignTop;
};
