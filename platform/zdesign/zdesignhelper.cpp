/*
 * Turns a plain dialog into a frameless one with its own title bar, plate and shadow, and widens
 * containers for wordier languages. The title bar is a child of the dialog and also its event
 * filter: it follows the dialog's width on each resize and draws the plate when the dialog paints.
 * A dialog that has a layout keeps it; otherwise its groups are stacked in a new one.
 */
#include "zdesignhelper.h"

#include "dozovov/app/zapplicationevents.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "zdesignstyle.h"
#include "zdgroups.h"
#include "zdlabel.h"

#include <QPainter>

using zd::ZDesignStyle;

namespace {

const QString DialogThemeClass = QStringLiteral("ZLiteContentDlg");
constexpr int TitleBarHeight = 56;

// Lies in the top margin of its dialog, so that the dialog's own layout stays as it is, and paints the
// dialog's plate.
class TitleBar : public QWidget
{
public:
    explicit TitleBar(QWidget *dialog)
        : QWidget(dialog)
    {
        auto *title = new zd::ZDLabel(dialog->windowTitle(), this);
        // A window title that looks like markup is shown letter for letter.
        title->setTextFormat(Qt::PlainText);
        title->setElideMode(Qt::ElideRight);
        title->setFont(ZDrawHelper::getFontFromTheme(DialogThemeClass, ZDrawHelper::Prop_Title));
        // Mouse events over the title go to the bar beneath it, which answers as the caption.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(dialog, &QWidget::windowTitleChanged, title, &QLabel::setText);

        auto *closeButton = new ZLiteCloseButton(this);
        closeButton->setProperty(ZLiteUi::Prop_QtSpyName, "dialog_closeBtn");
        // Closing this way passes through the dialog's closeEvent, which can still refuse it.
        connect(closeButton, &QAbstractButton::clicked, dialog, &QWidget::close);

        auto *layout = new zd::ZDHBoxLayout(this);
        layout->setContentsMargins(ZDesignStyle::dpiScaledMargins(24, 8, 16, 0));
        layout->addWidget(title, 1);
        layout->addWidget(closeButton);
        dialog->installEventFilter(this);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != ZNcHitTestEvent::EventType)
            return QWidget::event(event);
        static_cast<ZNcHitTestEvent *>(event)->result = ZNcHitTestEvent::Caption;
        return true;
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        QWidget *dialog = parentWidget();
        if (event->type() == QEvent::Resize) {
            // The bar is in no layout, so this is the one place where it gets its geometry. A
            // dialog that is styled before it is shown gets a resize event by the time it appears.
            setGeometry(0, 0, dialog->width(), ZDesignStyle::scaled(TitleBarHeight));
        } else if (event->type() == QEvent::Paint) {
            QPainter painter(dialog);
            // The filter runs before the dialog's own paintEvent, so the plate lies beneath
            // whatever that draws. Returning false below lets the event go on to it.
            ZDrawHelper::drawBackGround(&painter, dialog->rect(), DialogThemeClass, nullptr);
        }
        return false;
    }
};

void stackGroups(QWidget *dialog)
{
    auto *layout = new zd::ZDVBoxLayout(dialog);
    layout->setSpacingPreset(zd::NoDistance);
    // The groups are children of the dialog already, so adding them to its layout does not
    // reparent them, and the list stays unchanged while it is walked.
    for (QObject *child : dialog->children()) {
        if (qobject_cast<zd::ZDContentGroup *>(child) || qobject_cast<zd::ZDConfirmGroup *>(child))
            layout->addWidget(static_cast<QWidget *>(child));
    }
}

} // namespace

namespace ZDesignHelper {

void stylizationDialog(QWidget *dialog)
{
    // A shadow border among the direct children marks a dialog that was styled before. Without
    // this test, a second call would add another title bar and event filter.
    if (!dialog || dialog->findChild<ZLiteShadowBorder *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    dialog->setWindowFlag(Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground, ZDesignStyle::supportsTranslucentWindows());
    if (!dialog->layout())
        stackGroups(dialog);
    dialog->setContentsMargins(0, ZDesignStyle::scaled(TitleBarHeight), 0, 0);
    new TitleBar(dialog);

    auto *shadow = new ZLiteShadowBorder(dialog, dialog, false, 0);
    shadow->setFundamentalStyle(ZLiteShadowBorder::LargeShadow);
    shadow->setRadius(
        ZDesignStyle::scaled(ZDrawHelper::getHintFromTheme(DialogThemeClass, ZDrawHelper::Prop_BorderRadius)));
}

double getContainerMutiLanguageWidth(double baseWidth)
{
    // Base widths suit English and the East Asian languages; the others need more letters.
    constexpr double LongTextFactor = 1.2;
    static const QStringList compact{"en", "zh", "ja", "ko"};
    // Just the first two letters count, so a region after them makes no difference. A base width
    // of 300 stays 300 for "zh" and becomes 360 for "de".
    return compact.contains(ZCoreApplication::currentLanguageStr().left(2)) ? baseWidth : baseWidth * LongTextFactor;
}

} // namespace ZDesignHelper
