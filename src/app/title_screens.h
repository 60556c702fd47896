// The screens shown once at start: credits, title pages.
#pragma once

#include <string>

void creditsScreen();
void versionPage(const std::string& title, const std::string& version, const std::string& date);
void titlePage();
void metarTitlePage();
