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

// Without a CSV a plan leaves out the figures only the CSV writes: its summary and its picture
// are those of the same plan written with one, byte for byte.
TEST_F(RunPlan, TheSummaryAndThePictureAreThoseOfThePlanWithItsCsv) {
    std::ofstream(path("ant.s1p")) << "# MHz Z RI R 50\n7.0 0.3 0.5\n7.1 0.4 0.6\n7.2 0.5 0.4\n";
    const std::vector<std::vector<std::string>> plans = {
        {"--band", "40m", "--swr", "3:12", "--tuner", "20:500,20:500,0.2:12"},
        {"--band", "80m", "--swr", "2", "--line", "50,30,0.66,1.2@10"},
        {"--band", "20m", "--swr", "4", "--rating", "1500,1500,4", "--power", "800"},
        {"--s1p", path("ant.s1p")},
        {"--band", "40m", "--points", "3", "--grid", "2:400:9,-600:600:9"},
        {"--freq", "7.1", "--chart", "9"},
    };
    for (const std::vector<std::string>& plan : plans) {
        SCOPED_TRACE(plan.at(1));
        std::vector<std::string> with_csv = plan;
        with_csv.insert(with_csv.end(), {"--csv", path("plan.csv"), "--svg", path("with.svg")});
        std::vector<std::string> without_csv = plan;
        without_csv.insert(without_csv.end(), {"--svg", path("without.svg")});

        testing::internal::CaptureStdout();
        ASSERT_EQ(run_plan(parsed(with_csv)), 0);
        const std::string summary_with_csv = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        ASSERT_EQ(run_plan(parsed(without_csv)), 0);
        const std::string summary = testing::internal::GetCapturedStdout();

        EXPECT_FALSE(summary.empty());
        EXPECT_EQ(summary, summary_with_csv);
        EXPECT_EQ(read(path("without.svg")), read(path("with.svg")));
    }
}

TEST_F(RunPlan, ARefusedRunLeavesNoFile) {
    const PlanRequest request =
        parsed({"--band", "40m", "--swr", "2", "--csv", path("same"), "--svg", path("same")});
    EXPECT_THROW(run_plan(request), UsageError);
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
