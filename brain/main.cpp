// pbrain-stavorin: the computer player of Ставорин for gomoku tournament managers.
// Reads protocol commands on standard input and answers on standard output.
#include "brain_session.h"
#include "computer_player.h"

#include <ctime>
#include <iostream>
#include <string>

int main() {
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    std::ios::sync_with_stdio(false);
    BrainSession session;
    std::string line;
    while (!session.Finished() && std::getline(std::cin, line)) {
        for (const std::string& reply : session.Handle(line)) {
            std::cout << reply << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
