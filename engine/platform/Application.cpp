#include "engine/platform/Application.h"

#include "engine/core/Runtime.h"

#ifndef CARDSHOP_VERSION
#define CARDSHOP_VERSION "0.0.0"
#endif

namespace engine {

bool Application::isPlaying() { return Runtime::Exists(); }

std::string Application::version() { return CARDSHOP_VERSION; }

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Get().RequestQuit();
}

bool Application::isQuitting() { return Runtime::Exists() && Runtime::Get().IsQuitting(); }

}  // namespace engine
