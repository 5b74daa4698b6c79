#pragma once
// A grant of game coins: added to the balance GameData holds at that moment and saved, with the
// coin-add sound and the map's coin label refreshed. Returns the new balance (the old one when
// there is no GameData).
namespace engine {
class World;
}

int GrantCoins(engine::World& world, int coins);
