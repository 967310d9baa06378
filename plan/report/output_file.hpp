#pragma once
// The plan's outputs, as a shell's `>` would treat them but never half-written. A regular file
// (or a new name) is written under a temporary name beside its target (".NAME.volkra-XXXXXX",
// the links to it followed by the kernel, so that what it refuses to follow is refused here
// too), and renamed over it only when every output is complete; the file it replaces keeps its
// mode and owner. Anything else (a device, a pipe, a terminal) is written in place, and so is
// standard output, also when a name such as /dev/stdout leads to it.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Output that could not be made or written; the message names the file and the reason.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An output whose reader has gone (EPIPE): the run ends as a broken pipe ends a program,
// without a word.
struct BrokenPipe : OutputError {
    using OutputError::OutputError;
};

// Where an output's path leads, found before anything is written. What is wrong with it (a
// folder that is not there, a link that may not be followed) is told when the file is made.
class OutputTarget {
  public:
    // "-" is standard output.
    explicit OutputTarget(std::string path);

    const std::string& path() const { return path_; }  // as given
    bool is_standard_output() const { return kind_ == Kind::StandardOutput; }

    // Whether both lead to one file: the same existing file (device and inode), the same new
    // name in the same folder, or standard output both.
    bool same_file(const OutputTarget& other) const;
    // Whether it leads to the existing file `file` (as stat gives it).
    bool is_file(const struct stat& file) const;

  private:
    friend class OutputFile;
    enum class Kind { StandardOutput, InPlace, Replaced };
    // An open folder, closed with its owner; it moves and is not copied.
    struct Folder {
        int fd = -1;
        Folder() = default;
        Folder(Folder&& other) noexcept;
        Folder& operator=(Folder&& other) noexcept;
        ~Folder();
    };
    void find_place();

    Kind kind_ = Kind::Replaced;
    std::string path_;
    int error_ = 0;                         // for Replaced: why it cannot be, if it cannot
    Folder folder_fd_;                      // for Replaced: the folder the path leads into
    std::string folder_;                    // its path, for messages
    std::string name_;                      // the name in it
    std::optional<struct stat> existing_;   // the file the path leads to, if there is one
    std::optional<struct stat> directory_;  // for Replaced: the folder, as fstat gives it
};

class OutputFile {
  public:
    // Opens the target for writing, its temporary file made now. Throws OutputError for a
    // directory, a file the user may not write (as the shell judges it, so root may) or not
    // rename over (another user's in a shared folder, one marked immutable or append-only, or
    // one in a folder so marked), or a folder that does not exist or cannot be written.
    explicit OutputFile(const OutputTarget& target);
    // Removes the temporary file of an output that was not renamed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes `text` after what was written before; small pieces are gathered into larger
    // ones. Throws OutputError.
    void write(std::string_view text);

    // The bytes free for the temporary file on its file system; none for an output written in
    // place.
    std::optional<std::uintmax_t> free_space() const;

    const std::string& path() const { return path_; }

  private:
    friend void commit_outputs(std::span<OutputFile* const> outputs,
                               const std::function<void()>& before_renaming);
    void open(const OutputTarget& target);
    void make_temporary(const OutputTarget& target);
    void release() noexcept;
    void write_out(std::string_view text);
    void finish();
    void rename_over_target();
    void sync_folder() const;

    std::string path_;      // as given, for messages
    int fd_ = -1;           // what is written to
    bool owns_fd_ = false;  // not standard output's
    // For a replaced file: its folder, its name there, and the temporary file's name.
    int directory_fd_ = -1;
    std::string name_;
    std::string temporary_name_;
    int signal_slot_ = -1;
    std::string gathered_;             // written, and not yet written out
    std::uintmax_t written_ = 0;       // bytes written to the temporary file
    std::uintmax_t written_back_ = 0;  // of which the disk has been set to writing
};

// Writes every temporary file through to the disk and closes it, then calls `before_renaming`
// (which writes the summary, and may throw: then no file is replaced), then renames each file
// over its target with every signal that can be held back held, so that all outputs appear or
// none, and last makes the renames durable in their folders. Throws OutputError.
void commit_outputs(std::span<OutputFile* const> outputs,
                    const std::function<void()>& before_renaming = {});

// Writes `text` to standard output. Throws OutputError.
void write_standard_output(std::string_view text);
