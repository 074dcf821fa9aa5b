#include "app/app.h"

int main(int argc, char** argv) { return bay::runApp(argc, argv); }
