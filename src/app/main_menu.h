#pragma once

// The hub of the course; never returns (the program ends in the quit dialog).
[[noreturn]] void mainMenu();
