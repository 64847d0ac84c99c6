#pragma once
// The play field's generated assets, registered on the asset loader by key:
//   "Pool/Cube{n}"      a cube of number n (negative n: a card cube of number -n)
//   "Pool/SkinFragment" a collectable skin fragment
//   "Effect/FX_StarStunned_02", "Effect/FX_Money_Notes_01"  merge effects
// Each key resolves to an engine::Prefab.
#include <glm/glm.hpp>

namespace engine {
class AssetLoader;
}

namespace PlayAssets {

void Register(engine::AssetLoader& assets);
// The game's own physics layer of skin fragments ("Fragment"), registered on first use; cubes and
// the lane share "Ground", the zones are on "Trigger".
int FragmentLayer();
// Edge length of cube n: grows about 3 % per number, capped, so big cubes feel big.
float CubeSize(int number);

}  // namespace PlayAssets
