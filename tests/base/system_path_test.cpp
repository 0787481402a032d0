#include "base/system_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SystemPath : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelk-names-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        fs::create_directory(dir_ / "Sub");
        for (const char* name : {"Site.TQM", "caf\xE9.TQM", "back\\slash.TQM", "Sub/x.dat"})
            std::ofstream(dir_ / name) << name;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Each name of a path as the folder holds it: the entry spelt the same is
// that file whatever its bytes, a name in another case is the file only to
// read, and a "\" that is part of a name is no folder.
TEST_F(SystemPath, NamesTheFileTheFolderHoldsForItsUse) {
    using base::NameUse;
    struct Case {
        const char* name;  // in the program's code page
        NameUse use;
        const char* path;  // within the folder, as the system spells it
    };
    const Case cases[] = {
        {"Site.TQM", NameUse::Write, "Site.TQM"},
        {"SITE.tqm", NameUse::Read, "Site.TQM"},
        {"SITE.tqm", NameUse::Write, "SITE.tqm"},
        // Latin-1 bytes, as an older system wrote "café".
        {"caf\xE9.TQM", NameUse::Read, "caf\xE9.TQM"},
        {"caf\xE9.TQM", NameUse::Write, "caf\xE9.TQM"},
        {"CAF\xE9.tqm", NameUse::Read, "caf\xE9.TQM"},
        {"CAF\xE9.tqm", NameUse::Write, "CAF\xC3\xA9.tqm"},
        {"n\xE9w.TQM", NameUse::Write, "n\xC3\xA9w.TQM"},
        {"back\\slash.TQM", NameUse::Write, "back\\slash.TQM"},
        // Folders are found in another case, whatever the file is for.
        {"SUB\\x.dat", NameUse::Read, "Sub/x.dat"},
        {"sub/X.DAT", NameUse::Write, "Sub/X.DAT"},
        {"none\\x.dat", NameUse::Read, "none/x.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base::systemPath(c.name, c.use, dir_.string()), (dir_ / c.path).string());
    }
    EXPECT_EQ(base::systemPath(dir_.string() + "\\SITE.TQM\\", NameUse::Read),
              (dir_ / "Site.TQM/").string());
}

}  // namespace
