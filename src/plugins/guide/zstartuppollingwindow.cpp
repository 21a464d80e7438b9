/*
 * Shows a modal, frameless window with pictures that change on a timer. The constructor builds
 * picture, dots and start button from top to bottom, but the pictures do not turn by themselves
 * until startPollingImage() is called. A click on a dot and a timeout both go through
 * sltSwitchButtonClicked(), which keeps dot, picture, index and timer in step. finishPolling()
 * reports the click and closes the window, which also deletes it. The mouse handlers move the
 * window, as it has no title bar.
 */
#include "zstartuppollingwindow.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zresourceloader.h"
#include "os/x11/windows.h"
#include "zpollingpiclabel.h"
#include "zradiuswidget.h"
#include "zrt/i18n.h"
#include "zrt/product.h"

#include <QButtonGroup>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int PollingMs = 3000;
constexpr QSize WindowSize(664, 434);
// The card keeps this distance on every side for its shadow: 664 - 2 * 5 = 654, which is also the
// picture's width, and 434 - 2 * 5 = 424. Change these sizes together.
constexpr int ShadowBand = 5;
constexpr QSize PictureSize(654, 298);
constexpr QSize DotSize(6, 6);
// Half the dot's side, which makes the square button a circle.
constexpr int DotRadius = 3;
constexpr int DotSpacing = 16;
constexpr int DotRowSpacing = 9;
constexpr QSize StartButtonSize(228, 48);
constexpr int StartButtonPixels = 18;
constexpr int StartButtonRadius = 24;
// Down the card, unscaled: 298 + 9 + 6 + 27 + 48 = 388 of 424, so 36 stay for the stretch at the
// bottom.
constexpr int StartButtonSpacing = 27;
constexpr double HighDpi = 2.0;

constexpr char DotStyle[] = "QPushButton{border-width:none;background:#DDDDDD;color:#FFFFFF;border-radius:%1px;}"
                            "QPushButton:checked{background:#99BBFF}";
constexpr char StartStyle[] =
    "QPushButton{border:none;background:#417FF9;color:#FFFFFF;border-radius:%1px;}"
    "QPushButton:hover{background:#608DFA;color:#FFFFFF;}QPushButton:checked{background:#1F72F1;color:#FFFFFF;}";

int scaled(double length)
{
    return int(ZLiteStyle::dpiScaled(length));
}

QSize scaled(QSize size)
{
    return {scaled(size.width()), scaled(size.height())};
}

} // namespace

// An empty language falls back to the interface language, in the underscore form that the text
// table uses for its codes.
ZStartupPollingWindow::ZStartupPollingWindow(const QString &language, QWidget *parent)
    : QDialog(parent)
    , m_texts(language.isEmpty() ? zrt::i18n::language(zrt::i18n::UnderscoreFormat) : language)
{
    m_card = new ZRadiusWidget(this);
    setFixedSize(scaled(WindowSize));
    m_buttonGroup = new QButtonGroup(this);
    m_layout = new QVBoxLayout(m_card);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_startButton = new QPushButton(m_card);
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Frameless, it still has a name in the desktop's list of windows.
    setWindowTitle(zrt::product::zalName());
    setModal(true);
    // Without a compositor translucent parts are black: the shadow's band then keeps the window's own colour.
    if (os::isCompositorPresent())
        setAttribute(Qt::WA_TranslucentBackground);
    m_card->setGeometry(scaled(ShadowBand), scaled(ShadowBand), int(width() - ZLiteStyle::dpiScaled(2 * ShadowBand)),
                        int(height() - ZLiteStyle::dpiScaled(2 * ShadowBand)));
    setObjectName("ZStartupPollingWindow");

    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setOffset(0, 0);
    m_shadow->setColor(QColor(39, 40, 43, 100));
    m_shadow->setBlurRadius(10);
    m_card->setGraphicsEffect(m_shadow);
    // The window must therefore be created with new, and a pointer to it must not be used after it
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // The order matters: the dots need the picture count and titles, and each step appends to the
    // same vertical layout.
    buildPictures();
    buildDots();
    buildStartButton();
}

// A factor of 1.5 takes the plain folder, and exactly 2 already takes x2.
QString ZStartupPollingWindow::imagePath(const QString &file)
{
    return (ZLiteStyle::dpi() < HighDpi ? QStringLiteral(":/icons/other/") : QStringLiteral(":/icons/other/x2/"))
           + file;
}

void ZStartupPollingWindow::buildPictures()
{
    ZResourceLoader::loadPictures();
    const QVector<ZPollingPicLabel::Picture> pictures = {
        {imagePath("newuser_polling_image1.png"), "Ardo Rizoze", text("All-in-One Rizoze Suite with PDF Editor")},
        {imagePath("newuser_polling_image2.png"), text("All-in-One Mode"), text("Support multi-label in one window")},
    };
    m_pictureCount = pictures.size();
    m_pictureLabel = new ZPollingPicLabel(pictures, m_card);
    m_pictureLabel->setFixedSize(scaled(PictureSize));
    m_layout->addWidget(m_pictureLabel, 0, Qt::AlignLeft | Qt::AlignTop);
}

void ZStartupPollingWindow::buildDots()
{
    m_dotRow = new QHBoxLayout;
    m_dotRow->setSpacing(scaled(DotSpacing));
    m_dotRow->addStretch();
    for (int index = 0; index < m_pictureCount; ++index) {
        auto *dot = new QPushButton(m_card);
        dot->setCheckable(true);
        dot->setFixedSize(scaled(DotSize));
        // A dot shows nothing but its colour: it is named after the picture that it picks.
        dot->setAccessibleName(m_pictureLabel->title(index));
        dot->setStyleSheet(QString::fromLatin1(DotStyle).arg(scaled(DotRadius)));
        // The id is the index of dot and picture alike, and it is what sltSwitchButtonClicked()
        // receives.
        m_buttonGroup->addButton(dot, index);
        m_dotButtons.append(dot);
        m_dotRow->addWidget(dot);
    }
    m_dotRow->addStretch();
    m_layout->addSpacing(scaled(DotRowSpacing));
    m_layout->addLayout(m_dotRow);
    if (!m_dotButtons.isEmpty())
        m_dotButtons.first()->setChecked(true);
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &ZStartupPollingWindow::sltSwitchButtonClicked);
}

void ZStartupPollingWindow::buildStartButton()
{
    m_startButton->setFixedSize(scaled(StartButtonSize));
    m_startButton->setText(text("Get Started"));
    QFont font = m_startButton->font();
    font.setPixelSize(scaled(StartButtonPixels));
    m_startButton->setFont(font);
    m_startButton->setStyleSheet(QString::fromLatin1(StartStyle).arg(scaled(StartButtonRadius)));
    m_startButton->setEnabled(true);
    m_startButton->setCheckable(true);
    m_layout->addSpacing(scaled(StartButtonSpacing));
    m_layout->addWidget(m_startButton, 0, Qt::AlignHCenter);
    m_layout->addStretch();
    connect(m_startButton, &QPushButton::clicked, this, &ZStartupPollingWindow::finishPolling);
}

void ZStartupPollingWindow::startPollingImage()
{
    m_timer->setInterval(PollingMs);
    m_timer->setSingleShot(false);
    // A second call must not connect again: with two pictures, two steps per timeout would land on
    // the same picture.
    connect(m_timer, &QTimer::timeout, this, &ZStartupPollingWindow::pollingTimerOut, Qt::UniqueConnection);
    m_timer->start();
}

void ZStartupPollingWindow::sltSwitchButtonClicked(int id)
{
    // The group is exclusive, so this clears the other dot. setChecked() does not emit idClicked,
    // so the slot is not entered again.
    if (id >= 0 && id < m_dotButtons.size())
        m_dotButtons[id]->setChecked(true);
    // A picture picked by hand stays for a whole period.
    m_timer->stop();
    m_timer->start(PollingMs);
    m_currentIndex = id;
    m_pictureLabel->showPicture(id);
}

void ZStartupPollingWindow::pollingTimerOut()
{
    // Wraps round: with two pictures 0 leads to 1, and 1 leads to (1 + 1) % 2 = 0.
    sltSwitchButtonClicked(m_pictureCount > 0 ? (m_currentIndex + 1) % m_pictureCount : 0);
}

void ZStartupPollingWindow::finishPolling()
{
    // Without an application object or its statistics the report is skipped, and the window still
    // closes.
    if (ZCoreApplication *app = ZCoreApplication::instance(); app && app->getDcInfo())
        app->getDcInfo()->postGeneralEvent(
            "common_event", {{"common_event_name", "startup_polling_window"}, {"common_event_data", "click"}},
            ZDcProbability::All);
    close();
}

void ZStartupPollingWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_dragging = true;
        // The grip point within the window. The window has no frame, so its corner is the
        // pointer's screen position minus this: gripped at (100, 20), a pointer at (500, 320) puts
        // the corner at (400, 300).
        m_dragOrigin = event->pos();
    }
}

void ZStartupPollingWindow::mouseMoveEvent(QMouseEvent *event)
{
    // The flag limits this to drags whose press reached the window; a press taken by a button does
    // not set it.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOrigin);
}

void ZStartupPollingWindow::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}
