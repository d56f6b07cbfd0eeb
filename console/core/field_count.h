// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FieldCount<T>(): how many members an aggregate has (bases count as members), found by brace
// initialisation from ever more values that convert to anything. It depends neither on the
// members' sizes nor on padding, so it is the same on every target.
#include <cstddef>
#include <utility>

namespace console {

namespace field_count_detail {

// Converts to any member type; used only in unevaluated checks.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class T, std::size_t... I>
constexpr bool BracesTake(std::index_sequence<I...>) {
    return requires {
        T{(static_cast<void>(I), AnyMember{})...};
    };
}

template <class T, std::size_t N>
constexpr std::size_t CountFrom() {
    if constexpr (BracesTake<T>(std::make_index_sequence<N + 1>{}))
        return CountFrom<T, N + 1>();
    else
        return N;
}

}  // namespace field_count_detail

template <class T>
constexpr std::size_t FieldCount() {
    return field_count_detail::CountFrom<T, 0>();
}

}  // namespace console
