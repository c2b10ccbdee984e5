#pragma once
// What a random prize offers for watching a video.
enum class RandomPrizeKind { None = 0, OneHourCoin = 1, TwoGiftBox = 2, FiveDiamond = 3 };
