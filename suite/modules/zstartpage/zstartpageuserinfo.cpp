#include "zstartpageuserinfo.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/input/zxgesturesink.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/plainautotext.h"
#include "dozovov/widgets/zlitebutton.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "os/userfile.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {

const QString ObjectName = QStringLiteral("ZStartPage_UserInfoWidget");
// Where the sign-in was asked for, as the account panel names the start page.
const QString Source = QStringLiteral("zstartpage");
// The face of an account without a picture of its own, as the header's avatar shows it.
const QString DefaultFace = QStringLiteral("people_account_normal_zd");
constexpr int PictureSpacing = 4;
// A name longer than the entry's room, with the padding round it, is cut short, and told in full by the tooltip.
constexpr int LongestName = 320;

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

/// A length of the button's theme class, scaled.
int buttonLength(const ZLiteButton *button, const QString &property)
{
    return ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(button->getThemeClassName(), property));
}

/// The account's picture in a circle of \a side, or the default face where it has none that can be read.
QPixmap faceOf(const QString &path, int side, qreal pixelRatio)
{
    // Only a file is read, and without waiting: a pipe in the picture's place would hold the start page.
    QImage picture;
    if (!path.isEmpty())
        picture.loadFromData(os::readUserFile(path).bytes);
    if (picture.isNull()) {
        QPixmap face =
            ZDrawHelper::loadIcon(DefaultFace).pixmap(QSize(qRound(side * pixelRatio), qRound(side * pixelRatio)));
        face.setDevicePixelRatio(pixelRatio);
        return face;
    }
    const int pixels = qRound(side * pixelRatio);
    QPixmap face(pixels, pixels);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, pixels, pixels));
    painter.setClipPath(circle);
    painter.drawImage(QRect(0, 0, pixels, pixels),
                      picture.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    painter.end();
    face.setDevicePixelRatio(pixelRatio);
    return face;
}

/// The entry as assistive clients see it, also where the user's settings leave out the shell's accessibility layer,
/// without which the toolkit would present it as a bare pane: the layer's own interface, a button with its press. A
/// factory installed later is asked first, so this one must give what the layer gives.
QAccessibleInterface *entryInterface(const QString &className, QObject *object)
{
    return className == QLatin1String("ZStartPageUserInfo") ? ZAccessibleFactory::create(className, object) : nullptr;
}

} // namespace

ZStartPageUserInfo::ZStartPageUserInfo(QWidget *parent)
    : QWidget(parent)
    , m_login(new ZLiteButton(this))
    , m_picture(new QLabel(this))
    , m_name(new QLabel(this))
{
    setObjectName(ObjectName);
    // Repainted as the pointer comes and goes, for the look under it.
    setAttribute(Qt::WA_Hover);
    m_login->setText(tr("login now"));
    m_login->setIcon(ZDrawHelper::loadIcon("loginmenu_register_user"));
    // The picture stands where the guest's icon stands, at its size.
    m_picture->setFixedSize(m_login->iconSize());
    // A name is shown as the user chose it, markup and all.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setContentsMargins(ZLiteStyle::scaled(PictureSpacing), 0, 0, 0);
    m_name->setProperty(ZDrawHelper::ObjectThemeClassName, "ZStartPage_UserInfoWidget-Name");
    ZDrawHelper::setWidgetPaletteFromTheme(m_name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(0);
    layout->addWidget(m_login);
    layout->addWidget(m_picture);
    layout->addWidget(m_name);

    // Signed in, the entry is the way to the account panel, as the header's avatar is on other pages.
    dozovov::setSpokenRole(this, QAccessible::PushButton);
    static const bool interfaceInstalled = (QAccessible::installFactory(&entryInterface), true);
    Q_UNUSED(interfaceInstalled)
    // As the headers' account entry, it is there only where the edition has accounts.
    setVisible(zrt::zcmc::enable("Account"));
    connect(m_login, &ZLiteButton::clicked, this, &ZStartPageUserInfo::signIn);
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZStartPageUserInfo::update);
    // A new picture or name comes while the account stays signed in.
    if (zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr)
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::userInfoChanged, this, &ZStartPageUserInfo::update);
    // The default face is drawn in the skin's colours.
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, this, &ZStartPageUserInfo::update);
    update();
}

void ZStartPageUserInfo::update()
{
    ZLumoIpcLoginCache login;
    if (const ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->getUserLoginInfo(&login);
    const QString name = login.nickName.isEmpty() ? login.userName : login.nickName;
    // The keys stay with the entry across a sign-in or sign-out begun from it, also while the form has the window's
    // activation.
    const QWidget *keys = window()->focusWidget();
    const bool entryHadKeys = keys == this || keys == m_login;
    m_login->setVisible(!login.isLogined);
    // Signed in, the picture and the name keep the room round them that the button keeps round its icon and text,
    // where its ring is drawn: its margins and the padding beside its text.
    const int padding = buttonLength(m_login, QStringLiteral("text-padding"));
    layout()->setContentsMargins(login.isLogined ? m_login->contentsMargins() + QMargins(padding, 0, padding, 0)
                                                 : QMargins());
    m_picture->setVisible(login.isLogined);
    m_name->setVisible(login.isLogined);
    // The padding comes out of a long name's room, so that the entry, and the page's top row, are no wider for it.
    const QString shown =
        m_name->fontMetrics().elidedText(name, Qt::ElideRight, ZLiteStyle::scaled(LongestName) - 2 * padding);
    m_name->setText(shown);
    m_name->setToolTip(shown == name ? QString() : dozovov::plainAutoText(name));
    if (login.isLogined)
        m_picture->setPixmap(faceOf(login.thumbnailLocalPath, m_picture->width(), devicePixelRatioF()));
    else
        m_picture->clear();
    // Signed in, a screen reader hears who is. A guest's entry is its "login now" button, and the keys stop there
    // alone.
    // The entry is updated with each change of skin, which a screen reader would hear as a new name each time.
    if (const QString spoken = login.isLogined && !name.isEmpty() ? tr("Signed in as %1").arg(name) : tr("Account");
        spoken != accessibleName())
        setAccessibleName(spoken);
    setFocusPolicy(login.isLogined ? Qt::TabFocus : Qt::NoFocus);
    if (entryHadKeys)
        (login.isLogined ? static_cast<QWidget *>(this) : m_login)->setFocus(Qt::OtherFocusReason);
    setCursor(login.isLogined ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool ZStartPageUserInfo::isSignedIn() const
{
    return m_name->isVisibleTo(this);
}

void ZStartPageUserInfo::showAccountPanel()
{
    if (ZDrovAccountPanelProxy *panels = ZDrovAccountPanelProxy::getInstance())
        panels->showAccountPanel(this, Source);
}

// Signed in, the entry is a control of the page that the keys reach, and shows that it has them as the sign-in button
// does.
void ZStartPageUserInfo::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    if (isSignedIn()) {
        // The plate of the guest's button, in its looks under the pointer and pressed, so that the entry answers the
        // pointer as the button does.
        ZStyleOptionLiteButton plate;
        plate.initFrom(this);
        plate.state.setFlag(QStyle::State_Sunken, m_pressed && rect().contains(m_pressedAt));
        plate.state.setFlag(QStyle::State_HasFocus, false);
        if (ZxGestureSink::ignoreHoverState(this))
            plate.state.setFlag(QStyle::State_MouseOver, false);
        plate.themeClass = m_login->getThemeClassName();
        plate.font = font();
        plate.roundFlags = m_login->roundFlags();
        QPainter painter(this);
        m_login->draw(&painter, plate);
    }
    if (!hasFocus() || !(option.state & QStyle::State_KeyboardFocusChange))
        return;
    QPainter painter(this);
    // In the shape of the ring that the guest's button draws.
    ZDrawHelper::drawFocusBorder(&painter, rect(), m_login->getThemeClassName(), &option, ZDrawHelper::RoundAll,
                                 buttonLength(m_login, ZDrawHelper::Prop_BorderRadius));
}

void ZStartPageUserInfo::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isSignedIn())
        return;
    m_pressed = true;
    m_pressedAt = event->pos();
    QWidget::update();
}

// Pressed, the entry looks pressed while the pointer stays on it, as a button does.
void ZStartPageUserInfo::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_pressed || rect().contains(event->pos()) == rect().contains(m_pressedAt))
        return;
    m_pressedAt = event->pos();
    QWidget::update();
}

void ZStartPageUserInfo::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        QWidget::update();
    }
    if (event->button() == Qt::LeftButton && isSignedIn() && rect().contains(event->pos()))
        showAccountPanel();
}

void ZStartPageUserInfo::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat()
        && isSignedIn()) {
        showAccountPanelByKeys();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZStartPageUserInfo::showAccountPanelByKeys()
{
    setProperty(dozovov::KeyActivationProperty, true);
    showAccountPanel();
    setProperty(dozovov::KeyActivationProperty, false);
}

bool ZStartPageUserInfo::canAccessiblePress() const
{
    return isSignedIn() || m_login->isEnabled();
}

void ZStartPageUserInfo::accessiblePress()
{
    if (isSignedIn())
        showAccountPanelByKeys();
    else
        m_login->click();
}

void ZStartPageUserInfo::signIn()
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->login(ZCloudSvrProxy::AdType::None, Source, QString());
}
