/*
 * The default touch hooks do nothing, so a derived scene overrides just those it needs.
 */
#include "Common/KestScene.h"

namespace Kest {

void Scene::touch(const stage::Vec2&) {}
void Scene::touchMoved(const stage::Vec2&) {}
void Scene::touchEnded(const stage::Vec2&) {}

}  // namespace Kest
