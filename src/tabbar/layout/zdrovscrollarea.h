#pragma once

#include <QScrollArea>

/// The flexible area of the tab bar.
class ZDrovScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    using QScrollArea::QScrollArea;
};
