/*
 * Lays out one row of the guest notice in one of two ways, chosen in the constructor by
 * guestNoticeCustomLayout(). The normal row is a fixed bullet beside a wrapping text; the custom
 * row has an icon label, the text and a trailing label of the icon's height. The setters work on
 * whichever labels the constructor made.
 */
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
        setPixelFont(m_textLabel, NormalFontPx);
        // A risk longer than the row wraps onto more lines below it, and its bullet stays beside its first line: the
        // text hangs from the row's top with its first line where a single line sits, centred in the row.
        const int lineHeight = m_textLabel->fontMetrics().height();
        // The row is never lower than one line of text, so a large font is not cut and the margins
        // below cannot be negative.
        const int rowHeight = qMax(qRound(ZLiteStyle::dpiScaled(NormalRowHeight)), lineHeight);
        // Half of the spare height goes above the text and the rest below, so odd pixels are not
        // lost: a row of 20 with a line of 15 gets 2 above and 3 below, again 20 in all.
        const int lineMargin = (rowHeight - lineHeight) / 2;
        setMinimumHeight(rowHeight);
        auto *bullet = new QLabel(this);
        bullet->setFixedSize(ZLiteStyle::scaled(BulletSize), rowHeight);
        bullet->setAlignment(Qt::AlignCenter);
        bullet->setPixmap(ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("dot_zd", this),
                                                  ZLiteStyle::dpiScaledSize(BulletSize, BulletSize), bullet));
        layout->addWidget(bullet, 0, Qt::AlignTop);
        m_textLabel->setWordWrap(true);
        m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_textLabel->setContentsMargins(0, lineMargin, 0, rowHeight - lineHeight - lineMargin);
        m_textLabel->setMinimumHeight(rowHeight);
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
    // The label takes its natural one-line size first; otherwise width() would still be the one
    // from before this text.
    m_textLabel->adjustSize();
    if (m_textLabel->width() > CustomWrapWidth)
        m_textLabel->setWordWrap(true);
}

void ZDrovGuestNoticeContent::setTextColor(const QColor &color)
{
    QPalette palette = m_textLabel->palette();
    // QLabel paints plain text in the WindowText colour of its palette.
    palette.setColor(QPalette::WindowText, color);
    m_textLabel->setPalette(palette);
}

void ZDrovGuestNoticeContent::setIcon(const QString &iconName)
{
    const QIcon icon = ZDrawHelper::loadIcon(iconName, this);
    // Only the custom layout makes an icon label, so in the normal one this call leaves the bullet
    // as it is. An unknown icon keeps the former picture.
    if (icon.isNull() || !m_iconLabel)
        return;
    m_iconLabel->setPixmap(ZDrawHelper::iconPixmap(icon, ZLiteStyle::dpiScaledSize(IconSize, IconSize), m_iconLabel));
}
