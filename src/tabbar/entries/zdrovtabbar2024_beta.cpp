#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zlitepopupwidget.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "tabbar/common/feedbackentry.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/shelllog.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

using Metrics = ZDrovTabBarMetrics;

constexpr QPoint BetaToolTipOffset(-306, 0);
constexpr int CursorEntry = 0;
constexpr int FeedbackButtonSizeEntry = 3;
constexpr int TipAnimationDistance = -50;
constexpr int TipWidth = 320;
constexpr int TipMinimumHeight = 116;
constexpr int LineHeight = 20;
constexpr int FeedbackButtonSpacing = 14;
// The tip's plate has no padding of its own, and its texts must not touch its border.
constexpr int TipPadding = 12;

ZLiteLabel *createTipLabel(const QString &text, QWidget *parent)
{
    auto *label = new ZLiteLabel(parent);
    label->setWordWrap(true);
    label->setFixedLineHeight(ZLiteStyle::scaled(LineHeight));
    label->setText(text);
    return label;
}

} // namespace

void ZDrovTabBar2024Private::ensureBetaButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureBetaButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.betaButton)
        return;
    if (!metrics->isEnabled(Metrics::Entry::Beta)) {
        DROV_LOG_INFO("Beta button is not support for current environment.");
        return;
    }

    auto *button = new ZDrovCollapsableWidget<ZLiteButton>(q, ZLiteButton::MediumSize);
    button->setObjectName("BetaBtn");
    button->applyThemeClass(ZLiteButton::AssistThemeClass, false);
    button->setText(metrics->text(Metrics::Text::BetaTitle));
    button->setCursor(metrics->cursor(CursorEntry));
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::showBetaToolTip);
    entries.betaButton = button;
    insertWidget(-1, button, CommercialLayout);
}

void ZDrovTabBar2024Private::ensureBetaToolTip()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureBetaToolTip");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.betaToolTip)
        return;

    auto *tip = new ZLitePopupWidget(q, Qt::Popup);
    tip->setArrowVisible(true);
    tip->setPopupAnimation(true, ZLiteStyle::scaled(TipAnimationDistance));

    auto *content = new QWidget(tip);
    content->setFixedWidth(ZLiteStyle::scaled(TipWidth));
    content->setMinimumHeight(ZLiteStyle::scaled(TipMinimumHeight));
    auto *layout = new QVBoxLayout(content);
    const int padding = ZLiteStyle::scaled(TipPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    layout->addWidget(createTipLabel(metrics->text(Metrics::Text::BetaNotice), content));
    ZLiteLabel *warning = createTipLabel(metrics->text(Metrics::Text::BetaWarning), content);
    warning->setTextFormat(Qt::RichText);
    layout->addWidget(warning);

    if (metrics->isEnabled(Metrics::Entry::Feedback)) {
        auto *feedback = new ZLiteButton(content, ZLiteButton::MediumSize);
        feedback->setText(metrics->text(Metrics::Text::Feedback));
        feedback->applyThemeClass(ZLiteButton::AssistThemeClass, false);
        const QSize size = metrics->iconSize(FeedbackButtonSizeEntry);
        // The metrics' width was made for a shorter text than some translations have.
        if (size.width() >= 0)
            feedback->setFixedWidth(std::max(size.width(), feedback->sizeHint().width()));
        if (size.height() >= 0)
            feedback->setFixedHeight(size.height());
        connect(feedback, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onBetaToolTipFeedBackButtonClicked);
        layout->addSpacing(ZLiteStyle::scaled(FeedbackButtonSpacing));
        layout->addWidget(feedback, 0, Qt::AlignRight);
    }

    layout->addStretch(0);
    tip->setContentWidget(content);
    entries.betaToolTip = tip;
}

void ZDrovTabBar2024Private::showBetaToolTip()
{
    ensureBetaToolTip();
    auto *tip = qobject_cast<ZLitePopupWidget *>(entries.betaToolTip);
    if (!tip)
        return;
    tip->setImmutableRelatedWindow(mainWindow());
    tip->setAnchorOffset(ZLiteStyle::dpiScaledPoint(BetaToolTipOffset));
    tip->popup(entries.betaButton);
}

void ZDrovTabBar2024Private::onBetaToolTipFeedBackButtonClicked()
{
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (!q->parent()) {
        DROV_LOG_WARNING("No parent.");
        return;
    }
    if (!drovApp) {
        DROV_LOG_WARNING("No drovApp.");
        return;
    }
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(q);
    if (!window) {
        DROV_LOG_WARNING("No relative main window.");
        return;
    }
    // Without the edition's dialog, the configuration that asked for it gets nothing.
    if (feedbackentry::showDialog(window) != feedbackentry::Dialog::NotWanted)
        return;

    ZDrovCentralArea *area = window->centralArea();
    if (!area) {
        DROV_LOG_WARNING("No centralArea.");
        return;
    }
    if (auto *tip = qobject_cast<ZLitePopupWidget *>(entries.betaToolTip))
        tip->hidePopup();
    const QString base = metrics->text(Metrics::Text::BetaFeedbackUrl);
    if (base.isEmpty()) {
        DROV_LOG_ERROR("`textMetrics(TM_BetaFeedBackUrl)` returns an empty string.");
        return;
    }
    const QString address = feedbackentry::pageAddress(base, true);
    DROV_LOG_INFO(QString("Final url: %1").arg(address));
    area->addBrowserPage(address, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, {});
}
