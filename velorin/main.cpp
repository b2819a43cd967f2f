// velorin2html: converts Velorin documents into one HTML page or, started as
// velorin2tex or with --format tex, into one LaTeX document. The run itself
// is in Command.h.
#include "Command.h"

int main(int argc, char** argv) {
    return runVelorinCommand(argc, argv);
}
