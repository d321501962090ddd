#pragma once
// Loaders of the authored data files (data/*.json) and the tunables they hand to the scene.
// A bad file or entry is one error line naming the file and the entry, then a safe default:
// a list keeps the entries before the first bad one (an entry's ID must equal its index), a
// missing tunable keeps the field's default.
#include <string>
#include <string_view>

#include "progress/ArtCollectionData.h"
#include "progress/ShopData.h"

class GameManager;
class Helper;

namespace content {

/// The folder of the authored data: eng::Paths::DataRoot().
std::string DataDir();
/// Points every loader at another folder (eng::Paths::SetDataRoot); empty goes back.
void SetDataDir(std::string dir);
/// DataDir() + "/" + fileName.
std::string DataPath(std::string_view fileName);

/// The shop's hair and outfit lists from `path` (default: shop.json in the data folder).
ShopData LoadShopData(const std::string& path);
ShopData LoadShopData();
/// The album's pictures from `path` (default: art.json in the data folder).
ArtCollectionData LoadArtData(const std::string& path);
ArtCollectionData LoadArtData();

/// Sets the store's authored shop and album data.
void ApplyProgressData(Helper& helper);
/// Sets the flow manager's speeds, speed-change duration and colour tables to the built-in
/// values, then to those of `path` (default: game.json in the data folder). Each speed has a
/// range; a key that is missing, bad or out of range keeps its built-in value (one line each).
void ApplyGameTunables(GameManager& gm, const std::string& path);
void ApplyGameTunables(GameManager& gm);

}  // namespace content
