#include "zpollingpiclabel.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace {

constexpr int SlideMs = 300;
constexpr int CornerRadius = 6;
constexpr int CornerOverhang = 8;
constexpr int TitlePixels = 32;
constexpr QRect TitleBand(0, 20, 0, 43);
constexpr int SubtitlePixels = 16;
constexpr QRect SubtitleBand(0, 67, 0, 25);

} // namespace

ZPollingPicLabel::ZPollingPicLabel(const QVector<Picture> &pictures, QWidget *parent)
    : QLabel(parent)
    , m_pictures(pictures)
    , m_animation(new QPropertyAnimation(this, QByteArray(), this))
{
    m_animation->setEasingCurve(QEasingCurve::OutCirc);
    m_animation->setDuration(SlideMs);
    connect(m_animation, &QPropertyAnimation::valueChanged, this, &ZPollingPicLabel::onImagevalueChanged);
    nameAfterShownPicture();
}

ZPollingPicLabel::~ZPollingPicLabel()
{
    m_animation->stop();
}

void ZPollingPicLabel::showPicture(int index)
{
    if (m_shownIndex == index || index >= m_pictures.size())
        return;
    m_previousIndex = m_shownIndex;
    m_shownIndex = index;
    m_animation->setStartValue(0);
    m_animation->setEndValue(-width());
    m_firstDisplay = false;
    m_animation->start();
    nameAfterShownPicture();
}

void ZPollingPicLabel::nameAfterShownPicture()
{
    dozovov::setSpokenName(this, m_pictures.value(m_shownIndex).title);
    dozovov::setSpokenDescription(this, m_pictures.value(m_shownIndex).subtitle);
}

void ZPollingPicLabel::onImagevalueChanged(const QVariant &value)
{
    m_offset = value.toInt();
    update();
}

void ZPollingPicLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_pictures.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Only the two top corners are round: the rounded rectangle reaches below the label, where it is cut off.
    QPainterPath rounded;
    const int radius = ZLiteStyle::scaled(CornerRadius);
    const int overhang = ZLiteStyle::scaled(CornerOverhang);
    rounded.addRoundedRect(QRectF(0, 0, width(), height() + overhang), radius, radius);
    QPainterPath below;
    below.addRect(QRectF(0, height(), width(), overhang));
    painter.setClipPath(rounded.subtracted(below));
    painter.setPen(QColor(255, 255, 255, 255));

    const int shownX = m_firstDisplay ? m_offset - width() : m_offset + width();
    drawPicture(painter, m_pictures.value(m_previousIndex), m_offset);
    drawPicture(painter, m_pictures.value(m_shownIndex), shownX);
}

void ZPollingPicLabel::drawPicture(QPainter &painter, const Picture &picture, int x) const
{
    const QPixmap image(picture.image);
    if (!image.isNull())
        painter.drawPixmap(x, 0, image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(ZLiteStyle::scaled(TitlePixels));
    painter.setFont(font);
    painter.drawText(QRect(x, ZLiteStyle::scaled(TitleBand.y()), width(), ZLiteStyle::scaled(TitleBand.height())),
                     Qt::AlignHCenter, picture.title);
    font.setBold(false);
    font.setPixelSize(ZLiteStyle::scaled(SubtitlePixels));
    painter.setFont(font);
    painter.drawText(QRect(x, ZLiteStyle::scaled(SubtitleBand.y()), width(), ZLiteStyle::scaled(SubtitleBand.height())),
                     Qt::AlignHCenter, picture.subtitle);
}
