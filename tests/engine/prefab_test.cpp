/*
 * Checks that JSON prefab and scene files turn into the right live objects, and that broken ones
 * are reported through the log. Each test writes its files into a temporary asset root, calls
 * Instantiate or LoadScene by a path without the extension, and then inspects the resulting
 * objects. Holder, a component with one field of each kind the tests need, shows what the loader
 * filled in. Prefabs are cached across calls, so a file rewritten under the same name is picked up
 * reliably only after Prefab::ClearCache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

using namespace engine;

namespace {

// A plain record, not a component: Holder reaches it through v.Record, both singly and as a list.
// The defaults matter, because a key left out of the JSON must leave them in place.
struct Info {
  int hp = 1;
  std::string label;
  void Fields(FieldVisitor& v) {
    v.Field("hp", hp);
    v.Field("label", label);
  }
};

enum class Kind { A, B, C };

class Holder : public Component {
 public:
  float speed = 1.0f;
  Kind kind = Kind::A;
  Vector3 offset{0.0f};
  GameObject* target = nullptr;
  Transform* muzzle = nullptr;
  Holder* other = nullptr;
  std::vector<GameObject*> parts;
  Info info;
  std::vector<Info> infos;
  // Tells three outcomes apart: -1 means Awake has not run, 0 that it ran while target was still
  // null, 1 that the reference was already set.
  int awakeSawTarget = -1;
  void Awake() override { awakeSawTarget = target != nullptr ? 1 : 0; }
  // The strings are the keys used in the JSON, so renaming one means changing kThing and the other
  // files written below.
  void Fields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Enum("kind", kind);
    v.Field("offset", offset);
    v.Field("target", target);
    v.Field("muzzle", muzzle);
    v.Field("other", other);
    v.Field("parts", parts);
    v.Record("info", info);
    v.Record("infos", infos);
  }
};
// "TestHolder" is the name a file's "type" must give; the C++ class name plays no part there.
REGISTER_COMPONENT_AS(Holder, "TestHolder");

class PrefabTest : public ::testing::Test {
 protected:
  // The folder must exist before Write, since an ofstream does not create directories. The cache
  // is static and outlives a test, so a "Item/Thing" from an earlier test's folder could otherwise
  // be served here.
  void SetUp() override {
    std::filesystem::create_directories(dir / "Item");
    Resources::SetAssetRoot(dir);
    Prefab::ClearCache();
  }
  void TearDown() override {
    Prefab::ClearCache();
  }
  void Write(const std::string& rel, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. An existing file is replaced.
    std::ofstream(dir / rel) << text;
  }
  testing_support::TempDir temp;
  // Refers into `temp`, so `temp` must stay declared before it.
  const std::filesystem::path& dir = temp.Path();
  Engine engine;
};

// Reference paths start at the object that holds the component, and an empty path means that
// object itself. The null in "parts" is deliberate: it must keep its place in the list.
constexpr const char* kThing = R"({
  "name": "Thing", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [ { "type": "TestHolder", "speed": 4.5, "kind": 2, "offset": [0, 1.2, 0.6],
                    "target": {"ref": "Body/Head"}, "muzzle": {"ref": "Gun"}, "other": {"ref": ""},
                    "parts": [{"ref": "Body"}, {"ref": "Body/Head"}, null],
                    "info": {"hp": 3, "label": "boss"}, "infos": [{"hp": 5}, {"label": "x"}] } ],
  "children": [
    { "name": "Body", "children": [ { "name": "Head", "position": [0, 1.8, 0] } ] },
    { "name": "Gun", "active": false }
  ]
})";

TEST_F(PrefabTest, LoadsFieldsAndResolvesReferencesBeforeAwake) {
  Write("Item/Thing.json", kThing);
  GameObject* thing = Instantiate("Item/Thing");
  ASSERT_NE(thing, nullptr);
  auto* h = thing->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(thing->layer(), 9);
  EXPECT_FLOAT_EQ(h->speed, 4.5f);
  EXPECT_EQ(h->kind, Kind::C);
  EXPECT_EQ(h->offset, Vector3(0, 1.2f, 0.6f));
  EXPECT_EQ(h->target, thing->transform()->Find("Body/Head")->gameObject());
  // Gun is inactive, so this also shows that Find and references reach inactive children.
  EXPECT_EQ(h->muzzle, thing->transform()->Find("Gun"));
  EXPECT_EQ(h->other, h);
  ASSERT_EQ(h->parts.size(), 3u);
  EXPECT_EQ(h->parts[2], nullptr);
  EXPECT_EQ(h->info.hp, 3);
  EXPECT_EQ(h->info.label, "boss");
  ASSERT_EQ(h->infos.size(), 2u);
  EXPECT_EQ(h->infos[0].hp, 5);
  EXPECT_EQ(h->infos[1].hp, 1);  // missing fields keep their defaults
  EXPECT_EQ(h->awakeSawTarget, 1);
  EXPECT_FALSE(thing->transform()->Find("Gun")->gameObject()->activeSelf());
  // World height: the root's 2 plus Head's local 1.8, with Body adding nothing. The turn about y
  // leaves heights alone.
  EXPECT_NEAR(thing->transform()->Find("Body/Head")->position().y, 3.8f, 1e-5f);
}

TEST_F(PrefabTest, CopyOfALiveObjectPointsIntoTheCopy) {
  Write("Item/Thing.json", kThing);
  GameObject* original = Instantiate("Item/Thing");
  original->GetComponent<Holder>()->speed = 9.0f;  // live state is copied
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Thing");
  auto* h = copy->GetComponent<Holder>();
  EXPECT_FLOAT_EQ(h->speed, 9.0f);
  // Compared with the copy's own Head: a pointer copied unchanged would still lead to the
  // original's.
  EXPECT_EQ(h->target, copy->transform()->Find("Body/Head")->gameObject());
  EXPECT_EQ(h->other, h);
  EXPECT_NEAR(RotationAngle(copy->transform()->rotation(), original->transform()->rotation()), 0.0f, 1e-3f);
}

// Covers a path that climbs out of the root, one that starts with a slash, and one with a dot in a
// name, then files that parse badly or only partly make sense.
TEST_F(PrefabTest, RefusesBadPathsAndReportsBrokenFiles) {
  LogCapture log;
  EXPECT_EQ(Instantiate("../etc/passwd"), nullptr);
  EXPECT_EQ(Instantiate("/Item/Thing"), nullptr);
  EXPECT_EQ(Instantiate("Item/Th.ing"), nullptr);
  EXPECT_TRUE(log.Contains("refused"));
  Write("Item/Broken.json", "{\n  \"name\": \"B\",\n  \"components\": [ oops ]\n}");
  EXPECT_EQ(Instantiate("Item/Broken"), nullptr);
  // Two newlines come before "oops", so the parser has to report the third line.
  EXPECT_TRUE(log.Contains("line 3"));
  // A number past what a double holds is refused like any other broken file.
  Write("Item/Huge.json", R"({"name": "H", "position": [1e400, 0, 0]})");
  // The largest double is about 1.8e308, so 1e400 cannot be represented.
  EXPECT_EQ(Instantiate("Item/Huge"), nullptr);
  EXPECT_TRUE(log.Contains("number overflow"));
  Write("Item/Odd.json", R"({"name": "Odd", "components": [{"type": "NoSuchType"}, {"type": "TestHolder", "speed": "fast", "target": {"ref": "Missing"}}]})");
  GameObject* odd = Instantiate("Item/Odd");
  ASSERT_NE(odd, nullptr);  // what can be built is built
  // "fast" is not a number, so speed keeps its default while the rest of the component is still
  // built.
  EXPECT_FLOAT_EQ(odd->GetComponent<Holder>()->speed, 1.0f);
  EXPECT_TRUE(log.Contains("NoSuchType"));
  EXPECT_TRUE(log.Contains("\"speed\""));
  EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(PrefabTest, NestedPrefabsAndScenes) {
  Write("Item/Thing.json", kThing);
  Write("Item/Rack.json", R"({"name": "Rack", "children": [{"prefab": "Item/Thing", "name": "Slot1", "position": [5, 0, 0]}]})");
  GameObject* rack = Instantiate("Item/Rack");
  ASSERT_NE(rack, nullptr);
  Transform* slot = rack->transform()->Find("Slot1");
  ASSERT_NE(slot, nullptr);
  auto* h = slot->gameObject()->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  // References inside the nested prefab are resolved from its own root, now called Slot1, and not
  // from Rack.
  EXPECT_EQ(h->target, slot->Find("Body/Head")->gameObject());
  // The entry's position replaces the prefab's own [1, 2, 3]; adding them would give (6, 2, 3).
  EXPECT_EQ(slot->localPosition(), Vector3(5, 0, 0));

  std::filesystem::create_directories(dir / "Scenes");
  Write("Scenes/Test.json", R"({"objects": [{"name": "A"}, {"prefab": "Item/Thing"}]})");
  ASSERT_TRUE(LoadScene("Scenes/Test"));
  EXPECT_NE(GameObject::Find("A"), nullptr);
  EXPECT_NE(GameObject::Find("Thing"), nullptr);
  EXPECT_EQ(GameObject::Find("Rack"), nullptr);  // the old scene is gone
}

// A prefab inside itself, directly or through others, and however many times per level,
// is one error; what else the prefab holds is built.
TEST_F(PrefabTest, APrefabThatContainsItselfIsOneError) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
  };
  const std::string fourSelves = R"({"name": "WallA", "children": [{"name": "Plain"}, {"prefab": "Item/WallA"}, {"prefab": "Item/WallA"},
                                     {"prefab": "Item/WallA"}, {"prefab": "Item/WallA"}]})";
  // The last case loops through a second file: WallA holds WallB, which holds WallA again, with
  // several copies at each level.
  const Case cases[] = {
      {"one copy of itself", {{"Item/WallA.json", R"({"name": "WallA", "children": [{"name": "Plain"}, {"prefab": "Item/WallA"}]})"}}},
      {"four copies of itself", {{"Item/WallA.json", fourSelves}}},
      {"through another",
       {{"Item/WallA.json", R"({"name": "WallA", "children": [{"name": "Plain"}, {"prefab": "Item/WallB"}, {"prefab": "Item/WallB"}]})"},
        {"Item/WallB.json", R"({"name": "WallB", "children": [{"prefab": "Item/WallA"}, {"prefab": "Item/WallA"}, {"prefab": "Item/WallA"}]})"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes Item/WallA.json anew, so the version cached by the case before must go.
    Prefab::ClearCache();
    for (const auto& [file, text] : c.files) Write(file, text);
    LogCapture log;
    GameObject* wall = Instantiate("Item/WallA");
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(wall->transform()->Find("Plain"), nullptr);
    // Exactly one, even with four copies: reporting each copy, or following each one down, would
    // multiply the count. The capture is made per case, so it starts from zero.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("contains itself"));
    // The engine lasts through all the cases, so the wall is removed here and not left for the
    // next one.
    World::Current().DestroyImmediate(wall);
  }
}

// A data file grown far past any asset's size (say by a gigabyte of zeros) is refused,
// naming the file, before it is read.
TEST_F(PrefabTest, AFileFarPastAnyAssetSizeIsRefusedBeforeItIsRead) {
  std::filesystem::create_directories(dir / "Data");
  Write("Item/Thing.json", kThing);
  struct Case {
    const char* file;
    std::uintmax_t size;
  };
  // The first size is 1,073,741,824 bytes; the second is a single byte over the limit, testing the
  // boundary itself.
  for (const Case& c : {Case{"Data/Table.csv", std::uintmax_t{1} << 30},
                        Case{"Item/Thing.json", Resources::kMaxFileBytes + 1}}) {
    SCOPED_TRACE(c.file);
    Prefab::ClearCache();
    // Starts from valid JSON, so the size is what gets the file refused, not its opening text.
    Write(c.file, kThing);
    // Sparse: the test costs no disk.
    std::filesystem::resize_file(dir / c.file, c.size);
    LogCapture log;
    const std::optional<std::string> text = Resources::ReadFile(dir / c.file);
    EXPECT_FALSE(text.has_value());
    EXPECT_TRUE(log.Contains((dir / c.file).string() + ": " + std::to_string(c.size) + " bytes")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Both sides are bools. Growing the table leaves Thing.json intact, so it still loads (false
    // == false); growing Thing.json itself makes Instantiate return null (true == true).
    EXPECT_EQ(Instantiate("Item/Thing") == nullptr, std::string(c.file) == "Item/Thing.json");
  }
}

}  // namespace
