#pragma once

#include "pages/model/zdrovpage.h"

#include <QStringList>

namespace test {

/// A start page that keeps the commands it is handed.
class StartPage : public ZDrovPage
{
public:
    explicit StartPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageStartPage; }
    QString getPageTitle() const override { return {}; }
    void notify(const QString &command) override
    {
        // Becoming the current page hands it an empty text.
        if (!command.isEmpty())
            commands.append(command);
    }

    QStringList commands;
};

} // namespace test
