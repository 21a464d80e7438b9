/*
 * Lays out an icon with a title, three lines of text and a rounded tip box, all in one pass of
 * initUi. The texts get their look from theme class names, and the last line's wording depends on
 * tempLoginEndsAtShutdown, read once at that time.
 */
#include "zdrovtemplogintypewidget.h"

#include "zdrovroundedwidget.h"
#include "zdrovtemploginactionwidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitelabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The key carries the other panel's name although it is used here; renaming it to match this class
// would ask the theme for a different entry.
constexpr char ContentClass[] = "ZDrovTempLoginActionWidget_content";

} // namespace

QString ZDrovTempLoginTypeWidget::heading()
{
    return tr("You are currently using Temporary Login mode");
}

void ZDrovTempLoginTypeWidget::initUi()
{
    const QString themeClass = metaObject()->className();
    auto label = [this, &themeClass](const QString &text, const QString &labelClass) {
        auto *created = new ZLiteLabel(text, this);
        created->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
        created->applyThemeClass(labelClass);
        return created;
    };
    auto *icon = new ZLiteLabel(this);
    icon->setFixedSize(ZLiteStyle::dpiScaledSize(16, 16));
    icon->setPixmap(ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("info_shape", this), icon->size(), icon));
    ZLiteLabel *title = label(heading(), "ZDrovTempLoginTypeWidget_title");
    ZLiteLabel *subtitle = label(tr("Temporary login will have the following functional features:"), ContentClass);
    ZLiteLabel *first = label(tr("When Ardo is closed, the current account will automatically log out"), ContentClass);
    ZLiteLabel *second =
        label(tempLoginEndsAtShutdown()
                  ? tr("Ardo usage traces on this computer will be automatically cleared after shutdown")
                  : tr("Logging out of the account will automatically clear the Ardo usage history on this computer"),
              ContentClass);

    auto *tipBox = new ZDrovRoundedWidget(this);
    // ZDrovRoundedWidget paints only inside its rounded outline, so the corners must stay free of
    // a background of their own.
    tipBox->setAttribute(Qt::WA_TranslucentBackground);
    // Before scaling, 36 units less the tip layout's 8 above and 8 below leave at least 20 for the
    // text.
    tipBox->setMinimumHeight(ZLiteStyle::scaled(36));
    tipBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto *tip = new ZLiteLabel(tr("Tip: You can also remotely log out of your account in Ardo Mobile>My>Device "
                                  "Management"),
                               tipBox);
    // The tip stays on one line, and the Minimum width policy forbids shrinking below its hint, so
    // a longer translation widens the whole panel.
    tip->setWordWrap(false);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // The key is built from the label's own class name, which styles the tip apart from the lines
    // that use ContentClass.
    tip->applyThemeClass(QString::fromLatin1(tip->metaObject()->className()) + "_content");
    auto *tipLayout = new QVBoxLayout(tipBox);
    tipLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(12, 8, 12, 8));
    tipLayout->setSpacing(0);
    tipLayout->addWidget(tip);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(16, 12, 16, 12));
    layout->setSpacing(ZLiteStyle::scaled(4));
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(icon);
    titleRow->addSpacing(ZLiteStyle::scaled(4));
    titleRow->addWidget(title);
    layout->addLayout(titleRow);
    layout->addSpacing(ZLiteStyle::scaled(8));
    layout->addWidget(subtitle);
    layout->addWidget(first);
    layout->addWidget(second);
    // This comes on top of the layout's ordinary spacing: 7 and 4 make a gap of 11 before scaling,
    // against 4 between the lines of text.
    layout->addSpacing(ZLiteStyle::scaled(7));
    layout->addWidget(tipBox);
}
