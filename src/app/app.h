// The program: reads the command line, sets up the services and runs the game or a scenario.
#pragma once

namespace bay {

int runApp(int argc, char** argv);

}  // namespace bay
