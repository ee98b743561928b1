/*
 * Restarts the window's opacity tween at each enable and kills it at disable, so no fade outlives
 * a showing.
 */
#include "ui/SettingsFadeIn.h"

#include "platform/ui/GroupFader.h"
#include "platform/ui/UiTweens.h"

void SettingsFadeIn::OnEnable() {
    engine::GroupFader* group = GetComponent<engine::GroupFader>();
    if (!group) return;
    group->SetAlpha(0);
    fade_.Kill();
    fade_ = engine::UiTweens::Fade(*group, 1, seconds).SetRealTime();
}

void SettingsFadeIn::OnDisable() { fade_.Kill(); }
