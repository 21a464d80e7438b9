/*
 * Builds and paints the box that a loading mask shows: a ring group centred between two stretches,
 * on a rounded background that the widget draws itself. The group holds the shown text, so setting
 * and reading it both go through the group and no second copy has to be kept in step. The ring and
 * the label are reached as sub-controls of the group, and each use tolerates a failed cast.
 */
#include "zdrovtogglemodeloadingtip.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zliteprogressring.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int BorderRadius = 12;
constexpr int RingSpacing = 14;
constexpr int RingRadius = 36;
constexpr int RingBorderWidth = 6;
constexpr int BelowRingSpacing = 8;
constexpr int ClosingMode = 1;

} // namespace

ZDrovToggleModeLoadingTip::ZDrovToggleModeLoadingTip(QWidget *parent)
    : ZLiteWidget(parent)
    , m_borderRadius(ZLiteStyle::scaled(BorderRadius))
    , m_group(new ZLiteProgressRingGroup(ZLiteProgressRingGroup::TextBelow, this))
{
    m_group->setSpacing(ZLiteStyle::scaled(RingSpacing));
    m_group->setText(tr("Switching to collaborative mode"));
    if (auto *ring = qobject_cast<ZLiteProgressRing *>(m_group->subControl(ZLiteProgressRingGroup::Ring))) {
        ring->setRadius(ZLiteStyle::scaled(RingRadius));
        ring->setBorderWidth(ZLiteStyle::scaled(RingBorderWidth));
        ring->setWaitingAnimation(ZLiteProgressRing::SpinAndStretch);
        ring->setWaitingTailStyle(true);
    }
    // The label is given its own class name as theme class again whenever the group's theme class
    // changes.
    connect(m_group, &ZLiteProgressRingGroup::themeClassChanged, this, [this] {
        if (auto *label = qobject_cast<ZLiteLabel *>(m_group->subControl(ZLiteProgressRingGroup::Label)))
            label->applyThemeClass(label->metaObject()->className(), false);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_group, 0, Qt::AlignHCenter);
    layout->addSpacing(ZLiteStyle::scaled(BelowRingSpacing));
    layout->addStretch();
}

void ZDrovToggleModeLoadingTip::updateTipText(int mode, const QString &text)
{
    QString shown = text;
    if (shown.isEmpty())
        shown = mode == ClosingMode ? tr("Closing collaborative mode") : tr("Switching to collaborative mode");
    // Plain text keeps characters such as "<" in a passed text literal; without eliding or
    // wrapping, the text stays whole on one line.
    if (auto *label = qobject_cast<ZLiteLabel *>(m_group->subControl(ZLiteProgressRingGroup::Label))) {
        label->setTextFormat(Qt::PlainText);
        label->setElideMode(Qt::ElideNone);
        label->setWordWrap(false);
    }
    m_group->setText(shown);
}

QString ZDrovToggleModeLoadingTip::tipText() const
{
    return m_group->text();
}

void ZDrovToggleModeLoadingTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Only the rounded shape is filled, so the corners outside it stay unpainted here.
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(rect(), m_borderRadius, m_borderRadius);
}
