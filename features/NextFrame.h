#pragma once
// Runs a function at the next frame of the current scene (answers of the local services come
// "later", as the platform's would).
#include <functional>

void RunNextFrame(std::function<void()> fn);
