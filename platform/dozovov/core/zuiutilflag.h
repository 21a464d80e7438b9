#pragma once

// A boolean that a scope raises for as long as it runs, so that code called meanwhile can tell.
namespace zuiutil {

class Flag
{
public:
    Flag() = default;
    Flag(bool value)
        : m_value(value)
    {
    }
    Flag &operator=(bool value)
    {
        m_value = value;
        return *this;
    }
    operator bool() const { return m_value; }

private:
    bool m_value = false;
};

/// Raises the flag for its lifetime, and then puts back what it was, so that nested triggers keep it raised.
class FlagTrigger
{
public:
    explicit FlagTrigger(Flag &flag)
        : m_flag(flag)
        , m_previous(flag)
    {
        m_flag = true;
    }
    ~FlagTrigger() { m_flag = m_previous; }
    FlagTrigger(const FlagTrigger &) = delete;
    FlagTrigger &operator=(const FlagTrigger &) = delete;

private:
    Flag &m_flag;
    const bool m_previous;
};

} // namespace zuiutil
