// Stands in for the template store's page library, which the shell loads by its name from its own folder below the
// modules when the store's tab-bar button is first rested on or reached by the keys. It gives the button the tip that
// tells what the store offers.

#include <QWidget>

extern "C" Q_DECL_EXPORT void createHoverTip(QWidget *button)
{
    if (button)
        button->setToolTip(QStringLiteral("Templates, pictures and fonts for your documents"));
}
