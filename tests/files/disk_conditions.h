#pragma once
// The conditions a writer or a reader meets on a user's machine and the test
// run does not: a disk that fills up while the file is written, a file the
// user may not write, and a name that stands for a pipe no one writes to. A
// full disk is a small tmpfs of the test's own (mounting needs root); a
// read-only file is met as an ordinary user, the effective user switched to
// "nobody" (or to a user without a home) while the test runs as root.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace files_test {

class SmallDisk {
  public:
    // A tmpfs of `bytes` (whole pages) in a new folder; mounted() tells
    // whether it could be mounted, why() why not.
    explicit SmallDisk(std::size_t bytes) {
        char base[] = "/tmp/pelk-small-disk-XXXXXX";
        if (!::mkdtemp(base)) {
            why_ = std::strerror(errno);
            return;
        }
        path_ = base;
        const std::string size = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, size.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Fills the disk with a file of its own until `left` bytes (whole pages)
    // are free.
    bool fillLeaving(std::size_t left) {
        const std::string filler = file(".filler");
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const std::vector<char> page(4096, 'x');
        off_t size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, page.data(), page.size());
            if (n <= 0) break;
            size += n;
        }
        const bool full = errno == ENOSPC && size >= static_cast<off_t>(left);
        const bool freed = full && ::ftruncate(fd, size - static_cast<off_t>(left)) == 0;
        ::close(fd);
        return freed;
    }

  private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

// While it lives, the process acts as "nobody" when it runs as root, so that
// the permissions of files hold for it; possible() is false when the switch
// failed, and an ordinary user stays who it is.
class AsOrdinaryUser {
  public:
    static constexpr uid_t kNobody = 65534;
    // A user the password database does not know, who has no home at all.
    static constexpr uid_t kHomeless = 54321;
    explicit AsOrdinaryUser(uid_t user = kNobody) {
        if (::geteuid() != 0) return;
        switched_ = ::setegid(user) == 0 && ::seteuid(user) == 0;
        if (!switched_) ::setegid(0);
        failed_ = !switched_;
    }
    ~AsOrdinaryUser() {
        if (!switched_) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool possible() const { return !failed_; }

  private:
    bool switched_ = false;
    bool failed_ = false;
};

// A named pipe that no one writes to, which tells whether a reader opened
// it. Such a reader waits in the open until a writer comes; a writer of the
// pipe's own waits for it and lets it go at once with nothing to read, so a
// program that opens the pipe goes on and the test learns of it.
class WatchedPipe {
  public:
    explicit WatchedPipe(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0666) == 0;
        if (!made_) return;
        writer_ = std::thread([this] {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
            if (!ending_) readerCame_ = true;
            if (fd >= 0) ::close(fd);
        });
    }
    ~WatchedPipe() {
        end();
        if (made_) ::unlink(path_.c_str());
    }
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;

    bool made() const { return made_; }
    // Ends the watch: whether anything opened the pipe for reading.
    bool readerCame() {
        end();
        return readerCame_;
    }

  private:
    void end() {
        if (!writer_.joinable()) return;
        ending_ = true;
        // A reader of the test's own lets the writer go when nothing did.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0) ::close(fd);
    }
    std::string path_;
    bool made_ = false;
    std::atomic<bool> ending_{false}, readerCame_{false};
    std::thread writer_;
};

}  // namespace files_test
