/*
 * Holds translated input events between frames and keeps the open controller handles. Feed fills
 * the pending list through the mapper and Drain empties it; neither takes a lock.
 */
#include "engine/backend/SdlInputBackend.h"

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"

namespace engine {

SdlInputQueue::~SdlInputQueue() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void SdlInputQueue::Feed(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // which: the joystick device index (not yet an instance id).
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            // Removal events name a controller by instance id, so that id is the key.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.count(id)) {
                SDL_GameControllerClose(c);  // already open: SDL counts opens
            } else {
                controllers_[id] = c;
                const char* name = SDL_GameControllerName(c);
                Log::Infof("Game controller connected: {}", name ? name : "unnamed");
            }
        }
        // The mapper doesn't see arrivals: it numbers a controller at its first mapped button or
        // axis event.
        return;
    }
    mapper_.Map(e, pending_);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
    }
}

void SdlInputQueue::Drain(std::vector<InputEvent>& out) {
    out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    // Moving leaves emptied elements behind; without the clear they would be handed out again.
    pending_.clear();
}

bool SdlInputBackend::touchSupported() const { return SDL_GetNumTouchDevices() > 0; }

}  // namespace engine
