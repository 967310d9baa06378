// Output files: written under a temporary name that tells its target beside the file a path
// leads to and renamed over it only when committed, the old file's mode and owner kept; devices
// and pipes written in place; never a temporary file left behind, not even by a signal or a
// summary that cannot be written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plan/report/output_file.hpp"

namespace {

namespace fs = std::filesystem;

// Drives OutputTarget, OutputFile and commit_outputs against the real file system and judges them
// by what a folder then holds. Each test gets a fresh folder in dir_, made before the body and
// removed with its contents after it. A path becomes an OutputTarget, an OutputFile is opened on
// it and written, and commit_outputs takes an array of pointers to the files to put in place.
// Leaving the scope without that call is the uncommitted case, so several tests use an inner block
// and look at the folder once the OutputFile is destroyed. Failures arrive as OutputError.
class OutputFiles : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in this string in place, so it must be writable, and dir_ can
        // be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "plan_output_XXXXXX").string();
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes with dir_
        // still empty.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that cannot be opened reads as empty text, the same as an empty file. On a pipe this
    // blocks until a writer opens it and returns once the writer has closed it.
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the caller's next line.
    static void put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no order, and the tests compare whole lists. A subfolder
        // counts as one name; what it holds is not listed.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Writes `text` to `path` and commits it, as a plan with one output does.
    static void write_whole(const fs::path& path, const std::string& text) {
        OutputFile file{OutputTarget(path.string())};
        file.write(text);
        OutputFile* outputs[] = {&file};
        commit_outputs(outputs);
    }

    fs::path dir_;
};

TEST_F(OutputFiles, TheTargetIsReplacedOnlyWhenCommitted) {
    const fs::path target = dir_ / "plan.csv";
    put(target, "old\n");
    {
        OutputFile file{OutputTarget(target.string())};
        file.write("new,");
        const std::string rows(100'000, 'r');  // more than is gathered before it is written
        file.write(rows);
        // The long write has already reached the disk by now, but under the other name.
        EXPECT_EQ(read(target), "old\n");
        const std::vector<std::string> during = names();
        ASSERT_EQ(during.size(), 2U);
        const std::string& temporary = during[0];  // a leading dot sorts first
        EXPECT_TRUE(temporary.starts_with(".plan.csv.volkra-")) << temporary;
        // Only the length of the ending can be checked, as its six characters differ from run to
        // run: 17 bytes up to the dash and 6 after it make 23.
        EXPECT_EQ(temporary.size(), std::string_view(".plan.csv.volkra-XXXXXX").size())
            << temporary;
        EXPECT_EQ(read(dir_ / temporary), "new," + rows);
        // So short a tail may still be held in memory when the commit comes; the newline expected
        // at the end of the target shows that the commit writes it out first.
        file.write("\n");
        OutputFile* outputs[] = {&file};
        commit_outputs(outputs);
    }
    EXPECT_EQ(read(target), "new," + std::string(100'000, 'r') + "\n");
    EXPECT_EQ(names(), std::vector<std::string>{"plan.csv"});
}

TEST_F(OutputFiles, AnOutputNotCommittedLeavesTheOldFileAndNothingElse) {
    const fs::path target = dir_ / "plan.csv";
    put(target, "old\n");
    {
        // The block ends with no commit, so the destructor alone has to clear the temporary file
        // away.
        OutputFile file{OutputTarget(target.string())};
        file.write("half a plan");
    }
    EXPECT_EQ(read(target), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"plan.csv"});
}

TEST_F(OutputFiles, ANewFileIsMadeAsTheShellMakesOne) {
    // The mask belongs to the whole process, so it is put back right after the write, before
    // anything is checked.
    const mode_t mask = ::umask(027);
    write_whole(dir_ / "new.csv", "rows\n");
    ::umask(mask);
    // A shell creates with 0666, and 0666 without the bits of 027 is 0640: read and write for the
    // owner, read for the group, nothing for others.
    EXPECT_EQ(fs::status(dir_ / "new.csv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(OutputFiles, AReplacedFileKeepsItsModeAndOwner) {
    const fs::path target = dir_ / "shared.csv";
    put(target, "old\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // Only root can give a file to another user; anyone else checks the mode alone.
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    // Without root this sets the ids the file's owner already runs with, which is allowed, so the
    // call succeeds either way.
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    write_whole(target, "new\n");
    struct stat replaced {};
    ASSERT_EQ(::stat(target.c_str(), &replaced), 0);
    // The mask drops the file type bits from st_mode and keeps the set-id and sticky bits, so a
    // stray one of those would fail the test too.
    EXPECT_EQ(replaced.st_mode & 07777, 0640U);
    EXPECT_EQ(replaced.st_uid, owner);
    EXPECT_EQ(replaced.st_gid, group);
    EXPECT_EQ(read(target), "new\n");
}

// Whether the shell's `>` may write the file: the oracle for what an output may replace.
bool shell_may_write(const fs::path& path) {
    // The colon does nothing; the redirection alone opens the file and empties it. Call this only
    // on a file whose contents no longer matter.
    const std::string command = "sh -c ': > \"" + path.string() + "\"' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST_F(OutputFiles, AReadOnlyFileIsReplacedWhereTheShellWouldWriteIt) {
    const fs::path target = dir_ / "locked.csv";
    // Asking the shell empties the file it is asked about, so a twin with the same mode is asked
    // in place of the target.
    const fs::path probe = dir_ / "probe.csv";
    for (const fs::path& path : {target, probe}) {
        put(path, "old\n");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
    const bool allowed = shell_may_write(probe);  // root may
    // Removed so that the listing at the end holds the target alone in both branches.
    fs::remove(probe);
    if (allowed) {
        write_whole(target, "new\n");
        EXPECT_EQ(read(target), "new\n");
        EXPECT_EQ(fs::status(target).permissions(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    } else {
        try {
            write_whole(target, "new\n");
            ADD_FAILURE() << "a file the shell may not write was replaced";
        } catch (const OutputError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "cannot write " + target.string() + ": Permission denied");
        }
        EXPECT_EQ(read(target), "old\n");
    }
    EXPECT_EQ(names(), std::vector<std::string>{"locked.csv"});
}

TEST_F(OutputFiles, ALinkLeadsToTheFileThatIsReplaced) {
    fs::create_directory(dir_ / "runs");
    put(dir_ / "real.csv", "old\n");
    struct {
        fs::path link;
        fs::path points_to;
    } const links[] = {
        {dir_ / "link.csv", "real.csv"},             // beside its target
        {dir_ / "runs" / "up.csv", "../link.csv"},   // a link to a link, from another folder
        {dir_ / "absolute.csv", dir_ / "real.csv"},  // by its whole path
        {dir_ / "dangling.csv", "runs/made.csv"},    // to a file that is not there yet
    };
    for (const auto& l : links) {
        // A link may be made before what it points to exists, and a relative one is resolved from
        // the link's own folder: runs/up.csv leads to link.csv and from there to real.csv.
        fs::create_symlink(l.points_to, l.link);
    }
    for (const auto& l : links) {
        SCOPED_TRACE(l.link.string());
        // The text is the link's own name, so the contents tell which write came last.
        write_whole(l.link, l.link.filename().string());
        EXPECT_TRUE(fs::is_symlink(l.link));
        EXPECT_EQ(fs::read_symlink(l.link), l.points_to);
        EXPECT_EQ(read(l.link), l.link.filename().string());
    }
    // Three of the four links end at real.csv, written in the order link.csv, up.csv,
    // absolute.csv, so the last one's text remains.
    EXPECT_EQ(read(dir_ / "real.csv"), "absolute.csv");
    EXPECT_EQ(read(dir_ / "runs" / "made.csv"), "dangling.csv");
    EXPECT_EQ(names(), (std::vector<std::string>{"absolute.csv", "dangling.csv", "link.csv",
                                                 "real.csv", "runs"}));
}

TEST_F(OutputFiles, ALinkThatLeadsBackToItselfIsRefused) {
    fs::create_symlink("b.csv", dir_ / "a.csv");
    fs::create_symlink("a.csv", dir_ / "b.csv");
    // The refusal comes on opening, before any text is written.
    EXPECT_THROW(OutputFile{OutputTarget((dir_ / "a.csv").string())}, OutputError);
}

// A link in a shared folder (sticky, writable by all) that another user made is not followed
// where the kernel's fs.protected_symlinks forbids it: the kernel follows the links, so its
// rule holds, for root too.
TEST_F(OutputFiles, ALinkTheKernelWillNotFollowIsNotFollowed) {
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    int protected_links = 0;
    if (!(setting >> protected_links) || protected_links == 0 || ::geteuid() != 0) {
        GTEST_SKIP() << "needs fs.protected_symlinks and root, to make another user's link";
    }
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    put(dir_ / "mine.csv", "mine\n");
    fs::create_symlink(dir_ / "mine.csv", shared / "plan.csv");
    // lchown changes the link itself, not mine.csv. The kernel follows such a link if its owner is
    // the follower or the folder's owner; both are root here, so the link has to belong to someone
    // else.
    ASSERT_EQ(::lchown((shared / "plan.csv").c_str(), 65534, 65534), 0);
    try {
        write_whole(shared / "plan.csv", "rows\n");
        ADD_FAILURE() << "the link was followed";
    } catch (const OutputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + (shared / "plan.csv").string() + ": Permission denied");
    }
    EXPECT_EQ(read(dir_ / "mine.csv"), "mine\n");
}

// A summary that cannot be written (standard output full or gone) leaves every target as it
// was; the renames come only after it.
TEST_F(OutputFiles, NothingIsReplacedWhenWhatComesBeforeTheRenamesFails) {
    put(dir_ / "plan.csv", "old\n");
    {
        OutputFile csv{OutputTarget((dir_ / "plan.csv").string())};
        OutputFile svg{OutputTarget((dir_ / "plan.svg").string())};
        csv.write("new\n");
        svg.write("<svg/>\n");
        OutputFile* outputs[] = {&csv, &svg};
        // The second argument runs inside commit_outputs ahead of the renames, and what it throws
        // passes through to the caller. Both outputs are then dropped at the end of the block, so
        // plan.svg never appears.
        EXPECT_THROW(commit_outputs(outputs, [] { throw OutputError("no summary"); }), OutputError);
    }
    EXPECT_EQ(read(dir_ / "plan.csv"), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"plan.csv"});
}

TEST_F(OutputFiles, ADeviceAndAPipeAreWrittenInPlace) {
    write_whole("/dev/null", "rows\n");
    struct stat device {};
    ASSERT_EQ(::stat("/dev/null", &device), 0);
    // A rename over the path would have left a regular file here.
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    EXPECT_FALSE(OutputFile(OutputTarget("/dev/null")).free_space());

    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing blocks until someone opens it for reading, so the reader needs a
    // thread of its own. The join returns only because write_whole closes its end.
    std::thread reader([&] { received = read(fifo); });
    write_whole(fifo, "through the pipe\n");
    reader.join();
    EXPECT_EQ(received, "through the pipe\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(names(), std::vector<std::string>{"pipe"});

    // Writes to /dev/full fail for lack of space, and so short a text may first be written out at
    // the commit; the error must still reach the caller.
    EXPECT_THROW(write_whole("/dev/full", "rows\n"), OutputError);
}

TEST_F(OutputFiles, WhatCannotBeWrittenIsRefusedAndLeavesNothing) {
    fs::create_directory(dir_ / "taken");
    put(dir_ / "file.csv", "old\n");
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {dir_ / "missing" / "plan.csv", "No such file or directory"},
        {dir_ / "taken", "Is a directory"},
        {dir_ / "taken/", "Is a directory"},
        {dir_ / "missing/", "Is a directory"},  // as the shell's `>` says it
        {dir_ / "file.csv/", "Not a directory"},
        {dir_ / "file.csv" / "plan.csv", "Not a directory"},
    };
    for (const auto& c : cases) {
        try {
            OutputFile file{OutputTarget(c.path.string())};
            ADD_FAILURE() << c.path << " was opened";
        } catch (const OutputError& error) {
            // The message repeats the path as it was given, a trailing slash included.
            EXPECT_EQ(std::string(error.what()),
                      "cannot write " + c.path.string() + ": " + c.reason);
        }
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"file.csv", "taken"}));
    EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
    EXPECT_EQ(read(dir_ / "file.csv"), "old\n");
}

TEST_F(OutputFiles, ANameAsLongAsAFileSystemTakesIsWritten) {
    // Its temporary name cut to 255 bytes, at a whole character (two bytes each here).
    std::string name;
    // Stops at 127 characters of two bytes, 254 bytes; the single n makes 255.
    while (name.size() < 254) {
        name += "\u00e9";
    }
    name += "n";
    const fs::path target = dir_ / name;
    {
        OutputFile file{OutputTarget(target.string())};
        file.write(std::string(100'000, 'r'));
        const std::string temporary = names().front();
        EXPECT_LE(temporary.size(), 255U);
        EXPECT_TRUE(temporary.starts_with(".\u00e9\u00e9")) << temporary;
        // The fixed ending takes 14 bytes, so a temporary name of 255 leaves 241: the leading dot
        // and at most 240 bytes, or 120 whole characters, of the target's name.
        const std::size_t kept = temporary.size() - std::string_view(".volkra-XXXXXX").size();
        EXPECT_EQ(temporary.substr(1, kept - 1).size() % 2, 0U) << temporary;  // whole é's
        OutputFile* outputs[] = {&file};
        commit_outputs(outputs);
    }
    EXPECT_EQ(read(target), std::string(100'000, 'r'));
    EXPECT_EQ(names().size(), 1U);
}

TEST_F(OutputFiles, TheSameFileIsToldUnderAnyOfItsNames) {
    fs::create_directory(dir_ / "sub");
    put(dir_ / "old.csv", "old\n");
    fs::create_symlink("old.csv", dir_ / "link.csv");
    fs::create_hard_link(dir_ / "old.csv", dir_ / "hard.csv");
    const std::string d = dir_.string();
    // new.csv and other.csv do not exist, so those rows cannot be settled by comparing the files
    // themselves.
    const struct {
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {d + "/new.csv", d + "/./new.csv", true},
        {d + "/new.csv", d + "/sub/../new.csv", true},
        {d + "/new.csv", d + "/sub/new.csv", false},
        {d + "/new.csv", d + "/other.csv", false},
        {d + "/old.csv", d + "/link.csv", true},
        {d + "/old.csv", d + "/hard.csv", true},
        {d + "/old.csv", d + "/new.csv", false},
        {"-", "-", true},
        {"-", d + "/new.csv", false},
    };
    for (const auto& c : cases) {
        // Asked both ways round, since the answer must not depend on which target comes first.
        EXPECT_EQ(OutputTarget(c.a).same_file(OutputTarget(c.b)), c.same) << c.a << " " << c.b;
        EXPECT_EQ(OutputTarget(c.b).same_file(OutputTarget(c.a)), c.same) << c.b << " " << c.a;
    }
    struct stat input {};
    ASSERT_EQ(::stat((dir_ / "old.csv").c_str(), &input), 0);
    EXPECT_TRUE(OutputTarget(d + "/link.csv").is_file(input));
    EXPECT_FALSE(OutputTarget(d + "/new.csv").is_file(input));
}

TEST_F(OutputFiles, StandardOutputIsKnownUnderItsOtherNames) {
    // Standard output made a file of the folder, as `> out.txt` makes it.
    const fs::path out = dir_ / "out.txt";
    const int saved = ::dup(STDOUT_FILENO);
    const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Checked before descriptor 1 is redirected, so an early return leaves standard output as it
    // was.
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    // The answers are kept and checked only after standard output is restored; otherwise gtest
    // would print a failure into out.txt.
    const bool by_path = OutputTarget(out.string()).is_standard_output();
    const bool by_fd = OutputTarget("/proc/self/fd/1").is_standard_output();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_TRUE(by_path);
    EXPECT_TRUE(by_fd);
    EXPECT_FALSE(OutputTarget((dir_ / "other.txt").string()).is_standard_output());
}

TEST_F(OutputFiles, ASignalRemovesTheTemporaryFilesAndEndsWithItsOwnStatus) {
    const fs::path target = dir_ / "plan.csv";
    put(target, "old\n");
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        // The block runs in a child process that the signal ends, so no destructor runs there and
        // only the signal handling can remove the two temporary files. The exit must be a death by
        // that very signal, not an ordinary exit code.
        EXPECT_EXIT(
            {
                OutputFile csv{OutputTarget(target.string())};
                OutputFile svg{OutputTarget((dir_ / "plan.svg").string())};
                csv.write("half a plan");
                std::raise(signal_number);
            },
            testing::KilledBySignal(signal_number), "");
        EXPECT_EQ(read(target), "old\n");
        // The parent looks at the same folder after each signal, so a file left by one of them
        // shows at once.
        EXPECT_EQ(names(), std::vector<std::string>{"plan.csv"});
    }
}

}  // namespace
