#pragma once

#include "idl/lumo_types.h"

#include <string>
#include <utility>

// The answers to the channel's calls.
namespace replies {

// A call that the service does not answer, or whose record it cannot read.
inline ardo::lumo::LumoReply refusal()
{
    ardo::lumo::LumoReply reply;
    reply.ok = false;
    return reply;
}

// An answer: a record of the type named, already encoded as its caller reads it.
inline ardo::lumo::LumoReply answer(const std::string &typeName, std::string record)
{
    ardo::lumo::LumoReply reply;
    reply.ok = true;
    reply.typeName = typeName;
    reply.result = std::move(record);
    return reply;
}

} // namespace replies
