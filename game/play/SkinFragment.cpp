/*
 * Makes a collectable skin fragment and handles its one pick-up by a cube. Create instantiates the
 * prefab, or returns null when it cannot, and SetData ties the fragment to a launcher slot. Solid
 * and trigger contacts both end in PickUp, which unlists the fragment, frees its slot, opens the
 * window and destroys the object.
 */
#include "game/play/SkinFragment.h"

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/core/GameMain.h"
#include "game/core/MusicPath.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/DiceLauncher.h"
#include "game/play/PlayHooks.h"
#include "game/services/AudioMgr.h"

SkinFragment* SkinFragment::Create(engine::Scene& scene, engine::SceneObject* parent) {
  engine::AssetLoader* assets = GameMain::Ins ? GameMain::Ins->Assets : nullptr;
  auto prefab = assets ? assets->Load<engine::Prefab>("Pool/SkinFragment") : nullptr;
  if (!prefab) {
    CM_LOG_ERROR("PLAY", "no asset Pool/SkinFragment");
    return nullptr;
  }
  engine::SceneObject* object = prefab->Instantiate(scene, parent);
  return object ? object->GetComponent<SkinFragment>() : nullptr;
}

void SkinFragment::Awake() {
  boxCollider = GetObject().GetComponent<engine::BoxCollider>();
  rig = GetObject().GetComponent<engine::RigidBody>();
}

void SkinFragment::SetData(DiceLauncher* launcher, int slot, bool first) {
  Parent = launcher;
  index = slot;
  isFirst = first;
}

void SkinFragment::AddForce(const glm::vec3& dir) {
  if (rig) rig->AddImpulse(dir);
}

void SkinFragment::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.object) return;
  if (DiceItem* cube = collision.object->GetComponent<DiceItem>(); cube && cube->canCollierFragemnt) PickUp(*cube);
}

// Unlike a solid contact, a trigger contact does not ask for canCollierFragemnt.
void SkinFragment::OnTriggerEnter(engine::BoxCollider& other) {
  if (DiceItem* cube = other.GetObject().GetComponent<DiceItem>()) PickUp(*cube);
}

void SkinFragment::PickUp(DiceItem& cube) {
  // One fragment can report several contacts; the flag keeps the sound, the window and the slot
  // release to a single run.
  if (m_pickedUp) return;
  m_pickedUp = true;
  if (MyUserData::Instance().playerData->SettingData.SountEffect.Value() == 1)
    if (AudioMgr* audio = AudioMgr::Instance())
      audio->Play(MusicPath::SkinFragment, false, PlayType::OnShot, AudioType::Effect);
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->RemoveFragMentItem(this);
  // Only indices 0 to 2 name a launcher slot; a fragment with any other index has none to free.
  if (DiceLauncher* launcher = Parent.Get(); launcher && index >= 0 && index <= 2) launcher->hasSkin[static_cast<size_t>(index)] = false;
  velocity = cube.rig ? cube.rig->GetVelocity() : glm::vec3(0.0f);
  // As a trigger the fragment no longer pushes the cube that took it.
  if (boxCollider) boxCollider->SetTrigger(true);
  if (PlayHooks::OpenAmazonChancePanel) PlayHooks::OpenAmazonChancePanel(isFirst);
  GetScene().Destroy(&GetObject());
  cube.SetOriginalLayer(velocity);
}
