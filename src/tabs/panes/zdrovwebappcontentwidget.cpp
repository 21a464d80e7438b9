#include "zdrovwebappcontentwidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "zdrovwebappbuttonwidget.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QMargins ContentMargins(2, 2, 2, 2);
constexpr int ButtonHeight = 27;
constexpr int Gap = 2;
constexpr QMargins SeparatorMargins(34, 0, 1, 0);
constexpr int SeparatorHeight = 1;
constexpr char SeparatorStyle[] = "background:rgba(237, 237, 237, 100%);";
constexpr int CornerRadius = 4;
const QColor BorderColor(54, 66, 90, 51);

} // namespace

QStringList ZDrovWebAppContentWidget::commandTexts()
{
    return {tr("refresh page"), tr("feed back"), tr("report")};
}

ZDrovWebAppContentWidget::ZDrovWebAppContentWidget(QWidget *parent)
    : QWidget(parent)
{
    const auto button = [this](const char *icon, const QString &text, const char *spyName, auto signal) {
        auto *made = new ZDrovWebAppButtonWidget(ZDrawHelper::loadIcon(icon, this), text, this);
        made->setFixedHeight(ZLiteStyle::scaled(ButtonHeight));
        made->setProperty(ZLiteUi::Prop_QtSpyName, QString::fromLatin1(spyName));
        connect(made, &QPushButton::clicked, this, signal);
        return made;
    };
    const QStringList texts = commandTexts();
    m_refreshButton = button("refresh_zd", texts.at(0), "webAppPaneRefresh", &ZDrovWebAppContentWidget::refreshClicked);
    m_feedbackButton =
        button("bubble_two_zd", texts.at(1), "webAppPaneFeedback", &ZDrovWebAppContentWidget::feedbackClicked);
    m_reportButton =
        button("Tab_WebAppReport", texts.at(2), "webAppPaneReport", &ZDrovWebAppContentWidget::reportClicked);

    auto *separator = new QLabel(this);
    separator->setFixedHeight(ZLiteStyle::scaled(SeparatorHeight));
    separator->setStyleSheet(SeparatorStyle);
    auto *separatorLayout = new QVBoxLayout;
    separatorLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(SeparatorMargins));
    separatorLayout->addWidget(separator);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(ContentMargins));
    layout->setSpacing(0);
    layout->addWidget(m_refreshButton);
    layout->addSpacing(ZLiteStyle::scaled(Gap));
    layout->addLayout(separatorLayout);
    layout->addSpacing(ZLiteStyle::scaled(Gap));
    layout->addWidget(m_feedbackButton);
    layout->addWidget(m_reportButton);
}

void ZDrovWebAppContentWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BorderColor, ZLiteStyle::scaled(1)));
    painter.setBrush(Qt::white);
    const int radius = ZLiteStyle::scaled(CornerRadius);
    painter.drawRoundedRect(rect().adjusted(-1, 0, 1, 1), radius, radius);
}
