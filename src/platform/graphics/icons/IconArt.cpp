// The drawings of the icons: each one is a few simple shapes joined and cut in icon space ([-1, 1], y up).
// Icons are tinted single-colour glyphs, so details are made by cutting gaps, never by a second colour.
// The atlas skips blocks far from an outline, which is only right while a distance never changes faster than
// the point moves: join and cut with Union/Subtract/Intersect, rotate freely, and scale the distance back
// whenever the point is scaled.
#include "platform/graphics/icons/IconAtlas.h"
#include "platform/graphics/icons/IconShapes.h"

namespace engine {
namespace {

using namespace iconshapes;

float Coin(Vec2 p) {
    float d = Circle(p, {0, 0}, 0.92f);
    d = Subtract(d, Ring(p, {0, 0}, 0.74f, 0.045f));
    return Subtract(d, Star(p, {0, -0.03f}, 5, 0.48f, 0.2f));
}

// Draws `part` over `d` with a thin gap around it, so that overlapping pieces stay apart.
float Over(float d, float part, float gap = 0.045f) { return Union(Subtract(d, part - gap), part); }

float Hand(Vec2 p) {
    // The index finger points up; the other three are curled, their tips showing above the palm.
    float d = Segment(p, {0.56f, -0.3f}, {0.56f, -0.06f}, 0.1f);
    d = Over(d, Segment(p, {0.35f, -0.3f}, {0.35f, 0.04f}, 0.12f));
    d = Over(d, Segment(p, {0.1f, -0.3f}, {0.1f, 0.1f}, 0.13f));
    d = Over(d, Segment(p, {-0.17f, -0.3f}, {-0.17f, 0.74f}, 0.15f));
    d = Union(d, Box(p, {0.18f, -0.5f}, {0.5f, 0.34f}, 0.24f));
    d = Over(d, Segment(p, {-0.2f, -0.52f}, {-0.52f, -0.16f}, 0.12f));  // the thumb
    return Union(d, Box(p, {0.16f, -0.92f}, {0.38f, 0.06f}, 0.03f));    // the cuff
}

float Lock(Vec2 p) {
    float body = Box(p, {0, -0.3f}, {0.66f, 0.5f}, 0.14f);
    float shackle = Union(Arc(p, {0, 0.3f}, 0.42f, 0, 180, 0.13f),
                          Union(Segment(p, {-0.42f, 0.3f}, {-0.42f, 0.05f}, 0.13f),
                                Segment(p, {0.42f, 0.3f}, {0.42f, 0.05f}, 0.13f)));
    float keyhole = Union(Circle(p, {0, -0.22f}, 0.14f),
                          Polygon(p, {{-0.07f, -0.25f}, {0.07f, -0.25f}, {0.11f, -0.6f}, {-0.11f, -0.6f}}));
    return Subtract(Union(body, shackle), keyhole);
}

float Gear(Vec2 p) {
    float d = Circle(p, {0, 0}, 0.64f);
    for (int k = 0; k < 8; ++k) d = Union(d, Box(Rotate(p, -45.0f * float(k)), {0.74f, 0}, {0.2f, 0.15f}, 0.05f));
    return Subtract(d, Circle(p, {0, 0}, 0.28f));
}

float Speaker(Vec2 p) {
    return Union(Box(p, {-0.62f, 0}, {0.2f, 0.26f}, 0.05f),
                 Polygon(p, {{-0.55f, 0.26f}, {-0.12f, 0.64f}, {-0.12f, -0.64f}, {-0.55f, -0.26f}}) - 0.03f);
}

float SpeakerOn(Vec2 p) {
    p.x += 0.07f;  // centre the speaker with its waves
    float waves = Union(Arc(p, {-0.12f, 0}, 0.4f, -45, 45, 0.085f), Arc(p, {-0.12f, 0}, 0.7f, -48, 48, 0.085f));
    return Union(Speaker(p), waves);
}

float SpeakerOff(Vec2 p) {
    p.x += 0.1f;
    float cross = Union(Segment(p, {0.28f, -0.24f}, {0.76f, 0.24f}, 0.085f), Segment(p, {0.28f, 0.24f}, {0.76f, -0.24f}, 0.085f));
    return Union(Speaker(p), cross);
}

float Phone(Vec2 p) {
    float body = Box(p, {0, 0}, {0.34f, 0.64f}, 0.12f);
    float screen = Box(p, {0, 0.04f}, {0.23f, 0.46f}, 0.03f);
    return Subtract(Subtract(body, screen), Circle(p, {0, -0.54f}, 0.05f));
}

float VibrationOn(Vec2 p) {
    float shake = 1e9f;
    for (float side : {-1.0f, 1.0f}) {
        float x = side * 0.54f, out = side * 0.7f;
        shake = Union(shake, Polyline(p, {{x, 0.42f}, {out, 0.21f}, {x, 0}, {out, -0.21f}, {x, -0.42f}}, 0.055f));
        float far = side * 0.86f;
        shake = Union(shake, Segment(p, {far, 0.2f}, {far, -0.2f}, 0.055f));
    }
    return Union(Phone(p), shake);
}

float VibrationOff(Vec2 p) {
    Vec2 a{-0.7f, -0.72f}, b{0.7f, 0.72f};
    return Union(Subtract(Phone(p), Segment(p, a, b, 0.19f)), Segment(p, a, b, 0.08f));
}

float StarIcon(Vec2 p) { return Star(p, {0, -0.08f}, 5, 0.9f, 0.4f) - 0.04f; }

float Arrow(Vec2 p) {
    float shaft = Box(p, {-0.3f, 0}, {0.5f, 0.16f}, 0.05f);
    float head = Polygon(p, {{0.12f, 0.58f}, {0.86f, 0}, {0.12f, -0.58f}}) - 0.04f;
    return Union(shaft, head);
}

float Play(Vec2 p) { return Polygon(p, {{-0.42f, 0.72f}, {0.76f, 0}, {-0.42f, -0.72f}}) - 0.08f; }

float Retry(Vec2 p) {
    // A circular arrow, counter-clockwise, its head pointing into the gap at the top.
    const Vec2 end{0.29f, 0.502f};        // the arc's end at 60 degrees
    const Vec2 along{-0.866f, 0.5f};      // the direction of travel there
    const Vec2 out{0.5f, 0.866f};
    float arc = Arc(p, {0, 0}, 0.58f, 120, 420, 0.13f);
    Vec2 tip = end + along * 0.34f;
    float head = Polygon(p, {tip, end + out * 0.3f - along * 0.04f, end - out * 0.3f - along * 0.04f}) - 0.02f;
    return Union(arc, head);
}

float Check(Vec2 p) { return Polyline(p, {{-0.62f, 0.02f}, {-0.2f, -0.42f}, {0.66f, 0.48f}}, 0.14f); }

float Cross(Vec2 p) {
    return Union(Segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.15f), Segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.15f));
}

float Plus(Vec2 p) { return Union(Segment(p, {-0.68f, 0}, {0.68f, 0}, 0.15f), Segment(p, {0, -0.68f}, {0, 0.68f}, 0.15f)); }

float Minus(Vec2 p) { return Segment(p, {-0.68f, 0}, {0.68f, 0}, 0.15f); }

float Trophy(Vec2 p) {
    float bowl = Union(Box(p, {0, 0.58f}, {0.5f, 0.24f}, 0.03f),
                       Intersect(Circle(p, {0, 0.38f}, 0.5f), Box(p, {0, 0.1f}, {0.6f, 0.3f})));
    float handles = Union(Ring(p, {-0.5f, 0.5f}, 0.22f, 0.065f), Ring(p, {0.5f, 0.5f}, 0.22f, 0.065f));
    float stem = Box(p, {0, -0.3f}, {0.09f, 0.22f});
    float base = Union(Box(p, {0, -0.6f}, {0.32f, 0.09f}, 0.03f), Box(p, {0, -0.82f}, {0.46f, 0.1f}, 0.04f));
    float d = Union(Union(bowl, handles), Union(stem, base));
    d = Subtract(d, Box(p, {0, -0.71f}, {0.5f, 0.02f}));  // a line between the two steps of the base
    return Subtract(d, Star(p, {0, 0.46f}, 5, 0.24f, 0.1f));
}

float Skull(Vec2 p) {
    float d = Union(Circle(p, {0, 0.18f}, 0.7f), Box(p, {0, -0.5f}, {0.4f, 0.3f}, 0.12f));
    d = Subtract(d, Circle(p, {-0.27f, 0.1f}, 0.18f));
    d = Subtract(d, Circle(p, {0.27f, 0.1f}, 0.18f));
    d = Subtract(d, Polygon(p, {{0, -0.1f}, {-0.1f, -0.28f}, {0.1f, -0.28f}}));
    for (float x : {-0.19f, 0.0f, 0.19f}) d = Subtract(d, Box(p, {x, -0.7f}, {0.028f, 0.14f}));
    return d;
}

float Bike(Vec2 p) {
    // A motorbike from the side, riding to the right: seat, tank, engine, forks and two big wheels.
    const Vec2 rear{-0.55f, -0.4f}, front{0.6f, -0.4f};
    float body = Polygon(p, {{-0.88f, 0.08f}, {-0.3f, 0.1f}, {-0.16f, 0.26f}, {0.24f, 0.3f}, {0.36f, 0.14f},
                             {0.3f, -0.04f}, {0.16f, -0.3f}, {-0.24f, -0.3f}, {-0.38f, -0.06f}, {-0.84f, -0.04f}}) - 0.03f;
    body = Subtract(body, Segment(p, {-0.28f, 0.1f}, {-0.3f, -0.1f}, 0.025f));  // seat and tank apart
    float frame = Union(body, Segment(p, {-0.3f, -0.28f}, {-0.8f, -0.18f}, 0.05f));  // exhaust
    frame = Union(frame, Segment(p, front, {0.38f, 0.38f}, 0.065f));                 // fork
    frame = Union(frame, Segment(p, {0.26f, 0.5f}, {0.46f, 0.42f}, 0.06f));          // handlebar
    frame = Union(frame, Box(p, {0.48f, 0.2f}, {0.07f, 0.09f}, 0.04f));              // headlight
    frame = Subtract(frame, Circle(p, rear, 0.44f));
    frame = Subtract(frame, Circle(p, front, 0.44f));
    float wheels = Union(Ring(p, rear, 0.3f, 0.09f), Ring(p, front, 0.3f, 0.09f));
    wheels = Union(wheels, Union(Circle(p, rear, 0.09f), Circle(p, front, 0.09f)));
    float swingArm = Segment(p, rear, {-0.1f, -0.24f}, 0.06f);
    return Union(Union(frame, wheels), swingArm);
}

float Heart(Vec2 p) {
    // A square on its corner with a half disc on each of its two upper sides.
    const Vec2 center{0, -0.1f};
    const float half = 0.5f, offset = 0.3536f;
    float square = Box(Rotate(p - center, -45), {0, 0}, {half, half});
    float lobes = Union(Circle(p, center + Vec2(-offset, offset), half), Circle(p, center + Vec2(offset, offset), half));
    return Union(square, lobes);
}

float Video(Vec2 p) {
    p.x += 0.06f;
    float body = Box(p, {-0.18f, 0}, {0.55f, 0.42f}, 0.12f);
    float lens = Polygon(p, {{0.3f, 0.12f}, {0.84f, 0.42f}, {0.84f, -0.42f}, {0.3f, -0.12f}}) - 0.03f;
    float play = Polygon(p, {{-0.36f, 0.22f}, {0.06f, 0}, {-0.36f, -0.22f}}) - 0.02f;
    return Subtract(Union(body, lens), play);
}

float Home(Vec2 p) {
    float roof = Polygon(p, {{-0.9f, 0.06f}, {0, 0.84f}, {0.9f, 0.06f}}) - 0.03f;
    float chimney = Box(p, {0.5f, 0.54f}, {0.1f, 0.22f});
    float walls = Box(p, {0, -0.42f}, {0.6f, 0.44f});
    float d = Union(Union(roof, chimney), walls);
    d = Subtract(d, Box(p, {0, 0.02f}, {0.62f, 0.025f}));  // the eaves line
    return Subtract(d, Box(p, {0, -0.6f}, {0.15f, 0.3f}, 0.05f));
}

float Cart(Vec2 p) {
    float basket = Polygon(p, {{-0.58f, 0.46f}, {0.86f, 0.46f}, {0.66f, -0.18f}, {-0.42f, -0.18f}}) - 0.02f;
    for (float x : {-0.16f, 0.14f, 0.44f}) basket = Subtract(basket, Box(p, {x, 0.14f}, {0.035f, 0.2f}, 0.03f));
    float handle = Polyline(p, {{-0.94f, 0.7f}, {-0.72f, 0.7f}, {-0.44f, -0.36f}, {0.66f, -0.36f}}, 0.07f);
    float wheels = Union(Circle(p, {-0.3f, -0.66f}, 0.13f), Circle(p, {0.52f, -0.66f}, 0.13f));
    return Union(Union(basket, handle), wheels);
}

}  // namespace

float IconDistance(IconId icon, Vec2 p) {
    switch (icon) {
        case IconId::Coin: return Coin(p);
        case IconId::Hand: return Hand(p);
        case IconId::Lock: return Lock(p);
        case IconId::Gear: return Gear(p);
        case IconId::SpeakerOn: return SpeakerOn(p);
        case IconId::SpeakerOff: return SpeakerOff(p);
        case IconId::VibrationOn: return VibrationOn(p);
        case IconId::VibrationOff: return VibrationOff(p);
        case IconId::Star: return StarIcon(p);
        case IconId::Arrow: return Arrow(p);
        case IconId::Play: return Play(p);
        case IconId::Retry: return Retry(p);
        case IconId::Check: return Check(p);
        case IconId::Cross: return Cross(p);
        case IconId::Plus: return Plus(p);
        case IconId::Minus: return Minus(p);
        case IconId::Trophy: return Trophy(p);
        case IconId::Skull: return Skull(p);
        case IconId::Bike: return Bike(p);
        case IconId::Heart: return Heart(p);
        case IconId::Video: return Video(p);
        case IconId::Home: return Home(p);
        case IconId::Cart: return Cart(p);
        case IconId::Count: break;
    }
    return 1e9f;
}

}  // namespace engine
