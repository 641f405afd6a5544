// Opening what the game reads and writes only when it is a regular file (or
// absent, for writing). A FIFO or a device in its place would block the
// start or feed it without end, so it is refused before any read or write.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// open(2) with `flags` (O_CLOEXEC is added): the descriptor, or -1 with
// `error` naming the path and the reason. The open itself never blocks, not
// even on a FIFO; the descriptor returned is blocking again.
int OpenRegularFile(const std::string& path, int flags, std::string& error);

}  // namespace engine

namespace engine {

// A text file that takes whole lines: each line, with its line break, goes
// out in one write call, so a kill never leaves half of one behind a
// finished one. The first failed write (a full disk) closes the file for the
// rest of the run: nothing is appended after a torn line. A file that does
// not end with a line break when it is opened for appending (the last run
// was cut off mid-line) gets one before the first new line.
class LineFile {
public:
    LineFile() = default;
    ~LineFile() { Close(); }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Empty on success, else why; `append` false starts the file empty.
    std::string Open(const std::string& path, bool append);
    void Close();
    bool isOpen() const { return fd_ >= 0; }

    // True when the line was written; false when the file is closed or the
    // write failed, with `error` set only for the failure that closed it.
    bool Append(std::string_view line, std::string* error = nullptr);

private:
    int fd_ = -1;
    std::string path_;
    bool breakFirst_ = false;  // the file ended mid-line
};

}  // namespace engine
