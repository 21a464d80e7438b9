#pragma once

#include "zsharedvariant.h"

// A script array of any number of dimensions.
struct ZSafeArray
{
    struct Bound
    {
        int count = 0;
        int lower = 0;
    };

    // The innermost dimension first, which is the reverse of the order of the indices.
    std::vector<Bound> bounds;
    // The last index runs fastest.
    std::vector<ZSharedVariant> elements;

    const Bound &boundOf(size_t dimension) const { return bounds[bounds.size() - 1 - dimension]; }

    // Empty for an element that is not there.
    ZSharedVariant element(const std::vector<int> &indices) const
    {
        size_t position = 0;
        for (size_t dimension = 0; dimension < bounds.size(); ++dimension) {
            const Bound &bound = boundOf(dimension);
            const int offset = dimension < indices.size() ? indices[dimension] - bound.lower : -1;
            if (offset < 0 || offset >= bound.count)
                return {};
            position = position * bound.count + offset;
        }
        return position < elements.size() ? elements[position] : ZSharedVariant();
    }
};
