#pragma once
// Launcher: the only script of the first scene. Sets the frame rate, prepares the services
// (ads, analytics), waits 0.05 s and loads "mainScene".
#include "engine/GameObject.h"

class Launcher : public eng::Component {
public:
    static constexpr const char* kMainScene = "mainScene";
    static constexpr double kDelay = 0.05;

    void Start() override;

private:
    eng::Coroutine LoadMain();
};
