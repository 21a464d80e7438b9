/*
 * Lays out a message dialog in the frame of ZLiteDialog and turns each way of ending it into a
 * result and a button type. The constructor builds the title row, the body and the button row
 * first, since the setters work on their widgets. Setters that change what is shown end in
 * fitToContent(), which sizes the window anew. Clicks, Return, Escape and the cross all lead to
 * finish(), directly or through reject(), and finish() records the button and closes the dialog.
 */
#include "zlitecontentdlg.h"

#include "dozovov/theme/zliteui.h"
#include "metrics_p.h"
#include "zliteclosebutton.h"
#include "zliteiconwidget.h"
#include "zlitelabel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>

using namespace zlite;

namespace {

// The enum values also index m_buttons and m_results, so they must stay 0 to 2 without gaps.
constexpr ZLiteContentDlg::ButtonType ButtonTypes[] = {
    ZLiteContentDlg::ConfirmButton, ZLiteContentDlg::AlternativeButton, ZLiteContentDlg::CancelButton};
constexpr int TitleLineHeight = 24;
constexpr int ContentLineHeight = 22;
constexpr int LeastButtonWidth = 80;

// One property name picks both the colour and the font from the theme class. The plain format
// matters beyond safety from markup: ZLiteLabel applies a fixed line height only to text that it
// lays out itself.
ZLiteLabel *createLabel(QWidget *parent, const QString &colorProperty, int lineHeight)
{
    auto *label = new ZLiteLabel(parent);
    label->applyThemeClass(QStringLiteral("ZLiteContentDlg"));
    label->setCustomTextPropName(colorProperty);
    label->setFont(ZDrawHelper::getFontFromTheme(label->getThemeClassName(), colorProperty));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedLineHeight(int(ZLiteStyle::uiFontDpiScaled(lineHeight)));
    return label;
}

// Keeps a least width without giving up the width of a longer text, as a minimum size would.
class DialogButton : public ZLiteButton
{
public:
    using ZLiteButton::ZLiteButton;

    // The height of 0 leaves the button's own height alone. At scale 1, a hint 50 wide becomes 80,
    // while one 130 wide stays 130.
    QSize sizeHint() const override { return ZLiteButton::sizeHint().expandedTo({scaled(LeastButtonWidth), 0}); }
};

} // namespace

ZLiteContentDlg::ZLiteContentDlg(QWidget *parent, IconType iconType)
    : ZLiteDialog(parent)
{
    m_content = createLabel(getFrame(), ZDrawHelper::Prop_Content, ContentLineHeight);
    m_content->hide();
    m_customLayout = new QVBoxLayout;
    m_customLayout->setSpacing(scaled(12));

    auto *body = new QVBoxLayout;
    // The right margin of 8 adds to the outer 16 to match the 24 on the left; the title row has no
    // such margin, so the cross sits nearer the edge.
    body->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 12, 8, 0));
    body->setSpacing(scaled(12));
    body->addWidget(m_content);
    body->addLayout(m_customLayout);

    auto *layout = new QVBoxLayout(getFrame());
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(24, 20, 16, 20));
    layout->setSpacing(0);
    layout->addLayout(createTitleRow());
    layout->addLayout(body);
    layout->addStretch();
    layout->addLayout(createButtonRow());

    // These calls need m_icon, m_checkBox and the buttons, so they must follow createTitleRow()
    // and createButtonRow().
    setTitleIcon(iconType);
    setButtonVisible(AlternativeButton, false);
    setButtonText(ConfirmButton, tr("OK"));
    setButtonText(CancelButton, tr("Cancel"));
    setDefaultButton(ConfirmButton);
}

QLayout *ZLiteContentDlg::createTitleRow()
{
    m_icon = new ZLiteIconWidget(getFrame());
    m_icon->setIconSize(ZLiteStyle::dpiScaledSize(20, 20));
    m_icon->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 2, 0, 2));
    m_title = createLabel(getFrame(), ZDrawHelper::Prop_Title, TitleLineHeight);
    m_closeButton = new ZLiteCloseButton(getFrame());
    m_closeButton->setProperty(ZLiteUi::Prop_QtSpyName, "dialog_closeBtn");
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { onCloseButtonClicked(); });

    auto *row = new QHBoxLayout;
    row->setSpacing(scaled(8));
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_title, 1);
    row->addWidget(m_closeButton, 0, Qt::AlignTop);
    return row;
}

QLayout *ZLiteContentDlg::createButtonRow()
{
    m_checkBox = new QCheckBox(getFrame());
    m_checkBox->hide();
    m_buttonLayout = new QHBoxLayout;
    m_buttonLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 24, 8, 0));
    m_buttonLayout->setSpacing(scaled(8));
    m_buttonLayout->addWidget(m_checkBox);
    m_buttonLayout->addStretch();
    for (const ButtonType type : ButtonTypes) {
        m_buttons[type] = new DialogButton(getFrame(), LargeSize);
        // The result is looked up at the time of the click, so a later setButtonResult() still
        // takes effect.
        connect(m_buttons[type], &QAbstractButton::clicked, this, [this, type] { finish(type, m_results[type]); });
    }
    return m_buttonLayout;
}

void ZLiteContentDlg::setTitle(const QString &title)
{
    setWindowTitle(title);
    m_title->setText(title);
    fitToContent();
}

QString ZLiteContentDlg::title() const
{
    return m_title->text();
}

void ZLiteContentDlg::setTitleIcon(IconType type)
{
    // Indexed by IconType, so the order must match the enum. NoIcon has no name and gives a null
    // icon, which hides the icon widget.
    static const char *const names[] = {nullptr, "status_info", "status_warning", "status_error", "status_success"};
    setTitleIcon(names[type] ? ZDrawHelper::loadIcon(names[type]) : QIcon());
}

void ZLiteContentDlg::setTitleIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
    m_icon->setVisible(!icon.isNull());
    fitToContent();
}

void ZLiteContentDlg::setContent(const QString &content)
{
    m_content->setText(content);
    m_content->setVisible(!content.isEmpty());
    fitToContent();
}

QString ZLiteContentDlg::content() const
{
    return m_content->text();
}

void ZLiteContentDlg::setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment)
{
    m_customLayout->insertWidget(index, widget, 0, alignment);
    // A child added to a window that is already showing stays hidden until it is shown; before
    // that, showing the dialog shows it too.
    if (isVisible())
        widget->show();
    fitToContent();
}

void ZLiteContentDlg::setCheckBoxText(const QString &text)
{
    m_checkBox->setText(text);
    m_checkBox->setVisible(!text.isEmpty());
    fitToContent();
}

bool ZLiteContentDlg::isCheckBoxChecked() const
{
    return m_checkBox->isChecked();
}

void ZLiteContentDlg::setButtonText(ButtonType type, const QString &text)
{
    m_buttons[type]->setText(text);
    // An empty text hides the button, so this call overrides an earlier setButtonVisible().
    setButtonVisible(type, !text.isEmpty());
}

void ZLiteContentDlg::setButtonVisible(ButtonType type, bool visible)
{
    m_buttons[type]->setVisible(visible);
    fitToContent();
}

void ZLiteContentDlg::setButtonEnable(ButtonType type, bool enabled)
{
    m_buttons[type]->setEnabled(enabled);
}

void ZLiteContentDlg::setButtonResult(ButtonType type, int result)
{
    m_results[type] = result;
}

void ZLiteContentDlg::setDefaultButton(ButtonType type)
{
    m_defaultButton = type;
    QList<ButtonType> order{CancelButton, AlternativeButton, ConfirmButton};
    // Moves the default button to the end and keeps the order of the others. For
    // AlternativeButton, Cancel, Alternative, Confirm becomes Cancel, Confirm, Alternative.
    order.move(order.indexOf(type), order.size() - 1);

    QWidget *previous = m_checkBox;
    for (const ButtonType each : order) {
        ZLiteButton *button = m_buttons[each];
        button->applyThemeClass(each == type ? ZLiteButton::MajorThemeClass : ZLiteButton::AssistThemeClass);
        // Taking the button out and adding it again puts it behind those already placed, so after
        // the loop the row follows the order of the list.
        m_buttonLayout->removeWidget(button);
        m_buttonLayout->addWidget(button);
        // exchange() hands over the previous widget and stores this button for the next round,
        // which chains Tab from the check box through the buttons in their visible order.
        setTabOrder(std::exchange(previous, button), button);
    }
    m_buttons[type]->setFocus();
    fitToContent();
}

void ZLiteContentDlg::setOnlyButton(ButtonType type)
{
    // Visibility is set directly to avoid a new fit for each button; setDefaultButton() fits the
    // dialog once at the end.
    for (const ButtonType each : ButtonTypes)
        m_buttons[each]->setVisible(each == type);
    setDefaultButton(type);
}

void ZLiteContentDlg::setCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

void ZLiteContentDlg::setCloseButtonResult(int result)
{
    m_closeResult = result;
}

void ZLiteContentDlg::reject()
{
    // Uses m_closeResult and not the Cancel button's result: after setButtonResult(CancelButton,
    // 5), the button gives 5 but the cross still gives Rejected.
    finish(CancelButton, m_closeResult);
}

void ZLiteContentDlg::onCloseButtonClicked()
{
    reject();
}

void ZLiteContentDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // With the cross hidden, Escape is swallowed here. Passing it to the base class would let
        // QDialog reject the dialog.
        if (!m_closeButton->isHidden())
            onCloseButtonClicked();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button takes Return before the default one. A hidden target is not pressed,
        // and click() does nothing on a disabled one.
        auto *focused = qobject_cast<ZLiteButton *>(focusWidget());
        ZLiteButton *target = focused ? focused : m_buttons[m_defaultButton];
        if (target->isVisible())
            target->click();
    } else {
        ZLiteDialog::keyPressEvent(event);
    }
}

void ZLiteContentDlg::finish(ButtonType button, int result)
{
    // Must be stored before done(), which emits the finished signals, so that their handlers can
    // already read gainDoneBtnType().
    m_doneButton = button;
    done(result);
}
