/*
 * Connects the scratch card to the sprite atlases and the layout and window registries, so that
 * layouts can create it by class name.
 */
#include "game/ui/panels/scratch/ScratchWindows.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/scratch/ScratchSprites.h"
#include "game/ui/panels/scratch/UIScratchCardItem.h"
#include "game/ui/panels/scratch/UIScratchCardPanel.h"

void RegisterScratchWindows() {
  engine::SpriteAtlasService& atlases = engine::DefaultSpriteAtlases();
  // Skipped when the atlas name is already taken, so a second call does not register the generator
  // twice.
  if (!atlases.HasAtlas(ScratchSprites::kAtlas)) ScratchSprites::Register(atlases);
  engine::ui::LayoutRegistry::RegisterComponent<UIScratchCardItem>("UIScratchCardItem");
  RegisterWindowClass<UIScratchCardPanel>("UIScratchCardPanel",
                                          [](const nlohmann::json&) -> UIBase* { return UIScratchCardPanel::OpenPanel(); });
}
