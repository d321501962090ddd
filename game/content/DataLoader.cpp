#include "content/DataLoader.h"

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
  std::string file;

  void Fail(std::string_view entry, std::string_view problem) const {
    eng::Log::Error(file, ": ", entry, ": ", problem);
  }

  // The document's top-level object, or nothing (already reported).
  std::optional<Json> Open() const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Fail("(file)", "cannot be read");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      Fail("(file)", "is not valid JSON");
      return std::nullopt;
    }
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
  explicit Fields(const Json& object) : object_(object) {
    if (!object_.is_object()) problem_ = "is not an object";
  }
  const std::string& problem() const { return problem_; }
  bool ok() const { return problem_.empty(); }

  Fields& Int(const char* key, int& out) {
    if (const Json* v = Get(key)) {
      if (!v->is_number_integer()) return Wrong(key, "a whole number");
      out = v->get<int>();
    }
    return *this;
  }
  Fields& Float(const char* key, float& out) {
    if (const Json* v = Get(key)) {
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
      for (std::size_t i = 0; good && i < 4; ++i) good = (*v)[i].is_number();
      if (!good) return Wrong(key, "four numbers (r, g, b, a)");
      for (int i = 0; i < 4; ++i) out[i] = (*v)[i].get<float>();
    }
    return *this;
  }
  const Json* Array(const char* key) {
    const Json* v = Get(key);
    if (v && !v->is_array()) {
      Wrong(key, "a list");
      return nullptr;
    }
    return v;
  }
  Fields& Problem(std::string text) {
    if (ok()) problem_ = std::move(text);
    return *this;
  }

 private:
  const Json* Get(const char* key) {
    if (!ok()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
      problem_ = std::string("missing field \"") + key + "\"";
      return nullptr;
    }
    return &*it;
  }
  Fields& Wrong(const char* key, const char* expected) {
    problem_ = std::string("field \"") + key + "\" is not " + expected;
    return *this;
  }
  const Json& object_;
  std::string problem_;
};

// Entries are found by their position, so a list stops at its first bad entry.
constexpr std::string_view kListStops = "; the list stops before this entry";

std::string EntryName(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Reads an item list; `name` is its key in the file and `type` the kind it must hold.
ItemList ReadItemList(const Reader& r, const Json& doc, const char* name, ItemType type) {
  ItemList list{.Type = type};
  const Json* node = nullptr;
  if (auto it = doc.find(name); it != doc.end()) node = &*it;
  if (!node) {
    r.Fail(name, "missing; the list is empty");
    return list;
  }
  Fields head(*node);
  std::string typeName;
  head.Text("Type", typeName);
  if (head.ok() && typeName != ItemTypeName(type))
    head.Problem("\"Type\" is \"" + typeName + "\", expected \"" + std::string(ItemTypeName(type)) + "\"");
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
    if (f.ok() && item.ID != int(i))
      f.Problem("ID " + std::to_string(item.ID) + " is not its index " + std::to_string(i));
    if (!f.ok()) {
      r.Fail(EntryName(std::string(name) + ".Items", i), f.problem() + std::string(kListStops));
      break;
    }
    list.Items.push_back(std::move(item));
  }
  return list;
}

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

void ApplyProgressData(Helper& helper) {
  helper.Data = LoadShopData();
  helper.ArtData = LoadArtData();
}

namespace {
// Reads a colour table; a record's position is the colour index the girl records use.
template <class Record, class Tag>
void ReadColourTable(const Reader& r, const Json& doc, const char* name, std::initializer_list<const char*> tags,
                     std::vector<Record>& out) {
  Fields top(doc);
  const Json* list = top.Array(name);
  if (!list) {
    r.Fail(name, top.problem() + "; keeping the table as it was");
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    Record record;
    std::string tag;
    Fields f((*list)[i]);
    f.Text("colorTag", tag).Colour("VFXColor", record.VFXColor);
    std::optional<Tag> value = f.ok() ? TagByName<Tag>(tag, tags) : std::nullopt;
    if (f.ok() && !value) f.Problem("colorTag \"" + tag + "\" is not one of its names");
    if (!f.ok()) {
      r.Fail(EntryName(name, i), f.problem() + std::string(kListStops));
      break;
    }
    record.colorTag = *value;
    out.push_back(std::move(record));
  }
}
}  // namespace

void ApplyGameTunables(GameManager& gm, const std::string& path) {
  Reader r{path};
  auto doc = r.Open();
  if (!doc) return;
  for (auto [key, field] : {std::pair{"speedTranDuration", &gm.speedTranDuration},
                            std::pair{"NormalSpeed", &gm.NormalSpeed}, std::pair{"RunningSpeed", &gm.RunningSpeed},
                            std::pair{"JumpingSpeed", &gm.JumpingSpeed}, std::pair{"SlideSpeed", &gm.SlideSpeed},
                            std::pair{"DiameterSpeed", &gm.DiameterSpeed}}) {
    float value = 0;
    Fields f(*doc);
    f.Float(key, value);
    if (f.ok())
      *field = value;
    else
      r.Fail(key, f.problem() + "; keeping " + std::to_string(*field));
  }
  ReadColourTable<Skin, SkinColorTag>(r, *doc, "SkinColor", {"Dark", "Normal", "Light"}, gm.SkinColor);
  ReadColourTable<::HairColor, HairColorTag>(r, *doc, "HairColor", {"Color1", "Color2", "Color3"}, gm.HairColor);
}

void ApplyGameTunables(GameManager& gm) { ApplyGameTunables(gm, DataPath("game.json")); }

}  // namespace content
