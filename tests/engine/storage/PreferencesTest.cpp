// Values, defaults, keys and the file a person can read with the sqlite3 tool.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "eng/core/Log.h"
#include "StoreFixture.h"

namespace {

using eng::Preferences;
using storage_test::RawDb;
using storage_test::Rows;

/// Points GLOW_DATA_DIR at a fresh folder for one test, then puts the old value back.
class DataDirFromEnv {
 public:
  // Gives the test an empty data folder of its own, so the store opened by default lands there and
  // nothing saved by an earlier run is seen.
  DataDirFromEnv() : dir(eng::Paths::MakeTempDir("glow-prefs-env")) {
    // The old value is copied before setenv runs, because the pointer getenv returns may no longer
    // be valid once the variable changes.
    if (const char* old = std::getenv("GLOW_DATA_DIR")) old_ = old;
    ::setenv("GLOW_DATA_DIR", dir.c_str(), 1);
  }
  // The store is closed first, since its file may lie inside the folder that is about to be
  // removed. The next default open then follows the restored variable.
  ~DataDirFromEnv() {
    Preferences::Close();
    // Empty text in old_ stands for a variable that was not set, so it is removed rather than set
    // to "".
    if (old_.empty()) ::unsetenv("GLOW_DATA_DIR");
    else ::setenv("GLOW_DATA_DIR", old_.c_str(), 1);
    // The error_code overload reports failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  const std::string dir;

 private:
  std::string old_;
};

using Value = std::variant<int, float, std::string>;

// A key and a value to store under it. The alternative the variant holds decides which setter and
// getter are used.
struct Stored {
  std::string key;
  Value value;
};

// The variant holds one alternative at a time, so exactly one of the three get_if calls is
// non-null and one setter runs.
void Write(const Stored& s) {
  if (auto* i = std::get_if<int>(&s.value)) Preferences::SetInt(s.key, *i);
  if (auto* f = std::get_if<float>(&s.value)) Preferences::SetFloat(s.key, *f);
  if (auto* t = std::get_if<std::string>(&s.value)) Preferences::SetString(s.key, *t);
}

// Reads with a default that no sample uses (12345 or "default"), so a missing key or a value
// stored under the wrong type fails here instead of matching by chance.
void ExpectReadBack(const Stored& s) {
  SCOPED_TRACE("key " + s.key);
  if (auto* i = std::get_if<int>(&s.value)) {
    EXPECT_EQ(Preferences::GetInt(s.key, 12345), *i);
  }
  if (auto* f = std::get_if<float>(&s.value)) {
    float got = Preferences::GetFloat(s.key, 12345.0f);
    // NaN is unequal even to itself, so the check is only that a NaN came back; its payload bits
    // are not compared.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got)) << got;
    } else {
      // Comparing bits is stricter than ==. For example -0.0f == 0.0f is true, but their bits are
      // 0x80000000 and 0, so a lost sign is caught.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f)) << got << " vs " << *f;
    }
  }
  if (auto* t = std::get_if<std::string>(&s.value)) {
    EXPECT_EQ(Preferences::GetString(s.key, "default"), *t);
  }
}

// The keys are all different, so the whole list can sit in the store at once. The values are the
// ends of each type's range and text that careless quoting or length handling would spoil.
const std::vector<Stored>& Samples() {
  static const std::vector<Stored> samples = {
      {"zero", 0},
      {"negative", -7},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"one point oh five", 1.05f},
      {"negative zero", -0.0f},
      {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"empty", std::string()},
      {"quotes", std::string("it's \"quoted\" -- ; '')")},
      {"unicode", std::string("Ünïcødé ✓ 日本語 🎮")},
      {"newline", std::string("two\nlines")},
      {"long", std::string(100000, 'x')},
  };
  return samples;
}

// Starts each test with the store open on the file at path, which raw connections in the tests
// open as well.
class PreferencesTest : public storage_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // store that did not open.
    ASSERT_TRUE(Preferences::Open(path));
  }
};

TEST_F(PreferencesTest, ValuesRoundTripExactlyAndSurviveReopening) {
  // Everything is written before anything is read, so a write that disturbed another key would
  // show.
  for (const Stored& s : Samples()) Write(s);
  for (const Stored& s : Samples()) ExpectReadBack(s);
  // The first round of reads could be served by the running store; after reopening, the values
  // have to come from the file.
  Reopen();
  for (const Stored& s : Samples()) ExpectReadBack(s);
}

TEST_F(PreferencesTest, EmptyViewWithoutDataIsAnEmptyStringNotNull) {
  // A default-constructed view has a null pointer; it must store "" rather than fail.
  Preferences::SetString("blank", std::string_view());
  // HasKey tells a stored "" from a missing key, and the non-empty default on the next read does
  // the same.
  EXPECT_TRUE(Preferences::HasKey("blank"));
  EXPECT_EQ(Preferences::GetString("blank", "default"), "");
  // A null view works as a key too: it is the same key as "".
  Preferences::SetInt(std::string_view(), 3);
  EXPECT_EQ(Preferences::GetInt(""), 3);
}

// With no default given, a missing key reads as 0, 0.0f or ""; a default given applies to that one
// read and is not stored.
TEST_F(PreferencesTest, MissingKeyGivesThePerReadDefault) {
  EXPECT_FALSE(Preferences::HasKey("never"));
  EXPECT_EQ(Preferences::GetInt("never"), 0);
  EXPECT_EQ(Preferences::GetInt("never", -5), -5);
  EXPECT_EQ(Preferences::GetFloat("never"), 0.0f);
  EXPECT_EQ(Preferences::GetFloat("never", 2.5f), 2.5f);
  EXPECT_EQ(Preferences::GetString("never"), "");
  EXPECT_EQ(Preferences::GetString("never", "fallback"), "fallback");
}

// Values are not converted between types: a read succeeds only with the getter of the type last
// written.
TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<bool()> readsDefault;
  };
  // Each default differs from what a conversion would give. The string "7" read as an int must
  // give -1, not 7. The last case also shows that a second write replaces the type along with the
  // value.
  const Case cases[] = {
      {"int as float", [] { Preferences::SetInt("k", 3); }, [] { return Preferences::GetFloat("k", -1.5f) == -1.5f; }},
      {"int as string", [] { Preferences::SetInt("k", 3); }, [] { return Preferences::GetString("k", "d") == "d"; }},
      {"float as int", [] { Preferences::SetFloat("k", 2.0f); }, [] { return Preferences::GetInt("k", -1) == -1; }},
      {"float as string", [] { Preferences::SetFloat("k", 2.0f); }, [] { return Preferences::GetString("k", "d") == "d"; }},
      {"numeric string as int", [] { Preferences::SetString("k", "7"); }, [] { return Preferences::GetInt("k", -1) == -1; }},
      {"numeric string as float", [] { Preferences::SetString("k", "1.5"); },
       [] { return Preferences::GetFloat("k", -1.0f) == -1.0f; }},
      {"int replaced by string", [] { Preferences::SetInt("k", 3); Preferences::SetString("k", "x"); },
       [] { return Preferences::GetInt("k", -1) == -1 && Preferences::GetString("k") == "x"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the key "k", so the one before must be cleared away.
    Preferences::DeleteAll();
    c.write();
    // The key is there whatever its type, so the default that follows comes from the type mismatch
    // and not from a missing row.
    EXPECT_TRUE(Preferences::HasKey("k"));
    EXPECT_TRUE(c.readsDefault());
  }
}

TEST_F(PreferencesTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
  Preferences::SetInt("a", 1);
  Preferences::SetFloat("b", 2.0f);
  Preferences::SetString("c", "3");
  Preferences::DeleteKey("b");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  Preferences::DeleteKey("not there");
  EXPECT_TRUE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_EQ(Preferences::GetFloat("b", 9.0f), 9.0f);
  EXPECT_TRUE(Preferences::HasKey("c"));

  // Reopening after DeleteAll shows that the rows left the file and not just memory. The write
  // after it shows that the store is still usable.
  Preferences::DeleteAll();
  Reopen();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
  Preferences::SetInt("a", 4);
  EXPECT_EQ(Preferences::GetInt("a"), 4);
}

TEST_F(PreferencesTest, KeysThatLookLikeSqlAreJustKeys) {
  const std::vector<std::string> keys = {
      "'; DROP TABLE prefs; --", "x' OR '1'='1", "\"", "a%", "a_c", "Robert'); DELETE FROM prefs;--", "key\\",
  };
  // "abc" is the bait: as LIKE patterns, both "a%" and "a_c" would match it. Its value -1 is
  // unlike any index stored below.
  Preferences::SetInt("abc", -1);
  for (size_t i = 0; i < keys.size(); ++i) Preferences::SetInt(keys[i], int(i));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Preferences::GetInt(keys[i], -100), int(i)) << keys[i];
  Preferences::DeleteKey("a%");
  EXPECT_EQ(Preferences::GetInt("abc"), -1) << "a pattern key must not match other keys";
  EXPECT_TRUE(Preferences::HasKey("a_c"));

  Preferences::Close();
  RawDb raw(path);
  // Seven odd keys and "abc" make eight rows; deleting "a%" leaves seven, which is keys.size()
  // again. It also shows that the table survived the DROP and DELETE text.
  EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs"), (Rows{{std::to_string(keys.size())}}));
}

TEST_F(PreferencesTest, FileIsThePlainOneTableSchemaAndReadableWhileOpen) {
  Preferences::SetInt("coins", 12);
  Preferences::SetFloat("volume", 0.5f);
  Preferences::SetString("name", "Ann");

  {
    // A support engineer may read the save while the game runs.
    RawDb live(path, SQLITE_OPEN_READONLY);
    // The store is still open here, so the value must already be committed to be seen by a second
    // connection. RawDb gives each column as text, hence "12".
    EXPECT_EQ(live.Query("SELECT value FROM prefs WHERE key = 'coins'"), (Rows{{"12"}}));
  }
  Preferences::Close();
  // A missing journal and an empty one both pass. The exists check must come first, because this
  // form of file_size throws for a missing file.
  EXPECT_FALSE(std::filesystem::exists(path + "-wal") && std::filesystem::file_size(path + "-wal") > 0)
      << "closing folds the journal back into the file";

  RawDb raw(path);
  ASSERT_TRUE(raw.ok());
  // SQLite makes an index of its own for a text primary key and names it sqlite_autoindex..., so
  // it is filtered out before expecting a single table.
  EXPECT_EQ(raw.Query("SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_autoindex%'"),
            (Rows{{"table", "prefs"}}));
  // The value column has no declared type, so SQLite keeps an integer, a real or a text as it was
  // given. The key shows notnull 0 because SQLite does not imply NOT NULL from a text primary key.
  EXPECT_EQ(raw.Query("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
            (Rows{{"key", "TEXT", "0", "1"}, {"type", "TEXT", "1", "0"}, {"value", "", "1", "0"}}));
  // The type column is the store's own label, while typeof is how SQLite really holds the value;
  // the two must agree for each type.
  EXPECT_EQ(raw.Query("SELECT key, type, value, typeof(value) FROM prefs ORDER BY key"),
            (Rows{{"coins", "int", "12", "integer"}, {"name", "string", "Ann", "text"}, {"volume", "float", "0.5", "real"}}));
  // WAL mode is recorded in the file itself, so a new connection reports it without setting it.
  EXPECT_EQ(raw.Query("PRAGMA journal_mode"), (Rows{{"wal"}}));
  // These inserts go round Preferences, so it is the table's own constraints that must refuse
  // them.
  EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES('x', 'bool', 1)"), SQLITE_OK) << "the type is checked";
  EXPECT_NE(raw.Exec("INSERT INTO prefs VALUES('y', 'int', NULL)"), SQLITE_OK) << "a value is required";
}

TEST_F(PreferencesTest, HandEditedValuesThatDoNotFitGiveTheDefaultAndOneWarning) {
  // SetUp opened the store; it is closed so that the edits are in the file before Preferences
  // opens it again.
  Preferences::Close();
  {
    RawDb raw(path);
    // Each row carries a valid type label, so the table accepts it, but the value does not fit: a
    // number beyond a 32-bit int, text where a number belongs, and a blob where text belongs.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('big', 'int', 1099511627776), ('word', 'int', 'abc'), "
                       "('blob', 'string', x'0102'), ('text float', 'float', 'fast')"),
              SQLITE_OK);
  }
  ASSERT_TRUE(Preferences::Open(path));
  eng::LogCapture log;
  // The second pass must give the same defaults without logging again, which is why each key is
  // counted once below.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Preferences::GetInt("big", -1), -1);
    EXPECT_EQ(Preferences::GetInt("word", -1), -1);
    EXPECT_EQ(Preferences::GetString("blob", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("text float", -1.0f), -1.0f);
  }
  for (const char* key : {"\"big\"", "\"word\"", "\"blob\"", "\"text float\""}) {
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, key), 1) << key;
  }
}

TEST_F(PreferencesTest, AWriteTheFileRefusesIsKeptSeenByReadsAndWrittenOnceItCanBe) {
  Preferences::SetInt("kept", 1);
  RawDb other(path);
  // IMMEDIATE takes the lock at once; a plain BEGIN would take it only at its first write. In WAL
  // mode readers are not held up by it.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another process holds the write lock

  eng::LogCapture log;
  std::vector<std::string> told;
  // The listener keeps a reference to told, so it has to be removed before this test returns.
  Preferences::SetSaveProblemListener([&told](const std::string& text) { told.push_back(text); });
  Preferences::SetInt("lost", 2);
  Preferences::SetInt("lost", 3);
  // Two refused writes give one error, since the log speaks once for each run of failures.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "SetInt(\"lost\")"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Preferences::GetInt("kept"), 1) << "reads go on while writes fail";
  EXPECT_EQ(Preferences::GetInt("lost"), 3) << "reads see the write that waits";
  // Both writes were to the same key, so the later value takes the earlier one's place and only
  // one entry waits.
  EXPECT_EQ(Preferences::Stats().unsaved, 1u);
  ASSERT_EQ(told.size(), 1u) << "the player is told once";
  EXPECT_NE(told[0], "");
  EXPECT_EQ(Preferences::SaveProblem(), told[0]);

  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  Preferences::SetInt("more", 4);  // the next write takes what waits along
  EXPECT_EQ(Preferences::Stats().unsaved, 0u);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], "") << "and told that saving works again";
  // Read through the other connection, so the values are proved to be in the file; "lost" holds 3,
  // the last value set.
  EXPECT_EQ(other.Query("SELECT key, value FROM prefs WHERE key IN ('lost', 'more') ORDER BY key"),
            (Rows{{"lost", "3"}, {"more", "4"}}));

  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  // A delete can wait like a write: the row is still in the file, yet reads already treat the key
  // as gone.
  Preferences::DeleteKey("lost");
  EXPECT_FALSE(Preferences::HasKey("lost"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2) << "a new run of failures logs again";
  other.Exec("COMMIT");
  // Cleared here because told is destroyed when the test ends, and a later change in saving would
  // otherwise call into it.
  Preferences::SetSaveProblemListener({});
}

// What a recorded session starts from: every value with its type, in key order, the writes that
// wait in memory over the file's rows.
TEST_F(PreferencesTest, EntriesListTheFileUnderTheWritesThatWait) {
  using T = eng::PreferenceEntry::Type;
  Preferences::SetInt("a", 1);
  Preferences::SetFloat("b", 2.5f);
  Preferences::SetString("c", "three");
  Preferences::SetInt("e", 5);
  RawDb other(path);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  {
    eng::LogCapture quiet;
    // While the file is locked, these three cover the ways a waiting write can differ from it: a
    // new key, a removed row, and a row replaced by another type.
    Preferences::SetInt("d", 4);
    Preferences::DeleteKey("a");
    Preferences::SetString("e", "five");  // another type than the file's row
  }
  // The file still holds a, b, c and e = 5. Over it lie d = 4, a deleted and e = "five", which
  // leaves b, c, d and e in key order.
  const std::vector<eng::PreferenceEntry> want = {
      {.key = "b", .type = T::Float, .f = 2.5f},
      {.key = "c", .type = T::String, .s = "three"},
      {.key = "d", .type = T::Int, .i = 4},
      {.key = "e", .type = T::String, .s = "five"},
  };
  EXPECT_EQ(Preferences::Entries(), want);
  other.Exec("COMMIT");
  // With the lock gone, this write takes the waiting ones along, so after reopening the file alone
  // must give the same four entries and "f" after them.
  Preferences::SetInt("f", 6);
  Reopen();
  auto all = Preferences::Entries();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(std::vector(all.begin(), all.begin() + 4), want);
  Preferences::DeleteAll();
  EXPECT_TRUE(Preferences::Entries().empty());
}

TEST(PreferencesDefaultFile, FirstUseOpensPrefsInTheDataFolder) {
  // A store left open by an earlier test would take the write below, and the default file would
  // not be opened.
  Preferences::Close();
  DataDirFromEnv env;
  // There is no Open call: the first write opens the default file by itself.
  Preferences::SetInt("first", 1);
  EXPECT_EQ(Preferences::Path(), env.dir + "/prefs.sqlite3");
  Preferences::Close();
  EXPECT_TRUE(std::filesystem::exists(env.dir + "/prefs.sqlite3"));
  EXPECT_EQ(Preferences::GetInt("first"), 1) << "reopened lazily after Close";
}

// The save opened on a worker while the window is made: the first use takes it up, with what the
// file held and the problem it found; a store opened for nothing is dropped by Close, never used.
TEST(PreferencesInBackground, TheFirstUseTakesUpTheStoreOpenedOnTheWorker) {
  Preferences::Close();
  DataDirFromEnv env;
  const std::string kept = env.dir + "/kept.sqlite3", other = env.dir + "/other.sqlite3";
  ASSERT_TRUE(Preferences::Open(kept));
  Preferences::SetInt("level", 7);
  Preferences::Close();

  Preferences::OpenInBackground(kept);
  // Whether or not the worker has finished by now, the read must give the 7 from the file and not
  // the default 0.
  EXPECT_EQ(Preferences::GetInt("level"), 7);
  EXPECT_EQ(Preferences::Path(), kept);
  EXPECT_FALSE(Preferences::Stats().inMemory);

  Preferences::OpenInBackground(other);
  Preferences::Close();
  EXPECT_EQ(Preferences::Stats().writes, 0u) << "nothing is open after Close";
  // With the background store dropped, this write opens a store lazily, and that must be the
  // default file.
  Preferences::SetInt("fresh", 1);
  EXPECT_EQ(Preferences::Path(), env.dir + "/prefs.sqlite3") << "the default file, not the dropped one";

  // A spoilt file is moved aside on the worker; the player hears of it at the first use.
  Preferences::Close();
  // These bytes lack the header every SQLite database begins with, so the file cannot be opened as
  // one.
  storage_test::WriteBytes(other, std::string(4096, 'x'));
  Preferences::OpenInBackground(other);
  EXPECT_EQ(Preferences::GetInt("level", -1), -1);
  // The store went on with a fresh file in the same place and did not fall back to memory.
  EXPECT_FALSE(Preferences::Stats().inMemory);
  bool aside = false;
  // rfind with position 0 matches only at the start of the name, so whatever follows the hyphen is
  // left open.
  for (const auto& e : std::filesystem::directory_iterator(env.dir))
    aside = aside || e.path().filename().string().rfind("other.sqlite3.corrupt-", 0) == 0;
  EXPECT_TRUE(aside) << "the spoilt file is kept beside the fresh one";
}

TEST(PreferencesInMemory, KeepsValuesWithoutTouchingAnyFile) {
  // Any file the store made by default would land in this empty folder, which is checked at the
  // end.
  DataDirFromEnv env;
  Preferences::OpenInMemory();
  Preferences::SetString("name", "Ann");
  EXPECT_EQ(Preferences::GetString("name"), "Ann");
  EXPECT_EQ(Preferences::Path(), "");
  EXPECT_TRUE(Preferences::Stats().inMemory);
  EXPECT_TRUE(std::filesystem::is_empty(env.dir));
}

}  // namespace
