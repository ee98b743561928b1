/*
 * Keeps one list of flat convex areas and answers nearest-point, straight-line and route queries
 * over it. Queries first run Refresh, which re-reads component areas that may have moved and bumps
 * the version when something changed. FindPath then rebuilds the link graph if its version is
 * behind, spreads out from the start areas, chooses an end and threads a chain of portals towards
 * it. The areas, the graph and the working lists live in one static World with no lock, so calls
 * must not overlap between threads.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/navigation/ConvexArea.h"
#include "platform/navigation/WalkableArea.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An entry whose shape is empty stays in the list but no query sees it. The shape is derived from
// `area` by Build, so the two must change together.
struct Entry {
    NavigationWorld::AreaId id = 0;
    Ref<WalkableArea> source;      // empty for code-built areas
    bool fromComponent = false;
    NavArea area;                  // world corners as last read (the component's, or the caller's)
    ConvexArea shape;
    // Stays false for a registered component until the next Refresh reads it.
    bool built = false;
    // Limits the log to one warning per entry until SetArea clears it.
    bool warned = false;
};

// Two joined areas and the ground they share (a thin strip when they only touch along an edge).
struct Link {
    // Indices into World::entries, with a < b. Erasing an entry shifts them, so links hold only
    // for the version they were built from.
    size_t a = 0, b = 0;
    ConvexArea portal;
    Vec2 center{0, 0};
};

// A stretch [t0, t1] of a segment that lies on one area.
struct Span {
    float t0, t1;
};

// The planner's working lists, kept between queries so that planning allocates nothing once they have
// grown to the world's size.
struct Scratch {
    std::vector<char> isStart, reachable, isGoal, done;  // per entry (done: per link)
    std::vector<size_t> queue, prev, chain;
    std::vector<float> dist;
    std::vector<Vec2> waypoints;
    std::vector<Span> spans;
};

struct World {
    std::vector<Entry> entries;
    NavigationWorld::AreaId nextId = 1;
    uint64_t version = 1;
    // Starts behind `version`, so the first BuildGraph call does its work.
    uint64_t graphVersion = 0;
    std::vector<Link> links;
    std::vector<std::vector<size_t>> linksOf;  // per entry index
    NavArea scratch;                           // reused while reading component areas
    Scratch plan;
};

World& State() {
    static World world;
    return world;
}

Vec2 Ground(const Vec3& p) { return Vec2(p.x, p.z); }

bool Matches(const Entry& e, uint32_t mask) { return !e.shape.empty() && (e.area.areaMask & mask) != 0; }

// Exact comparison: the smallest change of a corner or height counts as a new shape.
bool SameArea(const NavArea& a, const NavArea& b) {
    return a.height == b.height && a.areaMask == b.areaMask && a.corners == b.corners;
}

void Build(Entry& e) {
    e.shape = ConvexArea::FromPoints(e.area.corners);
    // A height that is infinite or not a number would spoil every distance, so such an area is
    // treated as enclosing no ground.
    if (!std::isfinite(e.area.height)) e.shape = ConvexArea();
    e.built = true;
    if (e.shape.empty() && !e.warned) {
        e.warned = true;
        std::string text = "Walkable area ";
        if (e.source) text.append("'").append(e.source->name()).append("'");
        else text.append("#").append(std::to_string(e.id));
        Log::Warning(text.append(" encloses no ground; it is ignored"));
    }
}

// Brings component areas up to date with their transforms and drops those whose component is gone
// (Engine::Reset tears objects down without their disable steps).
void Refresh() {
    World& w = State();
    for (size_t i = 0; i < w.entries.size();) {
        Entry& e = w.entries[i];
        if (e.fromComponent) {
            WalkableArea* source = e.source.get();
            if (!source) {
                // `i` stays put here, because the erase moves the next entry into this slot.
                w.entries.erase(w.entries.begin() + long(i));
                ++w.version;
                continue;
            }
            bool moved = source->MayHaveMoved();  // always asked, so it keeps its last sight up to date
            if (e.built && !moved) {
                ++i;
                continue;
            }
            source->WorldArea(w.scratch);
            // MayHaveMoved can return true while the world corners come out the same, so the
            // version rises only on a real difference and routes are not made stale for nothing.
            if (!e.built || !SameArea(w.scratch, e.area)) {
                // The swap leaves the old corner storage in the scratch area for the next read.
                std::swap(e.area, w.scratch);
                Build(e);
                ++w.version;
            }
        } else if (!e.built) {
            Build(e);
            ++w.version;
        }
        ++i;
    }
}

// Tests each pair of usable areas, but only after the version has changed. Call Refresh first, or
// the graph is built from stale shapes.
void BuildGraph() {
    World& w = State();
    if (w.graphVersion == w.version) return;
    w.graphVersion = w.version;
    w.links.clear();
    w.linksOf.assign(w.entries.size(), {});
    for (size_t i = 0; i < w.entries.size(); ++i) {
        const Entry& a = w.entries[i];
        if (a.shape.empty()) continue;
        for (size_t j = i + 1; j < w.entries.size(); ++j) {
            const Entry& b = w.entries[j];
            // Heights 0 and 0.5 may join, 0 and 0.6 may not.
            if (b.shape.empty() || std::fabs(a.area.height - b.area.height) > NavigationWorld::kMaxStepHeight) continue;
            ConvexArea portal = a.shape.Intersect(b.shape, NavigationWorld::kLinkTolerance);
            if (portal.empty() || portal.Diameter() < NavigationWorld::kMinPortalWidth) continue;
            Link link;
            link.a = i;
            link.b = j;
            // Read the centre before the portal is moved into the link.
            link.center = portal.Centroid();
            link.portal = std::move(portal);
            // The link is not stored yet, so the current size is the index it is about to get.
            w.linksOf[i].push_back(w.links.size());
            w.linksOf[j].push_back(w.links.size());
            w.links.push_back(std::move(link));
        }
    }
}

// The nearest point on the mask's areas (only those `allowed` marks, when given); not found when none match.
NavSample Nearest(const Vec3& point, uint32_t mask, const std::vector<char>* allowed) {
    NavSample best;
    const World& w = State();
    Vec2 p = Ground(point);
    for (size_t i = 0; i < w.entries.size(); ++i) {
        const Entry& e = w.entries[i];
        if (!Matches(e, mask) || (allowed && !(*allowed)[i])) continue;
        // An area is flat, so its height difference to the point is the same everywhere on it, and
        // the nearest ground point is also the nearest in 3D.
        Vec2 c = e.shape.ClosestPoint(p);
        Vec3 pos(c.x, e.area.height, c.y);
        float d = glm::length(pos - point);
        // On equal distances the earlier entry wins.
        if (!best.found || d < best.distance) {
            best.found = true;
            best.distance = d;
            best.position = pos;
            best.areaMask = e.area.areaMask;
        }
    }
    return best;
}

// Clips the line against each matching area, sorts the resulting spans by their start and sweeps
// along them looking for a hole. Spans [0, 0.4] and [0.4, 1] cover the line; [0, 0.4] and [0.5, 1]
// do not. Each call overwrites the shared span list.
bool LineCovered(Vec2 a, Vec2 b, uint32_t mask, const std::vector<char>* allowed) {
    World& w = State();
    std::vector<Span>& spans = w.plan.spans;
    spans.clear();
    for (size_t i = 0; i < w.entries.size(); ++i) {
        const Entry& e = w.entries[i];
        if (!Matches(e, mask) || (allowed && !(*allowed)[i])) continue;
        float t0 = 0, t1 = 0;
        if (e.shape.ClipSegment(a, b, NavigationWorld::kLinkTolerance, t0, t1)) spans.push_back({t0, t1});
    }
    if (spans.empty()) return false;
    float length = glm::length(b - a);
    // For a line that is practically a point one span is enough, and the division below would blow
    // up.
    if (length < 1e-6f) return true;
    // A tenth of a millimetre as a fraction of the line, to absorb rounding: 0.00001 on a 10 m
    // line.
    float gap = 1e-4f / length;
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.t0 < y.t0; });
    float covered = 0;
    for (const Span& s : spans) {
        if (s.t0 > covered + gap) return false;
        covered = std::max(covered, s.t1);
    }
    // The last span must also reach the far end.
    return covered >= 1 - gap;
}

// Height of the walkable surface at ground point p among `allowed` areas, the one nearest to `near`.
float SurfaceHeight(Vec2 p, float nearHeight, uint32_t mask, const std::vector<char>& allowed) {
    const World& w = State();
    // When no area holds p, nearHeight itself is returned.
    float best = nearHeight, bestDiff = kInfinity;
    for (size_t i = 0; i < w.entries.size(); ++i) {
        const Entry& e = w.entries[i];
        if (!Matches(e, mask) || !allowed[i] || !e.shape.Contains(p, NavigationWorld::kLinkTolerance)) continue;
        float diff = std::fabs(e.area.height - nearHeight);
        if (diff < bestDiff) {
            bestDiff = diff;
            best = e.area.height;
        }
    }
    return best;
}

// The links from the start areas to the goal areas along the shortest chain of portal centres, into
// `chain` (the planner's own list).
void PortalChain(Vec2 s, Vec2 g, const std::vector<char>& isStart, const std::vector<char>& isGoal,
                 const std::vector<char>& reachable, std::vector<size_t>& chain) {
    // Dijkstra's search with links as nodes, the distance between two links being that between
    // their centres. The next node is found by a plain scan, so the cost grows with the square of
    // the link count.
    World& w = State();
    size_t n = w.links.size();
    std::vector<float>& dist = w.plan.dist;
    std::vector<size_t>& prev = w.plan.prev;
    std::vector<char>& done = w.plan.done;
    dist.assign(n, kInfinity);
    // n is no valid link index, so it marks "no predecessor" and ends the walk back.
    prev.assign(n, n);
    done.assign(n, 0);
    for (size_t l = 0; l < n; ++l) {
        const Link& link = w.links[l];
        // Links that touch an area outside the reachable set are closed from the outset and never
        // enter a route.
        if (!reachable[link.a] || !reachable[link.b]) done[l] = 1;
        else if (isStart[link.a] || isStart[link.b]) dist[l] = glm::length(link.center - s);
    }
    size_t bestEnd = n;
    float bestTotal = kInfinity;
    for (;;) {
        size_t u = n;
        for (size_t l = 0; l < n; ++l)
            if (!done[l] && dist[l] < kInfinity && (u == n || dist[l] < dist[u])) u = l;
        // Later links can only be as far or farther, so none can beat a total already reached.
        if (u == n || dist[u] >= bestTotal) break;
        done[u] = 1;
        const Link& lu = w.links[u];
        if (isGoal[lu.a] || isGoal[lu.b]) {
            // The first goal link taken need not win: 5 m plus a last leg of 10 m loses to 7 m
            // plus 2 m.
            float total = dist[u] + glm::length(g - lu.center);
            if (total < bestTotal) {
                bestTotal = total;
                bestEnd = u;
            }
        }
        // From a link one can cross either of its areas to that area's other links.
        for (size_t area : {lu.a, lu.b}) {
            for (size_t v : w.linksOf[area]) {
                if (done[v]) continue;
                float d = dist[u] + glm::length(w.links[v].center - lu.center);
                if (d < dist[v]) {
                    dist[v] = d;
                    prev[v] = u;
                }
            }
        }
    }
    chain.clear();
    // Collected from goal to start, hence the reverse. Without a goal link bestEnd is still n and
    // the chain stays empty.
    for (size_t l = bestEnd; l != n; l = prev[l]) chain.push_back(l);
    std::reverse(chain.begin(), chain.end());
}

}  // namespace

// Heights count too; a path with fewer than two corners has length 0.
float NavPath::Length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

NavigationWorld::AreaId NavigationWorld::AddArea(NavArea area) {
    World& w = State();
    Entry e;
    e.id = w.nextId++;
    e.area = std::move(area);
    Build(e);
    // A rejected area is not stored, though it has used up an id.
    if (e.shape.empty()) return 0;
    AreaId id = e.id;
    w.entries.push_back(std::move(e));
    ++w.version;
    return id;
}

// Returns false for an unknown id, for a component's area, and for corners that enclose no ground.
// In the last case the entry is kept, so a later call with good corners revives it.
bool NavigationWorld::SetArea(AreaId id, NavArea area) {
    World& w = State();
    for (Entry& e : w.entries) {
        if (e.id != id || e.fromComponent) continue;
        e.area = std::move(area);
        e.warned = false;
        Build(e);
        ++w.version;
        return !e.shape.empty();
    }
    return false;
}

// Removes either kind of area; 0 and unknown ids are ignored, so removing twice does no harm.
void NavigationWorld::RemoveArea(AreaId id) {
    if (id == 0) return;
    World& w = State();
    auto it = std::find_if(w.entries.begin(), w.entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == w.entries.end()) return;
    w.entries.erase(it);
    ++w.version;
}

// nextId keeps counting, so ids handed out earlier do not match areas added later. A component
// that is still enabled registers again only after being disabled and enabled.
void NavigationWorld::Clear() {
    World& w = State();
    w.entries.clear();
    w.links.clear();
    w.linksOf.clear();
    ++w.version;
}

NavigationWorld::AreaId NavigationWorld::Register(WalkableArea& source) {
    World& w = State();
    Entry e;
    e.id = w.nextId++;
    // Refresh drops the entry once this reference reads empty.
    e.source = Ref<WalkableArea>(source);
    e.fromComponent = true;  // its shape is read at the next query, once the scene has placed it
    w.entries.push_back(std::move(e));
    ++w.version;
    return w.entries.back().id;
}

size_t NavigationWorld::AreaCount() {
    Refresh();
    size_t count = 0;
    for (const Entry& e : State().entries) count += e.shape.empty() ? 0 : 1;
    return count;
}

// Refreshes first, so a transform moved since the last query already shows in the number.
uint64_t NavigationWorld::version() {
    Refresh();
    return State().version;
}

NavSample NavigationWorld::SamplePosition(const Vec3& point, float maxDistance, uint32_t areaMask) {
    // Written as !(x >= 0) so that a NaN distance is refused along with negative ones.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !(maxDistance >= 0))
        return {};
    Refresh();
    NavSample best = Nearest(point, areaMask, nullptr);
    if (!best.found || best.distance > maxDistance) return {};
    return best;
}

// Only x and z are used; the heights of a and b play no part.
bool NavigationWorld::IsWalkableLine(const Vec3& a, const Vec3& b, uint32_t areaMask) {
    Refresh();
    return LineCovered(Ground(a), Ground(b), areaMask, nullptr);
}

bool NavigationWorld::FindPath(const Vec3& from, const Vec3& to, uint32_t areaMask, NavPath& path) {
    // Reset before any early return, so a failed call leaves no corners from an earlier route.
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) return false;
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z)) return false;
    Refresh();
    NavSample start = Nearest(from, areaMask, nullptr);
    if (!start) return false;
    // Must follow Refresh: links refer to entries by index.
    BuildGraph();
    World& w = State();
    size_t count = w.entries.size();

    // Where the route may go: the areas joined to the ones under the start.
    Vec2 s = Ground(start.position);
    std::vector<char>& isStart = w.plan.isStart;
    std::vector<char>& reachable = w.plan.reachable;
    std::vector<size_t>& queue = w.plan.queue;
    isStart.assign(count, 0);
    reachable.assign(count, 0);
    queue.clear();
    for (size_t i = 0; i < count; ++i) {
        if (Matches(w.entries[i], areaMask) && w.entries[i].shape.Contains(s, kLinkTolerance)) {
            isStart[i] = reachable[i] = 1;
            queue.push_back(i);
        }
    }
    // Breadth-first spread; the queue grows while it is walked, and the reachable flag keeps an
    // area from being queued twice.
    for (size_t q = 0; q < queue.size(); ++q) {
        for (size_t l : w.linksOf[queue[q]]) {
            const Link& link = w.links[l];
            size_t other = link.a == queue[q] ? link.b : link.a;
            if (!reachable[other] && Matches(w.entries[other], areaMask)) {
                reachable[other] = 1;
                queue.push_back(other);
            }
        }
    }

    // The end: the requested point, or the reachable point nearest to it.
    NavSample end = Nearest(to, areaMask, &reachable);
    Vec2 g = Ground(end.position);
    // Compares ground positions only, so a target straight above reachable ground still counts as
    // Complete.
    path.status = glm::length(g - Ground(to)) <= kLinkTolerance ? NavPathStatus::Complete : NavPathStatus::Partial;
    std::vector<char>& isGoal = w.plan.isGoal;
    isGoal.assign(count, 0);
    bool shared = false;
    for (size_t i = 0; i < count; ++i) {
        if (reachable[i] && Matches(w.entries[i], areaMask) && w.entries[i].shape.Contains(g, kLinkTolerance)) {
            isGoal[i] = 1;
            // A start and goal on the same convex area need no portals, since the straight line
            // between them stays inside it.
            shared = shared || isStart[i];
        }
    }

    std::vector<Vec2>& waypoints = w.plan.waypoints;
    waypoints.assign(1, s);
    if (!shared && !LineCovered(s, g, areaMask, &reachable)) {
        std::vector<size_t>& chain = w.plan.chain;
        PortalChain(s, g, isStart, isGoal, reachable, chain);
        Vec2 previous = s;
        for (size_t i = 0; i < chain.size(); ++i) {
            Vec2 next = i + 1 < chain.size() ? w.links[chain[i + 1]].center : g;
            // Each portal adds its point closest to the line from the previous waypoint to the
            // next portal's centre, or to the goal after the last one. Two links thus give four
            // waypoints: s, two portal points and g.
            previous = w.links[chain[i]].portal.ClosestPointToSegment(previous, next);
            waypoints.push_back(previous);
        }
    }
    waypoints.push_back(g);

    // Pull the string: from each corner, skip ahead over the waypoints that stay in plain sight.
    path.corners.push_back(start.position);
    size_t at = 0;
    // If waypoint 0 sees 2 but not 3, waypoint 2 becomes the next corner and the search goes on
    // from there. Each round advances by at least one, and the path has two corners even when
    // start and end coincide.
    while (at + 1 < waypoints.size()) {
        size_t next = at + 1;
        while (next + 1 < waypoints.size() && LineCovered(waypoints[at], waypoints[next + 1], areaMask, &reachable))
            ++next;
        at = next;
        // The end keeps its sampled height; corners between take the surface closest in height to
        // the previous corner, so that the route stays on its level where areas lie above each
        // other.
        float y = at + 1 == waypoints.size() ? end.position.y
                                             : SurfaceHeight(waypoints[at], path.corners.back().y, areaMask, reachable);
        path.corners.push_back(Vec3(waypoints[at].x, y, waypoints[at].y));
    }
    return true;
}

}  // namespace engine
