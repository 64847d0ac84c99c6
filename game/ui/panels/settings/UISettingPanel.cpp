/*
 * Connects the settings widgets to the code that applies them. Start wires the listeners, and
 * InitPanel, run on each opening, loads the stored values into the widgets without triggering
 * those listeners. Sound and vibration changes go through SoundSwitches and language picks through
 * LanguageSwitch, so the window holds no settings of its own, only the list of shown names. Hide
 * plays the closing tween and closes the window at its end.
 */
#include "game/ui/panels/settings/UISettingPanel.h"

#include "engine/platform/OpenUrl.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Toggle.h"
#include "game/analytics/ServerSettings.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/MyDropDown.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/settings/LanguageSwitch.h"
#include "game/ui/panels/settings/SoundSwitches.h"

namespace {
// A pill switch: its "On" part (the coloured pill with the knob at the right) covers the grey
// pill with the knob at the left while the switch is on.
void ShowSwitch(engine::ui::Toggle* toggle) {
  // A toggle absent from the layout arrives as null and is skipped.
  if (!toggle) return;
  for (engine::SceneObject* child : toggle->GetObject().GetChildren())
    if (child->GetName() == "On") child->SetActive(toggle->IsOn());
}

void OpenPage(const std::string& url, const char* what) {
  if (engine::OpenUrl(url) != engine::OpenUrlResult::Opened) CM_LOG_ERROR("UI", "%s page %s did not open", what, url.c_str());
}
}  // namespace

UISettingPanel* UISettingPanel::OpenPanel() {
  auto* panel = OpenUI<UISettingPanel>(UIResourcePath::UISettingPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UISettingPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Board = f.Get("Board");
  shakeToggle = f.Get<engine::ui::Toggle>("shakeToggle");
  effectToggle = f.Get<engine::ui::Toggle>("effectToggle");
  voiceToggle = f.Get<engine::ui::Toggle>("voiceToggle");
  PolicyBtn = f.Get<ScaleButton>("PolicyBtn");
  TermsBtn = f.Get<ScaleButton>("TermsBtn");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  myDropDown = f.Get<MyDropDown>("myDropDown");
}

void UISettingPanel::Start() {
  engine::WeakRef<UISettingPanel> self(this);
  // Gives the three toggles the same listener, differing only in the function that applies the
  // value. The weak references keep a late event from touching a destroyed window or toggle.
  auto wire = [self](engine::ui::Toggle* toggle, void (*apply)(bool)) {
    if (!toggle) return;
    engine::WeakRef<engine::ui::Toggle> ref(toggle);
    toggle->OnValueChanged().AddListener([self, apply, ref](bool on) {
      if (UISettingPanel* p = self.Get()) p->ClickBtnAudio();
      // Outside the window check, so the setting is applied even if the window has gone.
      apply(on);
      ShowSwitch(ref.Get());
    });
  };
  wire(shakeToggle.Get(), &SoundSwitches::SetShake);
  wire(effectToggle.Get(), &SoundSwitches::SetSoundEffect);
  wire(voiceToggle.Get(), &SoundSwitches::SetMusic);
  if (ScaleButton* b = PolicyBtn.Get())
    b->onClick.AddListener([self] {
      if (UISettingPanel* p = self.Get()) p->ClickBtnAudio();
      // The address is read at the click and not at wiring time, so a value loaded in between is
      // used.
      OpenPage(ServerSettings::Get().privacyUrl, "privacy-policy");
    });
  if (ScaleButton* b = TermsBtn.Get())
    b->onClick.AddListener([self] {
      if (UISettingPanel* p = self.Get()) p->ClickBtnAudio();
      OpenPage(ServerSettings::Get().termsUrl, "terms");
    });
  BindClick(CloseBtn, this, &UISettingPanel::Hide);
}

void UISettingPanel::InitPanel() {
  // Reset on each opening; a flag left over from an earlier Hide would make the close button do
  // nothing.
  m_hiding = false;
  HoldPause();
  if (engine::SceneObject* board = Board.Get()) {
    // Starts from zero size so that the tween grows the board from nothing to full scale.
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
  }
  // The switches show the stored settings without re-applying them.
  const auto& settings = MyUserData::Instance().playerData->SettingData;
  if (engine::ui::Toggle* t = shakeToggle.Get()) t->SetIsOn(settings.Shake.Value() == 1, false);
  if (engine::ui::Toggle* t = effectToggle.Get()) t->SetIsOn(settings.SountEffect.Value() == 1, false);
  if (engine::ui::Toggle* t = voiceToggle.Get()) t->SetIsOn(settings.Voice.Value() == 1, false);
  // The silent SetIsOn calls above do not reach the listeners that normally update the pills, so
  // the pills are brought into line here.
  for (engine::ui::Toggle* t : {shakeToggle.Get(), effectToggle.Get(), voiceToggle.Get()}) ShowSwitch(t);
  SetDropDownData();
}

void UISettingPanel::SetDropDownData() {
  // Cleared first, since a second opening would otherwise append the names again and the positions
  // would no longer match the table.
  str.clear();
  for (const LanguageChoice& c : LanguageSwitch::Choices()) str.push_back(c.show);
  const int stored = LanguageSwitch::StoredIndex();
  // An unknown stored language gives -1 and shows row 0; an empty table shows an empty string
  // instead of indexing the list.
  const std::string shown = str.empty() ? std::string() : str[static_cast<size_t>(stored < 0 ? 0 : stored)];
  engine::WeakRef<UISettingPanel> self(this);
  if (MyDropDown* d = myDropDown.Get())
    d->SetData(shown, str, [self](int32_t i) {
      if (UISettingPanel* p = self.Get()) p->OnLanguagePicked(i);
    });
}

void UISettingPanel::OnLanguagePicked(int i) {
  ClickBtnAudio();
  const std::vector<LanguageChoice> choices = LanguageSwitch::Choices();
  // The position refers to the list built in SetDropDownData, which has the same order as Choices;
  // the check turns away a position outside the current table.
  if (i < 0 || static_cast<size_t>(i) >= choices.size()) return;
  LanguageSwitch::Apply(GetScene(), choices[static_cast<size_t>(i)].language);
}

void UISettingPanel::Hide() {
  // A second tap during the closing tween would restart it, so only the first one counts.
  if (m_hiding) return;
  m_hiding = true;
  // Closes the drop-down first, so that an open list does not stay up while the board shrinks.
  if (MyDropDown* d = myDropDown.Get()) d->Close();
  engine::WeakRef<UISettingPanel> self(this);
  auto done = [self] {
    if (UISettingPanel* p = self.Get()) p->Close();
  };
  engine::SceneObject* board = Board.Get();
  if (!board) {
    done();
    return;
  }
  // Stops an unfinished opening tween, which would work against the shrinking one.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).SetEase(engine::Ease::InBack).OnComplete(done);
}
