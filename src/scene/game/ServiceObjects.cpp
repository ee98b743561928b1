// The game's side of the outside services that no other object owns: the reminder scheduler (it lives for
// the whole app run; the copy each reload builds removes itself) with its texts, and the analytics reporter.
#include "platform/Engine.h"
#include "scene/game/SceneParts.h"
#include "services/AnalyticsReporter.h"
#include "services/AndroidNotifications.h"
#include "services/IOSNotifications.h"

namespace scene::game {
using namespace engine;

void BuildServices() {
    const std::vector<std::string> titles{"Your gang is waiting!", "The road is calling", "Ride again?"};
    const std::vector<std::string> texts{"Come back and lead the biggest gang on the road.",
                                         "New rivals are waiting at the finish line.",
                                         "Your bikes miss you. One more level?"};
    SceneObject& reminders = CreateObject("Notifications");
    reminders.SetActive(false);  // filled before its awake step
    auto& android = reminders.AddComponent<AndroidNotifications>();
    android.repeatDays = 2;
    android.titleVariations = titles;
    android.textVariations = texts;
    auto& ios = reminders.AddComponent<IOSNotifications>();
    ios.titleVariations = titles;
    ios.textVariations = texts;
    reminders.SetActive(true);

    CreateObject("Analytics").AddComponent<AnalyticsReporter>();
}

}  // namespace scene::game
