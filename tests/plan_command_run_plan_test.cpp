// A run from its parsed command line: the CSV, the picture and the summary it leaves are those
// of the plan's rows made directly, and a run that is refused leaves no file behind.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "plan/command/option_values.hpp"
#include "plan/command/plan_options.hpp"
#include "plan/command/run_plan.hpp"
#include "plan/design/design_all.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/summary.hpp"

namespace {

namespace fs = std::filesystem;

class RunPlan : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "run_plan_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static PlanRequest parsed(std::vector<std::string> words) {
        words.insert(words.begin(), "volkra-plan");
        std::vector<const char*> argv;
        for (const std::string& word : words) {
            argv.push_back(word.c_str());
        }
        return std::get<PlanRequest>(
            parse_plan_options(static_cast<int>(argv.size()), argv.data()));
    }

    fs::path dir_;
};

TEST_F(RunPlan, LeavesTheOutputsOfThePlansRows) {
    const PlanRequest request = parsed({"--band", "40m", "--band", "20m", "--swr", "2:6", "--csv",
                                        path("plan.csv"), "--svg", path("plan.svg")});
    testing::internal::CaptureStdout();
    const int status = run_plan(request);
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);

    const std::vector<PlanRow> rows =
        design_all(request.settings, PlanPoints(request.frequencies, request.loads));
    ASSERT_EQ(rows.size(), 2U * 3 * 6);  // three frequencies a band, six loads
    EXPECT_EQ(read(path("plan.csv")), plan_csv(rows, request.settings));
    EXPECT_EQ(read(path("plan.svg")), plan_svg(rows, request.settings));
    EXPECT_EQ(summary, format_summary(request.settings, rows));
    // Nothing else: the files were written aside and renamed over their targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(RunPlan, ARefusedRunLeavesNoFile) {
    const PlanRequest request =
        parsed({"--band", "40m", "--swr", "2", "--csv", path("same"), "--svg", path("same")});
    EXPECT_THROW(run_plan(request), UsageError);
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
