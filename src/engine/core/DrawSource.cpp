/*
 * Registers each source with the engine for its lifetime; destruction tolerates an engine already
 * gone.
 */
#include "engine/core/DrawSource.h"

#include "engine/core/Engine.h"

namespace engine {

DrawSource::DrawSource() {
    Engine::Current().AddDrawSource(this);
}

DrawSource::~DrawSource() {
    if (Engine::HasCurrent()) Engine::Current().RemoveDrawSource(this);
}

}  // namespace engine
