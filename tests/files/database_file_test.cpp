#include "files/database_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "database_fixtures.h"
#include "files/database_image.h"
#include "files/profile_names.h"
#include "files/session_state.h"
#include "files/text_lines.h"
#include "files/unsaved_changes.h"
#include "model/model_array.h"
#include "model/profile_header_layout.h"
#include "model/sensor_elevation.h"
#include "model/session_state.h"
#include "model/synthetics_record.h"
#include "support/heap_watch.h"
#include "test_support.h"

namespace {

using files_test::FileBuilder;
using files_test::integers;
using files_test::MessageLog;
using files_test::readBytes;
using files_test::reals;
using files_test::sectionsOf;
using files_test::TempFolder;
using files_test::writeBytes;

std::string readError(std::size_t at, std::string_view keyword) {
    char pos[16];
    std::snprintf(pos, sizeof pos, "%8zu", at);
    return "READ ERROR OR END OF FILE AT BYTE " + std::string(pos) + "\r\nWHILE READING " +
           std::string(keyword);
}

#define EXPECT_SAME(got, want, field) EXPECT_TRUE((got).field == (want).field) << #field

void expectSameProfile(const model::ProfileLine& got, const model::ProfileLine& want) {
    EXPECT_TRUE(static_cast<const model::ProfileHeader&>(got) ==
                static_cast<const model::ProfileHeader&>(want))
        << "profile head";
    EXPECT_SAME(got, want, AXES);
    EXPECT_SAME(got, want, LABELS);
    EXPECT_SAME(got, want, EAST);
    EXPECT_SAME(got, want, NORT);
    EXPECT_SAME(got, want, STAT);
    EXPECT_SAME(got, want, ELEV);
    EXPECT_SAME(got, want, DAT);
    EXPECT_SAME(got, want, MASK);
    EXPECT_SAME(got, want, SYN);
    EXPECT_SAME(got, want, REG);
    const model::PolygonModel& m = got.MODEL;
    const model::PolygonModel& w = want.MODEL;
    EXPECT_TRUE(static_cast<const model::ModelHeader&>(m) ==
                static_cast<const model::ModelHeader&>(w))
        << "model head";
    EXPECT_SAME(m, w, XTOPO);
    EXPECT_SAME(m, w, ZTOPO);
    EXPECT_SAME(m, w, XPIVOT);
    EXPECT_SAME(m, w, ZPIVOT);
    EXPECT_SAME(m, w, DENS);
    EXPECT_SAME(m, w, REMS);
    EXPECT_SAME(m, w, DIPS);
    EXPECT_SAME(m, w, DECS);
    EXPECT_SAME(m, w, XVRT);
    EXPECT_SAME(m, w, ZVRT);
    EXPECT_SAME(m, w, XTENT1);
    EXPECT_SAME(m, w, XTENT2);
    EXPECT_SAME(m, w, AREAS);
    EXPECT_SAME(m, w, IV1);
    EXPECT_SAME(m, w, IV2);
    EXPECT_SAME(m, w, ILEVL);
    EXPECT_SAME(m, w, INCLBD);
    EXPECT_SAME(m, w, IPOINT);
    EXPECT_SAME(m, w, LAYER);
    EXPECT_SAME(m, w, LVFIX);
    EXPECT_SAME(m, w, LXFIX);
    EXPECT_SAME(m, w, LZFIX);
    EXPECT_SAME(m, w, LHIDE);
}

void expectSameDatabase(const model::ProfileDatabase& got, const model::ProfileDatabase& want) {
    EXPECT_TRUE(static_cast<const model::DatabaseHeader&>(got) ==
                static_cast<const model::DatabaseHeader&>(want))
        << "database head";
    EXPECT_TRUE(got.LNAMES == want.LNAMES) << "list names";
    ASSERT_EQ(got.PROFS.size(), want.PROFS.size());
    for (std::size_t i = 0; i < got.PROFS.size(); ++i) {
        SCOPED_TRACE("profile " + std::to_string(i + 1));
        expectSameProfile(got.PROFS[i], want.PROFS[i]);
    }
}

class DatabaseFile : public ::testing::Test {
  protected:
    void SetUp() override {
        model::resetSessionState();
        files::sessionState().reset();
    }
    void TearDown() override {
        model::resetSessionState();
        files::sessionState().reset();
    }
    // Writes `db` with Save As to the file its name gives.
    std::string save(model::ProfileDatabase& db, const util::AxisRecord& axis, int& status) {
        util::AxisRecord a = axis;
        std::string path = temp.file(db.DBNAME.str() + ".TQM");
        toolkit.selection = path;
        files::BIOPELK(db, a, "SAVEAS", "", status);
        toolkit.selection.reset();
        return path;
    }
    // The built file written into the test's folder under `name`: its path.
    std::string written(const FileBuilder& f, const std::string& name) {
        const std::string path = temp.file(name);
        writeBytes(path, f.bytes());
        return path;
    }

    int load(model::ProfileDatabase& db, util::AxisRecord& axis, const std::string& path) {
        int status = 99;
        files::BIOPELK(db, axis, "LOAD", path, status);
        return status;
    }

    TempFolder temp;
    files_test::FakeToolkit toolkit;
};

TEST_F(DatabaseFile, EmptyDatabaseIs264BytesAndReadsBack) {
    model::ProfileDatabase db = files_test::emptyDatabase("EMPTY");
    util::AxisRecord axis = files_test::sampleAxis(2.0f);
    int status = 99;
    std::string path = save(db, axis, status);
    ASSERT_EQ(status, 0);
    auto bytes = readBytes(path);
    EXPECT_EQ(bytes.size(), 264u);
    std::vector<std::string> keywords;
    for (const auto& s : sectionsOf(bytes))
        keywords.push_back(s.keyword);
    EXPECT_EQ(keywords, (std::vector<std::string>{"DATAHEAD", "MAPAXIS ", "ENDFILE "}));

    model::ProfileDatabase back = files_test::emptyDatabase("OTHER");
    util::AxisRecord backAxis;
    model::sessionState().CurrentProfile = 5;
    MessageLog log;
    EXPECT_EQ(load(back, backAxis, path), 0);
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(back.NPROF, 0);
    EXPECT_EQ(back.DBNAME, base::FixedString<24>("EMPTY"));
    EXPECT_FALSE(files::databaseChanged(back, backAxis));
    EXPECT_EQ(backAxis, axis);
    EXPECT_EQ(model::sessionState().CurrentProfile, 0);
}

TEST_F(DatabaseFile, RichDatabaseRoundTripsFieldByField) {
    model::ProfileDatabase db = files_test::richDatabase();
    util::AxisRecord axis = files_test::sampleAxis(7.0f);
    model::sessionState().CurrentProfile = 2;
    int status = 99;
    std::string path = save(db, axis, status);
    ASSERT_EQ(status, 0);
    ::chmod(path.c_str(), 0444);  // a read-only file loads all the same

    model::ProfileDatabase back = files_test::emptyDatabase("OTHER");
    util::AxisRecord backAxis;
    model::sessionState().CurrentProfile = 0;
    MessageLog log;
    ASSERT_EQ(load(back, backAxis, path), 0);
    EXPECT_TRUE(log.all().empty());

    model::ProfileDatabase want = files_test::richDatabase();
    // Not carried: the synthetics and the regional field of a profile without
    // a valid calculation (read back as the fresh zeros).
    std::fill(want.profile(2).SYN.values().begin(), want.profile(2).SYN.values().end(), 0.0f);
    std::fill(want.profile(2).REG.values().begin(), want.profile(2).REG.values().end(), 0.0f);
    // The head's reserved words are written as zeros and read as zeros.
    want.reserved24 = {};
    want.reserved36 = {};
    want.reserved44 = {};
    ASSERT_NE(db.reserved24, want.reserved24);
    const auto bytes = readBytes(path);
    const std::size_t head = 8 + 20;  // the magic and the section header
    for (std::size_t at : {24u, 28u, 36u, 44u})
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + head + at, bytes.begin() + head + at + 4),
                  std::vector<std::uint8_t>(4, 0))
            << at;
    expectSameDatabase(back, want);
    EXPECT_EQ(backAxis, axis);
    EXPECT_EQ(model::sessionState().CurrentProfile, 2);
    EXPECT_EQ(files::sessionState().LastFile, files::databaseNameOf(path));
}

TEST_F(DatabaseFile, ProfileSectionsFollowTheRecord) {
    model::ProfileDatabase db = files_test::richDatabase();
    auto bytes = files::databaseFileBytes(db, util::AxisRecord{}, 1, "RICH");
    std::vector<files_test::SectionEntry> a, b;
    int heads = 0;
    for (const auto& s : sectionsOf(bytes)) {
        if (s.keyword == "PFLHEAD ") ++heads;
        (heads < 2 ? a : b).push_back(s);
    }
    auto find = [](const std::vector<files_test::SectionEntry>& v, std::string_view k) {
        std::vector<files_test::SectionEntry> out;
        for (const auto& s : v)
            if (s.keyword == k) out.push_back(s);
        return out;
    };
    ASSERT_EQ(find(a, "PLINSYN ").size(), 1u);
    EXPECT_EQ(find(a, "PCREG   ").at(0).length, 4 * 7);
    EXPECT_EQ(find(a, "LVFIX   ").at(0).length, 16) << "background first, then three bodies";
    EXPECT_EQ(find(a, "XVRT    ").at(0).length, 4 * 14);
    EXPECT_EQ(find(a, "XTOPO   ").at(0).length, 4 * 7);
    EXPECT_EQ(find(a, "CMODL   ").at(0).length, 100);
    EXPECT_EQ(find(a, "IPARAM  ").at(0).length, 8);
    int axes = 0;
    for (const char* k : {"PFLSAXIS", "PFLMAXIS", "PFLEAXIS"})
        for (const auto& s : find(a, k)) {
            axes += s.index;
            EXPECT_EQ(s.length, 148);
        }
    EXPECT_EQ(axes, 9) << "indexes 1 and 2 of three kinds";

    EXPECT_TRUE(find(b, "PLINSYN ").empty()) << "no valid synthetics";
    EXPECT_TRUE(find(b, "PCREG   ").empty());
    EXPECT_EQ(find(b, "PLINDAT ").at(0).length, 8 * 3) << "two components";
    EXPECT_EQ(find(b, "PLINMASK").at(0).length, 8 * 3);
    EXPECT_TRUE(find(b, "DENS    ").empty()) << "no bodies";
    EXPECT_EQ(find(b, "LVFIX   ").at(0).length, 4) << "the background's flag alone";
    EXPECT_TRUE(find(b, "CMODL   ").empty());
    EXPECT_EQ(b.back().keyword, "ENDFILE ");
}

TEST_F(DatabaseFile, StoredRegionalFieldTravelsWithoutSynthetics) {
    model::ProfileDatabase db = files_test::richDatabase();
    model::forgetSynthetics(db.profile(1));
    int status = 99;
    std::string path = save(db, util::AxisRecord{}, status);
    ASSERT_EQ(status, 0);
    model::ProfileDatabase back = files_test::emptyDatabase("OTHER");
    util::AxisRecord axis;
    ASSERT_EQ(load(back, axis, path), 0);
    EXPECT_TRUE(back.profile(1).REG == db.profile(1).REG);
    EXPECT_FALSE(back.profile(1).SYN == db.profile(1).SYN) << "synthetics are not carried";
}

// A model whose bodies were all deleted keeps its background's free flag,
// whichever it is, through a save and a load.
TEST_F(DatabaseFile, TheBackgroundFlagOfAModelWithoutBodiesTravels) {
    for (const bool free : {false, true}) {
        model::ProfileDatabase db = files_test::richDatabase();
        ASSERT_EQ(db.profile(2).MODEL.NBOD, 0);
        db.profile(2).MODEL.LVFIX(0) = free;
        int status = 99;
        const std::string path = save(db, util::AxisRecord{}, status);
        ASSERT_EQ(status, 0);
        model::ProfileDatabase back = files_test::emptyDatabase("OTHER");
        util::AxisRecord axis;
        ASSERT_EQ(load(back, axis, path), 0) << free;
        EXPECT_EQ(back.profile(2).MODEL.NBOD, 0) << free;
        EXPECT_EQ(bool(back.profile(2).MODEL.LVFIX(0)), free);
    }
}

// A block without bodies reads the background's flag when it carries one;
// an older block, which does not, reads it free as it always did.
TEST_F(DatabaseFile, ABlockWithoutBodiesReadsTheBackgroundFlagItCarries) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> flag;  // the LVFIX word, when written
        bool free;
    };
    const Case cases[] = {
        {"older block without the flag", std::nullopt, true},
        {"fixed background", 0, false},
        {"free background", 1, true},
    };
    for (const Case& c : cases) {
        FileBuilder f;
        f.start(1);
        f.section("PFLHEAD ", files_test::profileHead("P", 2, 1));
        f.section("MODLHEAD", files_test::modelHead(0, 0));
        if (c.flag) f.section("LVFIX   ", integers({*c.flag}));
        f.section("ENDPLINE", {});
        f.end();
        model::ProfileDatabase db = files_test::emptyDatabase("X");
        util::AxisRecord axis;
        MessageLog log;
        ASSERT_EQ(load(db, axis, written(f, "flag.TQM")), 0) << c.what;
        EXPECT_TRUE(log.all().empty()) << c.what;
        EXPECT_EQ(db.profile(1).MODEL.NBOD, 0) << c.what;
        EXPECT_EQ(bool(db.profile(1).MODEL.LVFIX(0)), c.free) << c.what;
    }
}

struct Cut {
    const char* what;
    std::size_t at;  // bytes kept
    std::vector<std::string> messages;
};

TEST_F(DatabaseFile, CutFilesGiveTheirMessagesAndLeaveTheDatabase) {
    model::ProfileDatabase written = files_test::richDatabase();
    auto whole = files::databaseFileBytes(written, util::AxisRecord{}, 1, "RICH");
    std::size_t plindat = 0;
    for (const auto& s : sectionsOf(whole))
        if (s.keyword == "PLINDAT " && plindat == 0) plindat = s.offset;
    ASSERT_GT(plindat, 0u);
    const std::size_t inHeader = 8 + 20 + 48 + 12;  // inside the map axis header
    const std::size_t inData = plindat + 20 + 6;
    const Cut cuts[] = {
        {"empty file", 0, {readError(0, "NOTHING ")}},
        {"inside the magic", 5, {readError(0, "NOTHING ")}},
        {"inside a section header", inHeader, {readError(inHeader, "MAPAXIS ")}},
        {"inside the data", inData, {readError(inData, "PLINDAT "), readError(inData, "PROFILE ")}},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        std::string path = temp.file("cut.TQM");
        writeBytes(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut.at));
        model::ProfileDatabase db = files_test::richDatabase();
        db.DBNAME.assign("BEFORE");
        util::AxisRecord axis = files_test::sampleAxis(3.0f);
        model::sessionState().CurrentProfile = 2;
        files::sessionState().LastFile.assign("BEFORE");
        MessageLog log;
        EXPECT_EQ(load(db, axis, path), 1);
        EXPECT_EQ(log.information, cut.messages);
        model::ProfileDatabase want = files_test::richDatabase();
        want.DBNAME.assign("BEFORE");
        expectSameDatabase(db, want);
        EXPECT_EQ(axis, files_test::sampleAxis(3.0f));
        EXPECT_EQ(model::sessionState().CurrentProfile, 2);
        EXPECT_EQ(files::sessionState().LastFile, base::FixedString<24>("BEFORE"));
    }
}

TEST_F(DatabaseFile, AFileCutInALaterProfileGivesTheWholeProfilesUnsaved) {
    model::ProfileDatabase written = files_test::richDatabase();
    ASSERT_GE(written.NPROF, 2);
    auto whole = files::databaseFileBytes(written, files_test::sampleAxis(2.0f), 1, "RICH");
    std::vector<std::size_t> plindat;
    for (const auto& s : sectionsOf(whole))
        if (s.keyword == "PLINDAT ") plindat.push_back(s.offset);
    ASSERT_GE(plindat.size(), 2u);
    const std::size_t at = plindat[1] + 20 + 6;  // inside the second profile's data
    std::string path = temp.file("CUT.TQM");
    writeBytes(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + at));
    model::ProfileDatabase db = files_test::emptyDatabase("BEFORE");
    util::AxisRecord axis;
    MessageLog log;
    EXPECT_EQ(load(db, axis, path), 0);
    ASSERT_FALSE(log.information.empty());
    EXPECT_EQ(log.information.front(), readError(at, "PLINDAT "));
    ASSERT_EQ(db.NPROF, 1);
    EXPECT_EQ(db.profile(1).PNAME, written.profile(1).PNAME);
    EXPECT_TRUE(db.profile(1).DAT == written.profile(1).DAT);
    EXPECT_TRUE(files::databaseChanged(db, axis)) << "the user decides where to keep what was read";
    EXPECT_EQ(db.DBNAME, base::FixedString<24>("CUT"));
    EXPECT_EQ(axis, files_test::sampleAxis(2.0f));
}

// A file whose head announces more profiles than it holds before its end
// is reported, read as unsaved, and a plain Save then asks for the file to
// write rather than writing the shorter database over it.
TEST_F(DatabaseFile, AFileEndingBeforeItsAnnouncedProfilesIsNeverSavedOverUnasked) {
    FileBuilder f;
    f.start(2);
    f.section("PFLHEAD ", files_test::profileHead("FIRST", 2, 1));
    f.section("ENDPLINE", {});
    f.end();
    const std::string path = written(f, "SHORT.TQM");
    model::ProfileDatabase db = files_test::emptyDatabase("BEFORE");
    util::AxisRecord axis;
    MessageLog log;
    ASSERT_EQ(load(db, axis, path), 0);
    ASSERT_EQ(log.information.size(), 1u);
    EXPECT_EQ(log.information[0].rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u);
    EXPECT_EQ(db.NPROF, 1);
    EXPECT_TRUE(files::databaseChanged(db, axis));

    // Save: the message, then the selector; cancelled, the file is as it was.
    const auto before = readBytes(path);
    int status = 99;
    files::BIOPELK(db, axis, "SAVE", "", status);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    ASSERT_EQ(log.information.size(), 2u);
    EXPECT_EQ(log.information[1].rfind("THE DATABASE WAS READ FROM A DAMAGED FILE:", 0), 0u);
    EXPECT_EQ(readBytes(path), before);

    // Another file chosen: written there, and a later Save goes there unasked.
    const std::string other = temp.file("KEPT.TQM");
    toolkit.selection = other;
    files::BIOPELK(db, axis, "SAVE", "", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(path), before);
    ASSERT_TRUE(std::filesystem::exists(other));
    files::BIOPELK(db, axis, "SAVE", "", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(toolkit.selectorCalls.size(), 2u);
}

TEST_F(DatabaseFile, WrongMagicLeavesTheDatabase) {
    std::string path = temp.file("text.TQM");
    files_test::writeText(path, "Not a database at all");
    model::ProfileDatabase db = files_test::richDatabase();
    util::AxisRecord axis;
    MessageLog log;
    EXPECT_EQ(load(db, axis, path), 1);
    EXPECT_EQ(log.information, std::vector<std::string>{
                                   "File is not Pelk-GM Profile Data file:\r\n" + path});
    expectSameDatabase(db, files_test::richDatabase());
}

// Files that are no database, found out before they are read: one larger
// than any database by its size, one of holes by its first bytes, a pipe
// and a folder by what they are. Nothing of the open database changes.
TEST_F(DatabaseFile, WhatIsNoDatabaseFileIsRefusedBeforeItIsRead) {
    const auto sparse = [this](const char* name, std::uintmax_t size) {
        std::ofstream(temp.file(name));
        std::filesystem::resize_file(temp.file(name), size);
        return temp.file(name);
    };
    ASSERT_EQ(::mkfifo(temp.file("pipe.TQM").c_str(), 0600), 0);
    std::filesystem::create_directory(temp.file("folder.TQM"));
    const std::string holes = sparse("HOLES.TQM", 64ull << 20);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {sparse("HUGE.TQM", files::kDatabaseFileLimit + 1),
         "CANNOT READ FILE: " + temp.file("HUGE.TQM") +
             "\r\nIt is larger than 1 GB, more than such a file holds"},
        {holes, "File is not Pelk-GM Profile Data file:\r\n" + holes},
        {temp.file("pipe.TQM"), "CANNOT READ FILE: " + temp.file("pipe.TQM") +
                                    "\r\nIt is a pipe, not a plain file"},
        {temp.file("folder.TQM"), "CANNOT READ FILE: " + temp.file("folder.TQM") +
                                      "\r\nIt is a folder, not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        model::ProfileDatabase db = files_test::emptyDatabase("KEEP");
        util::AxisRecord axis;
        MessageLog log;
        EXPECT_EQ(load(db, axis, c.path), 1);
        EXPECT_EQ(log.information, std::vector<std::string>{c.message});
        EXPECT_EQ(db.DBNAME, base::FixedString<24>("KEEP"));
    }
}

TEST_F(DatabaseFile, MissingFileIsNotAttempted) {
    model::ProfileDatabase db = files_test::emptyDatabase("KEEP");
    util::AxisRecord axis;
    MessageLog log;
    std::string path = temp.file("none.TQM");
    EXPECT_EQ(load(db, axis, path), -1);
    EXPECT_EQ(log.information, std::vector<std::string>{"CANNOT FIND FILE: " + path});
    EXPECT_EQ(db.DBNAME, base::FixedString<24>("KEEP"));
}

TEST_F(DatabaseFile, NewerVersionsAndUnknownSectionsAreSkipped) {
    FileBuilder f;
    model::DatabaseHeader head;
    head.NPROF = 1;
    base::ByteWriter w;
    model::writeDatabaseHeader(w, head);
    f.section("DATAHEAD", w.take());
    f.section("MAPAXIS ", std::vector<std::uint8_t>(148, 0xFF), 2);
    f.section("XYZZY\x01  ", reals({1, 2, 3}));
    f.section("PROFILE ", integers({1}));
    f.section("PFLHEAD ", files_test::profileHead("NEWER", 2, 1), 2);
    f.section("PFLHEAD ", files_test::profileHead("OLDER", 2, 1, 284));
    f.section("PLINEAST", reals({10, 20}));
    f.section("MYSTERY ", integers({7}));
    f.section("PLINNORT", reals({30, 40}));
    f.section("ENDPLINE", {});
    f.end();
    const std::string path = written(f, "mixed.TQM");

    model::ProfileDatabase db = files_test::emptyDatabase("X");
    util::AxisRecord axis = files_test::sampleAxis(4.0f);
    MessageLog log;
    ASSERT_EQ(load(db, axis, path), 0);
    EXPECT_EQ(log.information, (std::vector<std::string>{"SKIPPING NEW VERSION: MAPAXIS ",
                                                         "SKIPPING NEW VERSION: PFLHEAD "}));
    EXPECT_EQ(log.warnings,
              (std::vector<std::string>{
                  "DON'T KNOW HOW TO READ XYZZY    LAST SUCCESSFUL READ WAS DATAHEAD",
                  "DON'T KNOW HOW TO READ MYSTERY  LAST SUCCESSFUL READ WAS PLINEAST"}));
    EXPECT_EQ(axis, files_test::sampleAxis(4.0f)) << "the skipped record leaves the map axis";
    const model::ProfileLine& p = db.profile(1);
    EXPECT_EQ(db.NPROF, 1);
    EXPECT_EQ(p.PNAME, base::FixedString<20>("OLDER"));
    // The short head leaves the fields it does not reach at their presets.
    EXPECT_EQ(p.XUNIT, base::FixedString<8>("KM"));
    EXPECT_EQ(p.ZUNIT, base::FixedString<8>("KM"));
    EXPECT_EQ(p.FIELD, 50000.0f);
    EXPECT_EQ(p.FINCL, 65.0f);
    EXPECT_EQ(p.FDECL, 0.0f);
    EXPECT_EQ(p.IELEV, 1);
    EXPECT_EQ(p.SENSHT, 0.0f);
    EXPECT_EQ(p.EAST.values(), (std::vector<float>{10, 20}));
    EXPECT_EQ(p.NORT.values(), (std::vector<float>{30, 40}));
}

// A file of one profile, with what a case puts at the file's level (after
// the map's axes) and inside the profile block (after its head).
struct PassedOver {
    const char* what;
    std::function<void(FileBuilder&)> atFileLevel, inBlock;
    bool passedOver;  // the reader passed over something the file holds
};

std::vector<std::uint8_t> databaseHead(std::int32_t profiles) {
    model::DatabaseHeader head;
    head.NPROF = profiles;
    base::ByteWriter w;
    model::writeDatabaseHeader(w, head);
    return w.take();
}

std::vector<std::uint8_t> axisBytes(std::size_t size = util::kAxisRecordSize) {
    base::ByteWriter w;
    util::writeAxisRecord(w, files_test::sampleAxis(3.0f));
    auto bytes = w.take();
    bytes.resize(size);
    return bytes;
}

// What the reader passes over (a newer version of a section, a section it
// does not know, the end of a record longer than its own) is still in the
// file: the database is read as one read in part is, and a plain Save asks
// where to write instead of writing over what was not read. Older sections
// of no use, and parts of payloads that hold nothing, cost no question.
TEST_F(DatabaseFile, WhatTheReaderPassesOverIsNeverSavedOverUnasked) {
    const auto nothing = [](FileBuilder&) {};
    const PassedOver cases[] = {
        {"a newer database head", [](FileBuilder& f) { f.section("DATAHEAD", databaseHead(1), 2); },
         nothing, true},
        {"a newer map axis", [](FileBuilder& f) { f.section("MAPAXIS ", axisBytes(), 2); }, nothing,
         true},
        {"a longer map axis", [](FileBuilder& f) { f.section("MAPAXIS ", axisBytes(160)); },
         nothing, true},
        {"a section unknown between the file's",
         [](FileBuilder& f) {
             f.section("NEWTHING", integers({1, 2}));
         },
         nothing, true},
        {"a newer profile head", nothing,
         [](FileBuilder& f) { f.section("PFLHEAD ", files_test::profileHead("NEWER", 2, 1), 2); },
         true},
        {"a longer profile head", nothing,
         [](FileBuilder& f) {
             f.section("PFLHEAD ", files_test::profileHead("LONGER", 2, 1, 340));
         },
         true},
        {"a newer graph axis", nothing,
         [](FileBuilder& f) { f.section("PFLSAXIS", axisBytes(), 2, 1); }, true},
        {"an axis of a third graph", nothing,
         [](FileBuilder& f) { f.section("PFLMAXIS", axisBytes(), 1, 3); }, true},
        {"a longer model head", nothing,
         [](FileBuilder& f) {
             auto head = files_test::modelHead(0, 0);
             head.resize(136, 7);
             f.section("MODLHEAD", head);
         },
         true},
        {"a section unknown in a profile", nothing,
         [](FileBuilder& f) {
             f.section("LATER   ", reals({1, 2}));
         },
         true},
        {"an older writer's section of no use", nothing,
         [](FileBuilder& f) { f.section("PSEUAXIS", axisBytes()); }, false},
        {"a regional field of twice the stations", nothing,
         [](FileBuilder& f) {
             f.section("PCREG   ", reals({1, 2, 3, 4}));
         },
         false},
        {"nothing passed over", nothing, nothing, false},
    };
    for (const PassedOver& c : cases) {
        SCOPED_TRACE(c.what);
        files::sessionState().reset();
        FileBuilder f;
        f.section("DATAHEAD", databaseHead(1));
        f.section("MAPAXIS ", axisBytes());
        c.atFileLevel(f);
        f.section("PROFILE ", integers({1}));
        f.section("PFLHEAD ", files_test::profileHead("LINE", 2, 1));
        c.inBlock(f);
        f.section("PLINDAT ", reals({1.5f, 2.5f}));
        f.section("ENDPLINE", {});
        f.end();
        const std::string path = written(f, "SITE.TQM");
        model::ProfileDatabase db = files_test::emptyDatabase("BEFORE");
        util::AxisRecord axis;
        {
            MessageLog quiet;
            ASSERT_EQ(load(db, axis, path), 0);
        }
        // Its profiles, as far as they were read, are the user's to keep.
        EXPECT_EQ(files::databaseChanged(db, axis), c.passedOver && db.NPROF > 0);
        EXPECT_EQ(files::sessionState().DamagedPath.empty(), !c.passedOver);

        const auto before = readBytes(path);
        toolkit.selectorCalls.clear();
        MessageLog log;
        int status = 99;
        files::BIOPELK(db, axis, "SAVE", "", status);
        if (c.passedOver) {
            EXPECT_EQ(status, -1);
            ASSERT_EQ(log.information.size(), 1u);
            EXPECT_EQ(log.information[0],
                      "THE DATABASE WAS READ FROM A FILE WITH SECTIONS THIS PROGRAM CANNOT "
                      "READ:\r\n" +
                          path + "\r\nSAVING OVER IT WOULD LOSE THEM: CHOOSE WHERE TO SAVE.");
            EXPECT_EQ(toolkit.selectorCalls.size(), 1u);
            EXPECT_EQ(readBytes(path), before);
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(log.all().empty());
            EXPECT_TRUE(toolkit.selectorCalls.empty());
        }
    }
}

// The words of the first "LAYER   " section of a file.
std::vector<std::int32_t> layerWords(const std::vector<std::uint8_t>& file) {
    for (const auto& s : sectionsOf(file)) {
        if (s.keyword != "LAYER   ") continue;
        base::ByteReader r(std::span<const std::uint8_t>(file).subspan(
            s.offset + 20, static_cast<std::size_t>(s.length)));
        std::vector<std::int32_t> words;
        while (r.remaining() >= 4)
            words.push_back(r.i32());
        return words;
    }
    ADD_FAILURE() << "no LAYER section";
    return {};
}

// A hidden body is marked in the word that says whether it is a layer, by
// a bit that readers testing the word's lowest bit pass over: other
// writers' files (all bits of a word or none, or 1 for a layer) read as
// before, and a file with hidden bodies reads in other programs with its
// layers as they are. The mark reads back.
TEST_F(DatabaseFile, HiddenBodiesAreMarkedBesideTheirLayerFlagAndReadBack) {
    model::ProfileDatabase db = files_test::richDatabase();
    model::PolygonModel& m = db.profile(1).MODEL;  // a layer, then two bodies
    m.LHIDE(1) = true;
    m.LHIDE(3) = true;
    const auto bytes = files::databaseFileBytes(db, files_test::sampleAxis(2.0f), 1, "SITE");
    EXPECT_EQ(layerWords(bytes), (std::vector<std::int32_t>{3, 0, 2}));
    for (const std::int32_t word : layerWords(bytes))
        EXPECT_EQ(word & 1, word == 3 ? 1 : 0) << "the layer flag as other readers test it";

    const std::string path = temp.file("SITE.TQM");
    writeBytes(path, bytes);
    model::ProfileDatabase back = files_test::emptyDatabase("BEFORE");
    util::AxisRecord axis;
    MessageLog log;
    ASSERT_EQ(load(back, axis, path), 0);
    EXPECT_TRUE(log.all().empty());
    const model::PolygonModel& read = back.profile(1).MODEL;
    EXPECT_TRUE(read.LAYER(1) && !read.LAYER(2) && !read.LAYER(3));
    EXPECT_TRUE(read.LHIDE(1) && !read.LHIDE(2) && read.LHIDE(3));
    EXPECT_FALSE(files::databaseChanged(back, axis));

    // Words of other writers: a layer as all bits or as 1 is a layer shown.
    for (const std::int32_t layer : {-1, 1}) {
        SCOPED_TRACE(layer);
        auto other = files::databaseFileBytes(files_test::richDatabase(),
                                              files_test::sampleAxis(2.0f), 1, "SITE");
        for (const auto& s : sectionsOf(other))
            if (s.keyword == "LAYER   ") {
                base::ByteWriter w;
                w.i32(layer);
                std::copy(w.buffer().begin(), w.buffer().end(),
                          other.begin() + static_cast<std::ptrdiff_t>(s.offset + 20));
                break;
            }
        writeBytes(path, other);
        ASSERT_EQ(load(back, axis, path), 0);
        const model::PolygonModel& o = back.profile(1).MODEL;
        EXPECT_TRUE(o.LAYER(1) && !o.LAYER(2) && !o.LAYER(3));
        EXPECT_TRUE(!o.LHIDE(1) && !o.LHIDE(2) && !o.LHIDE(3));
    }
}

TEST_F(DatabaseFile, OlderAndShorterSectionsFillWhatTheyCan) {
    FileBuilder f;
    f.start(3, 0);
    // Profile 1: an older model head, no topography, two labels and a bit.
    f.section("PFLHEAD ", files_test::profileHead("ONE", 2, 2));
    f.section("PLINSTAT", reals({0, 50}));
    f.section("PLINELEV", reals({100, 110}));
    f.section("PCREG   ", reals({1, 2, 3, 4}));
    f.section("NBOD    ", integers({0}));
    f.section("XTOPO   ", reals({5, 6, 7, 8, 9, 10}));
    f.section("CMODL   ", std::vector<std::uint8_t>(120, 'a'));
    f.section("PSEUAXIS", std::vector<std::uint8_t>(20, 1));
    f.section("DBKG    ", reals({2.5f}));
    f.section("ENDPLINE", {});
    // Profile 2: a whole model head.
    f.section("PFLHEAD ", files_test::profileHead("TWO", 0, 1));
    f.section("MODLHEAD", files_test::modelHead(0, 0));
    f.section("ENDPLINE", {});
    // Profile 3: no name.
    f.section("PFLHEAD ", files_test::profileHead("", 0, 1));
    f.section("ENDPLINE", {});
    f.end();
    const std::string path = written(f, "older.TQM");

    model::ProfileDatabase db = files_test::emptyDatabase("X");
    util::AxisRecord axis;
    model::sessionState().CurrentProfile = 3;
    MessageLog log;
    ASSERT_EQ(load(db, axis, path), 0);
    EXPECT_TRUE(log.all().empty());
    EXPECT_EQ(db.NPROF, 3);
    EXPECT_EQ(model::sessionState().CurrentProfile, 0) << "a profile section of no value";

    const model::ProfileLine& one = db.profile(1);
    EXPECT_EQ(one.REG.values(), (std::vector<float>{1, 2})) << "the first NSTA values";
    EXPECT_EQ(one.MODEL.NBOD, 0);
    EXPECT_EQ(one.MODEL.AZIM, 90.0f);
    EXPECT_EQ(one.MODEL.STRIKE, 0.0f);
    EXPECT_EQ(one.MODEL.SGEO, (std::array<float, 4>{12.0f, 0.0f, 100.0f, 0.0f}));
    EXPECT_EQ(one.MODEL.DBKG, 2.5f);
    EXPECT_EQ(one.LABELS.NLAB, 2);
    EXPECT_EQ(one.LABELS.CMODL[2].view().substr(0, 20), std::string(20, 'a'));
    // Without "ZTOPO" the surface is built from the stations and closed.
    EXPECT_EQ(one.MODEL.NTOPO, 2);
    EXPECT_EQ(one.MODEL.XTOPO.values(), (std::vector<float>{0, 50, 1e16f, 1e16f, -1e16f, -1e16f}));
    EXPECT_EQ(one.MODEL.ZTOPO.values(), (std::vector<float>{100, 110, 110, -1e16f, -1e16f, 100}));

    EXPECT_EQ(db.profile(2).MODEL.AZIM, 30.0f);
    EXPECT_EQ(db.profile(2).LABELS.NLAB, 0);
    EXPECT_EQ(db.profile(3).PNAME, base::FixedString<20>("PROFILE     3"));
    EXPECT_EQ(db.name(3), base::FixedString<24>("PROFILE     3"));
}

// A file without a surface whose sensors stand a constant height above the
// ground (as the data editor placed them): the surface is built that height
// below the sensors, so that they stand where the file has them.
TEST_F(DatabaseFile, ASurfaceBuiltUnderSensorsAboveTheGroundLeavesThemWhereTheyStand) {
    model::ProfileHeader head;
    head.PNAME.assign("ABOVE");
    head.DTYPE.assign("Gravity Data");
    head.NSTA = 2;
    head.NCOMP = 1;
    head.XUNIT.assign("M");
    head.ZUNIT.assign("M");
    head.IELEV = 2;
    head.SENSHT = 5.0f;
    base::ByteWriter w;
    model::writeProfileHeader(w, head, false);
    FileBuilder f;
    f.start(1, 0);
    f.section("PFLHEAD ", w.take());
    f.section("PLINSTAT", reals({0, 50}));
    f.section("PLINELEV", reals({100, 110}));
    f.section("ENDPLINE", {});
    f.end();
    const std::string path = written(f, "above.TQM");

    model::ProfileDatabase db = files_test::emptyDatabase("X");
    util::AxisRecord axis;
    MessageLog log;
    ASSERT_EQ(load(db, axis, path), 0);
    const model::ProfileLine& p = db.profile(1);
    ASSERT_EQ(p.MODEL.NTOPO, 2);
    EXPECT_EQ(p.MODEL.ZTOPO(1), 95.0f);
    EXPECT_EQ(p.MODEL.ZTOPO(2), 105.0f);
    const model::SensorElevations sensor(p);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(sensor(i), p.ELEV(i)) << i;
    EXPECT_EQ(p.ELEV.values(), (std::vector<float>{100, 110}));
}

// Names hold Windows-1252 text: what the program writes reads back as it
// was typed, and only control bytes become blanks.
TEST_F(DatabaseFile, ProfileNamesKeepEveryCodePageLetterAndLoseControlBytes) {
    model::ProfileDatabase db = files_test::richDatabase();
    ASSERT_GE(db.NPROF, 2);
    db.DBNAME.assign("NAMES");
    // \x64 is the letter d, which would run on into the escape before it.
    const std::string south = "\xc4ger S\xfc\x64 45\xb0N";
    db.profile(1).PNAME.assign(south);
    db.profile(2).PNAME.assign("Stra\xdf\x65 \xb5Gal \x80\x01\x1f\x7f|");
    int status = 99;
    const std::string path = save(db, files_test::sampleAxis(1.0f), status);
    ASSERT_EQ(status, 0);
    model::ProfileDatabase back = files_test::emptyDatabase("X");
    util::AxisRecord axis;
    ASSERT_EQ(load(back, axis, path), 0);
    EXPECT_EQ(back.profile(1).PNAME, base::FixedString<20>(south));
    EXPECT_EQ(back.name(1), base::FixedString<24>(south));
    EXPECT_EQ(back.profile(2).PNAME, base::FixedString<20>("Stra\xdf\x65 \xb5Gal \x80   |"));
}

// A name given to a profile is refused exactly when the file would not give
// it back as given: every byte the code page has, between letters; blank
// names; names of the field's length and longer; blanks around a name.
TEST_F(DatabaseFile, AProfileNameIsRefusedExactlyWhenItWouldNotReadBackAsGiven) {
    std::vector<std::string> names = {
        "", "    ", std::string(20, 'x'), std::string(21, 'x'), "  Leading", "Trailing   "};
    for (int b = 0; b < 256; ++b)
        names.push_back("A" + std::string(1, static_cast<char>(b)) + "Z");
    model::ProfileDatabase db = files_test::richDatabase();
    int refused = 0;
    for (const std::string& name : names) {
        std::string shown;
        for (const unsigned char c : name)
            shown += std::to_string(c) + " ";
        SCOPED_TRACE(shown);
        db.profile(1).PNAME.assign(name);
        files::DatabaseImage image;
        ASSERT_TRUE(files::readDatabaseImage(
            files::databaseFileBytes(db, util::AxisRecord{}, 1, "NAMES"), "NAMES.TQM", image));
        const std::string given = name.substr(0, name.find_last_not_of(' ') + 1);
        const bool whole = image.database.profile(1).PNAME.str() == given;
        const std::string refusal = files::profileNameRefusal(name);
        EXPECT_EQ(refusal.empty(), whole) << refusal;
        refused += refusal.empty() ? 0 : 1;
    }
    // Blank, too long, the 32 control bytes, DEL and the five bytes the
    // code page leaves without a character.
    EXPECT_EQ(refused, 2 + 1 + 32 + 1 + 5);
}

// Station values come from their sections as they stand: a short section
// fills the front and leaves zeros, a repeated one replaces the front of the
// first, and an array no section brings holds zeros for every station.
TEST_F(DatabaseFile, StationArraysHoldTheirSectionsAndZerosElsewhere) {
    FileBuilder f;
    f.start(1);
    f.section("PFLHEAD ", files_test::profileHead("ONE", 3, 2));
    f.section("PLINEAST", reals({1, 2}));
    f.section("PLINSTAT", reals({10, 20, 30}));
    f.section("PLINSTAT", reals({11}));
    f.section("PLINDAT ", reals({5, 6, 7, 8, 9, 10, 99}));
    f.section("PLINMASK", integers({0, 1, 0, -1}));
    f.section("ENDPLINE", {});
    f.end();
    const std::string path = written(f, "stations.TQM");

    model::ProfileDatabase db = files_test::emptyDatabase("X");
    util::AxisRecord axis;
    MessageLog log;
    ASSERT_EQ(load(db, axis, path), 0);
    EXPECT_TRUE(log.all().empty());
    const model::ProfileLine& p = db.profile(1);
    using Reals = std::vector<float>;
    EXPECT_EQ(p.EAST.values(), (Reals{1, 2, 0}));
    EXPECT_EQ(p.STAT.values(), (Reals{11, 20, 30}));
    EXPECT_EQ(p.NORT.values(), (Reals{0, 0, 0}));
    EXPECT_EQ(p.ELEV.values(), (Reals{0, 0, 0}));
    EXPECT_EQ(p.DAT.values(), (Reals{5, 6, 7, 8, 9, 10}));
    using Flags = std::vector<model::Logical>;
    EXPECT_EQ(p.MASK.values(), (Flags{false, true, false, true, false, false}));
    ASSERT_EQ(p.SYN.rows(), 3);
    ASSERT_EQ(p.SYN.cols(), 2);
    EXPECT_EQ(p.SYN.values(), (Reals(6, 0.0f)));
    EXPECT_EQ(p.REG.values(), (Reals{0, 0, 0}));
}

// Storage that cannot be had for a profile's stations, whether a section
// brings them or not, ends the reading with the same message.
TEST_F(DatabaseFile, StationsWithoutStorageAreReported) {
    for (const bool withSection : {true, false}) {
        FileBuilder f;
        f.start(1);
        f.section("PFLHEAD ", files_test::profileHead("ONE", 2, 1));
        if (withSection) f.section("PLINEAST", reals({1, 2}));
        f.section("ENDPLINE", {});
        f.end();
        const std::string path = written(f, "short.TQM");

        model::ProfileDatabase db = files_test::emptyDatabase("KEPT");
        util::AxisRecord axis;
        MessageLog log;
        model::allocationFaults().countdown = 0;
        load(db, axis, path);
        model::allocationFaults().countdown = -1;
        ASSERT_FALSE(log.information.empty()) << withSection;
        EXPECT_EQ(log.information.front(), "CANNOT ALLOCATE PROFILE DATA") << withSection;
        EXPECT_EQ(db.DBNAME, base::FixedString<24>("KEPT")) << withSection;
        EXPECT_EQ(db.NPROF, 0) << withSection;
    }
}

TEST_F(DatabaseFile, ImpossibleCountsAreRefused) {
    auto withProfile = [](auto addSections) {
        FileBuilder f;
        f.start(1);
        addSections(f);
        f.section("ENDPLINE", {});
        f.end();
        return f.bytes();
    };
    auto headed = [&](std::int32_t nbod, std::int32_t ntopo, auto more) {
        return withProfile([&](FileBuilder& f) {
            f.section("PFLHEAD ", files_test::profileHead("P", 1, 1));
            f.section("MODLHEAD", files_test::modelHead(nbod, ntopo));
            more(f);
        });
    };
    auto nothing = [](FileBuilder&) {};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    const Case cases[] = {
        {"negative profile count", FileBuilder().start(-1).end().bytes()},
        {"101 profiles", FileBuilder().start(101).end().bytes()},
        {"negative station count", withProfile([](FileBuilder& f) {
             f.section("PFLHEAD ", files_test::profileHead("P", -3, 1));
         })},
        {"a billion stations", withProfile([](FileBuilder& f) {
             f.section("PFLHEAD ", files_test::profileHead("P", 1 << 30, 1));
         })},
        {"three components", withProfile([](FileBuilder& f) {
             f.section("PFLHEAD ", files_test::profileHead("P", 1, 3));
         })},
        {"stations without a data component", withProfile([](FileBuilder& f) {
             f.section("PFLHEAD ", files_test::profileHead("P", 3, 0));
         })},
        {"negative payload length",
         withProfile([](FileBuilder& f) { f.section("PLINEAST", {}, 1, 0, -8); })},
        {"huge payload length",
         withProfile([](FileBuilder& f) { f.section("PLINEAST", {}, 1, 0, 0x7FFFFFF0); })},
        {"half a billion bodies", headed(1 << 29, 0, nothing)},
        {"negative topography", headed(0, -2, nothing)},
        {"huge vertex count",
         headed(1, 0, [](FileBuilder& f) { f.section("IV2     ", integers({1 << 28})); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = temp.file("bad.TQM");
        writeBytes(path, c.file);
        model::ProfileDatabase db = files_test::richDatabase();
        util::AxisRecord axis;
        MessageLog log;
        EXPECT_EQ(load(db, axis, path), 1);
        ASSERT_FALSE(log.information.empty());
        EXPECT_EQ(log.information[0].rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u)
            << log.information[0];
        expectSameDatabase(db, files_test::richDatabase());
    }
}

// A profile whose model is damaged costs neither the file nor the other
// profiles: locks to vertices the model does not have are undone, a model
// whose bodies do not fit its vertices is left out; the profile is reported
// and read with its stations, the others as they are.
struct DamagedModel {
    const char* what;
    std::int32_t iv1, iv2;
    std::vector<std::uint8_t> ipoint;  // the section's payload, when there is one
    std::string message;
    std::vector<std::int32_t> leaders;  // after reading; empty: no bodies
    bool damagedFile;                   // a plain Save would lose what was left out
};

TEST_F(DatabaseFile, ADamagedModelIsReportedAndTheOtherProfilesRead) {
    const DamagedModel cases[] = {
        {"locks to vertices that are not there",
         1,
         4,
         integers({1, 1, 9, 0}),
         "DAMAGED LOCKS IN PROFILE SECOND:\r\nVERTICES LOCKED TO VERTICES THE MODEL DOES NOT "
         "HAVE ARE UNLOCKED",
         {1, 1, 3, 4},
         false},
        {"vertex range outside the vertices",
         2,
         1,
         {},
         "DAMAGED MODEL IN PROFILE SECOND:\r\nITS BODIES ARE LEFT OUT",
         {},
         true},
    };
    for (const DamagedModel& c : cases) {
        SCOPED_TRACE(c.what);
        FileBuilder f;
        f.start(3, 2);
        f.section("PFLHEAD ", files_test::profileHead("FIRST", 1, 1));
        f.section("ENDPLINE", {});
        f.section("PFLHEAD ", files_test::profileHead("SECOND", 2, 1));
        f.section("PLINDAT ", reals({4.5f, 5.5f}));
        f.section("MODLHEAD", files_test::modelHead(1, 0));
        f.section("IV1     ", integers({c.iv1}));
        f.section("IV2     ", integers({c.iv2}));
        if (!c.ipoint.empty()) f.section("IPOINT  ", c.ipoint);
        f.section("ENDPLINE", {});
        f.section("PFLHEAD ", files_test::profileHead("THIRD", 1, 1));
        f.section("ENDPLINE", {});
        f.end();
        const std::string path = written(f, "SITE.TQM");
        model::ProfileDatabase db = files_test::emptyDatabase("BEFORE");
        util::AxisRecord axis;
        MessageLog log;
        ASSERT_EQ(load(db, axis, path), 0);
        EXPECT_EQ(log.information, std::vector<std::string>{c.message});
        ASSERT_EQ(db.NPROF, 3);
        EXPECT_EQ(db.profile(1).PNAME.trimmed(), "FIRST");
        EXPECT_EQ(db.profile(3).PNAME.trimmed(), "THIRD");
        const model::ProfileLine& damaged = db.profile(2);
        EXPECT_EQ(damaged.PNAME.trimmed(), "SECOND");
        EXPECT_FLOAT_EQ(damaged.DAT(2, 1), 5.5f);
        const model::PolygonModel& m = damaged.MODEL;
        ASSERT_EQ(m.NBOD, c.leaders.empty() ? 0 : 1);
        for (int v = 1; v <= m.vertexCount(); ++v)
            EXPECT_EQ(m.IPOINT(v), c.leaders[static_cast<std::size_t>(v - 1)]) << "vertex " << v;
        EXPECT_EQ(model::sessionState().CurrentProfile, 2);
        EXPECT_TRUE(files::databaseChanged(db, axis))
            << "the user decides whether to keep the mended database";
        EXPECT_EQ(files::sessionState().DamagedPath.empty(), !c.damagedFile);
    }
}

// Where a real the program cannot hold stands in the second profile of a
// database whose second profile is a copy of the first: the mutation, the
// section (the first of its keyword in that profile) and the offset in the
// payload.
struct UnheldReal {
    const char* what;
    std::function<void(model::ProfileLine&)> put;
    std::string keyword;
    std::size_t offset;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The file offset of the payload of the first section KEYWORD in profile 2.
std::size_t secondProfilePayload(const std::vector<std::uint8_t>& file, std::string_view keyword) {
    int heads = 0;
    for (const auto& s : sectionsOf(file)) {
        if (s.keyword == "PFLHEAD ") ++heads;
        if (heads == 2 && s.keyword == keyword) return s.offset + 20;
    }
    ADD_FAILURE() << "no section " << keyword;
    return 0;
}

// A position, distance, property, vertex, label place or axis value the
// program cannot hold makes its profile unreadable with the read error
// naming its byte and section; the profiles before it are read.
TEST_F(DatabaseFile, AValueTheProgramCannotHoldMakesItsProfileUnreadable) {
    const UnheldReal cases[] = {
        {"station distance", [](auto& p) { p.STAT(3) = kNaN; }, "PLINSTAT", 8},
        {"easting", [](auto& p) { p.EAST(2) = -kInfinity; }, "PLINEAST", 4},
        // The line's first end is station 1's easting.
        {"first easting", [](auto& p) { p.EAST(1) = -kInfinity; }, "PFLHEAD ", 132},
        {"elevation", [](auto& p) { p.ELEV(7) = kInfinity; }, "PLINELEV", 24},
        {"vertex", [](auto& p) { p.MODEL.XVRT(9) = kInfinity; }, "XVRT    ", 32},
        {"vertex depth", [](auto& p) { p.MODEL.ZVRT(2) = -kInfinity; }, "ZVRT    ", 4},
        {"density", [](auto& p) { p.MODEL.DENS(2) = kNaN; }, "DENS    ", 4},
        {"pivot", [](auto& p) { p.MODEL.XPIVOT(1) = kNaN; }, "XPIVOT  ", 0},
        {"surface", [](auto& p) { p.MODEL.ZTOPO(2) = kNaN; }, "ZTOPO   ", 4},
        {"label place", [](auto& p) { p.LABELS.XCLAB[1] = kInfinity; }, "XCLAB   ", 4},
        {"field strength", [](auto& p) { p.FIELD = kNaN; }, "PFLHEAD ", 300},
        {"regional point", [](auto& p) { p.XREG[4] = kInfinity; }, "PFLHEAD ", 236},
        {"profile direction", [](auto& p) { p.MODEL.AZIM = -kInfinity; }, "MODLHEAD", 80},
        {"background", [](auto& p) { p.MODEL.DBKG = kNaN; }, "MODLHEAD", 20},
        {"axis start", [](auto& p) { p.AXES[0].startX = kNaN; }, "PFLSAXIS", 16},
    };
    for (const UnheldReal& c : cases) {
        SCOPED_TRACE(c.what);
        model::ProfileDatabase written = files_test::richDatabase();
        written.profile(2) = written.profile(1);
        written.profile(2).PNAME.assign("DAMAGED");
        c.put(written.profile(2));
        const auto bytes =
            files::databaseFileBytes(written, files_test::sampleAxis(2.0f), 1, "SITE");
        const std::string path = temp.file("SITE.TQM");
        writeBytes(path, bytes);
        model::ProfileDatabase db = files_test::emptyDatabase("BEFORE");
        util::AxisRecord axis;
        MessageLog log;
        EXPECT_EQ(load(db, axis, path), 0);
        ASSERT_EQ(log.information.size(), 2u);
        EXPECT_EQ(log.information[0],
                  readError(secondProfilePayload(bytes, c.keyword) + c.offset, c.keyword));
        EXPECT_EQ(log.information[1].rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u);
        ASSERT_EQ(db.NPROF, 1);
        EXPECT_EQ(db.profile(1).PNAME, written.profile(1).PNAME);
        EXPECT_TRUE(db.profile(1).STAT == written.profile(1).STAT);
        EXPECT_TRUE(files::databaseChanged(db, axis));
        EXPECT_FALSE(files::sessionState().DamagedPath.empty()) << "never saved over unasked";
    }
}

// The map's axes are the whole file's: a value of them the program cannot
// hold leaves the file unread and the database as it was.
TEST_F(DatabaseFile, AMapAxisValueTheProgramCannotHoldLeavesTheFileUnread) {
    util::AxisRecord unheld = files_test::sampleAxis(2.0f);
    unheld.stepY = kInfinity;
    const auto bytes = files::databaseFileBytes(files_test::richDatabase(), unheld, 1, "SITE");
    const std::string path = temp.file("SITE.TQM");
    writeBytes(path, bytes);
    model::ProfileDatabase db = files_test::richDatabase();
    util::AxisRecord axis = files_test::sampleAxis(5.0f);
    MessageLog log;
    EXPECT_EQ(load(db, axis, path), 1);
    const std::size_t mapAxis = sectionsOf(bytes).at(1).offset + 20;
    EXPECT_EQ(log.information, std::vector<std::string>{readError(mapAxis + 28, "MAPAXIS ")});
    expectSameDatabase(db, files_test::richDatabase());
    EXPECT_EQ(axis, files_test::sampleAxis(5.0f));
}

// A reading the program cannot hold (a data value, a synthetic, the
// regional at a station, the misfit) is missing; the rest reads as written.
TEST_F(DatabaseFile, AReadingTheProgramCannotHoldIsMissing) {
    model::ProfileDatabase written = files_test::richDatabase();
    model::ProfileLine& a = written.profile(1);
    a.DAT(2, 1) = kInfinity;
    a.SYN(5, 1) = kNaN;
    a.REG(3) = -kInfinity;
    a.RMSERR = kNaN;
    // Written as the synthetics of the profile as it stands: only then are
    // they written at all.
    model::recordSynthetics(a);
    written.profile(2).DAT(3, 2) = -kInfinity;
    const std::string path = temp.file("SITE.TQM");
    writeBytes(path, files::databaseFileBytes(written, files_test::sampleAxis(2.0f), 1, "SITE"));
    model::ProfileDatabase db = files_test::emptyDatabase("BEFORE");
    util::AxisRecord axis;
    MessageLog log;
    ASSERT_EQ(load(db, axis, path), 0);
    EXPECT_TRUE(log.all().empty());
    ASSERT_EQ(db.NPROF, 2);
    const model::ProfileLine& p = db.profile(1);
    EXPECT_EQ(p.DAT(2, 1), 1.0E20f);
    EXPECT_EQ(p.SYN(5, 1), 1.0E20f);
    EXPECT_EQ(p.REG(3), 1.0E20f);
    EXPECT_EQ(p.RMSERR, 1.0E20f);
    EXPECT_EQ(p.RMSERR2, 0.25f);
    EXPECT_EQ(db.profile(2).DAT(3, 2), 1.0E20f);
    EXPECT_EQ(p.DAT(3, 1), a.DAT(3, 1));
    EXPECT_TRUE(p.STAT == a.STAT);
    EXPECT_TRUE(p.MODEL.XVRT == a.MODEL.XVRT);
    EXPECT_FALSE(files::databaseChanged(db, axis));
}

TEST_F(DatabaseFile, FailedSaveKeepsTheOldFileAndSaysSo) {
    model::ProfileDatabase db = files_test::richDatabase();
    int status = 99;
    std::string path = save(db, util::AxisRecord{}, status);
    ASSERT_EQ(status, 0);
    auto before = readBytes(path);

    // Files may not grow beyond 100 bytes for a moment: the save fails there.
    db.profile(1).PNAME.assign("CHANGED");
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 100;
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    MessageLog log;
    util::AxisRecord axis;
    files::BIOPELK(db, axis, "SAVE", "", status);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(log.information,
              std::vector<std::string>{"WRITE ERROR AT BYTE      100:        0\r\ncannot write " +
                                       path + ": File too large"});
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(files::databaseChanged(db, axis));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path()))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(DatabaseFile, UnnamedDatabaseAsksForANameAndThenKeepsItsFile) {
    model::ProfileDatabase db = files_test::richDatabase();
    db.DBNAME.assign("New *");
    util::AxisRecord axis;
    int status = 99;
    files::BIOPELK(db, axis, "SAVE", "", status);
    EXPECT_EQ(status, -1) << "cancelled";
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].filter, "Pelk-GM Binary File|*.TQM|");
    EXPECT_EQ(toolkit.selectorCalls[0].title, "Pelk-GM Binary File");
    EXPECT_EQ(toolkit.selectorCalls[0].flags, 47);
    EXPECT_EQ(db.DBNAME, base::FixedString<24>("New *"));

    std::filesystem::create_directories(temp.file("sub.d"));
    std::string chosen = temp.file("sub.d/SITE.TQM");
    toolkit.selection = chosen;
    files::BIOPELK(db, axis, "SAVE", "", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(db.DBNAME, base::FixedString<24>("SITE"));
    EXPECT_FALSE(files::databaseChanged(db, axis));
    EXPECT_EQ(files::sessionState().LastFile, base::FixedString<24>("SITE"));
    EXPECT_TRUE(std::filesystem::exists(chosen));

    // Save goes to the same file again, wherever the current folder is.
    toolkit.selection.reset();
    db.profile(1).PNAME.assign("RENAMED");
    files::BIOPELK(db, axis, "SAVE", "", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(toolkit.selectorCalls.size(), 2u);
    model::ProfileDatabase back = files_test::emptyDatabase("X");
    model::sessionState().CurrentProfile = 0;
    files::BIOPELK(back, axis, "Open", "", status);
    EXPECT_EQ(status, -1) << "cancelled open";
    files::sessionState().DatabasePath.clear();
    toolkit.selection = chosen;
    files::BIOPELK(back, axis, "OPEN", "", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(toolkit.selectorCalls.back().flags, 170);
    EXPECT_EQ(back.profile(1).PNAME, base::FixedString<20>("RENAMED"));
    EXPECT_EQ(back.DBNAME, base::FixedString<24>("SITE"));
    EXPECT_EQ(files::sessionState().LastFile, base::FixedString<24>("SITE"))
        << "a bare name after Open";

    // Reload reads the file the database came from.
    back.profile(1).PNAME.assign("EDITED");
    toolkit.selection.reset();
    files::BIOPELK(back, axis, "R", "", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back.profile(1).PNAME, base::FixedString<20>("RENAMED"));
}

TEST_F(DatabaseFile, ActionsFollowTheAbbreviationRule) {
    model::ProfileDatabase db = files_test::emptyDatabase("NOWHERE");
    util::AxisRecord axis;
    int status = 99;
    MessageLog log;
    files::BIOPELK(db, axis, "R", "", status);  // Reload of NOWHERE.TQM
    EXPECT_EQ(status, -1);
    EXPECT_EQ(log.information,
              std::vector<std::string>{"CANNOT FIND FILE: " + std::string("NOWHERE.TQM")});
    EXPECT_TRUE(toolkit.selectorCalls.empty());
    files::BIOPELK(db, axis, "r", "", status);  // not a reading action: Save As
    ASSERT_EQ(toolkit.selectorCalls.size(), 1u);
    EXPECT_EQ(toolkit.selectorCalls[0].flags, 47);
    files::BIOPELK(db, axis, "lo", "", status);  // Load of a blank name
    EXPECT_EQ(status, -1);
    EXPECT_EQ(log.information.size(), 1u);
}

// What a database image reader gives: its answer, the messages it showed
// and the image.
struct ImageRead {
    bool whole = false;
    std::vector<std::string> messages;
    files::DatabaseImage image;
};

void expectSameRead(const ImageRead& got, const ImageRead& want) {
    EXPECT_EQ(got.whole, want.whole);
    EXPECT_EQ(got.messages, want.messages);
    expectSameDatabase(got.image.database, want.image.database);
    EXPECT_EQ(got.image.mapAxis, want.image.mapAxis);
    EXPECT_EQ(got.image.currentProfile, want.image.currentProfile);
    EXPECT_EQ(got.image.mended, want.image.mended);
    EXPECT_EQ(got.image.lostParts, want.image.lostParts);
}

// Read as it goes, a piece of the file at a time, a database reads as it
// does from its bytes held whole, whatever the piece: the same profiles,
// the same messages at the same bytes, the same answer. Whole files, cut
// ones, ones ending in zeros, and sections longer than what the reader
// takes of them, longer than a piece or than the rest of the file.
TEST_F(DatabaseFile, ADatabaseReadAPieceAtATimeReadsAsItDoesWhole) {
    const std::vector<std::uint8_t> rich = files::databaseFileBytes(
        files_test::richDatabase(), files_test::sampleAxis(2.0f), 2, "RICH");
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {{"whole", rich}};
    for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{8}, std::size_t{27},
                                 rich.size() / 3, rich.size() / 2, rich.size() - 21,
                                 rich.size() - 1})
        files.emplace_back("cut at " + std::to_string(at),
                           std::vector<std::uint8_t>(rich.begin(), rich.begin() + at));
    std::vector<std::uint8_t> zeros(rich.begin(), rich.end() - 20);  // no ENDFILE
    zeros.resize(zeros.size() + 64, 0);
    files.emplace_back("ending in zeros", zeros);
    FileBuilder f;
    f.start(3, 1);
    f.section("PFLHEAD ", files_test::profileHead("LONG", 3, 1));
    f.section("PLINEAST", reals({10, 20, 30, 40, 50}));  // more than the stations
    f.section("MYSTERY ", std::vector<std::uint8_t>(5000, 7));
    f.section("PLINNORT", reals({1, 2, 3}));
    f.section("ENDPLINE", {});
    f.section("PFLHEAD ", files_test::profileHead("NEWER", 3, 1), 2);
    f.section("PFLHEAD ", files_test::profileHead("SHORT", 3, 1));
    f.section("CMODL   ", std::vector<std::uint8_t>(3000, 'a'));
    f.section("ENDPLINE", {});
    f.section("PFLHEAD ", files_test::profileHead("CUT", 3, 1));
    f.section("PLINDAT ", reals({1, 2, 3}), 1, 0, 4000);  // past the file's end
    files.emplace_back("long sections", f.bytes());

    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const std::string path = temp.file("PIECES.TQM");
        writeBytes(path, bytes);
        ImageRead whole;
        {
            MessageLog log;
            whole.whole = files::readDatabaseImage(bytes, "PIECES.TQM", whole.image);
            whole.messages = log.all();
        }
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64},
                                        std::size_t{4096}, files::kReadPiece}) {
            SCOPED_TRACE(piece);
            base::FileReader file;
            ASSERT_TRUE(file.open(path, {1ull << 30}));
            ImageRead read;
            base::FileOutcome unread;
            {
                MessageLog log;
                read.whole = files::readDatabaseImage(file, "PIECES.TQM", read.image, unread, piece);
                read.messages = log.all();
            }
            EXPECT_TRUE(unread) << unread.why();
            expectSameRead(read, whole);
        }
    }
}

// A file that reads on past the size its reader takes (one still being
// written) is not taken at all, whatever of it was read; nothing is said
// of what was read, the caller tells why the file was not.
TEST_F(DatabaseFile, ADatabaseGrownPastWhatItsReaderTakesWhileReadIsNotTaken) {
    const std::vector<std::uint8_t> rich = files::databaseFileBytes(
        files_test::richDatabase(), files_test::sampleAxis(2.0f), 1, "RICH");
    const std::vector<std::uint8_t> open(rich.begin(), rich.end() - 20);  // no ENDFILE yet
    const std::string path = temp.file("GROWING.TQM");
    writeBytes(path, open);
    base::FileReader file;
    ASSERT_TRUE(file.open(path, {open.size() + 10}));
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(100, 'x');
    files::DatabaseImage image;
    base::FileOutcome unread;
    MessageLog log;
    EXPECT_FALSE(files::readDatabaseImage(file, "GROWING.TQM", image, unread, 64));
    EXPECT_EQ(unread.problem, base::FileProblem::TooLarge);
    EXPECT_EQ(unread.limit, open.size() + 10);
    EXPECT_TRUE(log.all().empty());
}

// The record of what a database holds, taken at every load and save and
// asked at Exit and Open, digests each profile's saved form from its arrays
// as they stand: it holds a piece of the form at a time, never a copy of a
// profile's readings, however many stations the profile has; and the last
// word of the form still counts.
TEST_F(DatabaseFile, TheRecordOfWhatWasSavedCopiesNoArrayOfAProfile) {
    model::ProfileDatabase db = files_test::richDatabase();
    model::ProfileLine& p = db.profile(2);
    p.NSTA = 200000;  // two components: 1.6 MB of readings, of masks 400 KB
    int status = 0;
    model::ALLOCPF(p, status);
    ASSERT_EQ(status, 0);
    for (int i = 1; i <= p.NSTA; ++i) {
        p.STAT(i) = static_cast<float>(i);
        for (int k = 1; k <= p.NCOMP; ++k) {
            p.DAT(i, k) = static_cast<float>(i * k);
            p.MASK(i, k) = i % 3 == 0;
        }
    }
    const util::AxisRecord axis = files_test::sampleAxis(1.0f);
    const test_support::HeapWatch heap;
    if (!heap.counting()) GTEST_SKIP() << "no heap counts without the address sanitizer";
    files::recordSaved(db, axis);
    EXPECT_FALSE(files::databaseChanged(db, axis));
    EXPECT_LT(heap.peakGrowth(), 256 << 10);  // the writer's piece, grown once
    p.MASK(p.NSTA, p.NCOMP) = !p.MASK(p.NSTA, p.NCOMP);
    EXPECT_TRUE(files::databaseChanged(db, axis));
}

TEST(DatabaseNames, ComeFromTheFileName) {
    EXPECT_EQ(files::databaseNameOf("C:\\DATA\\SITE.TQM"), base::FixedString<24>("C:\\DATA\\SITE"));
    EXPECT_EQ(files::databaseNameOf(files::bareFileName("C:\\DATA\\SITE.TQM")),
              base::FixedString<24>("SITE"));
    EXPECT_EQ(files::databaseNameOf("A.B.TQM"), base::FixedString<24>("A"));
    EXPECT_EQ(files::databaseNameOf("/d/x.v2/SITE.TQM"), base::FixedString<24>("/d/x.v2/SITE"))
        << "a dot in a folder does not cut the name";
    EXPECT_EQ(files::databaseNameOf(".hidden"), base::FixedString<24>(".hidden"));
    EXPECT_EQ(files::databaseNameOf("A_VERY_LONG_DATABASE_NAME_INDEED.TQM"),
              base::FixedString<24>("A_VERY_LONG_DATABASE_NAM"));
}

}  // namespace
