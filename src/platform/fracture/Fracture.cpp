/*
 * Explode turns the holder's children into independent flying objects, once per component. It
 * collects them first, then detaches each one and gives it a FracturePiece loaded with its
 * starting velocity, spin and fade settings. After that the pieces move themselves and nothing
 * here tracks them.
 */
#include "platform/fracture/Fracture.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/fracture/FracturePiece.h"

namespace engine {

std::vector<SceneObject*> Fracture::CollectPieces() const {
    std::vector<SceneObject*> pieces;
    const Transform& root = piecesRoot ? piecesRoot->transform() : transform();
    for (int i = 0; i < root.childCount(); ++i) {
        SceneObject& piece = root.GetChild(i).sceneObject();
        // The intact model may sit among the pieces, and must not be thrown along with them.
        if (intactModel == &piece || piece.IsDestroyPending()) continue;
        pieces.push_back(&piece);
    }
    return pieces;
}

void Fracture::Explode() {
    if (exploded_) return;
    // Set before any object is activated, so a nested call returns at once.
    exploded_ = true;
    // The pre-broken copy usually waits hidden until its moment.
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    if (intactModel) intactModel->SetActive(false);

    Vec3 center = transform().TransformPoint(explosionCenter);
    std::vector<SceneObject*> pieces = CollectPieces();  // a snapshot: freeing a piece changes the children
    if (pieces.empty()) Log::Warning("Fracture on '" + name() + "' has no pieces to throw");
    for (SceneObject* piece : pieces) {
        // Freed from the holder, a piece flies on even when the holder is hidden or destroyed.
        piece->transform().SetParent(nullptr, true);
        piece->SetActive(true);

        Vec3 out = piece->transform().position() - center;
        float length = glm::length(out);
        // A piece at the centre has no outward direction, so it gets a random one.
        out = length > 1e-4f ? out / length : Random::Looks().OnUnitSphere();
        out.y += upwardsBias;
        length = glm::length(out);
        // The bias can cancel a downward direction, hence the second length check. With the
        // default 0.6, (1, 0, 0) becomes about (0.86, 0.51, 0).
        out = length > 1e-4f ? out / length : Vectors::kUp;
        float jitter = Clamp01(forceJitter);

        FracturePiece& flying = piece->AddComponent<FracturePiece>();
        // A force of 8 with jitter 0.4 gives speeds from 4.8 to 11.2. Clamping the jitter to 1
        // keeps the factor from going negative and throwing pieces inward.
        flying.velocity = out * (force * (1 + Random::Looks().Range(-jitter, jitter)));
        flying.spinAxis = Random::Looks().OnUnitSphere();
        flying.spinSpeed = spin * Random::Looks().Range(0.5f, 1.0f);
        flying.gravity = gravity;
        flying.hasFloor = hasFloor;
        flying.floorHeight = floorHeight;
        flying.fadeDelay = fadeDelay;
        flying.fadeDuration = fadeDuration;
    }
}

}  // namespace engine
