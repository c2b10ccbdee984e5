#pragma once
// SingletonRegistry: one instance per class, made on first request and kept for the life of
// the program, found by the class's full name. Adding to the table is done under a lock; a
// class that cannot be made without arguments is refused with a logged error.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

/// The registry's refusal of a class without a constructor taking no arguments.
class NotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SingletonRegistry {
public:
    /// The one instance of T (made now when absent). A class without a parameterless
    /// constructor logs " NotSupportedException 没有无参构造函数 type.FullName:" + its name
    /// and throws NotSupportedException("没有无参构造函数"). A made instance whose class has
    /// `Init()` gets it called once, right after construction.
    template <class T>
    static T& Get() {
        const std::string name = FullName(typeid(T));
        if (void* found = Find(name)) return *static_cast<T*>(found);
        if constexpr (std::is_default_constructible_v<T>) {
            auto made = std::make_shared<T>();
            auto* raw = static_cast<T*>(Add(name, made));
            if (raw == made.get()) {
                if constexpr (requires(T & t) { t.Init(); }) raw->Init();
            }
            return *raw;
        } else {
            Refuse(name);
        }
    }

    /// Drops every instance (tests; instances handed out before become dangling).
    static void ClearForTests();

    /// The readable full name of a class ("RandomPrizeController").
    static std::string FullName(const std::type_info& type);

private:
    static void* Find(const std::string& name);
    /// Adds `made` unless the name is already present; returns the instance kept.
    static void* Add(const std::string& name, std::shared_ptr<void> made);
    [[noreturn]] static void Refuse(const std::string& name);
};
