/*
 * Keeps the shared list of enabled renderers: enabling adds one, disabling removes it.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/ActiveList.hpp"

const std::vector<Renderer*>& Renderer::All() { return ActiveList<Renderer>::Items(); }
void Renderer::OnEnable() { ActiveList<Renderer>::Add(this); }
void Renderer::OnDisable() { ActiveList<Renderer>::Remove(this); }
