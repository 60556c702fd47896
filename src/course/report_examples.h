// The four worked report examples.
#pragma once

void reportExamples();
