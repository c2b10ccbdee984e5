#pragma once
// The sound port over a SoundManager: each scene gets its own manager (its creation brings
// the music in line), and every effect the game asks for goes to the manager's operation of
// that name.
#include "services/SoundManager.h"
#include "services/SoundService.h"

class SoundManagerService : public SoundService {
public:
    void Play(SoundEffect effect) override;
    void PlayAnimal(int index) override { manager.SoundAnimal(index); }
    void SoundBGM() override { SoundManager::SoundBGM(); }
    void StopBGM() override { SoundManager::StopBGM(); }

    SoundManager manager;
};
