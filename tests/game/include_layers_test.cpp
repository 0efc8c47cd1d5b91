// The folders of the game (src/) and of the engine (engine/) include each other in one
// direction only: no group of folders reaches itself through its include lines. A new
// include that closes a loop fails here with the lines that make the loop. The order of
// the layers is in docs/ARCHITECTURE.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One source file: its path below the tree's top ("game/game_manager.cpp") and its text.
struct SourceFile {
  std::string path;
  std::string text;
};

// An include from one folder into another, with the line that makes it.
struct FolderEdge {
  std::string from;
  std::string to;
  std::string where;  // "game/game_manager.cpp: objects/bomb.h"
};

// The folder include graph of a tree. `prefix` is what the tree's own include lines start
// with ("" for src/, whose lines name folders directly; "engine/" for the engine); lines
// that do not start with it point outside the tree and are left out.
class FolderGraph {
 public:
  FolderGraph(const std::vector<SourceFile>& files, const std::string& prefix) {
    for (const SourceFile& file : files) {
      const size_t slash = file.path.find('/');
      if (slash != std::string::npos) folders_.insert(file.path.substr(0, slash));
    }
    static const std::regex includeLine(R"(^\s*#\s*include\s+\"([^\"]+)\")");
    for (const SourceFile& file : files) {
      const size_t slash = file.path.find('/');
      if (slash == std::string::npos) continue;  // a file at the top belongs to no folder
      const std::string from = file.path.substr(0, slash);
      std::istringstream lines(file.text);
      for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) continue;
        std::string target = match[1];
        if (target.rfind(prefix, 0) != 0) continue;
        target.erase(0, prefix.size());
        const size_t targetSlash = target.find('/');
        if (targetSlash == std::string::npos) continue;
        const std::string to = target.substr(0, targetSlash);
        if (to == from || folders_.count(to) == 0) continue;
        edges_.push_back({from, to, file.path + ": " + match[1].str()});
      }
    }
  }

  // Groups of two or more folders that each reach every other, each sorted, in name order.
  std::vector<std::vector<std::string>> Cycles() const {
    std::map<std::string, std::set<std::string>> reaches;
    for (const FolderEdge& edge : edges_) reaches[edge.from].insert(edge.to);
    // Transitive closure; a tree has a dozen folders, so the cube costs nothing.
    for (const std::string& via : folders_) {
      for (const std::string& from : folders_) {
        if (reaches[from].count(via) == 0) continue;
        reaches[from].insert(reaches[via].begin(), reaches[via].end());
      }
    }
    std::vector<std::vector<std::string>> groups;
    std::set<std::string> placed;
    for (const std::string& folder : folders_) {
      if (placed.count(folder) != 0 || reaches[folder].count(folder) == 0) continue;
      std::vector<std::string> group;
      for (const std::string& other : folders_) {
        if (other == folder || (reaches[folder].count(other) != 0 && reaches[other].count(folder) != 0)) group.push_back(other);
      }
      placed.insert(group.begin(), group.end());
      groups.push_back(group);
    }
    return groups;
  }

  // The include lines between folders of one group, to say what to undo.
  std::string Explain(const std::vector<std::string>& group) const {
    std::string out;
    for (const FolderEdge& edge : edges_) {
      const bool inside = std::count(group.begin(), group.end(), edge.from) != 0 && std::count(group.begin(), group.end(), edge.to) != 0;
      if (inside) out += "  " + edge.from + " -> " + edge.to + "   (" + edge.where + ")\n";
    }
    return out;
  }

 private:
  std::set<std::string> folders_;
  std::vector<FolderEdge> edges_;
};

std::vector<SourceFile> ReadTree(const fs::path& top) {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    files.push_back({fs::relative(entry.path(), top).generic_string(), text.str()});
  }
  return files;
}

std::string Describe(const std::vector<std::vector<std::string>>& groups) {
  std::string out;
  for (const std::vector<std::string>& group : groups) {
    out += "{";
    for (const std::string& folder : group) out += " " + folder;
    out += " }";
  }
  return out;
}

TEST(IncludeLayers, TheGraphFindsEveryLoopAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<SourceFile> files;
    std::string prefix;
    std::string cycles;
  };
  const std::vector<Case> cases = {
      {"a chain", {{"a/x.cpp", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"c/z.h\"\n"}, {"c/z.h", ""}}, "", ""},
      {"two folders through one header each",
       {{"a/x.h", "#include <vector>\n#include \"b/y.h\"\n"}, {"b/y.cpp", "  #  include \"a/x.h\" // spaced\n"}},
       "",
       "{ a b }"},
      {"a loop of three beside a folder outside it",
       {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"c/z.h\"\n"}, {"c/z.h", "#include \"a/x.h\"\n"},
        {"d/w.h", "#include \"a/x.h\"\n"}},
       "",
       "{ a b c }"},
      {"two separate loops",
       {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"a/x.h\"\n"}, {"c/z.h", "#include \"d/w.h\"\n"},
        {"d/w.h", "#include \"c/z.h\"\n"}},
       "",
       "{ a b }{ c d }"},
      {"own folder, a top-level file, unknown folders and commented lines are no edges",
       {{"a/x.h", "#include \"a/y.h\"\n#include \"zzz/q.h\"\n// #include \"b/y.h\"\n"}, {"b/y.h", "#include \"a/x.h\"\n"},
        {"main.cpp", "#include \"b/y.h\"\n#include \"a/x.h\"\n"}},
       "",
       ""},
      {"the engine names its own folders after its prefix; the rest is outside",
       {{"core/x.h", "#include \"engine/input/y.h\"\n"}, {"input/y.h", "#include \"engine/core/x.h\"\n#include \"input/z.h\"\n"}},
       "engine/",
       "{ core input }"},
      {"a tree that includes its folders without the prefix has no edges of its own",
       {{"core/x.h", "#include \"input/y.h\"\n"}, {"input/y.h", "#include \"core/x.h\"\n"}},
       "engine/",
       ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(FolderGraph(c.files, c.prefix).Cycles()), c.cycles) << c.name;
  }
}

TEST(IncludeLayers, NoFoldersOfTheGameOrTheEngineIncludeEachOtherInALoop) {
  struct Tree {
    const char* top;
    const char* prefix;
  };
  for (const Tree& tree : {Tree{"src", ""}, Tree{"engine", "engine/"}}) {
    const fs::path top = fs::path(RICOCHET_SOURCE_DIR) / tree.top;
    const std::vector<SourceFile> files = ReadTree(top);
    ASSERT_GT(files.size(), 10u) << "no sources read under " << top;
    const FolderGraph graph(files, tree.prefix);
    for (const std::vector<std::string>& group : graph.Cycles()) {
      ADD_FAILURE() << tree.top << "/: these folders include each other in a loop " << Describe({group}) << "\n"
                    << graph.Explain(group);
    }
  }
}

}  // namespace
