// The present-weather names.
#pragma once

void buildPresentWeatherTable();
