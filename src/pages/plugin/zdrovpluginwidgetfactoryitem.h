#pragma once

#include "zdrovexport.h"
#include "zdrovpluginwidget.h"

/// Makes the widgets of one kind, which is known either by a type or by a name.
class ZDROV_EXPORT ZDrovPluginWidgetFactoryItemBase
{
public:
    /// invalidWidgetType for an item that is known by name.
    ZDrovPluginWidget::WidgetType type() const { return m_type; }
    QString strType() const { return m_name; }

    virtual ZDrovPluginWidget *create(QWidget *parent) = 0;
    virtual bool isMethodExists(const QString &method) = 0;

protected:
    explicit ZDrovPluginWidgetFactoryItemBase(ZDrovPluginWidget::WidgetType type);
    explicit ZDrovPluginWidgetFactoryItemBase(const QString &name);
    virtual ~ZDrovPluginWidgetFactoryItemBase() = default;

    void registerItem();
    void unregisterItem();
    static bool hasMethod(const QMetaObject &metaObject, const QString &method);

private:
    ZDrovPluginWidget::WidgetType m_type = ZDrovPluginWidget::invalidWidgetType;
    QString m_name;
};

/// Serves a kind of page with the class \a Page for as long as it lives. A module holds one as a static object:
///
///     static ZDrovPluginWidgetFactoryItem<MyPage> item(ZDrovPluginWidget::pageHelp);
template <typename Page>
class ZDrovPluginWidgetFactoryItem : public ZDrovPluginWidgetFactoryItemBase
{
public:
    template <typename Kind>
    explicit ZDrovPluginWidgetFactoryItem(const Kind &typeOrName)
        : ZDrovPluginWidgetFactoryItemBase(typeOrName)
    {
        registerItem();
    }
    ~ZDrovPluginWidgetFactoryItem() override { unregisterItem(); }
    Q_DISABLE_COPY_MOVE(ZDrovPluginWidgetFactoryItem)

    ZDrovPluginWidget *create(QWidget *parent) override { return new Page(parent); }
    bool isMethodExists(const QString &method) override { return hasMethod(Page::staticMetaObject, method); }
};
