#pragma once
// The five pages of the opening story (small classes over BGV_FrameBase, kept together).
// Pages 1 and 2 type their lines; page 3 is the surprise; pages 4 and 5 fade their lines in.
#include "features/BGV_FrameBase.h"

namespace eng {
class Text;
}

class BGV_Frame_1 : public BGV_FrameBase {
public:
    eng::Text* text0 = nullptr;
    eng::Text* text1 = nullptr;
    eng::Text* text2 = nullptr;
    eng::Coroutine Play() override;
    void Complete() override;

protected:
    void OnBecomeVisible() override;
};

class BGV_Frame_2 : public BGV_FrameBase {
public:
    eng::Text* text1 = nullptr;
    eng::Text* text2 = nullptr;
    eng::Coroutine Play() override;
    void Complete() override;

protected:
    void OnBecomeVisible() override;
};

class BGV_Frame_3 : public BGV_FrameBase {
public:
    eng::Coroutine Play() override;
    void Complete() override;

protected:
    void OnBecomeVisible() override;
};

/// Pages 4 and 5: lines faded in one after another (four on page 4, three on page 5).
class BGV_FadedLines : public BGV_FrameBase {
public:
    std::vector<eng::Text*> lines;
    eng::Coroutine Play() override;
    void Complete() override;

protected:
    void OnBecomeVisible() override;
};

class BGV_Frame_4 : public BGV_FadedLines {
public:
    eng::Text* text1 = nullptr;
    eng::Text* text2 = nullptr;
    eng::Text* text3 = nullptr;
    eng::Text* text4 = nullptr;

protected:
    void OnBecomeVisible() override;
};

class BGV_Frame_5 : public BGV_FadedLines {
public:
    eng::Text* text1 = nullptr;
    eng::Text* text2 = nullptr;
    eng::Text* text3 = nullptr;

protected:
    void OnBecomeVisible() override;
};
