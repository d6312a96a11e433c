#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    // A file-size limit then fails the write with an error the save reports,
    // instead of killing the game in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    qw::Options options;
    try {
        options = qw::Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const qw::UsageError& e) {
        std::cerr << "quillowa: " << e.what() << "\n" << qw::Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << qw::Options::Usage();
        return 0;
    }
    qw::Application app(options);
    return app.Run();
}
