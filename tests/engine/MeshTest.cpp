// A deferred mesh builds its data once, on the first read that needs it (Ready, Bounds),
// and reads after that see the same data.
#include <gtest/gtest.h>

#include "engine/Mesh.h"

using namespace eng;

TEST(Mesh, DeferredDataIsBuiltOnceOnFirstRead) {
    Mesh m;
    int builds = 0;
    m.pendingBuild = [&builds](Mesh& out) {
        ++builds;
        out.vertices.push_back({{-1, 0, 2}, {0, 1, 0}, Color{}});
        out.vertices.push_back({{3, 4, -5}, {0, 1, 0}, Color{}});
        out.indices = {0, 1, 1};
    };
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(m.vertices.empty());
    auto [lo, hi] = m.Bounds();  // a collider fitted to the mesh needs the data
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(lo.x, -1);
    EXPECT_EQ(hi.y, 4);
    EXPECT_EQ(lo.z, -5);
    EXPECT_EQ(m.Ready().indices.size(), 3u);
    m.Bounds();
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(static_cast<bool>(m.pendingBuild));
}

TEST(Mesh, AMeshWithoutBuilderIsReadyAsItIs) {
    Mesh m;
    m.vertices.push_back({{1, 2, 3}, {0, 1, 0}, Color{}});
    EXPECT_EQ(&m.Ready(), &m);
    EXPECT_EQ(m.Bounds().first.z, 3);
    EXPECT_EQ(Mesh{}.Bounds().first.x, 0);
}
