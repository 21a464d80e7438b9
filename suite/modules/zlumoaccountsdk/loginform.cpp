#include "loginform.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "os/accessibilitybus.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString FormName = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
const QString ThemeClass = QStringLiteral("LoginForm");
const QString TitleThemeClass = QStringLiteral("LoginForm_title");
const QString ErrorThemeClass = QStringLiteral("LoginForm_error");
constexpr int FieldWidth = 240;
// The widest that the form grows for a reason on one line; a longer one wraps.
constexpr int MessageWidth = 420;

// Every colour comes from the theme, so that the form is readable in each skin and follows a change of skin.
void useThemeClass(QWidget *widget, const QString &themeClass)
{
    widget->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    ZDrawHelper::setWidgetPaletteFromTheme(widget);
}

QWidget *createCaption(const QString &title, QWidget *parent, ZLiteButton **minimize, ZLiteButton **close)
{
    auto *caption = new QWidget(parent);
    auto *text = new QLabel(title, caption);
    useThemeClass(text, TitleThemeClass);
    text->setFont(ZDrawHelper::getFontFromTheme(TitleThemeClass, "text", text->font()));
    *minimize = new ZLiteButton(caption, ZLiteButton::LargeSize);
    (*minimize)->setIcon(ZDrawHelper::loadIcon(QStringLiteral("Window_MinButton"), *minimize));
    (*minimize)->setFocusPolicy(Qt::NoFocus);
    (*minimize)->setAccessibleName(LoginForm::tr("Minimize"));
    (*minimize)->setToolTip(LoginForm::tr("Minimize"));
    *close = new ZLiteCloseButton(caption);
    (*close)->setToolTip((*close)->accessibleName());

    auto *row = new QHBoxLayout(caption);
    row->setContentsMargins(QMargins());
    row->setSpacing(ZLiteStyle::scaled(4));
    row->addWidget(text);
    row->addStretch();
    row->addWidget(*minimize);
    row->addWidget(*close);
    return caption;
}

} // namespace

LoginForm::LoginForm(QWidget *parent)
    : QWidget(parent)
    , m_account(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_keepSignedIn(new QCheckBox(tr("Keep me signed in"), this))
    , m_signIn(new QPushButton(tr("Sign in"), this))
    , m_error(new QLabel(this))
    , m_wait(new QLabel(tr("Signing in..."), this))
{
    setObjectName(FormName);
    useThemeClass(this, ThemeClass);
    setAutoFillBackground(true);
    m_account->setObjectName("account");
    m_password->setObjectName("password");
    m_password->setEchoMode(QLineEdit::Password);
    m_account->setMinimumWidth(ZLiteStyle::scaled(FieldWidth));
    m_keepSignedIn->setChecked(true);
    m_error->setObjectName("error");
    useThemeClass(m_error, ErrorThemeClass);
    m_error->setWordWrap(true);
    m_error->hide();
    m_wait->setObjectName("signingIn");
    useThemeClass(m_wait, ThemeClass);
    m_wait->hide();
    m_signIn->setDefault(true);
    m_signIn->setAutoDefault(false);

    auto *skip = new QPushButton(tr("Skip"), this);
    skip->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->setContentsMargins(QMargins());
    fields->setHorizontalSpacing(ZLiteStyle::scaled(12));
    fields->setVerticalSpacing(ZLiteStyle::scaled(10));
    fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fields->addRow(tr("Account"), m_account);
    fields->addRow(tr("Password"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(ZLiteStyle::scaled(8));
    buttons->addStretch();
    buttons->addWidget(skip);
    buttons->addWidget(m_signIn);

    auto *layout = new QVBoxLayout(this);
    // A dialog of one size, which grows by the reason of a failure.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(24, 16, 24, 20));
    layout->setSpacing(ZLiteStyle::scaled(12));
    // In a window of its own the window manager's frame is the caption. The form builds none there, for its buttons
    // would be names that a screen reader hears at its start and finds nowhere.
    if (parent) {
        ZLiteButton *minimize = nullptr;
        ZLiteButton *close = nullptr;
        layout->addWidget(createCaption(QStringLiteral("User Login"), this, &minimize, &close));
        connect(minimize, &QAbstractButton::clicked, this, &LoginForm::willMinimized);
        connect(close, &QAbstractButton::clicked, this, [this] { emit willClosed(true); });
    }
    layout->addLayout(fields);
    layout->addWidget(m_keepSignedIn);
    layout->addWidget(m_error);
    layout->addWidget(m_wait);
    layout->addSpacing(ZLiteStyle::scaled(4));
    layout->addLayout(buttons);
    // As wide from the start as the line that says why a sign-in failed, so that the form keeps its size and its place
    // when the wait ends in those words.
    layout->addStrut(ZLiteStyle::scaled(MessageWidth));
    setTabOrder(m_account, m_password);
    setTabOrder(m_password, m_keepSignedIn);
    setTabOrder(m_keepSignedIn, skip);
    setTabOrder(skip, m_signIn);
    // Whatever is typed first is the account, once the window holds the keyboard.
    m_account->setFocus();

    connect(m_signIn, &QPushButton::clicked, this, &LoginForm::signInRequested);
    // Enter signs in as the button does, and like it not while a sign-in is under way.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (m_signIn->isEnabled())
            emit signInRequested();
    });
    connect(skip, &QPushButton::clicked, this, &LoginForm::skipForceLogin);
}

QString LoginForm::account() const
{
    return m_account->text().trimmed();
}

QString LoginForm::password() const
{
    return m_password->text();
}

bool LoginForm::keepSignedIn() const
{
    return m_keepSignedIn->isChecked();
}

void LoginForm::showError(const QString &text)
{
    setBusy(false);
    m_error->setText(text);
    // A wrapped label asks for a width of its own choosing, which breaks a short sentence before its last word.
    m_error->setMinimumWidth(
        qMin(m_error->fontMetrics().horizontalAdvance(text) + 1, ZLiteStyle::scaled(MessageWidth)));
    m_error->show();
    m_password->selectAll();
    m_password->setFocus();
    // The keys stay in the form, often on the password already: a screen reader hears why after where they are.
    os::announce(m_error, text);
}

void LoginForm::setBusy(bool busy)
{
    m_signIn->setEnabled(!busy);
    m_wait->setVisible(busy);
    if (busy)
        m_error->hide();
}

void LoginForm::onForceLoginCallbackFailed()
{
    setBusy(false);
}

void LoginForm::onForceLoginCallbackStart()
{
    setBusy(true);
}

// The password does not stay in a form that nobody sees.
void LoginForm::onBeforeForceLoginWinHide()
{
    m_password->clear();
}

void LoginForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window manager stamps the focus that it gives a new window with the time of the event behind it, and the server
    // refuses it after any later change of the focus, such as a document's taking the keyboard after the click that
    // asked for the form. The window asks for the keyboard itself, so that nothing typed into it goes elsewhere.
    if (!event->spontaneous())
        window()->activateWindow();
}

void LoginForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit skipForceLogin();
        return;
    }
    QWidget::keyPressEvent(event);
}
