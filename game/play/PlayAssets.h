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
// The launch: the speed down the lane a cube's launch impulse gives it (mass 1), and the
// friction of a cube's surface. On an empty lane a launched cube slides about 12 units, three
// quarters of the lane, past the fresh board's rows; against the pile it stops where it strikes
// instead of shoving the whole board about. (At 20 units/s on a slippery surface every launch
// shook equal cubes together, merges kept pace with launches and the lane never filled.)
inline constexpr float kLaunchSpeed = 12.5f;
inline constexpr float kCubeFriction = 1.2f;
// Edge length of cube n: grows about 3 % per number, capped, so big cubes feel big.
float CubeSize(int number);

}  // namespace PlayAssets
