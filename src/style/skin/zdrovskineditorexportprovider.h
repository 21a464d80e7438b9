#pragma once

#include <QIcon>
#include <QObject>

#include <memory>

class ZDrovSkinImpl;

/// What the skin editor may ask of the skin engine, by name. It is a property of the application while it lives.
/// Once the engine is gone, the answers are empty and the operations do nothing.
class ZDrovSkinEditorExportProvider : public QObject
{
    Q_OBJECT

public:
    static constexpr char ApplicationProperty[] = "__ZDrovSkinEditorExportProvider__";

    ZDrovSkinEditorExportProvider(std::weak_ptr<ZDrovSkinImpl> skin, QObject *parent);
    ~ZDrovSkinEditorExportProvider() override;

    Q_INVOKABLE QString getCurrentUserSkinDirPath() const;
    Q_INVOKABLE QString getCurrentUserSkinPath() const;
    /// Reads the skin anew even if it is the current one, and stores nothing.
    Q_INVOKABLE void switchSkin(const QString &name);
    Q_INVOKABLE void addSkinSearchDirPath(const QString &path);
    Q_INVOKABLE void removeSkinSearchDirPath(const QString &path);
    Q_INVOKABLE QString getIconName(const QIcon &icon) const;

private:
    const std::weak_ptr<ZDrovSkinImpl> m_skin;
};
