/*
 * Forwards the given address unchanged to the engine's Application.
 */
#include "world/Promoter.h"

#include "engine/Application.h"

void Promoter::OpenURL(const std::string& address) { eng::Application::OpenURL(address); }
