#pragma once
// Where the game keeps its files. GLOW_DATA_DIR (or --data-dir) overrides the data folder,
// GLOW_CONFIG_DIR the configuration folder; tests point both at a temporary folder.
// The data root is the authored data tree (game.json, levels.json, settings.json...): --data
// points it elsewhere.
#include <string>
#include <string_view>

namespace eng::Paths {

/// $GLOW_DATA_DIR, else $XDG_DATA_HOME/glowrun, else ~/.local/share/glowrun. Created if missing.
std::string DataDir();
/// $GLOW_CONFIG_DIR, else $XDG_CONFIG_HOME/glowrun, else ~/.config/glowrun (not created).
std::string ConfigDir();
/// Overrides DataDir() for the rest of the run (the --data-dir flag).
void SetDataDir(const std::string& dir);
/// The authored data tree: the SetDataRoot override, else an installed tree beside the
/// executable (<exe folder>/../share/glowrun/data), else the source tree's data folder the
/// build was made from. Never created.
std::string DataRoot();
/// Overrides DataRoot() for the rest of the run (--data, tests); empty goes back to the default.
void SetDataRoot(const std::string& dir);
/// DataRoot() + "/" + name.
std::string DataFile(std::string_view name);
/// A font the game ships: <exe folder>/../share/glowrun/fonts/<name> when an install put it
/// there, else the system's copy in /usr/share/fonts/truetype/dejavu (fonts-dejavu-core).
std::string FontFile(std::string_view name);
/// Tells the platform that files under DataDir() were written. The desktop's files are lasting
/// as they are; the browser keeps them in memory and copies them to its lasting storage soon
/// after (within a second), so a closed tab loses nothing that was written before that.
void FilesChanged();
/// A fresh, empty, unique folder under the system's temporary directory.
std::string MakeTempDir(const std::string& prefix);

}  // namespace eng::Paths
