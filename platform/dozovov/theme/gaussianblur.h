#pragma once

#include <memory>

class QPainter;
class QRect;
class QWidget;

/// Paints the frosted-glass background that a skin may give to windows, bars and loading pages.
class IZFakeGaussianBlurSupport
{
public:
    virtual ~IZFakeGaussianBlurSupport() = default;

    /// Whether the current skin has such a background.
    virtual bool isEnabled() const = 0;
    /// Returns whether it painted; if not, the widget paints its usual background.
    virtual bool paint(QPainter *painter, const QRect &rect, int cornerRadius = 0) = 0;
};

namespace gaussianblur {
std::unique_ptr<IZFakeGaussianBlurSupport> createFakeGaussianBlurSupport(QWidget *widget);

/// Whether this process wants what lies behind its windows blurred.
bool isGlobalGaussianBlurEnabled();
void setGlobalGaussianBlurEnabled(bool enabled);
} // namespace gaussianblur
