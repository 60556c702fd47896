// The interactive opening screens: instructions, foreword, advisory.
#pragma once

void instructionsScreen();
void forewordScreen();
void advisoryScreen();
