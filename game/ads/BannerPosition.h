#pragma once
// Where the banner sits.
enum class BannerPosition { Top = 0, Bottom = 1 };
