#pragma once

#include <QString>

class QWidget;

/// One configured button.
struct CustomTabButtonItem
{
    QString id;
    QString text;
    QString url;
    QString iconData;
};

// The tab-like buttons that a deployment configures, each of which opens an address.

/// Reads the configuration, once per process.
void loadCustomTabButtonConfig();
int customTabButtonListSize();
/// Null when that item makes no button.
QWidget *createCustomTabButton(int index, QWidget *parent);
