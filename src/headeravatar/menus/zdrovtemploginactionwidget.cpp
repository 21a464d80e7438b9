/*
 * Builds a panel with an icon, a title and three lines of text, two of them behind small dots.
 * initUi creates the labels and the layout and ends by calling onSkinChanged, which alone sets the
 * icon's pixmap and the fonts, so the first build and every later skin change take the same path.
 * The wording of the shutdown line follows the cloud service's setting, read once while the labels
 * are made.
 */
#include "zdrovtemploginactionwidget.h"

#include "zdrovtemplogindotwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitelabel.h"
#include "style/skin/zdrovskin.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr char TitleText[] = "title-text";
constexpr char ContentText[] = "content-text";

// The dot belongs to the given parent, but the row is returned without one: the caller has to add
// it to a layout, which then owns it.
QHBoxLayout *bulletRow(QWidget *parent, ZLiteLabel *label)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ZLiteStyle::scaled(4));
    auto *dot = new ZDrovTempLoginDotWidget(parent);
    dot->setFixedSize(ZLiteStyle::dpiScaledSize(4, 4));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(label);
    return row;
}

} // namespace

// Without an application or a cloud service the answer is false, and the callers fall back to
// their other wording.
bool tempLoginEndsAtShutdown()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    return cloud && cloud->isShutDownLogout();
}

QString ZDrovTempLoginActionWidget::heading()
{
    return tr("Temporarily logging in to this computer...");
}

void ZDrovTempLoginActionWidget::initUi()
{
    const QString themeClass = metaObject()->className();
    // The lambda holds the theme class name by reference, so it can be used only while initUi
    // runs.
    auto label = [this, &themeClass](const QString &text, const char *property) {
        auto *created = new ZLiteLabel(text, this);
        created->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
        created->setCustomTextPropName(property);
        return created;
    };
    m_iconLabel = new ZLiteLabel(this);
    m_iconLabel->setFixedSize(ZLiteStyle::dpiScaledSize(24, 24));
    m_iconLabel->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    m_titleLabel = label(heading(), TitleText);
    m_contentLabel = label(tr("To protect your account data when you log in temporarily, you will:"), ContentText);
    m_shutdownLabel = label(tempLoginEndsAtShutdown()
                                ? tr("Automatically log out after shutdown")
                                : tr("Exit the account automatically after closing the client or shutting down"),
                            ContentText);
    m_cacheLabel = label(
        tr("Automatically clean up local cache files on your computer after you log out of your account"), ContentText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(16, 16, 16, 16));
    layout->setSpacing(ZLiteStyle::scaled(4));
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(ZLiteStyle::scaled(4));
    titleRow->addWidget(m_iconLabel);
    titleRow->addWidget(m_titleLabel);
    layout->addLayout(titleRow);
    layout->addSpacing(ZLiteStyle::scaled(8));
    layout->addWidget(m_contentLabel);
    layout->addLayout(bulletRow(this, m_shutdownLabel));
    layout->addLayout(bulletRow(this, m_cacheLabel));

    // Without a skin nothing is connected, but the direct call below still gives the labels their
    // icon and fonts.
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        connect(skin, &ZDrovSkin::skinChanged, this, &ZDrovTempLoginActionWidget::onSkinChanged);
    onSkinChanged();
}

void ZDrovTempLoginActionWidget::onSkinChanged()
{
    // The slot is public and can run before initUi. The labels are created together there, so a
    // missing icon label means that none of them can be used yet.
    if (!m_iconLabel)
        return;
    if (!m_iconLabel->size().isEmpty())
        m_iconLabel->setPixmap(
            ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("temp_computer", this), m_iconLabel->size(), m_iconLabel));
    const QString themeClass = metaObject()->className();
    m_titleLabel->setFont(ZDrawHelper::getFontFromTheme(themeClass, TitleText, font()));
    const QFont content = ZDrawHelper::getFontFromTheme(themeClass, ContentText, font());
    for (ZLiteLabel *label : {m_contentLabel, m_shutdownLabel, m_cacheLabel})
        label->setFont(content);
}
