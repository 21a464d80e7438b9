#pragma once

#include <QBoxLayout>

namespace zd {

// The design's standard distances: none, 8, 12 and 16 design units.
enum ZDAutoLayoutType {
    NoDistance = 0,
    SmallDistance = 1,
    MediumDistance = 2,
    LargeDistance = 3,
};

// A box layout that starts without margins and with the design's small spacing.
class ZDBoxLayout : public QBoxLayout
{
    Q_OBJECT

public:
    ZDBoxLayout(Direction direction, QWidget *parent);

    void setSpacingPreset(ZDAutoLayoutType preset);
    void setMarginPreset(ZDAutoLayoutType preset);
};

class ZDHBoxLayout : public ZDBoxLayout
{
    Q_OBJECT

public:
    explicit ZDHBoxLayout(QWidget *parent = nullptr)
        : ZDBoxLayout(LeftToRight, parent)
    {
    }
};

class ZDVBoxLayout : public ZDBoxLayout
{
    Q_OBJECT

public:
    explicit ZDVBoxLayout(QWidget *parent = nullptr)
        : ZDBoxLayout(TopToBottom, parent)
    {
    }
};

// In device pixels.
int presetDistance(ZDAutoLayoutType preset);

} // namespace zd
