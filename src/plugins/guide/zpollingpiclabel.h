#pragma once

#include <QLabel>
#include <QVector>

class QPropertyAnimation;

/// The carousel's picture area: each picture with its title and subtitle, the next one sliding in from the right.
class ZPollingPicLabel : public QLabel
{
    Q_OBJECT

public:
    struct Picture
    {
        QString image;
        QString title;
        QString subtitle;
    };

    ZPollingPicLabel(const QVector<Picture> &pictures, QWidget *parent);
    ~ZPollingPicLabel() override;

    int pictureCount() const { return m_pictures.size(); }
    QString title(int index) const { return m_pictures.value(index).title; }
    int shownIndex() const { return m_shownIndex; }
    int offset() const { return m_offset; }
    QPropertyAnimation *animation() const { return m_animation; }

    /// Slides picture \a index in; nothing for the one shown or one that does not exist.
    void showPicture(int index);

public slots:
    void onImagevalueChanged(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPicture(QPainter &painter, const Picture &picture, int x) const;
    /// What a screen reader says of the area: the texts of the picture shown, which are drawn, not the label's.
    void nameAfterShownPicture();

    QVector<Picture> m_pictures;
    QPropertyAnimation *m_animation = nullptr;
    int m_offset = 0;
    bool m_firstDisplay = true;
    int m_shownIndex = 0;
    int m_previousIndex = 0;
};
