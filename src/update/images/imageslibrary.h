#pragma once

#include <QString>

class QObject;

/// What the shell needs of the managers that fetch the pictures of the update prompts (ZDrovCheckForUpdateImgMgr,
/// ZDrovRightBottomImgMgr). Only a remote configuration with "DownloadUpdateImgsSource" on makes them, so they are a
/// library of their own, which the shell loads then (updateImages()): it resolves ZDrovUpdateImagesEntry in it and
/// calls it.
class IZDrovUpdateImages
{
public:
    /// Makes both managers, children of \a parent, in the update mode that \a manualUpdateMode tells, and has them load
    /// their configuration for \a newVersion, the version on offer (empty when none is).
    virtual void loadImages(QObject *parent, bool manualUpdateMode, const QString &newVersion) = 0;

protected:
    ~IZDrovUpdateImages() = default;
};

constexpr char ZDrovUpdateImagesLibrary[] = "zdrovupdateimages";
constexpr char ZDrovUpdateImagesEntry[] = "zdrovupdateimagesCode";

extern "C" IZDrovUpdateImages *zdrovupdateimagesCode();

/// The managers' code, loaded on first need; null when its library cannot be loaded, which is logged. The caller then
/// fetches no pictures, and the prompts show their own.
IZDrovUpdateImages *updateImages();
