#pragma once

/// Whether the guest notice shows the benefits of signing in rather than the risks of the guest account; read once.
bool guestNoticeCustomLayout();
/// The room left around the notice's body for its shadow, unscaled.
int guestNoticeShadowMargin();
