#include "titleactionbuttongroup.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "titleactionbutton.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace {

constexpr char ContainerThemeClass[] = "ZDrovDockContainerWidget";
constexpr char MessageCenterSuffix[] = "_messagecenter";
const QString GroupPropertyPrefix = QStringLiteral("title-button-group-");
constexpr int FirstButtonFlags = ZDrawHelper::RoundTopLeft | ZDrawHelper::RoundBottomLeft;
constexpr int LastButtonFlags = ZDrawHelper::RoundTopRight | ZDrawHelper::RoundBottomRight;

} // namespace

TitleActionButtonGroup::TitleActionButtonGroup(QWidget *parent)
    : QWidget(parent)
{
}

void TitleActionButtonGroup::updateRoundFlags()
{
    QLayout *box = layout();
    if (!box)
        return;
    ZLiteButton *last = nullptr;
    for (int i = 0; i < box->count(); ++i) {
        auto *button = qobject_cast<ZLiteButton *>(box->itemAt(i)->widget());
        if (!button || button->isHidden())
            continue;
        button->setRoundFlags(last ? 0 : FirstButtonFlags);
        last = button;
    }
    if (last)
        last->setRoundFlags(last->roundFlags() | LastButtonFlags);
}

bool TitleActionButtonGroup::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && qobject_cast<TitleActionButton *>(watched))
        updateRoundFlags();
    return QWidget::eventFilter(watched, event);
}

void TitleActionButtonGroup::paintEvent(QPaintEvent *)
{
    QString themeClass = QString::fromLatin1(ContainerThemeClass);
    if (m_panelType == ZDrovPanel::MsgCenterPanel)
        themeClass += QLatin1String(MessageCenterSuffix);
    const int border = int(ZLiteStyle::dpiScaled(
        ZDrawHelper::getHintFromTheme(themeClass, GroupPropertyPrefix + ZDrawHelper::Prop_BorderWidth, 0)));
    if (border <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int shorter = qMin(width(), height());
    const int radius = shorter < 1 ? 0 : shorter / 2;
    const QPainterPath outer = ZDrawHelper::getBoundPath(rect(), radius, ZDrawHelper::RoundAll);
    const QPainterPath inner = ZDrawHelper::getBoundPath(rect().adjusted(border, border, -border, -border),
                                                         radius - border, ZDrawHelper::RoundAll);
    const QColor color = ZDrawHelper::getColorFromTheme(QString::fromLatin1(ContainerThemeClass),
                                                        GroupPropertyPrefix + ZDrawHelper::Prop_Border, Qt::gray);
    painter.fillPath(outer.subtracted(inner), color);
}
