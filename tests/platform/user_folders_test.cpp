#include "platform/kernel/user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace win {
namespace {

namespace fs = std::filesystem;

// Sets (or, for nullopt, removes) an environment variable for one scope.
class Setting {
  public:
    Setting(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Setting() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// The home the password database gives the user the tests run as.
std::string passwordHome() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Each of the three folders by the XDG rules: the variable when absolute,
// else below the home, which is HOME when absolute, else the password
// database's; never a folder relative to the current one.
TEST(UserFolders, EachFolderFollowsTheXdgRulesAndIsNeverRelative) {
    const std::string own = passwordHome();
    ASSERT_FALSE(own.empty());
    struct Kind {
        const char* variable;
        std::string (*folder)();
        const char* belowHome;
    };
    const Kind kinds[] = {{"XDG_CONFIG_HOME", userConfigFolder, "/.config"},
                          {"XDG_STATE_HOME", userStateFolder, "/.local/state"},
                          {"XDG_DATA_HOME", userDataFolder, "/.local/share"}};
    struct Case {
        std::optional<std::string> set, home;
        std::string base;  // the folder without "/pelk-gm"; "~" for the home's
        std::string home_;
    };
    const Case cases[] = {
        {"/srv/x", "/home/ann", "/srv/x", ""},
        {std::nullopt, "/home/ann", "~", "/home/ann"},
        {"", "/home/ann", "~", "/home/ann"},
        // A relative setting would put the files in the current folder.
        {"x", "/home/ann", "~", "/home/ann"},
        // Without HOME, or with a relative one, the user's home is asked for.
        {std::nullopt, std::nullopt, "~", own},
        {"x", "", "~", own},
        {std::nullopt, "home", "~", own},
    };
    for (const Kind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.variable) + "=" + c.set.value_or("(unset)") +
                         " HOME=" + c.home.value_or("(unset)"));
            Setting variable(k.variable, c.set);
            Setting home("HOME", c.home);
            const std::string base = c.base == "~" ? c.home_ + k.belowHome : c.base;
            EXPECT_EQ(k.folder(), base + "/pelk-gm");
        }
}

TEST(UserFolders, AStateFileHasItsFolderMadeAndNothingInTheCurrentFolder) {
    std::string base = (fs::temp_directory_path() / "pelk-state-XXXXXX").string();
    const fs::path dir = ::mkdtemp(base.data());
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    {
        Setting state("XDG_STATE_HOME", (dir / "deep" / "state").string());
        const std::string file = userStateFile("Pelk.dbg");
        EXPECT_EQ(file, (dir / "deep" / "state" / "pelk-gm" / "Pelk.dbg").string());
        EXPECT_TRUE(fs::is_directory(dir / "deep" / "state" / "pelk-gm"));
        EXPECT_FALSE(fs::exists(file));  // the caller makes the file
    }
    EXPECT_FALSE(fs::exists(dir / "Pelk.dbg"));
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace win
