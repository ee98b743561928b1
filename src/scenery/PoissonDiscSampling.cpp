/*
 * Scatters points over a rectangle so that no two lie closer than a radius. Both public overloads
 * choose a source of draws and hand it to one shared routine, which grows the set outwards from
 * the region's centre. A grid updated with each accepted point limits the distance check to nearby
 * cells.
 */
#include "scenery/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The draws the sampler makes: an index into the active list, a fraction in [0, 1], a distance.
struct SharedDraws {
    int Index(int count) { return engine::Random::Looks().Range(0, count); }
    float Value() { return engine::Random::Looks().Value(); }
    float Range(float a, float b) { return engine::Random::Looks().Range(a, b); }
};

struct SeededDraws {
    uint64_t state;
    float Fraction() {  // [0, 1)
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 24 bits, which a float holds exactly, so the quotient stays below 1.
        return float(state >> 40) / float(1u << 24);
    }
    // Truncation maps the fraction to an index: with count 4, 0.7 gives 2.
    int Index(int count) { return std::min(count - 1, int(Fraction() * float(count))); }
    float Value() { return Fraction(); }
    float Range(float a, float b) { return a + (b - a) * Fraction(); }
};

}  // namespace

std::vector<engine::Vec3> PoissonDiscSampling::GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                              int numSamplesBeforeRejection) {
    SharedDraws draws;
    return Generate(radius, sampleRegionSize, numSamplesBeforeRejection, draws);
}

std::vector<engine::Vec3> PoissonDiscSampling::GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                              int numSamplesBeforeRejection, uint32_t seed) {
    // The added 1 makes seed 0 start from state 1. Equal seeds and arguments repeat the same
    // draws.
    SeededDraws draws{uint64_t(seed) * 0x9E3779B97F4A7C15ull + 1};
    return Generate(radius, sampleRegionSize, numSamplesBeforeRejection, draws);
}

template <typename Draws>
std::vector<engine::Vec3> PoissonDiscSampling::Generate(float radius, engine::Vec2 sampleRegionSize,
                                                        int numSamplesBeforeRejection, Draws& draws) {
    std::vector<engine::Vec3> points;
    if (!(radius > 0)) return points;  // a zero radius would let points pile up without end
    // The cell's diagonal equals the radius, so a cell needs room for just one point.
    const float cellSize = radius / 1.4142135f;
    Grid grid;
    grid.width = std::max(0, int(std::ceil(sampleRegionSize.x / cellSize)));
    grid.height = std::max(0, int(std::ceil(sampleRegionSize.y / cellSize)));
    // A cell stores a point's index plus one, and 0 means empty. With width 10 and radius 2,
    // ceil(10 / 1.414) gives 8 columns.
    grid.cells.assign(size_t(grid.width) * size_t(grid.height), 0);

    // The centre only starts the search and isn't itself added to the points. If no candidate
    // around it fits, the result is empty.
    std::vector<engine::Vec2> spawnPoints{sampleRegionSize * 0.5f};
    while (!spawnPoints.empty()) {
        const int spawnIndex = draws.Index(int(spawnPoints.size()));
        const engine::Vec2 spawnCentre = spawnPoints[size_t(spawnIndex)];
        bool accepted = false;
        for (int i = 0; i < numSamplesBeforeRejection; ++i) {
            const float angle = draws.Value() * kPi * 2;
            const engine::Vec2 dir{std::sin(angle), std::cos(angle)};
            // Anything nearer than the radius would crowd the centre it was drawn from.
            const engine::Vec2 candidate = spawnCentre + dir * draws.Range(radius, 2 * radius);
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
                points.push_back({candidate.x, candidate.y, 0});
                spawnPoints.push_back(candidate);
                // Written after the push, so the first point stores 1.
                grid.At(int(candidate.x / cellSize), int(candidate.y / cellSize)) = int(points.size());
                // The centre stays active after a success and may be drawn again; only a full
                // round of failed tries retires it.
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            // Retired: the order of the active list does not matter, so the last entry takes its place
            // and the removal costs nothing.
            spawnPoints[size_t(spawnIndex)] = spawnPoints.back();
            spawnPoints.pop_back();
        }
    }
    return points;
}

bool PoissonDiscSampling::IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize, float cellSize, float radius,
                                  const std::vector<engine::Vec3>& points, Grid& grid) {
    // This must precede the casts, which truncate towards zero: -0.5 would otherwise land in cell
    // 0.
    if (!(candidate.x >= 0 && candidate.x < sampleRegionSize.x && candidate.y >= 0 && candidate.y < sampleRegionSize.y))
        return false;
    const int cellX = std::min(int(candidate.x / cellSize), grid.width - 1);
    const int cellY = std::min(int(candidate.y / cellSize), grid.height - 1);
    // A point closer than the radius lies at most two cells away (a cell's diagonal is the radius).
    const int x0 = std::max(0, cellX - 2), x1 = std::min(cellX + 2, grid.width - 1);
    const int y0 = std::max(0, cellY - 2), y1 = std::min(cellY + 2, grid.height - 1);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            const int pointIndex = grid.At(x, y) - 1;
            if (pointIndex < 0) continue;
            const engine::Vec3& p = points[size_t(pointIndex)];
            const float dx = candidate.x - p.x, dy = candidate.y - p.y;
            // Squares avoid a root, and a point exactly one radius away is allowed: offsets 3 and
            // 4 with radius 5 compare 25 < 25.
            if (dx * dx + dy * dy < radius * radius) return false;
        }
    return true;
}
