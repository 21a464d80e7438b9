#pragma once

#include "dozovov/theme/zskin.h"

#include <QPointer>

class ZDrovSkin;

/// The skin engine with the shell's resource files, its idea of the current user and the skin of the command line.
class ZDrovSkinImpl : public ZSkin
{
    Q_OBJECT

public:
    /// The product under which the shell stores skins.
    static constexpr char Product[] = "ardooffice";
    static constexpr char AppResourceFile[] = "drovane_ardooffice_res.rcc";

    explicit ZDrovSkinImpl(QObject *parent);

    QString getLastSkinUsingUserId() const override;

protected:
    void buildRccResource(const ZLiteSkinInfo &info) override;
    QStringList getIconCachePaths(const ZLiteSkinInfo &info) const override;
    void adjustSkinName(const QString &requested, QString &result) const override;
    void onAfterSwitchUserId(const QString &userId) override;

private:
    QPointer<ZDrovSkin> m_owner;
};
