#include "zlitecontentlabel.h"

#include "zlitelabel.h"

#include "dozovov/theme/zlitestyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr int DefaultSpacing = 4;
} // namespace

ZLiteContentLabel::ZLiteContentLabel(QWidget *parent)
    : ZLiteWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_text(new ZLiteLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ZLiteStyle::scaled(DefaultSpacing));
    layout->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 1, Qt::AlignVCenter);
    m_iconLabel->hide();
}

ZLiteContentLabel::ZLiteContentLabel(const QString &text, QWidget *parent)
    : ZLiteContentLabel(parent)
{
    setText(text);
}

void ZLiteContentLabel::setText(const QString &text)
{
    m_text->setText(text);
}

QString ZLiteContentLabel::text() const
{
    return m_text->text();
}

void ZLiteContentLabel::setIcon(const QIcon &icon, const QSize &size)
{
    m_icon = icon;
    m_iconSize = size;
    updateIcon();
}

void ZLiteContentLabel::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}

void ZLiteContentLabel::changeEvent(QEvent *event)
{
    ZLiteWidget::changeEvent(event);
    // The picture is drawn for the screen's pixel ratio and the theme's colours.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        updateIcon();
}

void ZLiteContentLabel::updateIcon()
{
    if (m_icon.isNull() || m_iconSize.isEmpty()) {
        m_iconLabel->clear();
        m_iconLabel->hide();
        return;
    }
    m_iconLabel->setFixedSize(m_iconSize);
    // Drawn at the device's pixels from the icon's drawing: a picture of the logical size would show enlarged and
    // blurred where the toolkit scales.
    const qreal ratio = m_iconLabel->devicePixelRatioF();
    QPixmap picture = m_icon.pixmap(m_iconSize * ratio);
    picture.setDevicePixelRatio(ratio);
    m_iconLabel->setPixmap(picture);
    m_iconLabel->show();
}
