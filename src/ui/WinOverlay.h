#pragma once
// The plain win screen: the level's coin reward and the prize bar moving from the progress before this
// win to the progress after it. It takes the values the way the full win panel will (the reward, then
// the two prize values), so the screen flow hands them over the same way. A tap goes on to the next
// level: it is stored, then the scene loads again.
#include "ui/TapToContinue.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class WinOverlay : public TapToContinue {
public:
    engine::Ref<engine::Label> coinsText;       // scene-set: the reward
    engine::Ref<engine::Image> fillImage;       // scene-set: the prize bar (a filled image)
    engine::Ref<engine::Label> percentageText;  // scene-set: the prize progress after this win
    int initialValue = 0;                       // the reward shown, in coins

    void SetInitialValue(int value);  // the reward, shown in plain decimal
    // The bar shows `previus` (0..1) at once and fills to `target` (0..1) over 1 s; the label shows the
    // target as a whole percentage with "%".
    void SetPrizeValue(float previus, float target);

protected:
    void Continue() override;  // GameManager::LevelCompleted(), then RestartScene(0)
};
