#pragma once

#include <QAbstractButton>

/// One choice of the skin centre: a small picture of a window above a radio mark and a name.
class ZSkinCard : public QAbstractButton
{
    Q_OBJECT

public:
    /// \a previews are icon names; several share the picture in strips.
    ZSkinCard(const QString &text, const QStringList &previews, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void drawPreview(QPainter &painter, const QRect &area) const;
    void drawMark(QPainter &painter, const QRectF &area) const;

    QList<QIcon> m_previews;
};
