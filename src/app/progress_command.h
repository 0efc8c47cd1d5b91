#pragma once
// `ricochet progress [--data-dir DIR] [--json]`: prints what the save store holds as the
// player would read it (gold, keys, levels and stars per mode, skins, guns, bonus days,
// open modes, tutorials seen). The store is opened read-only and never created or
// changed; a missing store is a fresh player. A store that cannot be read is an error
// naming the file, exit code 1.
#include <CLI/CLI.hpp>

#include <functional>

#include "app/commands.h"

namespace ricochet {

struct ProgressOptions {
  bool json = false;
};

void AddProgressOptions(CLI::App& app, ProgressOptions& options);
// `prepareAssets` sets up the asset folder (the tables and settings that give the stored
// values their meaning).
int RunProgress(const ProgressOptions& options, const CommonOptions& common, const std::function<void()>& prepareAssets);

}  // namespace ricochet
