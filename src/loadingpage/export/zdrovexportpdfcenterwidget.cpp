/*
 * Draws the waiting view of a PDF or OFD export: an animated picture above the file's icon and
 * name, with a status line below. The parameters come first, because prepareWidget() builds the
 * layout on its first call only and the status text is read from them at that moment. The property
 * animation then writes the index property, and its setter swaps the picture. The frames are cut
 * from one wide strip on the first showing and again after a theme change; hiding stops the
 * animation until prepareWidget() is called again.
 */
#include "zdrovexportpdfcenterwidget.h"

#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zlitelabel.h"
#include "util/system/filenames.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPropertyAnimation>

namespace {
constexpr int FrameCount = 44;
constexpr int FrameSide = 128;
constexpr int TurnMs = 1500;
constexpr int NameWidth = 125;
constexpr QChar LeftToRightMark(0x200E);
} // namespace

ZDrovExportPDFCenterWidget::ZDrovExportPDFCenterWidget(QWidget *parent)
    : ZDrovCustomCenterWidgetBase(parent)
    , m_statusLabel(createLabel("text-subtitle", 16))
    , m_fileNameLabel(createLabel("text-content", 12))
    , m_fileIconLabel(new QLabel(this))
    , m_animationLabel(new QLabel(this))
    , m_animation(new QPropertyAnimation(this))
{
    // Only now, because this reads the property, which asks the animation.
    m_animation->setTargetObject(this);
    // QPropertyAnimation finds the property by this string at run time, so it must match the
    // Q_PROPERTY declaration.
    m_animation->setPropertyName("index");
    m_animation->setDuration(TurnMs);
    m_animation->setLoopCount(-1);
    m_animation->setStartValue(0);
    // The value runs over the valid frame numbers, 0 to 43, with about 35 ms from one to the next
    // (1500 / 43).
    m_animation->setEndValue(FrameCount - 1);
}

ZLiteLabel *ZDrovExportPDFCenterWidget::createLabel(const char *colorProperty, int pixelSize)
{
    auto *label = new ZLiteLabel(this);
    // The file name ends up in one of these labels; as plain text, a name with angle brackets is
    // shown as typed and not read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->applyThemeClass(staticMetaObject.className());
    label->setCustomTextPropName(colorProperty);
    setPixelSize(label, pixelSize);
    return label;
}

void ZDrovExportPDFCenterWidget::setParams(const QVariantMap &params)
{
    m_params = params;
    setFileInfo(params["filePath"].toString());
}

void ZDrovExportPDFCenterWidget::setFileInfo(const QString &path)
{
    const QFileInfo file(path);
    // A path without a suffix leaves the icon and name that are already shown in place.
    if (file.suffix().isEmpty())
        return;
    m_fileIconLabel->setPixmap(ZDrawHelper::loadIcon(file, false, false).pixmap(scaled(16, 16)));

    // Eliding in the middle keeps both the beginning of a long name and its extension readable.
    QString name = QFontMetrics(QFont()).elidedText(lastPathComponent(path), Qt::ElideMiddle, scaled(NameWidth));
    // A name that starts in a right-to-left script would turn the direction of the whole line; the
    // mark in front makes left-to-right the base direction.
    if (name.isRightToLeft())
        name.prepend(LeftToRightMark);
    m_fileNameLabel->setText(name);
    // Measured in the label's own font, with four x widths to spare: a name of 100 pixels and an x
    // of 7 give 128.
    const QFontMetrics metrics = m_fileNameLabel->fontMetrics();
    m_fileNameLabel->setFixedWidth(metrics.horizontalAdvance(name) + 4 * metrics.horizontalAdvance(u'x'));
}

void ZDrovExportPDFCenterWidget::prepareWidget()
{
    // The layout exists after the first call, so later calls only restart an animation that
    // hideEvent() has stopped.
    if (!layout())
        initUI();
    if (!isRunning())
        m_animation->start();
}

void ZDrovExportPDFCenterWidget::initUI()
{
    m_animationLabel->setAlignment(Qt::AlignCenter);
    m_animationLabel->setFixedSize(scaled(114, 114));
    m_statusLabel->setText(statusText());
    m_statusLabel->setFixedHeight(scaled(34));

    auto *file = new QWidget(this);
    file->setFixedWidth(scaled(280));
    auto *row = new QHBoxLayout(file);
    row->setContentsMargins({});
    row->setSpacing(scaled(8));
    // This stretch and the one at the end keep the icon and name together in the middle of the
    // fixed width.
    row->addStretch();
    row->addWidget(m_fileIconLabel, 0, Qt::AlignCenter);
    row->addWidget(m_fileNameLabel);
    row->addStretch();

    auto *column = new QVBoxLayout(this);
    column->setSpacing(scaled(10));
    column->addStretch();
    column->addWidget(m_animationLabel, 0, Qt::AlignCenter);
    column->addWidget(file, 0, Qt::AlignCenter);
    column->addWidget(m_statusLabel);
    column->addStretch();
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, this, &ZDrovExportPDFCenterWidget::onSkinChanged);
}

QString ZDrovExportPDFCenterWidget::statusText() const
{
    // Only the target's suffix decides, in either case: out.OFD counts as OFD, while a missing
    // path or another suffix counts as PDF.
    const bool ofd = QFileInfo(m_params["dstfilePath"].toString()).suffix().toLower() == "ofd";
    if (isConversion(m_params))
        return ofd ? tr("Transforming Ofd file...") : tr("Transforming Pdf file...");
    return ofd ? tr("Creating Ofd file...") : tr("Creating Pdf file...");
}

// The labels look their colours up themselves.
void ZDrovExportPDFCenterWidget::onSkinChanged()
{
    // Before the first showing there is nothing to replace; showEvent() then cuts the frames.
    if (!m_frames.isEmpty())
        cutFrames();
}

void ZDrovExportPDFCenterWidget::cutFrames()
{
    const QPixmap strip = ZDrawHelper::loadIcon("loading_zd").pixmap(scaled(FrameSide * FrameCount, FrameSide));
    // Taken from the pixmap that came back, since QIcon may return one smaller than the size asked
    // for.
    const int width = strip.width() / FrameCount;
    m_frames.clear();
    for (int frame = 0; frame < FrameCount; ++frame)
        m_frames << strip.copy(frame * width, 0, width, strip.height());
}

bool ZDrovExportPDFCenterWidget::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ZDrovExportPDFCenterWidget::setIndex(int index)
{
    // A write while the animation is not running is dropped, so the last frame stays in place.
    if (!isRunning())
        return;
    m_index = index;
    // prepareWidget() may start the animation before showEvent() has cut the frames; the index
    // then advances without a picture.
    if (!m_frames.isEmpty())
        m_animationLabel->setPixmap(m_frames.value(index));
}

void ZDrovExportPDFCenterWidget::showEvent(QShowEvent *event)
{
    if (m_frames.isEmpty())
        cutFrames();
    ZDrovCustomCenterWidgetBase::showEvent(event);
}

void ZDrovExportPDFCenterWidget::hideEvent(QHideEvent *event)
{
    // The loop is endless and would go on ticking out of sight. Showing the widget does not start
    // it again.
    m_animation->stop();
    ZDrovCustomCenterWidgetBase::hideEvent(event);
}
