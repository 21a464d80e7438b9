#pragma once

#include <QString>

class ZLiteStyle;

/// Makes a style known by name, so that a skin can ask for it.
class ZStyleFactoryItemBase
{
public:
    explicit ZStyleFactoryItemBase(const QString &name)
        : m_name(name)
    {
    }
    virtual ~ZStyleFactoryItemBase() = default;
    Q_DISABLE_COPY_MOVE(ZStyleFactoryItemBase)

    QString name() const { return m_name; }
    virtual ZLiteStyle *create() const = 0;

private:
    QString m_name;
};

namespace ZStyleFactory {

void registerCommand(const ZStyleFactoryItemBase *item);
void unregisterCommand(const ZStyleFactoryItemBase *item);
/// A plain ZLiteStyle when no item has the name.
ZLiteStyle *create(const QString &name);

} // namespace ZStyleFactory

/// Is registered for as long as it lives.
template <typename Style>
class ZStyleFactoryItem : public ZStyleFactoryItemBase
{
public:
    explicit ZStyleFactoryItem(const QString &name)
        : ZStyleFactoryItemBase(name)
    {
        ZStyleFactory::registerCommand(this);
    }
    ~ZStyleFactoryItem() override { ZStyleFactory::unregisterCommand(this); }

    ZLiteStyle *create() const override { return new Style(nullptr); }
};
