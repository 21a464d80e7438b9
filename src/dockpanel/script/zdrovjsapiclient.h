#pragma once

#include <QObject>

/// What the interface library knows of the script client.
class ZCoreJsApiClient
{
public:
    virtual ~ZCoreJsApiClient() = default;
};

/// Keeps the browser tabs that scripts have opened.
class ITabBrowserManager
{
public:
    virtual ~ITabBrowserManager() = default;
};

/// The shell's end of the script interface that document processes offer to web pages.
class ZDrovJsApiClient : public QObject, public ZCoreJsApiClient, public ITabBrowserManager
{
    Q_OBJECT

public:
    explicit ZDrovJsApiClient(QObject *parent = nullptr);
};
