#pragma once

#include "zdrovardopage.h"

// The document pages of the applications that need nothing beyond ZDrovArdoPage.

class ZDrovArdoWindowContainerPage : public ZDrovArdoPage
{
    Q_OBJECT

public:
    explicit ZDrovArdoWindowContainerPage(QWidget *parent)
        : ZDrovArdoPage(parent, pageArdo)
    {
    }
};

class ZDrovMarrelWindowContainerPage : public ZDrovArdoPage
{
    Q_OBJECT

public:
    explicit ZDrovMarrelWindowContainerPage(QWidget *parent)
        : ZDrovArdoPage(parent, pageMarrel)
    {
    }
};

class ZDrovOfdWindowContainerPage : public ZDrovArdoPage
{
    Q_OBJECT

public:
    explicit ZDrovOfdWindowContainerPage(QWidget *parent)
        : ZDrovArdoPage(parent, pageOfd)
    {
    }
};

/// Whether the configuration centre lets the shell show the progress of the application's opens.
bool isOpenProgressConfigured(const QString &appName);
