/*
 * Keeps a growing pool of rows, each a rich-text line with a second label beside it. addTip()
 * fills the next row and calls addRow() only when the pool is used up, while clear() hides the
 * rows and starts again from the first. Both label lists grow together, so one index means the
 * same row in each. Clicks from the labels arrive in shared slots, which find the label through
 * sender() and pass it on in the group's own signals. Colours are stored as well as applied, for
 * rows made later and for hover changes.
 */
#include "zdrovtipgroup.h"

#include "applylabelcolors.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "zlitetiplabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int LineSpacing = 5;
constexpr char TipTypeProperty[] = "tipLabelTypeProp";
const QColor DefaultDisabled(160, 160, 160);

// The header only forward-declares the label classes and cannot name their nested enum, so modes
// travel as int. The cast checks no range: callers must pass values of StyleMode.
ZLiteClickableLabel::StyleMode styleMode(int mode)
{
    return ZLiteClickableLabel::StyleMode(mode);
}

} // namespace

ZDrovTipGroup::ZDrovTipGroup(QWidget *parent)
    : QWidget(parent)
{
}

// Appends one hidden row to both lists. Signals are connected here, once in a row's life, so
// reusing the row does not connect them again.
void ZDrovTipGroup::addRow(int created, int underlineMode, int boldMode)
{
    if (!m_layout) {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins({});
        m_layout->setSpacing(ZLiteStyle::scaled(LineSpacing));
    }
    auto *row = new QHBoxLayout;
    row->setContentsMargins({});
    row->setSpacing(0);
    m_layout->addLayout(row);

    auto *line = new ZLiteTipLabel(this);
    line->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("drovLiteTipLabel_%1").arg(created));
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->setUnderlineMode(styleMode(underlineMode));
    line->setBoldMode(styleMode(boldMode));
    line->setHoverCursorMode(underlineMode != 0);
    // Gives the new line the colour that setLabelColor() stored, perhaps before this row existed.
    applyLabelColors(line, m_textColor, {}, {}, {});
    line->setFixedColor(true);
    line->setWordWrap(true);
    line->setTextFormat(Qt::RichText);
    line->hide();
    // The stretch of 1 gives the spare width to the line; the second label, with 0, keeps to what
    // it needs.
    row->addWidget(line, 1);
    m_tipLabels.append(line);
    connect(line, &QLabel::linkActivated, this, &ZDrovTipGroup::onLabelLinkClicked);
    connect(line, &ZLiteTipLabel::labelLeftButonClicked, this, &ZDrovTipGroup::onLabelClicked);
    connect(line, &ZLiteTipLabel::labellMouseHoverStateChanged, this, &ZDrovTipGroup::onLabelMouseHoverChanged);

    auto *other = new ZLiteClickableLabel(this);
    other->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("drovClickOtherLabel"));
    other->setUnderlineMode(styleMode(underlineMode));
    other->setBoldMode(styleMode(boldMode));
    other->setWordWrap(true);
    // The hover colour set before the link existed is its too.
    applyLabelColors(other, {}, m_otherHoverColor, {}, {});
    other->hide();
    row->addWidget(other, 0);
    m_otherLabels.append(other);
    connect(other, &ZLiteClickableLabel::labelClicked, this, &ZDrovTipGroup::onOtherLabelClicked);
}

void ZDrovTipGroup::addTip(const QString &text, int underlineMode, int boldMode, const QString &objectName, int tipType,
                           const QString &otherText, int otherUnderlineMode, const QString &otherObjectName)
{
    // m_usedCount never exceeds the number of rows, so this adds one row at most. With 2 rows both
    // in use, 2 <= 2 adds a third and 3 <= 2 ends the loop. After clear() the count is 0 and
    // existing rows are taken first.
    for (int created = 0; m_tipLabels.size() <= m_usedCount; ++created)
        addRow(created, underlineMode, boldMode);

    ZLiteTipLabel *line = m_tipLabels.at(m_usedCount);
    line->setUnderlineMode(styleMode(underlineMode));
    line->setBoldMode(styleMode(boldMode));
    line->setHoverCursorMode(underlineMode != 0);
    if (!text.isEmpty()) {
        line->setText(text);
        line->show();
        line->setProperty(TipTypeProperty, tipType);
    }
    // An empty name leaves the name that the label already has.
    if (!objectName.isEmpty())
        line->setObjectName(objectName);

    ZLiteClickableLabel *other = m_otherLabels.at(m_usedCount);
    other->setUnderlineMode(styleMode(otherUnderlineMode));
    other->setHoverCursorMode(underlineMode != 0);
    if (!otherText.isEmpty()) {
        other->setText(otherText);
        other->show();
    }
    if (!otherObjectName.isEmpty())
        other->setObjectName(otherObjectName);

    // Counts the row even if both texts were empty, so row indexes follow the order of the
    // addTip() calls.
    ++m_usedCount;
}

void ZDrovTipGroup::clear()
{
    for (ZLiteTipLabel *line : qAsConst(m_tipLabels)) {
        line->hide();
        // Only the disabled text colour is set in this fresh palette; the other roles are
        // inherited again.
        QPalette palette;
        palette.setColor(QPalette::Disabled, QPalette::WindowText, DefaultDisabled);
        line->setPalette(palette);
        line->setFixedColor(true);
    }
    for (ZLiteClickableLabel *other : qAsConst(m_otherLabels))
        other->hide();
    // The rows stay in both lists, so tipLabels() can be longer than usedCount(). Hover
    // highlighting must be switched on again after each clear(), whereas m_bClickable keeps its
    // value.
    m_usedCount = 0;
    m_bHoverHighlight = false;
}

void ZDrovTipGroup::setLabelColor(const QColor &color)
{
    m_textColor = color;
    for (ZLiteTipLabel *line : qAsConst(m_tipLabels))
        applyLabelColors(line, color, {}, {}, {});
}

// Call this after setLabelColor(), which paints the first line along with the others.
void ZDrovTipGroup::setFirstLabelColor(const QColor &color)
{
    m_firstLineColor = color;
    if (!m_tipLabels.isEmpty())
        applyLabelColors(m_tipLabels.first(), color, {}, {}, {});
}

// This colour has two uses: the second labels take it as their hover colour, and enterEvent()
// paints the lines with it.
void ZDrovTipGroup::setOtherHoverColor(const QColor &color)
{
    m_otherHoverColor = color;
    for (ZLiteClickableLabel *other : qAsConst(m_otherLabels))
        applyLabelColors(other, {}, color, {}, {});
}

void ZDrovTipGroup::applyLineColor(const QColor &color)
{
    if (!m_bHoverHighlight || !m_bClickable)
        return;
    for (ZLiteTipLabel *line : qAsConst(m_tipLabels))
        applyLabelColors(line, color, {}, {}, {});
}

// The hand alone is not enough to go by, since onLabelMouseHoverChanged() takes it away when the
// pointer leaves. A line with text and underline mode 0 is clickable in a clickable group and not
// in another. A null line gives false.
bool ZDrovTipGroup::isLineClickable(const ZLiteTipLabel *line) const
{
    // A clickable group gives the hand to its lines with text while they are hovered.
    return line && (line->isHoverCursorMode() || (m_bClickable && !line->text().isEmpty()));
}

void ZDrovTipGroup::onLabelClicked()
{
    auto *line = qobject_cast<ZLiteTipLabel *>(sender());
    if (isLineClickable(line))
        emit labelClicked(line);
}

// An activated link is passed on without asking isLineClickable(), so links also work in a group
// that is not clickable.
void ZDrovTipGroup::onLabelLinkClicked()
{
    if (auto *line = qobject_cast<ZLiteClickableLabel *>(sender()))
        emit labelClicked(line);
}

void ZDrovTipGroup::onOtherLabelClicked()
{
    if (auto *other = qobject_cast<ZLiteClickableLabel *>(sender()))
        emit otherLabelClicked(other);
}

// Outside a clickable group the line keeps the cursor mode that addTip() gave it.
void ZDrovTipGroup::onLabelMouseHoverChanged(bool hovered)
{
    auto *line = qobject_cast<ZLiteClickableLabel *>(sender());
    if (line && m_bClickable && !line->text().isEmpty())
        line->setHoverCursorMode(hovered);
}

void ZDrovTipGroup::enterEvent(QEvent *event)
{
    applyLineColor(m_otherHoverColor);
    QWidget::enterEvent(event);
}

// Puts the common text colour back on every line, the first one included, if the group highlights
// on hover.
void ZDrovTipGroup::leaveEvent(QEvent *event)
{
    applyLineColor(m_textColor);
    QWidget::leaveEvent(event);
}

// Takes m_rowGap off for each row not in use: with 5 rows, 2 of them used and a gap of 1, a height
// of 60 becomes 57.
QSize ZDrovTipGroup::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    hint.rheight() -= m_rowGap * (m_tipLabels.size() - m_usedCount);
    return hint;
}
