/*
 * Reads, replaces and deletes whole files through POSIX calls and turns failures into messages
 * with the path and the system's reason. Descriptor owns each open file, so early returns close
 * it. WriteAllText depends on its order: fill a temporary file, flush and close it, rename it over
 * the target, then flush the folder.
 */
#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/regular_file.h"
#include "platform/storage/storage_sync.h"

namespace engine {

namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// "save.json" gives ".", "/save.json" gives "/" and "/a/save.json" gives "/a".
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Setting fd_ to -1 makes a second Close, including the destructor's, do nothing and return 0.
    // Without that it could close an unrelated file that had been given the same number.
    int Close() {
        int rc = 0;
        if (fd_ >= 0) rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// write may take only part of the text: if it accepts 4 of 10 bytes, p moves on by 4 and the loop
// sends the other 6.
bool WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// False when nothing is there, so a missing path fails both this and Exists.
bool Files::IsSpecial(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

Result<std::string> Files::ReadAllText(const std::string& path, size_t maxBytes) {
    std::string error;
    Descriptor fd(OpenRegularFile(path, O_RDONLY, error));
    if (fd.get() < 0) return Result<std::string>::Error(error);
    std::string text;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Result<std::string>::Error(Describe("cannot read", path, errno));
        }
        if (n == 0) break;
        // Checked before appending, so text never grows past the limit; a file of exactly maxBytes
        // is accepted.
        if (text.size() + static_cast<size_t>(n) > maxBytes)
            return Result<std::string>::Error(path + " is larger than " + std::to_string(maxBytes) + " bytes");
        text.append(buffer.data(), static_cast<size_t>(n));
    }
    return text;
}

Status Files::WriteAllText(const std::string& path, std::string_view text) {
    const std::string folder = FolderOf(path);
    // The temporary name is unique per write so two writers never share one,
    // and it lives in the target's folder so the rename stays on one disk.
    std::string temp = path + ".tmp.XXXXXX";
    // mkostemp writes the chosen name over the X characters, so it needs a writable buffer ending
    // in a null.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) return Status::Error(Describe("cannot create a temporary file beside", path, errno));
    temp = name.data();
    auto fail = [&](const std::string& what) {
        // Saved first, because close and unlink can overwrite errno before the message is built.
        int err = errno;
        fd.Close();
        ::unlink(temp.c_str());
        return Status::Error(Describe(what, path, err));
    };
    // mkostemp makes the file private; a save file is an ordinary user file.
    if (::fchmod(fd.get(), 0644) != 0) return fail("cannot set the mode of the temporary file for");
    if (!WriteFully(fd.get(), text)) return fail("cannot write");
    // Must come before the rename, or a power cut could leave the target's name on content that
    // never reached the disk.
    if (::fsync(fd.get()) != 0) return fail("cannot flush");
    // Closed by hand because the destructor would discard the error.
    if (fd.Close() != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    // The target already holds the new text here, so an error from this step does not mean the old
    // content is still there.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        return Status::Error(Describe("written, but cannot flush the folder of", path, errno));
    SyncDataFolder();  // replaced: make it last in the browser too
    return Status::Ok();
}

Status Files::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        SyncDataFolder();
        return Status::Ok();
    }
    if (errno == ENOENT) return Status::Ok();
    return Status::Error(Describe("cannot delete", path, errno));
}

}  // namespace engine
