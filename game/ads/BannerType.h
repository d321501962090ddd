#pragma once
// The kind of banner a load asks for.
enum class BannerType { Normal = 0, Collapsible = 1 };
