#pragma once

#include <QString>

/// What the shell needs of the new user's guides: the carousel that a first start shows, and the guide pages and panes
/// that it leads to. Only the first start shows them, so they are a library of their own, which the shell loads then
/// (newUserGuide()): it resolves ZDrovNewUserGuideEntry in it and calls it. The mask that dims a window under a guide
/// stays in the shell, since a login prompt uses it too.
class IZDrovNewUserGuide
{
public:
    /// Shows the first start's carousel in \a language (the system's when empty) and returns when it has closed.
    virtual void showCarousel(const QString &language) = 0;

protected:
    ~IZDrovNewUserGuide() = default;
};

constexpr char ZDrovNewUserGuideLibrary[] = "zdrovguide";
constexpr char ZDrovNewUserGuideEntry[] = "zdrovguideCode";

extern "C" IZDrovNewUserGuide *zdrovguideCode();

/// The guides' code, loaded on first need; null when their library cannot be loaded, which is logged. The caller then
/// shows no guide.
IZDrovNewUserGuide *newUserGuide();
