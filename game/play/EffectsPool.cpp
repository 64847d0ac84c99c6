/*
 * Effects are taken from a keyed pool, or from curEffects when the caller wants a single shared
 * one, and put on curobjList with a countdown. Update runs the countdowns and returns finished
 * effects to the pool, hidden but not destroyed.
 */
#include "game/play/EffectsPool.h"

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/core/GameMain.h"

EffectsPool::EffectsPool()
    : objectPool(
          [this](const std::string& key, std::function<void(std::shared_ptr<EffectPoolItem>)> done) {
            auto item = std::make_shared<EffectPoolItem>();
            item->name = key;
            engine::AssetLoader* assets = GameMain::Ins ? GameMain::Ins->Assets : nullptr;
            auto prefab = assets ? assets->Load<engine::Prefab>("Effect/" + key) : nullptr;
            if (prefab) {
              if (engine::SceneObject* o = prefab->Instantiate(GetScene(), nullptr)) {
                o->SetActive(true);
                item->model = o;
              }
            }
            // Just the first item made for a name is remembered here; it is the one isOnlyOne
            // requests get. An item is made even when its prefab is missing, with an empty model.
            if (curEffects.find(key) == curEffects.end()) curEffects[key] = item;
            done(item);
          },
          [this](const std::string&, std::shared_ptr<EffectPoolItem> item) {
            if (item)
              if (engine::SceneObject* o = item->model.Get()) GetScene().Destroy(o);
          }) {}

EffectPoolItem* EffectsPool::CreateEffectByName(float time, const std::string& name, engine::SceneObject* parent,
                                                bool /*isAlways*/, bool isOnlyOne) {
  std::shared_ptr<EffectPoolItem> item;
  if (isOnlyOne) {
    auto it = curEffects.find(name);
    if (it != curEffects.end()) item = it->second;
  }
  if (!item) item = objectPool.Get(name);
  if (!item) return nullptr;
  curobjList.push_back(item);
  engine::SceneObject* model = item->model.Get();
  if (!model) CM_LOG_ERROR("PLAY", "effect without an object: %s", name.c_str());
  if (model) model->SetActive(true);
  item->timer = time;
  item->isRemove = false;
  // The local transform is reset after attaching, so a recycled effect sits at its new parent's
  // origin without the offset, turn or scale of its last use.
  if (parent && model) {
    model->SetParent(parent, false);
    model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model->GetTransform().SetLocalScale(glm::vec3(1.0f));
    model->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  return item.get();
}

void EffectsPool::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  for (size_t i = 0; i < curobjList.size();) {
    std::shared_ptr<EffectPoolItem> item = curobjList[i];
    // Removal takes two passes: an expired item is marked in one frame and taken off in the next.
    // The index stays put after the erase because the next item has moved into its place, and the
    // local shared pointer keeps the item alive meanwhile. An item whose model is gone is dropped,
    // not pooled.
    if (item->isRemove) {
      curobjList.erase(curobjList.begin() + static_cast<std::ptrdiff_t>(i));
      if (engine::SceneObject* o = item->model.Get()) {
        o->SetActive(false);
        objectPool.Add(item->name, item);
      }
      continue;
    }
    item->timer -= dt;
    if (item->timer <= 0.0f) item->isRemove = true;
    ++i;
  }
}
