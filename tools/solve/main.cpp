/*
 * Turns the command line into options and passes them to one job: check, trials, hint batch or a
 * single solve. The modes are tested in that order and the first match wins. Bad usage and
 * exceptions both end with status 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "solve/HintBatch.h"
#include "solve/SolveCheck.h"
#include "solve/SolveOptions.h"
#include "solve/SolveRun.h"
#include "solve/TrialRun.h"

int main(int argc, char** argv) {
    qw::SolveOptions options;
    try {
        options = qw::SolveOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const qw::UsageError& e) {
        std::cerr << "quillowa-solve: " << e.what() << "\n" << qw::SolveOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << qw::SolveOptions::Usage();
        return 0;
    }
    try {
        if (options.check) {
            return qw::SolveCheck::Run(options, argv[0]);
        }
        if (options.trials > 0) {
            const qw::TrialRun::Summary summary = qw::TrialRun::Run(options);
            std::cout << qw::TrialRun::Describe(options, summary);
            return 0;
        }
        // With a hint wanted but NoLevel() false, control falls through to the single solve below.
        if (options.hint && options.NoLevel()) {
            return qw::HintBatch::Run(options, argv[0]);
        }
        const qw::SolveRun::Report report = qw::SolveRun::Solve(options);
        std::cout << qw::SolveRun::Describe(options, report);
        // Status 1 means the solve ran but missed its goal, which keeps it apart from 2 for
        // errors.
        return report.withinGoal ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "quillowa-solve: " << e.what() << "\n";
        return 2;
    }
}
