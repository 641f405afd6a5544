// Altar Dash: parse the command line, then run the game.
#include <cstdio>

#include "game/app/app.h"
#include "game/app/options.h"

int main(int argc, char** argv) {
    game::ParsedOptions parsed = game::ParseOptions(argc, argv);
    if (parsed.exitCode >= 0) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return game::RunApp(parsed.options);
}
