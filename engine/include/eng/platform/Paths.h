#pragma once
// Where the game keeps its files. GLOW_DATA_DIR (or --data-dir) overrides the data folder,
// GLOW_CONFIG_DIR the configuration folder; tests point both at a temporary folder.
#include <string>

namespace eng::Paths {

/// $GLOW_DATA_DIR, else $XDG_DATA_HOME/glowrun, else ~/.local/share/glowrun. Created if missing.
std::string DataDir();
/// $GLOW_CONFIG_DIR, else $XDG_CONFIG_HOME/glowrun, else ~/.config/glowrun (not created).
std::string ConfigDir();
/// Overrides DataDir() for the rest of the run (the --data-dir flag).
void SetDataDir(const std::string& dir);
/// A fresh, empty, unique folder under the system's temporary directory.
std::string MakeTempDir(const std::string& prefix);

}  // namespace eng::Paths
