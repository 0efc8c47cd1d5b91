#pragma once
// `ricochet picture`: plays a script on a level headless, then draws the level from above
// as it stands at its start, with what the script did on top: each bullet's path and its
// bounces, each throw's flight and landing, every blast's reach, the kills and the broken
// panes. Rendered offscreen into a PNG, so a designer sees at a glance what a shot does.
//
// Colours: shots in turn orange, magenta, violet, teal, each from a small ring at the
// muzzle (a throw's landing a bigger one); dark rings mark bounces, red-orange rings
// blasts (their radius) with thin lines to what their waves reached, red crosses kills, a
// small blue cross a broken pane, thin dark lines the tracks of loose props that moved
// (boxes, trolleys, bombs) to a small ring where they ended; red rings stand round
// enemies, green round hostages, dark blue round the shooter.
#include <CLI/CLI.hpp>

#include <string>

#include "app/commands.h"

namespace ricochet {

struct PictureOptions {
  std::string mode = "classic";
  int level = 1;
  std::string levels;   // a level file instead of the packaged one
  std::string script;   // a file of scripted actions
  std::string actions;  // --do "ACTIONS"
  std::string out;      // the PNG to write
  int width = 720;      // pixels; the height follows the level's shape
};

void AddPictureOptions(CLI::App& app, PictureOptions& options);
// 0 when the picture was written; 1 when the game, the level or the renderer failed; 2 for
// bad options.
int RunPicture(const PictureOptions& options, const CommonOptions& common);

}  // namespace ricochet
