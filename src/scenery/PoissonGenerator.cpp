#include "scenery/PoissonGenerator.h"

#include "scenery/PoissonDiscSampling.h"

void PoissonGenerator::Start() { Generate(); }

void PoissonGenerator::Generate() {
    const engine::Vec3 own = transform().position();
    centerPoint = {own.x - regionSize.x / 2, own.y, own.z - regionSize.y / 2};
    points = PoissonDiscSampling::GeneratePoints(radius, regionSize, rejectionSamples);
    // The sampler's plane (x, y) is laid flat: its y runs along world z.
    for (engine::Vec3& p : points) p = {centerPoint.x + p.x, centerPoint.y, centerPoint.z + p.y};
    pointsCount = float(points.size());
}
