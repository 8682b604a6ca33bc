// Looking a row up in one of the kitchen's tables by one of its fields.
#pragma once

#include <span>

// The first row whose `field` equals `value`, or null.
template <class Row, class Field, class Value>
const Row* findRow(std::span<const Row> rows, Field Row::*field, const Value& value) {
    for (const Row& row : rows)
        if (row.*field == value) return &row;
    return nullptr;
}
