#pragma once
// A walker on the navigation world. Give it a destination and it plans a route over the walkable areas at
// its next Update (pathPending until then), then walks the route at up to `speed`, speeding up and braking
// at `acceleration`, turns to face where it goes, and comes to rest once within stoppingDistance of the end
// (measured along the route). A destination off the reachable ground is clamped: the route ends at the
// reachable point nearest to it (pathStatus Partial). An agent that stands off the ground steps onto the
// nearest walkable point when it plans. Planning allocates nothing once the agent's routes and the
// planner's lists have grown to the size the ground needs.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

class NavAgent : public Component {
public:
    float speed = 3.5f;            // metres per second, top speed along the route
    float angularSpeed = 120;      // degrees per second, how fast it turns to face its motion
    float acceleration = 8;        // metres per second², for both speeding up and braking; <= 0: at once
    float stoppingDistance = 0;    // metres along the route before the end where it comes to rest
    bool autoBraking = true;       // brake early so as to stop at stoppingDistance instead of overshooting it
    bool updateRotation = true;    // turn the transform to face the motion (about the up axis only)
    bool isStopped = false;        // true: brake and hold still, keeping the route for later
    uint32_t areaMask = kAllAreas; // the areas it may walk on

    // Asks for a route to `target`; it is planned at the next Update. False (and nothing changes) when the
    // agent is inactive or disabled, the target is not a finite point, or no area of its mask exists.
    // Setting the same destination again (within 1 cm) keeps the route being walked.
    bool SetDestination(const Vec3& target);
    void ResetPath();                       // drop the route and stand still at once
    // Moves the agent at once to the walkable point nearest to `position` and drops its route. False (and
    // no move) when no area of its mask exists.
    bool Warp(const Vec3& position);

    // The end of the route being walked; while a plan is pending, the requested point.
    Vec3 destination() const { return pending_ ? requested_ : destination_; }
    float remainingDistance() const { return remaining_; }  // metres along the route; 0 without one
    bool pathPending() const { return pending_; }
    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return path_.status; }
    Vec3 velocity() const { return velocity_; }             // metres per second, this frame's motion
    const NavPath& path() const { return path_; }

    void Update() override;
    void OnDisable() override;

    static constexpr float kSameDestination = 0.01f;  // metres

private:
    void Plan(const Vec3& from, uint64_t groundVersion);
    void Advance(float dt);
    float RemainingFrom(const Vec3& position) const;

    NavPath path_;
    NavPath planned_;  // the spare route the next plan is written into
    size_t nextCorner_ = 0;
    Vec3 requested_{0, 0, 0};
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    Vec3 lastPosition_{0, 0, 0};
    float currentSpeed_ = 0;
    float remaining_ = 0;
    uint64_t plannedVersion_ = 0;
    bool pending_ = false;
    bool hasPath_ = false;
};

}  // namespace engine
