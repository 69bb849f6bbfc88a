/*
 * Tests Package, which reads and changes a zip archive whose entry names use backslashes as folder
 * separators, and PackageEdit, which gathers changes and writes them on Commit. WriteRawZip builds
 * archives with libzip directly, so the tests can hold names, methods and damage that Package
 * never writes. Results are checked back through libzip, the unzip tool and the file system. Each
 * PackageTest owns a scratch folder with game.adg and a Package on that path, and reads see the
 * file as it is on disk at the time of the call. The cases cover listing, exact names, extraction
 * limits, streaming, size checks, adding, deleting, renaming, and whole-or-nothing replacement
 * when the disk fills.
 */
#include "ondrel/package.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "file_size_limit.h"
#include "ondrel/atomic_file.h"
#include "test_support.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FormatErrorOf;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the bytes as chars, so entry contents can be compared with string literals.
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Reads in binary mode, so CR LF bytes come back unchanged.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first, so nested work files take one call; the unnamed ofstream flushes
// and closes at the end of the statement.
void WriteFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Writes an archive with libzip directly, names exactly as given, so tests can hold names and
// methods that the package operations would never write.
void WriteRawZip(const fs::path& path, const Entries& entries,
                 zip_int32_t method = ZIP_CM_DEFLATE) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        // The last argument 0 tells libzip not to free the buffer. The content strings must stay
        // alive until zip_close, where libzip writes the archive, and the entries vector outlives
        // this function.
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        // Names go in byte for byte; the assertion reports which name libzip refused.
        zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << name;
        // The method is set per entry, so a test can ask for stored entries and later check that
        // Package keeps that method when it copies them.
        zip_set_file_compression(zip, index, method, 0);
    }
    // libzip writes the file only when the archive is closed, so a failure to write shows up here.
    ASSERT_EQ(zip_close(zip), 0);
}

// Opens the archive read-only and discards it afterwards. When the archive cannot be opened it
// returns a zero-filled stat, so callers still get a value after the failed expectation.
zip_stat_t StatEntry(const fs::path& path, const std::string& name) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    zip_stat_t st{};
    EXPECT_NE(zip, nullptr);
    if (zip == nullptr) return st;
    EXPECT_EQ(zip_stat(zip, name.c_str(), 0, &st), 0) << name;
    zip_discard(zip);
    return st;
}

void SetModified(const fs::path& file, std::chrono::seconds since_epoch) {
    // Access time and modification time are both set to the same whole second, which the
    // update-mode test compares against the entry's time.
    const timespec times[2] = {{since_epoch.count(), 0}, {since_epoch.count(), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

// The entry read through StreamEntry in pieces of `piece` bytes (the last one shorter).
std::vector<uint8_t> StreamWhole(const Package& package, const std::string& name,
                                 std::size_t piece) {
    EntryStream in = package.StreamEntry(name);
    std::vector<uint8_t> bytes;
    // Asks only for what is left, so the last piece is shorter than `piece` and Next is never
    // asked for bytes past in.size().
    while (bytes.size() < in.size()) {
        const std::span<const uint8_t> got =
            in.Next(std::min<std::size_t>(piece, in.size() - bytes.size()));
        bytes.insert(bytes.end(), got.begin(), got.end());
    }
    // Finish is called only after every byte of the entry has been taken.
    in.Finish();
    return bytes;
}

// Both ways of reading an entry must refuse it with the same message.
void ExpectBothRefuse(const Package& package, const std::string& name) {
    // The message must start with the entry name and contain the package path. The streamed read,
    // in uneven 777-byte pieces, must fail with exactly the same text.
    const std::string whole = FormatErrorOf([&] { package.OpenEntry(name); });
    EXPECT_TRUE(whole.starts_with(name)) << whole;
    EXPECT_NE(whole.find(package.path().string()), std::string::npos) << whole;
    EXPECT_EQ(FormatErrorOf([&] { StreamWhole(package, name, 777); }), whole);
}

// Members are built in declaration order: the scratch folder first, then the path inside it, then
// the Package on that path. The Package does not need the file to exist yet.
class PackageTest : public ::testing::Test {
  protected:
    // A package holding the entries in this order.
    Package& Make(const Entries& entries) {
        // Overwrites game.adg and hands back the same package, which sees the new content on its
        // next call.
        WriteRawZip(adg, entries);
        return package;
    }

    test::ScratchFolder scratch;
    fs::path adg = scratch / "game.adg";
    Package package{adg};
};

TEST_F(PackageTest, EmptyArchiveSupportsEveryOperation) {
    Package::CreateEmpty(adg);
    // An archive with no entries is 22 bytes, the size of the end-of-central-directory record
    // alone.
    EXPECT_EQ(fs::file_size(adg), 22u);
    EXPECT_TRUE(package.EntryNames().empty());
    EXPECT_EQ(package.OpenEntry("objects.dat"), std::nullopt);
    EXPECT_TRUE(package.ListFolders("music").empty());
    EXPECT_TRUE(package.LoadPictures("inv.dxg").items.empty());
    EXPECT_TRUE(package.ExtractEntries({"*"}, scratch / "out").empty());

    package.SaveBytes(Bytes("abc"), "prefs.dat");
    EXPECT_EQ(package.EntryNames(), std::vector<std::string>{"prefs.dat"});
    package.DeleteEntries({"*"});
    EXPECT_EQ(fs::file_size(adg), 22u);  // deleting the last entry leaves an empty archive
    EXPECT_TRUE(package.EntryNames().empty());
    package.RenameEntry("objects\\a\\", "objects\\b\\");
    package.SaveBytes(Bytes("x"), "inv.dat");
    // Renaming a folder that has no entries and then saving into the emptied archive both succeed,
    // and the saved entry reads back.
    EXPECT_EQ(Text(package.ReadEntry("inv.dat")), "x");
}

TEST_F(PackageTest, MissingOrForeignFile) {
    // A package file that does not exist yet reads as empty for OpenEntry, HasEntry and
    // LoadStrings, while EntryNames throws IoError.
    EXPECT_EQ(package.OpenEntry("prefs.dat"), std::nullopt);
    EXPECT_FALSE(package.HasEntry("prefs.dat"));
    EXPECT_TRUE(package.LoadStrings("languages.txt").empty());
    EXPECT_THROW(package.EntryNames(), IoError);

    // Text that is not a zip archive must throw IoError naming the package path, and so must an
    // empty file.
    WriteFile(adg, "this is not an archive, just some text that is long enough");
    try {
        package.EntryNames();
        ADD_FAILURE() << "a text file was read as a package";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(adg.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(package.OpenEntry("prefs.dat"), IoError);
    WriteFile(adg, "");
    EXPECT_THROW(package.EntryNames(), IoError);
}

TEST_F(PackageTest, ListFoldersKeepsStoredOrderAndCutsAtBackslash) {
    Make({{"objects\\door\\waves.dxw", ""},
          {"objects\\door\\sprite0.dxg", ""},
          {"objects\\key\\waves.dxw", ""},
          {"objectsX\\lamp\\waves.dxw", ""},
          {"Objects\\chest\\waves.dxw", ""},
          {"objects\\", ""},
          {"objects\\\\twice", ""},
          {"rooms\\hall\\background.dxg", ""},
          {"rooms\\hall\\mask.dxg", ""},
          {"objects\\apple\\a\\deep.dxg", ""},
          {"objects\\loose.dxg", ""},
          {"music\\theme.mid", ""},
          {"music\\rain.mp3", ""}});
    EXPECT_EQ(package.ListFolders("objects"),
              (std::vector<std::string>{"door", "key", "apple", "loose.dxg"}));
    EXPECT_EQ(package.ListFolders("rooms\\hall"),
              (std::vector<std::string>{"background.dxg", "mask.dxg"}));
    EXPECT_EQ(package.ListFolders("music"), (std::vector<std::string>{"theme.mid", "rain.mp3"}));
    EXPECT_TRUE(package.ListFolders("cursors").empty());
}

TEST_F(PackageTest, EntryNamesCompareExactly) {
    Make({{"objects.dat", "records"}, {"music\\theme.mid", "midi"}});
    EXPECT_EQ(Text(*package.OpenEntry("objects.dat")), "records");
    // Lookups neither fold case nor accept / in place of a backslash, and a folder prefix alone is
    // not an entry.
    EXPECT_EQ(package.OpenEntry("Objects.dat"), std::nullopt);
    EXPECT_EQ(package.OpenEntry("music/theme.mid"), std::nullopt);
    EXPECT_TRUE(package.HasEntry("music\\theme.mid"));
    EXPECT_FALSE(package.HasEntry("music\\"));
    // Unlike OpenEntry, which gives nullopt for a missing name, ReadEntry throws a message that
    // starts with that name.
    std::string message = FormatErrorOf([&] { package.ReadEntry("rooms.dat"); });
    EXPECT_TRUE(message.starts_with("rooms.dat")) << message;
}

TEST_F(PackageTest, SavedStringsAndSetsReplaceTheirEntry) {
    Package::CreateEmpty(adg);
    package.SaveStrings({"Game language file", "text=\"Hi\" "}, "languages.txt");
    // Every line, the last one included, is ended with CR LF, and saving again replaces the entry
    // instead of adding one.
    EXPECT_EQ(Text(package.ReadEntry("languages.txt")), "Game language file\r\ntext=\"Hi\" \r\n");
    package.SaveStrings({"Game language file"}, "languages.txt");
    EXPECT_EQ(package.LoadStrings("languages.txt"), Lines{"Game language file"});

    PictureSet pictures;
    pictures.items.push_back({"frame1", false, 1, 2, 3, 16, 16, Bytes("png")});
    package.SavePictures(pictures, "objects\\door\\sprite0.dxg");
    EXPECT_EQ(package.LoadPictures("objects\\door\\sprite0.dxg"), pictures);
    WaveSet waves;
    waves.items.push_back({"knock.wav", Bytes("RIFF")});
    package.SaveWaves(waves, "objects\\door\\waves.dxw");
    EXPECT_EQ(package.LoadWaves("objects\\door\\waves.dxw"), waves);

    // An empty set is stored as an entry of its own.
    package.SavePictures({}, "objects\\door\\sprite0.dxg");
    package.SaveWaves({}, "cursors\\arrow\\waves.dxw");
    EXPECT_TRUE(package.HasEntry("cursors\\arrow\\waves.dxw"));
    EXPECT_TRUE(package.LoadPictures("objects\\door\\sprite0.dxg").items.empty());
    // A replaced entry keeps its place in the list, and new entries are added at the end.
    EXPECT_EQ(package.EntryNames(),
              (std::vector<std::string>{"languages.txt", "objects\\door\\sprite0.dxg",
                                        "objects\\door\\waves.dxw", "cursors\\arrow\\waves.dxw"}));
}

TEST_F(PackageTest, EntriesAreDeflated) {
    Package::CreateEmpty(adg);
    package.SaveBytes(std::vector<uint8_t>(100000, 'a'), "objects.dat");
    zip_stat_t st = StatEntry(adg, "objects.dat");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    // 100000 equal bytes must shrink below 1000, which shows the data was deflated and not stored.
    EXPECT_LT(st.comp_size, 1000u);
}

// Other zip readers take a backslash as a folder separator only in entries made on MS-DOS; an
// entry copied from an archive made on Unix is marked too, its method and bytes as they were.
TEST_F(PackageTest, EntriesAreMarkedMadeOnDosSoUnzipMakesFolders) {
    WriteRawZip(adg, {{"music\\old.mid", "tune"}, {"prefs.dat", "p"}}, ZIP_CM_STORE);
    PackageEdit edit(package);
    edit.SaveBytes(Bytes("arrow"), "cursors\\arrow\\sprite.dxg");
    edit.Commit();
    int error = 0;
    zip_t* zip = zip_open(adg.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    // Every entry must carry the DOS mark in its external attributes: the two copied from the
    // Unix-made archive and the one added.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        ASSERT_EQ(zip_file_get_external_attributes(zip, i, 0, &opsys, &attributes), 0);
        EXPECT_EQ(opsys, ZIP_OPSYS_DOS) << zip_get_name(zip, i, ZIP_FL_ENC_RAW);
    }
    zip_discard(zip);
    // The copied entry is still ZIP_CM_STORE, though new entries are deflated, so it was copied
    // without recompressing.
    EXPECT_EQ(StatEntry(adg, "music\\old.mid").comp_method, ZIP_CM_STORE);
    EXPECT_EQ(Text(package.ReadEntry("music\\old.mid")), "tune");

    const fs::path out = scratch / "unzipped";
    // The paths are quoted with single quotes, which works as long as the scratch path holds no
    // single quote.
    const std::string command =
        "unzip -q -d '" + out.string() + "' '" + adg.string() + "' 2>/dev/null";
    // unzip warns that the names use backslashes (exit status 1) and makes the folders.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
    EXPECT_EQ(ReadFile(out / "cursors" / "arrow" / "sprite.dxg"), "arrow");
    EXPECT_EQ(ReadFile(out / "music" / "old.mid"), "tune");
    EXPECT_EQ(ReadFile(out / "prefs.dat"), "p");
    // No file carries literal backslashes in its name, so unzip turned the names into folders.
    EXPECT_FALSE(fs::exists(out / "cursors\\arrow\\sprite.dxg"));
}

TEST_F(PackageTest, CorruptSetsAndStringsNameTheEntry) {
    Make({{"inv.dxg", "junk"}, {"sounds.dxw", "ODXG"}});
    std::string message = FormatErrorOf([&] { package.LoadPictures("inv.dxg"); });
    // Set contents that cannot be parsed fail with a message that starts with the entry name and a
    // colon.
    EXPECT_TRUE(message.starts_with("inv.dxg: ")) << message;
    message = FormatErrorOf([&] { package.LoadWaves("sounds.dxw"); });
    EXPECT_TRUE(message.starts_with("sounds.dxw: ")) << message;
}

TEST_F(PackageTest, ExtractWritesBareNamesOverwriting) {
    Make({{"prefs.dat", "new prefs"},
          {"music\\theme.mid", "midi"},
          {"music\\readme", "no extension"},
          {"Music\\other.mp3", "other case"},
          {"objects\\door\\waves.dxw", "waves"}});
    const fs::path target = scratch / "work";
    WriteFile(target / "prefs.dat", "old prefs");
    WriteFile(target / "rooms.dat", "stale but kept");

    // Only the file name after the last backslash is written into the target. Existing files are
    // overwritten, unrelated ones are kept, and a requested name that is absent, cursors.dat, is
    // left out of the returned list.
    EXPECT_EQ(package.ExtractEntries({"prefs.dat", "cursors.dat"}, target),
              std::vector<std::string>{"prefs.dat"});
    EXPECT_EQ(ReadFile(target / "prefs.dat"), "new prefs");
    EXPECT_EQ(ReadFile(target / "rooms.dat"), "stale but kept");

    // music\*.* also matches readme, which has no dot, and matching is case-sensitive, so
    // Music\other.mp3 is not taken.
    EXPECT_EQ(package.ExtractEntries({"music\\*.*"}, target / "music"),
              (std::vector<std::string>{"theme.mid", "readme"}));
    EXPECT_EQ(ReadFile(target / "music" / "theme.mid"), "midi");
    EXPECT_EQ(ReadFile(target / "music" / "readme"), "no extension");
    EXPECT_FALSE(fs::exists(target / "music" / "other.mp3"));
    // A pattern that matches nothing gives an empty list, not an error.
    EXPECT_TRUE(package.ExtractEntries({"nothing\\*"}, target).empty());
}

TEST_F(PackageTest, ExtractRefusesNamesWithoutAPlainFileName) {
    // Each of these names has a last part that is empty, . or .., or else contains a forward
    // slash.
    const std::string refused[] = {"..",         "music\\..",      "music\\.",     "music\\",
                                   "a/../../x",  "../escaped",     "/tmp/escaped", "dir/file",
                                   "music\\a/b", "objects\\..\\.."};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Each round rebuilds the archive with a good entry first, so the later checks show the
        // refusal comes before any file is written.
        Make({{"prefs.dat", "fine"}, {name, "hostile"}});
        const fs::path target = scratch / "target";
        fs::remove_all(target);
        std::string message = FormatErrorOf([&] { package.ExtractEntries({"*"}, target); });
        EXPECT_NE(message.find(name), std::string::npos) << message;
        // Nothing at all is written when one chosen name is refused.
        EXPECT_FALSE(fs::exists(target / "prefs.dat"));
        EXPECT_FALSE(fs::exists(scratch / "escaped"));
        EXPECT_FALSE(fs::exists("/tmp/escaped"));
    }
}

TEST_F(PackageTest, ExtractKeepsFolderPartsOutOfTheTarget) {
    // Only the part after the last backslash becomes a file name.
    Make({{"..\\x", "one"}, {"/etc\\y", "two"}});
    const fs::path target = scratch / "a" / "target";
    EXPECT_EQ(package.ExtractEntries({"*"}, target), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ReadFile(target / "x"), "one");
    EXPECT_EQ(ReadFile(target / "y"), "two");
    // Nothing appears in the parent of target, where ..\x would have pointed.
    EXPECT_FALSE(fs::exists(scratch / "a" / "x"));
}

TEST_F(PackageTest, ExtractReplacesASymlinkInsteadOfFollowingIt) {
    Make({{"prefs.dat", "from package"}});
    const fs::path target = scratch / "work";
    WriteFile(scratch / "outside.txt", "untouched");
    fs::create_directories(target);
    fs::create_symlink(scratch / "outside.txt", target / "prefs.dat");
    package.ExtractEntries({"prefs.dat"}, target);
    // The file the link pointed to is unchanged, and the link itself has been replaced by a plain
    // file.
    EXPECT_EQ(ReadFile(scratch / "outside.txt"), "untouched");
    EXPECT_FALSE(fs::is_symlink(target / "prefs.dat"));
    EXPECT_EQ(ReadFile(target / "prefs.dat"), "from package");
}

TEST_F(PackageTest, StreamedEntriesGiveTheSameBytesInPieces) {
    std::string content;
    // Digits of i*7919 mod 1000 give text that is not one repeated byte, so a piece delivered at a
    // wrong offset would show up.
    for (int i = 0; i < 5000; ++i) content += std::to_string(i * 7919 % 1000);
    Make({{"objects.dat", content}, {"empty.dat", ""}});
    // Pieces of 1 byte, of 4096 bytes and of the whole entry in one call must all give the same
    // bytes.
    for (std::size_t piece : {std::size_t{1}, std::size_t{4096}, content.size()})
        EXPECT_EQ(Text(StreamWhole(package, "objects.dat", piece)), content) << piece;
    // An empty entry has size 0, so StreamWhole never calls Next.
    EXPECT_TRUE(StreamWhole(package, "empty.dat", 10).empty());
    EXPECT_EQ(FormatErrorOf([&] { package.StreamEntry("nothing.dat"); }),
              "nothing.dat: no such entry in " + adg.string());
}

TEST_F(PackageTest, AStreamReadsThePackageAsItWasWhenMadeThoughItChanges) {
    const std::string first(10000, 'a');
    Make({{"objects.dat", first}});
    EntryStream in = package.StreamEntry("objects.dat");
    const std::span<const uint8_t> head = in.Next(100);
    EXPECT_EQ(Text({head.begin(), head.end()}), first.substr(0, 100));
    Package(adg).SaveBytes(Bytes(std::string(10000, 'b')), "objects.dat");
    EXPECT_EQ(Text(*package.OpenEntry("objects.dat")), std::string(10000, 'b'));  // reopened
    // The stream was made before the other Package replaced the entry, so it still gives the old a
    // bytes for the rest, while a fresh OpenEntry already sees the b bytes.
    const std::span<const uint8_t> rest = in.Next(9900);
    EXPECT_EQ(Text({rest.begin(), rest.end()}), first.substr(100));
    in.Finish();
}

TEST_F(PackageTest, EntriesPastTheLimitAreRefused) {
    Package::CreateEmpty(adg);
    package.SaveBytes(std::vector<uint8_t>(1000, 0), "fits.dat");
    package.SaveBytes(std::vector<uint8_t>(5000, 0), "music\\bomb.mid");
    package.set_max_entry_bytes(1000);
    // The limit also applies to entries saved before it was set. An entry of exactly 1000 bytes is
    // still read, while the 5000-byte entry is refused by both reads and by extraction, which then
    // writes nothing.
    EXPECT_EQ(package.OpenEntry("fits.dat")->size(), 1000u);
    ExpectBothRefuse(package, "music\\bomb.mid");
    const fs::path target = scratch / "work";
    const std::string message =
        FormatErrorOf([&] { package.ExtractEntries({"music\\*.*"}, target); });
    EXPECT_TRUE(message.starts_with("music\\bomb.mid")) << message;
    EXPECT_FALSE(fs::exists(target / "bomb.mid"));
}

// Rewrites the uncompressed size of the archive's only entry in its local and central headers.
void PatchDeclaredSize(const fs::path& path, uint32_t size) {
    std::string bytes = ReadFile(path);
    auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(size >> (8 * i));
    };
    // The first signature found is used, since the archive holds one entry. Offsets 22 in the
    // local header and 24 in the central header are the zip uncompressed-size fields, written
    // little-endian.
    std::size_t local = bytes.find("PK\3\4");
    std::size_t central = bytes.find("PK\1\2");
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    put(local + 22);
    put(central + 24);
    WriteFile(path, bytes);
}

TEST_F(PackageTest, EntriesThatLieAboutTheirSizeAreRefused) {
    const std::string content(20000, 'z');
    // For 20000 real bytes, a declared size of 100, too small, and one of 30000, too large, must
    // both be refused by whole and streamed reads.
    for (uint32_t declared : {100u, 30000u}) {
        SCOPED_TRACE(declared);
        WriteRawZip(adg, {{"rooms.dat", content}});
        PatchDeclaredSize(adg, declared);
        ExpectBothRefuse(Package(adg), "rooms.dat");
    }
}

TEST_F(PackageTest, DamagedDataNamesEntryAndPackage) {
    for (zip_int32_t method : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
        SCOPED_TRACE(method);
        std::string content;
        for (int i = 0; i < 2000; ++i) content += std::to_string(i * 7919 % 1000);
        WriteRawZip(adg, {{"objects.dat", content}}, method);
        std::string bytes = ReadFile(adg);
        // The offset skips the 30-byte fixed local header and the name. XOR with 0x55 always
        // changes the byte, whether the data is stored or deflated.
        bytes[30 + std::string("objects.dat").size() + 100] ^= 0x55;  // inside the data
        WriteFile(adg, bytes);
        ExpectBothRefuse(Package(adg), "objects.dat");
    }
}

TEST_F(PackageTest, AddFilesWithOrWithoutFolders) {
    Package::CreateEmpty(adg);
    const fs::path work = scratch / "work";
    WriteFile(work / "prefs.dat", "prefs");
    WriteFile(work / "music" / "theme.mid", "midi");
    package.AddFiles(work, {"prefs.dat", "music/theme.mid"}, true, false);
    package.AddFiles(work, {"music/theme.mid"}, false, false);
    EXPECT_EQ(package.EntryNames(),
              (std::vector<std::string>{"prefs.dat", "music\\theme.mid", "theme.mid"}));
    EXPECT_EQ(Text(package.ReadEntry("music\\theme.mid")), "midi");

    // A missing file fails the whole call and leaves the archive as it was.
    WriteFile(work / "rooms.dat", "rooms");
    // cursors.dat is not in work, so the call throws IoError naming it, and rooms.dat, listed
    // first, is not added either.
    try {
        package.AddFiles(work, {"rooms.dat", "cursors.dat"}, true, false);
        ADD_FAILURE() << "a missing file was added";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("cursors.dat"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(package.HasEntry("rooms.dat"));
}

TEST_F(PackageTest, UpdateModeReplacesOnlyWithNewerFiles) {
    using std::chrono::seconds;
    Package::CreateEmpty(adg);
    const fs::path work = scratch / "work";
    const seconds stamp{1600000000};
    WriteFile(work / "objects.dat", "first");
    SetModified(work / "objects.dat", stamp);
    package.AddFiles(work, {"objects.dat"}, true, true);
    EXPECT_EQ(Text(package.ReadEntry("objects.dat")), "first");

    // With the fourth argument set, a file with an equal time or an older time leaves the entry as
    // it is.
    WriteFile(work / "objects.dat", "same time");
    SetModified(work / "objects.dat", stamp);
    package.AddFiles(work, {"objects.dat"}, true, true);
    WriteFile(work / "objects.dat", "older");
    SetModified(work / "objects.dat", stamp - seconds(100));
    package.AddFiles(work, {"objects.dat"}, true, true);
    EXPECT_EQ(Text(package.ReadEntry("objects.dat")), "first");

    // Only a strictly newer file replaces the entry in update mode.
    WriteFile(work / "objects.dat", "newer");
    SetModified(work / "objects.dat", stamp + seconds(10));
    package.AddFiles(work, {"objects.dat"}, true, true);
    EXPECT_EQ(Text(package.ReadEntry("objects.dat")), "newer");

    // With update mode off, the file replaces the entry whatever its time.
    WriteFile(work / "objects.dat", "forced");
    SetModified(work / "objects.dat", stamp - seconds(1000));
    package.AddFiles(work, {"objects.dat"}, true, false);
    EXPECT_EQ(Text(package.ReadEntry("objects.dat")), "forced");
}

TEST_F(PackageTest, DeleteEntriesByPattern) {
    // objects\door\* takes door's entries but not doorway's, and music\*.* takes music\theme.mid
    // but not music.dat. The pattern "nothing" matches nothing and is not an error.
    Make({{"objects\\door\\waves.dxw", ""},
          {"objects\\door\\sprite0.dxg", ""},
          {"objects\\doorway\\waves.dxw", ""},
          {"music\\theme.mid", ""},
          {"music.dat", ""}});
    package.DeleteEntries({"objects\\door\\*", "music\\*.*", "nothing"});
    EXPECT_EQ(package.EntryNames(),
              (std::vector<std::string>{"objects\\doorway\\waves.dxw", "music.dat"}));
}

TEST_F(PackageTest, RenameEntryOrFolder) {
    const fs::path work = scratch / "work";
    const Entries files = {{"objects/door/waves.dxw", "w"},
                           {"objects/doorway/waves.dxw", "x"},
                           {"objects/door/sprite0.dxg", "s"},
                           {"objects/key/waves.dxw", "k"}};
    Package::CreateEmpty(adg);
    for (const auto& [rel, content] : files) {
        WriteFile(work / rel, content);
        // Each file gets the same old time, so an entry rewritten by the rename ends up newer than
        // the entries it leaves alone.
        SetModified(work / rel, std::chrono::seconds(1000000000));
        package.AddFiles(work, {rel}, true, false);
    }

    // Going two seconds back leaves room for stored times that are coarser than one second.
    const time_t before = std::time(nullptr) - 2;
    package.RenameEntry("objects\\door\\", "objects\\gate\\");
    // A name ending in a backslash renames every entry under that folder and keeps their
    // positions; doorway is not under door\.
    EXPECT_EQ(package.EntryNames(),
              (std::vector<std::string>{"objects\\gate\\waves.dxw", "objects\\doorway\\waves.dxw",
                                        "objects\\gate\\sprite0.dxg", "objects\\key\\waves.dxw"}));
    EXPECT_EQ(Text(package.ReadEntry("objects\\gate\\sprite0.dxg")), "s");
    // Renamed entries get a new time, while the untouched key entry keeps its old one.
    EXPECT_GE(StatEntry(adg, "objects\\gate\\waves.dxw").mtime, before);
    EXPECT_LT(StatEntry(adg, "objects\\key\\waves.dxw").mtime, before);

    package.RenameEntry("objects\\key\\waves.dxw", "objects\\key\\sounds.dxw");
    EXPECT_EQ(Text(package.ReadEntry("objects\\key\\sounds.dxw")), "k");
    EXPECT_FALSE(package.HasEntry("objects\\key\\waves.dxw"));

    // Renaming an entry that no longer exists throws FormatError, while a clash with an existing
    // name throws IoError and changes nothing.
    EXPECT_THROW(package.RenameEntry("objects\\key\\waves.dxw", "x"), FormatError);
    // A name already taken fails and leaves every entry as it was.
    const std::vector<std::string> names = package.EntryNames();
    EXPECT_THROW(package.RenameEntry("objects\\gate\\", "objects\\doorway\\"), IoError);
    EXPECT_EQ(package.EntryNames(), names);
}

TEST_F(PackageTest, ReadsSeeChangesMadeThroughAnotherPackage) {
    Make({{"prefs.dat", "one"}});
    EXPECT_EQ(Text(package.ReadEntry("prefs.dat")), "one");
    Package other(adg);
    other.SaveBytes(Bytes("two"), "prefs.dat");
    // Each read goes back to the file on disk, so a change saved through another Package shows,
    // and after removing the file the entry is gone.
    EXPECT_EQ(Text(package.ReadEntry("prefs.dat")), "two");
    fs::remove(adg);
    EXPECT_EQ(package.OpenEntry("prefs.dat"), std::nullopt);
}

// Other zip tools store Latin-1 names without the UTF-8 flag: such an entry is found under the
// name it is listed by, and keeps that name when the package changes.
TEST_F(PackageTest, NamesWithoutTheUtf8FlagAreListedAndOpenedAlike) {
    // The literals are split because \x takes every following hex digit: in \xfcber the b and e
    // would be absorbed into the escape.
    const std::string cafe = "caf\xe9.txt", tune =
                                                "music\\\xfc"
                                                "ber.mid";
    Make({{cafe, "coffee"}, {tune, "tune"}, {"prefs.dat", "p"}});
    ASSERT_EQ(package.EntryNames(), (std::vector<std::string>{cafe, tune, "prefs.dat"}));
    // The second round runs after SaveBytes has rewritten the archive, so the names must survive
    // the rewrite unchanged.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as made" : "after a change");
        EXPECT_TRUE(package.HasEntry(cafe));
        EXPECT_EQ(Text(package.ReadEntry(cafe)), "coffee");
        EXPECT_EQ(Text(StreamWhole(package, tune, 3)), "tune");
        EXPECT_EQ(package.ListFolders("music"), std::vector<std::string>{"\xfc"
                                                                         "ber.mid"});
        package.SaveBytes(Bytes("q"), "prefs.dat");
    }
    // Extraction writes the file under the same name bytes that are listed.
    EXPECT_EQ(package.ExtractEntries({"music\\*"}, scratch / "out"),
              std::vector<std::string>{"\xfc"
                                       "ber.mid"});
    package.RenameEntry(cafe, "caf\xe9.bak");
    EXPECT_EQ(Text(package.ReadEntry("caf\xe9.bak")), "coffee");
    package.DeleteEntries({"music\\*"});
    EXPECT_EQ(package.EntryNames(), (std::vector<std::string>{"caf\xe9.bak", "prefs.dat"}));
}

// Bytes that deflate cannot shrink, so that the archive grows by about their size.
std::string Noise(std::size_t size, uint32_t seed) {
    std::string text(size, '\0');
    // Each character is the top byte of a linear congruential state, so a given seed always gives
    // the same bytes.
    for (char& c : text) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return text;
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, because the order in which directory entries come back is not fixed.
    std::sort(names.begin(), names.end());
    return names;
}

// The disk fills at every point of writing the new archive in turn: the package is then the old
// one byte for byte, with nothing left beside it, or else wholly the new one.
TEST_F(PackageTest, AnEditReachesTheDiskWholeOrNotAtAll) {
    // 30000 and 60000 incompressible bytes make the new archive tens of kilobytes long, so steps
    // of 4096 bytes cut the write at many different points.
    const std::string oldtune = Noise(30000, 1), newtune = Noise(60000, 2);
    WriteRawZip(adg, {{"prefs.dat", "old prefs"}, {"music\\old.mid", oldtune}}, ZIP_CM_STORE);
    const std::string old = ReadFile(adg);
    const zip_stat_t before = StatEntry(adg, "prefs.dat");
    bool failed = false, succeeded = false;
    // The limit grows by 4096 each round until the commit succeeds, and the assertion below ends
    // the loop if success never comes.
    for (rlim_t limit = 0; !succeeded; limit += 4096) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        ASSERT_LT(limit, 200000u);
        std::string error;
        try {
            // The limit is lifted when full goes out of scope on leaving the try block, before any
            // check below reads a file.
            test::FileSizeLimit full(limit);
            PackageEdit edit(package);
            edit.DeleteEntries({"music\\*.*"});
            edit.SaveBytes(Bytes(newtune), "music\\new.mid");
            edit.SaveStrings({"Game language file", "English"}, "languages.txt");
            edit.Commit();
            succeeded = true;
        } catch (const IoError& e) {
            error = e.what();
            failed = true;
        }
        // After every round, failed or not, the folder holds only game.adg, so no other file is
        // left behind.
        EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"game.adg"});
        if (!succeeded) {
            EXPECT_NE(error.find(adg.string()), std::string::npos) << error;
            EXPECT_NE(error.find("File too large"), std::string::npos) << error;
            ASSERT_TRUE(ReadFile(adg) == old) << "the package changed";
        }
    }
    // At least one round failed, so some limit did cut the write short before the first success.
    EXPECT_TRUE(failed);
    EXPECT_EQ(package.EntryNames(),
              (std::vector<std::string>{"prefs.dat", "music\\new.mid", "languages.txt"}));
    EXPECT_EQ(Text(package.ReadEntry("music\\new.mid")), newtune);
    // The entry kept is copied as stored.
    const zip_stat_t after = StatEntry(adg, "prefs.dat");
    // The kept entry still has its stored method and its old time, so it was copied and not
    // rewritten.
    EXPECT_EQ(after.comp_method, ZIP_CM_STORE);
    EXPECT_EQ(after.mtime, before.mtime);
    EXPECT_EQ(Text(package.ReadEntry("prefs.dat")), "old prefs");
}

TEST_F(PackageTest, AnEditNotCommittedLeavesNothingBehind) {
    Make({{"prefs.dat", "p"}});
    const std::string old = ReadFile(adg);
    {
        PackageEdit edit(package);
        edit.SaveBytes(Bytes("x"), "inv.dat");
    }
    // The edit was destroyed without Commit, so the archive is byte for byte as before and no
    // other file is in the folder.
    EXPECT_EQ(ReadFile(adg), old);
    EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"game.adg"});
}

}  // namespace
}  // namespace ondrel
