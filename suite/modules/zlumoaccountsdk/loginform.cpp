#include "loginform.h"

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
constexpr int FieldWidth = 240;

QPushButton *captionButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

LoginForm::LoginForm(QWidget *parent)
    : QWidget(parent)
    , m_account(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_keepSignedIn(new QCheckBox(tr("Keep me signed in"), this))
    , m_signIn(new QPushButton(tr("Sign in"), this))
    , m_error(new QLabel(this))
{
    setObjectName(FormName);
    m_account->setObjectName("account");
    m_password->setObjectName("password");
    m_password->setEchoMode(QLineEdit::Password);
    m_account->setMinimumWidth(FieldWidth);
    m_keepSignedIn->setChecked(true);
    m_error->setObjectName("error");
    m_error->hide();
    m_signIn->setDefault(true);

    QPushButton *minimize = captionButton(QStringLiteral("–"), this);
    QPushButton *close = captionButton(QStringLiteral("×"), this);
    auto *skip = new QPushButton(tr("Skip"), this);
    auto *caption = new QHBoxLayout;
    caption->addStretch();
    caption->addWidget(minimize);
    caption->addWidget(close);

    auto *fields = new QFormLayout;
    fields->addRow(tr("Account"), m_account);
    fields->addRow(tr("Password"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(skip);
    buttons->addStretch();
    buttons->addWidget(m_signIn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caption);
    layout->addLayout(fields);
    layout->addWidget(m_keepSignedIn);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    connect(m_signIn, &QPushButton::clicked, this, &LoginForm::signInRequested);
    // Enter signs in as the button does, and like it not while a sign-in is under way.
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        if (m_signIn->isEnabled())
            emit signInRequested();
    });
    connect(skip, &QPushButton::clicked, this, &LoginForm::skipForceLogin);
    connect(minimize, &QPushButton::clicked, this, &LoginForm::willMinimized);
    connect(close, &QPushButton::clicked, this, [this] { emit willClosed(true); });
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
    m_error->show();
    m_password->selectAll();
    m_password->setFocus();
}

void LoginForm::setBusy(bool busy)
{
    m_signIn->setEnabled(!busy);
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

void LoginForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit skipForceLogin();
        return;
    }
    QWidget::keyPressEvent(event);
}
