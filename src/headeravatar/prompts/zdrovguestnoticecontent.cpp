#include "zdrovguestnoticecontent.h"

#include "guestnoticelayout.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int NormalRowHeight = 20;
constexpr int CustomIconHeight = 19;
constexpr int CustomGap = 13;
constexpr int BulletSize = 16;
constexpr int IconSize = 16;
constexpr int NormalFontPx = 12;
constexpr int CustomFontPx = 14;
// A longer benefit wraps.
constexpr int CustomWrapWidth = 300;

void setPixelFont(QLabel *label, int pixels)
{
    QFont font = label->font();
    font.setPixelSize(qRound(ZLiteStyle::dpiScaled(pixels)));
    label->setFont(font);
}

} // namespace

ZDrovGuestNoticeContent::ZDrovGuestNoticeContent(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_textLabel = new QLabel(this);
    if (!guestNoticeCustomLayout()) {
        // A risk longer than the row wraps onto more rows of the same height.
        setMinimumHeight(qRound(ZLiteStyle::dpiScaled(NormalRowHeight)));
        auto *bullet = new QLabel(this);
        bullet->setFixedSize(ZLiteStyle::dpiScaledSize(BulletSize, NormalRowHeight));
        bullet->setAlignment(Qt::AlignCenter);
        bullet->setPixmap(ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("dot_zd", this),
                                                  ZLiteStyle::dpiScaledSize(BulletSize, BulletSize), bullet));
        layout->addWidget(bullet, 0, Qt::AlignTop);
        setPixelFont(m_textLabel, NormalFontPx);
        m_textLabel->setWordWrap(true);
        m_textLabel->setMinimumHeight(qRound(ZLiteStyle::dpiScaled(NormalRowHeight)));
        layout->addWidget(m_textLabel, 1);
        return;
    }
    auto column = [layout](QLabel *label) {
        auto *box = new QVBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        label->setFixedHeight(qRound(ZLiteStyle::dpiScaled(CustomIconHeight)));
        label->setAlignment(Qt::AlignCenter);
        box->addWidget(label);
        layout->addLayout(box);
    };
    m_iconLabel = new QLabel(this);
    column(m_iconLabel);
    layout->addSpacing(qRound(ZLiteStyle::dpiScaled(CustomGap)));
    setPixelFont(m_textLabel, CustomFontPx);
    layout->addWidget(m_textLabel);
    layout->addSpacing(qRound(ZLiteStyle::dpiScaled(CustomGap)));
    m_trailingLabel = new QLabel(this);
    column(m_trailingLabel);
    layout->addStretch();
}

void ZDrovGuestNoticeContent::setText(const QString &text)
{
    m_textLabel->setText(text);
    if (!guestNoticeCustomLayout())
        return;
    m_textLabel->adjustSize();
    if (m_textLabel->width() > CustomWrapWidth)
        m_textLabel->setWordWrap(true);
}

void ZDrovGuestNoticeContent::setTextColor(const QColor &color)
{
    QPalette palette = m_textLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_textLabel->setPalette(palette);
}

void ZDrovGuestNoticeContent::setIcon(const QString &iconName)
{
    const QIcon icon = ZDrawHelper::loadIcon(iconName, this);
    if (icon.isNull() || !m_iconLabel)
        return;
    m_iconLabel->setPixmap(ZDrawHelper::iconPixmap(icon, ZLiteStyle::dpiScaledSize(IconSize, IconSize), m_iconLabel));
}
