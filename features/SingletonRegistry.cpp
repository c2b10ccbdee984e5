/*
 * Keeps the single table behind the registry's templates, with name lookup, insertion and clearing
 * each under its lock. Construction happens between Find and Add, outside the lock, so Add settles
 * which instance stays.
 */
#include "features/SingletonRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Log.h"

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<void>> instances;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

std::string SingletonRegistry::FullName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence the free below; on failure the raw type
    // name serves as the key.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

void* SingletonRegistry::Find(const std::string& name) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.instances.find(name);
    return it == t.instances.end() ? nullptr : it->second.get();
}

void* SingletonRegistry::Add(const std::string& name, std::shared_ptr<void> made) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    // emplace leaves an existing entry alone, so two threads that both missed in Find get the same
    // instance back.
    auto [it, added] = t.instances.emplace(name, std::move(made));
    return it->second.get();
}

void SingletonRegistry::Refuse(const std::string& name) {
    eng::Log::Error(" NotSupportedException 没有无参构造函数 type.FullName:" + name);
    throw NotSupportedException("没有无参构造函数");
}

void SingletonRegistry::ClearForTests() {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.instances.clear();
}
