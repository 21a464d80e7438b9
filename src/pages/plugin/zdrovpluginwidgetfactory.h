#pragma once

#include "zdrovpluginwidget.h"

class ZDrovPluginWidgetFactoryItemBase;

/// The process-wide registry of who makes which kind of page. It does not own its items.
class ZDrovPluginWidgetFactory
{
public:
    using WidgetType = ZDrovPluginWidget::WidgetType;

    ZDrovPluginWidgetFactory() = delete;

    /// A later item replaces an earlier one of the same kind.
    static void registerPagePlugin(ZDrovPluginWidgetFactoryItemBase *item);
    static void registerStrPagePlugin(ZDrovPluginWidgetFactoryItemBase *item);
    /// Frees the item's kind, whichever item serves it now.
    static void unregisterPagePlugin(ZDrovPluginWidgetFactoryItemBase *item);
    static void unregisterStrPagePlugin(ZDrovPluginWidgetFactoryItemBase *item);
    static void clearFactory();

    static bool findPagePlugin(WidgetType type);
    static bool findPagePlugin(const QString &name);
    /// Whether a page of \a type can be made: a maker serves it, or \a module, whose library makes it, is installed.
    /// An entry that leads to such a page is offered only where this holds.
    static bool canMakePage(WidgetType type, const char *module);
    static ZDrovPluginWidget *createPluginWidget(WidgetType type, QWidget *parent);
    static ZDrovPluginWidget *createPluginWidget(const QString &name, QWidget *parent);
    static bool isMethodExists(WidgetType type, const QString &method);
    static bool isMethodExists(const QString &name, const QString &method);
};
