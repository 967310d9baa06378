// Output files: written whole under a temporary name and renamed, never left half-written or
// beside the target after a failure.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plan/report/output_file.hpp"

namespace {

namespace fs = std::filesystem;

class OutputFile : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plan_output_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t entries() {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(OutputFile, ReplacesATargetWholeAndKeepsItsPermissions) {
    const fs::path target = dir_ / "plan.csv";
    write_output_file(target.string(), "old\n");
    EXPECT_EQ(read(target), "old\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    write_output_file(target.string(), "new,rows\n");
    EXPECT_EQ(read(target), "new,rows\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), 1U);
}

TEST_F(OutputFile, AFailureLeavesNothingBehind) {
    const fs::path into_missing = dir_ / "missing" / "plan.csv";
    EXPECT_THROW(write_output_file(into_missing.string(), "rows\n"), OutputError);
    const fs::path directory = dir_ / "taken";
    fs::create_directory(directory);
    try {
        write_output_file(directory.string(), "rows\n");
        ADD_FAILURE() << "a directory was written";
    } catch (const OutputError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + directory.string() + ": Is a directory");
    }
    EXPECT_EQ(entries(), 1U);  // the directory alone
}

TEST_F(OutputFile, ADeviceIsWrittenInPlace) {
    write_output_file("/dev/null", "rows\n");
    struct stat device {};
    ASSERT_EQ(::stat("/dev/null", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    EXPECT_THROW(write_output_file("/dev/full", "rows\n"), OutputError);
}

}  // namespace
