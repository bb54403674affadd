// An id as a saved record holds it: a record of an object, an actor, a
// world, an active item or a script thread, kept at its plain width and
// byte order (the type is packed, so it fits the packed records at any
// offset). The game reads and sets it as the plain id it converts to and
// from; a chunk description can read it only through `ChunkIO::ref`, which
// takes its kind (core/files/chunkio.h).
#pragma once

#include <concepts>

template <std::integral T>
class [[gnu::packed]] Stored {
public:
    Stored() = default;
    // Explicit, so that `c ? stored : id` has one meaning: the plain id.
    constexpr explicit Stored(T id) : id_(id) {}
    constexpr Stored& operator=(T id) {
        id_ = id;
        return *this;
    }
    constexpr operator T() const { return id_; }

private:
    T id_;
};
