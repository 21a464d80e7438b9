/*
 * Keeps the current theme in one process-wide loader and turns it into a Qt palette. The default
 * theme is read either ahead of time on another thread or in the constructor, which takes over the
 * prepared result if there is one. Setting a theme stores it first, then updates the application's
 * palettes and widgets, and emits themeChanged last.
 */
#include "zthemeloader.h"

#include "zfonthelper.h"
#include "zresourceloader.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include <future>
#include <system_error>

namespace {

struct PaletteRow
{
    QPalette::ColorRole role;
    const char *color;
    const char *disabledColor;
};

// Theme colour names per palette role, first for the usual state, then for disabled widgets; a
// role that looks the same in both repeats its name.
constexpr PaletteRow PaletteRows[] = {
    {QPalette::Window, "surface", "surface"},
    {QPalette::WindowText, "text", "text-disabled"},
    {QPalette::Base, "field", "canvas"},
    {QPalette::AlternateBase, "canvas", "canvas"},
    {QPalette::Text, "text", "text-disabled"},
    {QPalette::PlaceholderText, "text-tertiary", "text-disabled"},
    {QPalette::Button, "control", "canvas"},
    {QPalette::ButtonText, "text", "text-disabled"},
    {QPalette::BrightText, "on-accent", "on-accent"},
    {QPalette::Highlight, "accent", "text-disabled"},
    {QPalette::HighlightedText, "on-accent", "on-accent"},
    {QPalette::Link, "link", "text-disabled"},
    {QPalette::LinkVisited, "link", "text-disabled"},
    {QPalette::ToolTipBase, "popup", "popup"},
    {QPalette::ToolTipText, "text", "text"},
    {QPalette::Light, "surface", "surface"},
    {QPalette::Midlight, "canvas", "canvas"},
    {QPalette::Mid, "outline", "outline"},
    {QPalette::Dark, "outline", "outline"},
    {QPalette::Shadow, "shadow", "shadow"},
};

std::optional<ZTheme> loadDefaultTheme()
{
    return ZTheme::load(ZThemeLoader::DefaultLightTheme, {ZThemeLoader::BuiltInRoot});
}

// Set once the constructor runs. The constructor empties the prepared future, so valid() alone
// could not tell that a second reading is pointless.
bool loaderMade = false;

std::future<std::optional<ZTheme>> &preparedDefaultTheme()
{
    static std::future<std::optional<ZTheme>> theme;
    return theme;
}

void logErrors(const ZTheme &theme)
{
    for (const QString &error : theme.errors())
        qWarning("Theme error: %s", qUtf8Printable(error));
}

} // namespace

ZThemeLoader::ZThemeLoader()
{
    loaderMade = true;
    ZResourceLoader::loadLook();
    std::future<std::optional<ZTheme>> prepared = std::move(preparedDefaultTheme());
    // get() waits for the reading thread to end. Without a prepared future, because none was asked
    // for or no thread could start, the theme is read here.
    if (const auto theme = prepared.valid() ? prepared.get() : loadDefaultTheme()) {
        m_theme = *theme;
        m_startTheme = *theme;
    } else
        qWarning("Theme error: the default theme is not installed");
    logErrors(m_theme);
}

ZThemeLoader *ZThemeLoader::instance()
{
    // Never destroyed: static icons and late widgets may still ask at exit.
    static auto *loader = new ZThemeLoader;
    return loader;
}

void ZThemeLoader::prepareDefaultTheme()
{
    // The theme lies in the look's resources, which are read-only once loaded; a theme is plain data.
    if (loaderMade || preparedDefaultTheme().valid())
        return;
    // Must come before the thread starts, since that thread reads the theme out of these
    // resources.
    ZResourceLoader::loadLook();
    try {
        preparedDefaultTheme() = std::async(std::launch::async, loadDefaultTheme);
    } catch (const std::system_error &) {
        // The loader reads it when it is made.
    }
}

void ZThemeLoader::setTheme(const ZTheme &theme)
{
    m_startTheme.reset();
    m_theme = theme;
    logErrors(m_theme);
    // Without a QApplication there are no palettes or widgets to update, but the theme still
    // changes and the signal is still sent.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(palette());
        QToolTip::setPalette(palette());
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
    }
    emit themeChanged();
}

// An unknown name leaves the current theme as it is and sends no signal.
bool ZThemeLoader::setTheme(const QString &name)
{
    const auto theme = ZTheme::load(name, {BuiltInRoot});
    if (theme)
        setTheme(*theme);
    return theme.has_value();
}

std::optional<ZTheme> ZThemeLoader::takeStartTheme(const QString &name)
{
    if (!m_startTheme || m_startTheme->name() != name)
        return std::nullopt;
    // The exchange empties the member, so a second call with the same name gets nothing.
    return std::exchange(m_startTheme, std::nullopt);
}

QPalette ZThemeLoader::palette() const
{
    QPalette palette;
    for (const PaletteRow &row : PaletteRows) {
        // This call sets the role for all colour groups, so the disabled colour has to follow it.
        // Text, for example, gets "text" everywhere, then "text-disabled" in the Disabled group
        // alone.
        palette.setColor(row.role, m_theme.paletteColor(row.color));
        palette.setColor(QPalette::Disabled, row.role, m_theme.paletteColor(row.disabledColor));
    }
    return palette;
}

QFont ZThemeLoader::defaultFont() const
{
    return m_defaultFont ? *m_defaultFont : QFont(ZFontHelper::uiFontFamily(), ZFontHelper::uiFontSize());
}

void ZThemeLoader::setDefaultFont(const QFont &font)
{
    m_defaultFont = font;
}
