#pragma once

#include "zdrovdockpanel.h"
#include "zdrovexport.h"

/// One panel class of the factory, for one panel type.
class ZDROV_EXPORT ZDrovDockPanelFactoryItemBase
{
public:
    ZDrovDockPanelFactoryItemBase(const ZDrovDockPanelFactoryItemBase &) = default;
    ZDrovDockPanelFactoryItemBase &operator=(const ZDrovDockPanelFactoryItemBase &) = default;

    ZDrovPanel::eDockPanelType type() const { return m_type; }
    virtual ZDrovDockPanel *create(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                   const QVariantMap &params) = 0;

protected:
    explicit ZDrovDockPanelFactoryItemBase(ZDrovPanel::eDockPanelType type)
        : m_type(type)
    {
    }
    virtual ~ZDrovDockPanelFactoryItemBase() = default;

private:
    ZDrovPanel::eDockPanelType m_type;
};

/// The process-wide table of the shell's own panel classes, by panel type. It does not own its items.
class ZDROV_EXPORT ZDrovDockPanelFactory
{
public:
    static void registerDockPanelPlugin(ZDrovDockPanelFactoryItemBase *item);
    static void unregisterDockPanelPlugin(ZDrovDockPanelFactoryItemBase *item);
    static ZDrovDockPanel *createDockPanelWidget(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                                 const QVariantMap &params);
    static bool findDockPanelPlugin(ZDrovPanel::eDockPanelType type);
    static void clearFactory();
};

/// Registers the panel class T for a type for as long as the item lives.
template <typename T>
class ZDrovDockPanelFactoryItem : public ZDrovDockPanelFactoryItemBase
{
public:
    explicit ZDrovDockPanelFactoryItem(ZDrovPanel::eDockPanelType type)
        : ZDrovDockPanelFactoryItemBase(type)
    {
        if (type != ZDrovPanel::InvalidPanel)
            ZDrovDockPanelFactory::registerDockPanelPlugin(this);
    }
    ~ZDrovDockPanelFactoryItem() override
    {
        if (type() != ZDrovPanel::InvalidPanel)
            ZDrovDockPanelFactory::unregisterDockPanelPlugin(this);
    }

    ZDrovDockPanel *create(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                           const QVariantMap &params) override
    {
        if (this->type() == ZDrovPanel::InvalidPanel || !parent)
            return nullptr;
        try {
            return new T(parent, type, id, params);
        } catch (...) {
            return nullptr;
        }
    }
};
