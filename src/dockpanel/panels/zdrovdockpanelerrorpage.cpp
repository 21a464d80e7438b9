#include "zdrovdockpanelerrorpage.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteiconwidget.h"
#include "dozovov/widgets/zlitelabel.h"
#include "os/accessibilitybus.h"
#include "zdrovdockpanelretrybutton.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr char ErrorIcon[] = "placeholder_nointernet_100";
constexpr char RetryThemeClass[] = "ZLiteButton_Status_Highlight";
constexpr int IconSide = 100;
constexpr double LayoutSpacing = 12.0;
constexpr double MessageWidth = 200.0;
constexpr int IconIndex = 1;
constexpr int MessageIndex = 2;
constexpr int RetryIndex = 3;

} // namespace

ZDrovDockPanelErrorPage::ZDrovDockPanelErrorPage(QWidget *parent)
    : ZLiteUiDelayInit<ZDrovDockPanelBasicPage>(parent)
{
}

void ZDrovDockPanelErrorPage::setErrorText(const QString &text)
{
    const QString message = text.isEmpty() ? tr("Failed to load, please try again") : text;
    if (!message.isEmpty())
        ensureMessage();
    if (m_message && m_message->text() != message) {
        m_message->setText(message);
        m_message->setVisible(!message.isEmpty());
        if (isVisible())
            os::announce(m_message, message);
    }
}

void ZDrovDockPanelErrorPage::showEvent(QShowEvent *event)
{
    ZLiteUiDelayInit<ZDrovDockPanelBasicPage>::showEvent(event);
    // It takes the place of the content that the panel waited for, and its button does not take the keys: a screen
    // reader hears why the content did not come.
    if (!event->spontaneous() && m_message)
        os::announce(m_message, m_message->text());
}

QString ZDrovDockPanelErrorPage::errorText() const
{
    return m_message ? m_message->text() : QString();
}

void ZDrovDockPanelErrorPage::onReloadButtonClicked()
{
    if (m_reloadCallback)
        m_reloadCallback();
}

void ZDrovDockPanelErrorPage::initUi()
{
    QBoxLayout *box = ensureLayout();
    if (!box)
        return;
    if (!m_icon) {
        m_icon = new ZLiteIconWidget(this);
        m_icon->setIcon(ZDrawHelper::loadIcon(ErrorIcon, this));
        m_icon->setIconSize(ZLiteStyle::dpiScaledSize(IconSide, IconSide));
        m_icon->setFixedSize(ZLiteStyle::dpiScaledSize(IconSide, IconSide));
        m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->insertWidget(IconIndex, m_icon, 0, Qt::AlignCenter);
    }
    ensureMessage();
    if (!m_retryButton) {
        m_retryButton = new ZDrovDockPanelRetryButton(this);
        m_retryButton->applyThemeClass(QString::fromLatin1(RetryThemeClass));
        m_retryButton->setText(tr("reload"));
        connect(m_retryButton, &QAbstractButton::clicked, this, &ZDrovDockPanelErrorPage::onReloadButtonClicked);
        box->insertWidget(qMin(RetryIndex, box->count()), m_retryButton, 0, Qt::AlignHCenter);
        box->addStretch();
    }
}

QBoxLayout *ZDrovDockPanelErrorPage::ensureLayout()
{
    if (!layout()) {
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(ZLiteStyle::scaled(LayoutSpacing));
        box->addStretch();
    }
    return qobject_cast<QBoxLayout *>(layout());
}

void ZDrovDockPanelErrorPage::ensureMessage()
{
    if (m_message)
        return;
    QBoxLayout *box = ensureLayout();
    if (!box)
        return;
    m_message = new ZLiteLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setText(tr("Failed to load, please try again"));
    m_message->setWrapAnywhere(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setFixedWidth(ZLiteStyle::scaled(MessageWidth));
    box->insertWidget(qMin(MessageIndex, box->count()), m_message, 0, Qt::AlignCenter);
}
