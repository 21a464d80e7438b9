/*
 * Builds the modal agreement dialog: a title, the scrolling text in a painted frame, a row with
 * two links and a row with two buttons. The constructor sets window attributes alone; the content
 * is made in initUi(), the hook of the delayed-init base. Helpers create themed widgets without a
 * parent, and the layouts they join hand them to the dialog. The buttons end the dialog, the links
 * open pages and leave it standing, and both report a click for the statistics.
 */
#include "zlumologinprotocoldlg.h"

#include "dozovov/app/zapplicationevents.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "startup/firstrun/agreementdocuments.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int CaptionHeight = 20;
constexpr int AgreeReportDelayMs = 200;
const QString ThemeClass = QStringLiteral("ZLumoLoginProtocolDlg");

void postAgreementClick(const QString &click, const QString &pageName)
{
    dozovov::postEvent("login_cloudlicense_update_click", {{"pageclick", click}, {"pagename", pageName}});
}

void postAgreementClickLater(int delayMs, const QString &click, const QString &pageName)
{
    // The timer's context is qApp rather than the dialog, and the strings are captured by copy, so
    // the report still goes out when the dialog is deleted within the delay.
    QTimer::singleShot(delayMs, qApp, [=] { postAgreementClick(click, pageName); });
}

void openAgreementLink(const QString &pageName, const QString &url)
{
    postAgreementClick("click_license_name", pageName);
    AgreementDocuments::openChecked(url);
}

QFont bodyFont()
{
    return ZDrawHelper::getFontFromTheme(ThemeClass, ZDrawHelper::Prop_Text);
}

template <typename Label>
Label *createLabel(const QString &text, const char *classSuffix)
{
    // The suffix picks a theme entry beside the dialog's own: "_labelLink" gives
    // "ZLumoLoginProtocolDlg_labelLink". The palette call below takes nothing but the label, so
    // the class property is set ahead of it.
    const QString themeClass = ThemeClass + classSuffix;
    auto *label = new Label(text);
    label->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    label->setFont(ZDrawHelper::getFontFromTheme(themeClass, ZDrawHelper::Prop_Text));
    ZDrawHelper::setWidgetPaletteFromTheme(label);
    return label;
}

ZLiteClickableLabel *createLink(const QString &text)
{
    auto *link = createLabel<ZLiteClickableLabel>(text, "_labelLink");
    link->setUnderlineMode(ZLiteClickableLabel::StyleAlways);
    link->setHoverCursorMode(true);
    return link;
}

ZLiteButton *createButton(const QString &text, const char *themeClass)
{
    auto *button = new ZLiteButton(nullptr, ZLiteButton::LargeSize);
    button->setText(text);
    button->setFont(bodyFont());
    button->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    button->setFixedSize(ZLiteStyle::dpiScaledSize(170, 44));
    return button;
}

// Equal stretches at both ends keep the widgets centred at any width. The widgets come without a
// parent; adding the row to the dialog's column gives them one, which then owns them.
QLayout *centredRow(std::initializer_list<QWidget *> widgets, int spacing = 0)
{
    auto *row = new QHBoxLayout;
    ZDrawHelper::resetLayout(row);
    row->setSpacing(ZLiteStyle::scaled(spacing));
    row->addStretch();
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

void paintPlate(QWidget *widget)
{
    QPainter painter(widget);
    QStyleOption option;
    option.initFrom(widget);
    // The class name selects the theme entry, so the frame and the dialog share this code and
    // still get a plate of their own. It depends on Q_OBJECT in both classes: without it
    // className() would give the base's name.
    ZDrawHelper::drawBackGround(&painter, widget->rect(), widget->metaObject()->className(), &option);
}

// The text to read has no frame of its own, and the keys reach it: this ring, laid over it, shows while they are there.
class TextFocusRing : public QWidget
{
public:
    explicit TextFocusRing(QAbstractScrollArea *text)
        : QWidget(text)
        , m_text(text)
    {
        // Clicks, wheel turns and text selection must pass through to the text underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // The ring is in no layout, so it learns of the text's size and focus from the text's
        // events.
        text->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_text && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            setGeometry(m_text->rect());
            // The ring is a sibling of the text's viewport and must lie above it to be seen.
            raise();
        }
        if (watched == m_text && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        // The text needs these events as well, so none is held back.
        return false;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Qt sets this attribute on a window once the focus has been moved by keys, so a click
        // into the text alone brings no ring.
        if (!m_text->hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        QPainter painter(this);
        ZDrawHelper::drawFocusBorder(&painter, rect(), QStringLiteral("ZLumoLoginProtocolFrame"), nullptr,
                                     ZDrawHelper::RoundAll, ZLiteStyle::scaled(4));
    }

private:
    QAbstractScrollArea *m_text;
};

} // namespace

void ZLumoLoginProtocolFrame::paintEvent(QPaintEvent *)
{
    paintPlate(this);
}

ZLumoLoginProtocolDlg::ZLumoLoginProtocolDlg(QWidget *parent)
    : ZLiteUiDelayInit<QDialog>(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Keeps the area outside the rounded plate from being filled with an opaque background.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
}

void ZLumoLoginProtocolDlg::setPrivacyStatName()
{
    m_pageName = QStringLiteral("ardo_hp_privacy_protection");
}

void ZLumoLoginProtocolDlg::initUi()
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(ZLiteStyle::dpiScaledMargins(50, 36, 50, 36));
    column->addLayout(centredRow({createLabel<QLabel>(tr("Welcome to Ardo 2019"), "_labelTitle")}));
    column->addSpacing(ZLiteStyle::scaled(38));
    column->addLayout(centredRow({createTextFrame()}));
    column->addSpacing(ZLiteStyle::scaled(21));
    column->addLayout(createLinkRow());
    column->addSpacing(ZLiteStyle::scaled(36));
    column->addLayout(createButtonRow());

    resize(ZLiteStyle::dpiScaledSize(800, 560));
    auto *shadow = new ZLiteShadowBorder(this, this, true, ZLiteStyle::scaled(10));
    // The radius comes from the dialog's own theme entry, so that the shadow's corners follow the
    // theme's border radius.
    shadow->setRadius(ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ThemeClass, ZDrawHelper::Prop_BorderRadius)));
}

QWidget *ZLumoLoginProtocolDlg::createTextFrame()
{
    auto *view = new QTextEdit;
    view->setFrameShape(QFrame::NoFrame);
    view->setReadOnly(true);
    view->setFont(bodyFont());
    view->setText(tr("ProtocolDetail"));
    // The keys reach the text to read it: a screen reader names it by the dialog's title.
    dozovov::setSpokenName(view, tr("Welcome to Ardo 2019"));
    // A scroll area's context menu events arrive at its viewport, so the filter sits there and not
    // on the view; eventFilter() swallows them and no menu opens over the text.
    view->viewport()->installEventFilter(this);

    QPalette colors = view->palette();
    // With a transparent base the plate that the frame paints shows through behind the text.
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, ZDrawHelper::getColorFromTheme("ZLumoLoginProtocolFrame", ZDrawHelper::Prop_Text));
    view->setPalette(colors);

    auto *frame = new ZLumoLoginProtocolFrame;
    frame->setFixedSize(ZLiteStyle::dpiScaledSize(672, 265));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(view);
    // Owned by the view, its parent, so no pointer to it is kept.
    new TextFocusRing(view);
    return frame;
}

QLayout *ZLumoLoginProtocolDlg::createLinkRow()
{
    ZLiteClickableLabel *licence = createLink(tr("License Agreement"));
    connect(licence, &ZLiteClickableLabel::labelClicked, this, &ZLumoLoginProtocolDlg::onServiceLinkClicked);
    ZLiteClickableLabel *privacy = createLink(tr("Privacy Agreement"));
    connect(privacy, &ZLiteClickableLabel::labelClicked, this, &ZLumoLoginProtocolDlg::onPrivateLinkClicked);

    constexpr int wordSpacing = 4;
    return centredRow({createLabel<QLabel>(tr("Read and agree to use Tolvane Rizoze Software"), "_labelLookFull"),
                       licence, createLabel<QLabel>(tr("and"), "_labelLookFull"), privacy},
                      wordSpacing);
}

QLayout *ZLumoLoginProtocolDlg::createButtonRow()
{
    ZLiteButton *agree = createButton(tr("Agree to the agreement"), "ZDrovMessageContentDlgDefButton");
    connect(agree, &ZLiteButton::clicked, this, &ZLumoLoginProtocolDlg::onOKButtonClicked);
    ZLiteButton *disagree = createButton(tr("Disagree agreement"), "ZDrovMessageContentDlgButton");
    connect(disagree, &ZLiteButton::clicked, this, &ZLumoLoginProtocolDlg::onCancelButtonClicked);
    return centredRow({agree, disagree}, 16);
}

void ZLumoLoginProtocolDlg::onPrivateLinkClicked()
{
    openAgreementLink("ardo_privacy_protection", AgreementDocuments::privacyUrl());
}

void ZLumoLoginProtocolDlg::onServiceLinkClicked()
{
    openAgreementLink("ardo_online_service", AgreementDocuments::licenceUrl());
}

void ZLumoLoginProtocolDlg::onOKButtonClicked()
{
    // accept() ends the dialog at once and this report follows 200 ms later; a refusal is reported
    // before reject() instead.
    postAgreementClickLater(AgreeReportDelayMs, "click_agree", m_pageName);
    accept();
}

void ZLumoLoginProtocolDlg::onCancelButtonClicked()
{
    postAgreementClick("click_not_agree", m_pageName);
    reject();
}

void ZLumoLoginProtocolDlg::onCancelDlgFinished(int answer)
{
    // StillDisagree ends the dialog, while the other two answers are reported and leave it open. A
    // value outside the enum, such as 2, does nothing.
    switch (answer) {
    case StillDisagree:
        postAgreementClick("click_warm_tips_not_agree", m_pageName);
        return reject();
    case ReadAgain:
        return postAgreementClick("click_warm_tips_read_again", m_pageName);
    case ReminderClosed:
        return postAgreementClick("click_warm_tips_close", m_pageName);
    }
}

bool ZLumoLoginProtocolDlg::event(QEvent *event)
{
    if (event->type() == ZNcHitTestEvent::EventType) {
        auto *hitTest = static_cast<ZNcHitTestEvent *>(event);
        // A frameless window has no title bar, so a strip at the top answers as one and the window
        // can be dragged by it. At a scale of 1 the strip covers y from 0 to 19; a position at y
        // 20 goes on to the base class.
        if (QRect(0, 0, width(), ZLiteStyle::scaled(CaptionHeight)).contains(hitTest->pos)) {
            hitTest->result = ZNcHitTestEvent::Caption;
            return true;
        }
    }
    return QDialog::event(event);
}

bool ZLumoLoginProtocolDlg::eventFilter(QObject *watched, QEvent *event)
{
    // True stops the event here, so a context menu request goes no further; other events are left
    // to the base's filter.
    return event->type() == QEvent::ContextMenu || QDialog::eventFilter(watched, event);
}

void ZLumoLoginProtocolDlg::paintEvent(QPaintEvent *)
{
    paintPlate(this);
}

void ZLumoLoginProtocolDlg::showEvent(QShowEvent *event)
{
    dozovov::postEvent("login_cloudlicense_update_show", {{"pageshow", "update_show"}, {"pagename", m_pageName}});
    QDialog::showEvent(event);
}
