#pragma once
// Poisson-disc sampling over a rectangle: points spread evenly but irregularly, no two closer than a
// radius. Bridson's method with a background grid and an active list, linear in the number of points.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

class PoissonDiscSampling {
public:
    // Points (x, y, 0) inside [0, sampleRegionSize.x) × [0, sampleRegionSize.y), pairwise at least `radius`
    // apart, grown from the rectangle's centre (which is itself never a point). Each point tries
    // numSamplesBeforeRejection candidates around it before it is retired (0 or less: none, so no points).
    // Draws from the looks' random stream (scenery). A radius of 0 or less gives no points.
    static std::vector<engine::Vec3> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                    int numSamplesBeforeRejection = 30);
    // The same from a private generator started at `seed`: one seed always spreads the same points, and
    // no shared stream is drawn from (scenery laid out while a level is built must not shift the
    // level's own draws).
    static std::vector<engine::Vec3> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                    int numSamplesBeforeRejection, uint32_t seed);

private:
    template <typename Draws>
    static std::vector<engine::Vec3> Generate(float radius, engine::Vec2 sampleRegionSize, int numSamplesBeforeRejection,
                                              Draws& draws);
    // The background grid: cells of radius / √2, each holding 0 (empty) or the 1-based number of the one
    // point inside it.
    struct Grid {
        int width = 0, height = 0;
        std::vector<int> cells;
        int& At(int x, int y) { return cells[size_t(y) * size_t(width) + size_t(x)]; }
    };

    static bool IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize, float cellSize, float radius,
                        const std::vector<engine::Vec3>& points, Grid& grid);
};
