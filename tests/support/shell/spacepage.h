#pragma once

#include "pages/model/zdrovpage.h"

namespace test {

/// A page of the kind \a Type that a space's entry opens: it shows nothing but its title.
template <ZDrovPage::WidgetType Type>
class SpacePage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return Type; }
    QString getPageTitle() const override { return "Space"; }
};

} // namespace test
