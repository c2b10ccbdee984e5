/*
 * Runs a mesh's postponed builder when its data is first needed, and computes its bounding box
 * from the vertices.
 */
#include "engine/Mesh.h"

namespace eng {

namespace {
bool g_deferred = false;
}  // namespace

void Mesh::SetDeferred(bool deferred) { g_deferred = deferred; }
bool Mesh::Deferred() { return g_deferred; }

const Mesh& Mesh::Ready() const {
    if (pendingBuild) {
        auto build = std::move(pendingBuild);
        // A moved-from function's state is unspecified; clearing it first keeps a Ready or Bounds
        // call inside the builder from recursing.
        pendingBuild = nullptr;
        build(const_cast<Mesh&>(*this));  // every Mesh is made non-const; the data is filled once
    }
    return *this;
}

std::pair<Vec3, Vec3> Mesh::Bounds() const {
    Ready();
    // Without vertices both corners are the origin.
    if (vertices.empty()) return {};
    Vec3 lo = vertices[0].position, hi = lo;
    for (auto& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    return {lo, hi};
}

}  // namespace eng
