/*
 * Opens files without blocking on them and writes text lines through the descriptor.
 * LineFile::Open gets its descriptor from OpenRegularFile and notes whether the old content lacks
 * a final line break; the first successful Append settles that. A failed write closes the file, so
 * later Append calls return false until Open succeeds again.
 */
#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int OpenRegularFile(const std::string& path, int flags, std::string& error) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for its other end.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // Testing the open descriptor instead of the path means the file checked is the one used, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + " is not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace engine

namespace engine {

std::string LineFile::Open(const std::string& path, bool append) {
    Close();
    std::string error;
    int flags = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);
    int fd = OpenRegularFile(path, flags, error);
    if (fd < 0) return error;
    fd_ = fd;
    path_ = path;
    breakFirst_ = false;
    struct stat st {};
    if (append && ::fstat(fd_, &st) == 0 && st.st_size > 0) {
        // The descriptor is write-only; a second one reads the last byte.
        int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // If the last byte cannot be read, this default means no extra break is written.
        char last = '\n';
        if (reader >= 0) {
            if (::pread(reader, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(reader);
        }
        breakFirst_ = last != '\n';
    }
    return {};
}

void LineFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close, such as the destructor's, do nothing.
    fd_ = -1;
}

bool LineFile::Append(std::string_view line, std::string* error) {
    if (fd_ < 0) return false;
    std::string text;
    text.reserve(line.size() + 2);
    if (breakFirst_) text += '\n';
    text.append(line);
    text += '\n';
    ssize_t n;
    do {
        n = ::write(fd_, text.data(), text.size());
    } while (n < 0 && errno == EINTR);
    // A short write counts as a failure too; n is then not negative and errno is not consulted.
    if (n == static_cast<ssize_t>(text.size())) {
        breakFirst_ = false;
        return true;
    }
    if (error) *error = "cannot append to " + path_ + ": " + (n < 0 ? std::strerror(errno) : "the disk is full");
    Close();
    return false;
}

}  // namespace engine
