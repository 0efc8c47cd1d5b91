#pragma once
// `ricochet tables [DIR] [--json]`: loads the seven configuration tables (the packaged
// ones by default, else DIR/<table>.csv) and prints them as the game holds them, after
// sorting. Also checks the rules the game relies on. Error lines go to stderr; the exit
// code is non-zero when any error was reported.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace ricochet {

struct TablesOptions {
  std::string dir;  // folder of the table files; empty: the packaged Data folder
  bool json = false;
};

void AddTablesOptions(CLI::App& app, TablesOptions& options);
int RunTables(const TablesOptions& options, const std::function<void()>& prepareAssets);

}  // namespace ricochet
