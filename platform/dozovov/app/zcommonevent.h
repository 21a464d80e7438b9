/*
 * Events with a type number chosen at run time that carry up to two values, each class adding one
 * to its base; a receiver goes by the number and must cast to the class with the same argument
 * types.
 */
#pragma once

#include <QEvent>

#include <utility>

/// An event of the suite that is known by its type number alone.
class ZCommonEvent : public QEvent
{
public:
    explicit ZCommonEvent(int type)
        : QEvent(Type(type))
    {
    }
};

template <typename T>
class ZEventArg1 : public ZCommonEvent
{
public:
    ZEventArg1(int type, T arg1)
        : ZCommonEvent(type)
        , m_arg1(std::move(arg1))
    {
    }

    const T &arg1() const { return m_arg1; }

private:
    T m_arg1;
};

template <typename T1, typename T2>
class ZEventArg2 : public ZEventArg1<T1>
{
public:
    ZEventArg2(int type, T1 arg1, T2 arg2)
        : ZEventArg1<T1>(type, std::move(arg1))
        , m_arg2(std::move(arg2))
    {
    }

    const T2 &arg2() const { return m_arg2; }

private:
    T2 m_arg2;
};
