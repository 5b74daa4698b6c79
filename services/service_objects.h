#pragma once
// The lasting objects of the platform services: the notifier and the advert service, created
// once with the game's other singletons and kept over every scene change.
namespace engine {
class World;
}

void EnsureServiceObjects(engine::World& world);
