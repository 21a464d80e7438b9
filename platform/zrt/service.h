#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace zrt::service {

class IService
{
public:
    virtual ~IService() = default;
};

/// Where modules publish their services by name. It does not keep them alive. For the main thread only.
class ZServiceLayer
{
public:
    void add(const QString &name, const std::weak_ptr<IService> &service) { m_services.insert(name, service); }

    template <typename Service>
    std::shared_ptr<Service> get(const QString &name) const
    {
        return std::dynamic_pointer_cast<Service>(m_services.value(name).lock());
    }

private:
    QHash<QString, std::weak_ptr<IService>> m_services;
};

ZServiceLayer *getServiceLayer();

} // namespace zrt::service
