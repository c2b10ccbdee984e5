#pragma once
// Singleton<T>: a class deriving from it has one instance, asked of the registry.
#include "features/SingletonRegistry.h"

template <class T>
class Singleton {
public:
    /// The one instance (made on first use).
    static T& Instance() { return SingletonRegistry::Get<T>(); }

protected:
    Singleton() = default;
};
