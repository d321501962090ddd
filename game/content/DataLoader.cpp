/*
 * Turns the authored JSON files into shop lists, album pictures and the game manager's tunables. A
 * Reader opens one file and words its error lines, while a Fields object wraps one JSON object and
 * remembers the first thing wrong with it. The list loaders run entry by entry, check that the ID
 * matches the position, and stop at the first bad entry. The tunables work the other way round:
 * built-in values are written first, then the file replaces those it gives correctly. Problems are
 * logged here and not returned, so a caller sees only the resulting data.
 */
#include "content/DataLoader.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "eng/core/Log.h"
#include "eng/platform/Paths.h"
#include "progress/Helper.h"

namespace content {

namespace {

using Json = nlohmann::json;

// One file being read: every problem becomes one error line "<file>: <entry>: <problem>".
struct Reader {
  // Serves both as the path to open and as the prefix of each error line.
  std::string file;

  // Only logs; the caller still has to choose what to return or keep after the problem.
  void Fail(std::string_view entry, std::string_view problem) const {
    eng::Log::Error(file, ": ", entry, ": ", problem);
  }

  // The document's top-level object, or nothing (already reported).
  std::optional<Json> Open() const {
    // Opened as binary so the parser receives the bytes unchanged on platforms that translate line
    // ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Fail("(file)", "cannot be read");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // reports. An empty file ends up there too.
    Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      Fail("(file)", "is not valid JSON");
      return std::nullopt;
    }
    // The loaders look up top-level keys, so valid JSON such as [] or 5 is still refused here.
    if (!doc.is_object()) {
      Fail("(file)", "the top level is not an object");
      return std::nullopt;
    }
    return doc;
  }
};

// Field readers: each gives "" when it read the field, else what is wrong with it. The first
// problem met is kept, so one bad entry makes one line.
class Fields {
 public:
  // Keeps a reference and no copy, so the JSON value must outlive this object. A non-object is
  // marked as a problem at once, which stops Get from searching it.
  explicit Fields(const Json& object) : object_(object) {
    if (!object_.is_object()) problem_ = "is not an object";
  }
  const std::string& problem() const { return problem_; }
  bool ok() const { return problem_.empty(); }

  // Like the other readers, writes `out` only when the value is good, so on failure the caller's
  // variable keeps what it held.
  Fields& Int(const char* key, int& out) {
    if (const Json* v = Get(key)) {
      // 4294967296 must not read as 0: a number that does not fit is refused, not cut.
      const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                : v->is_number_integer() && v->get<std::int64_t>() >= INT_MIN &&
                                                      v->get<std::int64_t>() <= INT_MAX;
      // The parser stores non-negative whole numbers as unsigned and negative ones as signed,
      // hence the two range tests. 7 and -7 pass, while 7.0 is a floating-point value and is
      // refused.
      if (!fits) return Wrong(key, "a whole number that fits 32 bits");
      out = int(v->get<std::int64_t>());
    }
    return *this;
  }
  Fields& Float(const char* key, float& out) {
    if (const Json* v = Get(key)) {
      // Whole numbers count as well, so 8 in the file reads as 8.0.
      if (!v->is_number()) return Wrong(key, "a number");
      out = v->get<float>();
    }
    return *this;
  }
  Fields& Bool(const char* key, bool& out) {
    if (const Json* v = Get(key)) {
      if (!v->is_boolean()) return Wrong(key, "true or false");
      out = v->get<bool>();
    }
    return *this;
  }
  Fields& Text(const char* key, std::string& out, bool optional = false) {
    // Only absence is forgiven: an optional key that is present with another type still becomes a
    // problem. When it is absent, `out` is left as it was.
    if (optional && ok() && !object_.contains(key)) return *this;
    if (const Json* v = Get(key)) {
      if (!v->is_string()) return Wrong(key, "a text");
      out = v->get<std::string>();
    }
    return *this;
  }
  Fields& Colour(const char* key, eng::Vec4& out) {
    if (const Json* v = Get(key)) {
      bool good = v->is_array() && v->size() == 4;
      // The loop ends at the first bad component and does not start unless there are exactly four,
      // so the indexing stays in range. The type is tested before get, and the range is checked as
      // double, so 1.00000001 is refused instead of rounding to 1.
      for (std::size_t i = 0; good && i < 4; ++i)
        good = (*v)[i].is_number() && (*v)[i].get<double>() >= 0 && (*v)[i].get<double>() <= 1;
      if (!good) return Wrong(key, "four numbers (r, g, b, a) from 0 to 1");
      // Copying waits until the four components have passed, so a refused colour never leaves
      // `out` half written.
      for (int i = 0; i < 4; ++i) out[i] = (*v)[i].get<float>();
    }
    return *this;
  }
  // A null result comes with problem() set, whether the key was missing, had another type, or an
  // earlier read had failed. Test the pointer before using it.
  const Json* Array(const char* key) {
    const Json* v = Get(key);
    if (v && !v->is_array()) {
      Wrong(key, "a list");
      return nullptr;
    }
    return v;
  }
  // Lets a caller add its own check to the chain. An earlier problem wins, since it is usually the
  // cause of the later one.
  Fields& Problem(std::string text) {
    if (ok()) problem_ = std::move(text);
    return *this;
  }

 private:
  // The gate that makes chained reads stop: once a problem is set, each later read gets null and
  // does nothing. An entry lacking both "ID" and "IconItem" therefore reports only "ID". A JSON
  // null counts as present and fails the reader's type test instead.
  const Json* Get(const char* key) {
    if (!ok()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
      problem_ = std::string("missing field \"") + key + "\"";
      return nullptr;
    }
    return &*it;
  }
  // Overwrites without asking, because the readers reach it only after Get succeeded, when no
  // problem was set yet.
  Fields& Wrong(const char* key, const char* expected) {
    problem_ = std::string("field \"") + key + "\" is not " + expected;
    return *this;
  }
  const Json& object_;
  // Empty means that no problem has been met; ok() rests on this, so a problem text must not be
  // empty.
  std::string problem_;
};

// Entries are found by their position, so a list stops at its first bad entry.
constexpr std::string_view kListStops = "; the list stops before this entry";

// For example, "ArtList" and 2 give "ArtList[2]", counting from 0 like the IDs.
std::string EntryName(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Reads an item list; `name` is its key in the file and `type` the kind it must hold.
ItemList ReadItemList(const Reader& r, const Json& doc, const char* name, ItemType type) {
  // The type is set before anything can fail, so an empty list returned on error still carries its
  // kind.
  ItemList list{.Type = type};
  const Json* node = nullptr;
  // Points into `doc`, which has to stay alive and unchanged while the list is read.
  if (auto it = doc.find(name); it != doc.end()) node = &*it;
  if (!node) {
    r.Fail(name, "missing; the list is empty");
    return list;
  }
  Fields head(*node);
  std::string typeName;
  head.Text("Type", typeName);
  // ok() comes first so that a missing "Type" is reported as missing and not as a mismatch with an
  // empty text.
  if (head.ok() && typeName != ItemTypeName(type))
    head.Problem("\"Type\" is \"" + typeName + "\", expected \"" + std::string(ItemTypeName(type)) + "\"");
  // A failed Array also records its problem in `head`, so the single test below covers both keys,
  // and `items` is not null after it.
  const Json* items = head.ok() ? head.Array("Items") : nullptr;
  if (!head.ok()) {
    r.Fail(name, head.problem() + "; the list is empty");
    return list;
  }
  for (std::size_t i = 0; i < items->size(); ++i) {
    Item item;
    Fields f((*items)[i]);
    f.Int("ID", item.ID)
        .Bool("_isDefaultUnlock", item._isDefaultUnlock)
        .Text("IconItem", item.IconItem)
        .Text("ItemPerfabs", item.ItemPerfabs, /*optional=*/true)  // an item may have no pickup
        .Text("ClotherObject", item.ClotherObject);
    // Compared only after a good read, as item.ID otherwise still holds its default.
    if (f.ok() && item.ID != int(i))
      f.Problem("ID " + std::to_string(item.ID) + " is not its index " + std::to_string(i));
    if (!f.ok()) {
      r.Fail(EntryName(std::string(name) + ".Items", i), f.problem() + std::string(kListStops));
      // Skipping the entry instead would shift those behind it away from their IDs. With IDs 0, 1,
      // 3 the third entry fails at index 2 and the list keeps two items.
      break;
    }
    list.Items.push_back(std::move(item));
  }
  return list;
}

// Converts a name's place in `names` into the enum value with that number, so the names must
// follow the enumerators' order, counted from 0. The match is exact, including case; an unknown
// name gives nothing.
template <class Tag>
std::optional<Tag> TagByName(const std::string& name, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (name == n) return static_cast<Tag>(i);
    ++i;
  }
  return std::nullopt;
}

}  // namespace

std::string DataDir() { return eng::Paths::DataRoot(); }

void SetDataDir(std::string dir) { eng::Paths::SetDataRoot(dir); }

std::string DataPath(std::string_view fileName) { return eng::Paths::DataFile(fileName); }

ShopData LoadShopData(const std::string& path) {
  Reader r{path};
  ShopData data;
  auto doc = r.Open();
  if (!doc) return data;
  // The two lists are read independently: a fault in "HairList" leaves "ClotherList" unaffected.
  data.HairList = ReadItemList(r, *doc, "HairList", ItemType::Hair);
  data.ClotherList = ReadItemList(r, *doc, "ClotherList", ItemType::Suit);
  return data;
}

ShopData LoadShopData() { return LoadShopData(DataPath("shop.json")); }

ArtCollectionData LoadArtData(const std::string& path) {
  Reader r{path};
  ArtCollectionData data;
  auto doc = r.Open();
  if (!doc) return data;
  // Unlike the shop lists, the album has no "Type" wrapper; its array sits directly under the
  // top-level object.
  Fields top(*doc);
  const Json* list = top.Array("ArtList");
  if (!list) {
    r.Fail("ArtList", top.problem() + "; the album is empty");
    return data;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    ::ArtData art;
    Fields f((*list)[i]);
    f.Int("ID", art.ID).Text("ArtSprite", art.ArtSprite).Text("ArtIcon", art.ArtIcon);
    if (f.ok() && art.ID != int(i)) f.Problem("ID " + std::to_string(art.ID) + " is not its index " + std::to_string(i));
    if (!f.ok()) {
      r.Fail(EntryName("ArtList", i), f.problem() + std::string(kListStops));
      break;
    }
    data.ArtList.push_back(std::move(art));
  }
  return data;
}

ArtCollectionData LoadArtData() { return LoadArtData(DataPath("art.json")); }

// Replaces both members even when a file could not be read, so earlier data does not survive a
// failed load.
void ApplyProgressData(Helper& helper) {
  helper.Data = LoadShopData();
  helper.ArtData = LoadArtData();
}

namespace {
// The scene author's speeds and their ranges (world units per second; seconds for the change).
// The built-in values alone make every authored level winnable.
struct GameSpeed {
  const char* key;
  // A member pointer lets one table row drive both the built-in pass and the file pass; a new
  // speed needs only a new row.
  float GameManager::*field;
  float builtIn, min, max;
};
// Only the duration may be 0; the speeds have a lower limit of 0.5, so a file cannot bring one to
// a standstill.
constexpr GameSpeed kGameSpeeds[] = {
    {"speedTranDuration", &GameManager::speedTranDuration, 0.5f, 0.0f, 10.0f},
    {"NormalSpeed", &GameManager::NormalSpeed, 8.0f, 0.5f, 100.0f},
    {"RunningSpeed", &GameManager::RunningSpeed, 4.0f, 0.5f, 100.0f},
    {"JumpingSpeed", &GameManager::JumpingSpeed, 5.9f, 0.5f, 100.0f},
    {"SlideSpeed", &GameManager::SlideSpeed, 7.0f, 0.5f, 100.0f},
    {"DiameterSpeed", &GameManager::DiameterSpeed, 10.0f, 0.5f, 100.0f},
};

// Reads a colour table; a record's position is the colour index the girl records use.
template <class Record, class Tag>
void ReadColourTable(const Reader& r, const Json& doc, const char* name, std::initializer_list<const char*> tags,
                     std::vector<Record>& out) {
  Fields top(doc);
  const Json* list = top.Array(name);
  if (!list) {
    r.Fail(name, top.problem() + "; keeping the built-in table");
    return;
  }
  // Past this point the built-in rows are gone. A missing or mistyped table keeps them, but a
  // table whose second entry is bad ends up with one row, and an empty array with none.
  out.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    Record record;
    std::string tag;
    Fields f((*list)[i]);
    f.Text("colorTag", tag).Colour("VFXColor", record.VFXColor);
    // The name is looked up only when both fields were read, so an unread tag is not also reported
    // as unknown.
    std::optional<Tag> value = f.ok() ? TagByName<Tag>(tag, tags) : std::nullopt;
    if (f.ok() && !value) f.Problem("colorTag \"" + tag + "\" is not one of its names");
    if (!f.ok()) {
      r.Fail(EntryName(name, i), f.problem() + std::string(kListStops));
      break;
    }
    // `value` must hold a tag here, because an unknown name was turned into a problem above and
    // left the loop.
    record.colorTag = *value;
    out.push_back(std::move(record));
  }
}
}  // namespace

static void ApplyBuiltInGameTunables(GameManager& gm) {
  for (const GameSpeed& speed : kGameSpeeds) gm.*speed.field = speed.builtIn;
  gm.SkinColor = {Skin{.colorTag = SkinColorTag::Dark, .VFXColor = {0.55f, 0.36f, 0.24f, 1}},
                  Skin{.colorTag = SkinColorTag::Normal, .VFXColor = {0.96f, 0.78f, 0.66f, 1}},
                  Skin{.colorTag = SkinColorTag::Light, .VFXColor = {1.0f, 0.92f, 0.88f, 1}}};
  gm.HairColor = {::HairColor{.colorTag = HairColorTag::Color1, .VFXColor = {0.95f, 0.3f, 0.55f, 1}},
                  ::HairColor{.colorTag = HairColorTag::Color2, .VFXColor = {0.3f, 0.55f, 0.95f, 1}},
                  ::HairColor{.colorTag = HairColorTag::Color3, .VFXColor = {0.98f, 0.85f, 0.3f, 1}}};
}

void ApplyGameTunables(GameManager& gm, const std::string& path) {
  // Has to come first: the early return and the "keeping" messages below rely on the fields
  // already holding built-in values.
  ApplyBuiltInGameTunables(gm);
  Reader r{path};
  auto doc = r.Open();
  if (!doc) return;
  for (const GameSpeed& speed : kGameSpeeds) {
    // Refers to the live member, so the text built below quotes its value before any change, for
    // instance "; keeping 5.900000" for JumpingSpeed.
    float& field = gm.*speed.field;
    auto it = doc->find(speed.key);
    const std::string keeping = "; keeping " + std::to_string(field);
    if (it == doc->end()) {
      r.Fail(speed.key, std::string("missing field \"") + speed.key + "\"" + keeping);
    } else if (!it->is_number()) {
      r.Fail(speed.key, std::string("field \"") + speed.key + "\" is not a number" + keeping);
    } else if (const double v = it->get<double>(); !(v >= speed.min && v <= speed.max)) {
      // Read wide: a value past the float range would turn into infinity on the way in.
      std::ostringstream why;
      why << "field \"" << speed.key << "\" is " << it->dump() << ", not a number from " << speed.min << " to "
          << speed.max;
      r.Fail(speed.key, why.str() + keeping);
    } else {
      // The range test has passed by now, so narrowing to float cannot overflow.
      field = float(v);
    }
  }
  // The names stand in enum order, because TagByName turns their positions into tag values.
  ReadColourTable<Skin, SkinColorTag>(r, *doc, "SkinColor", {"Dark", "Normal", "Light"}, gm.SkinColor);
  ReadColourTable<::HairColor, HairColorTag>(r, *doc, "HairColor", {"Color1", "Color2", "Color3"}, gm.HairColor);
}

void ApplyGameTunables(GameManager& gm) { ApplyGameTunables(gm, DataPath("game.json")); }

}  // namespace content
